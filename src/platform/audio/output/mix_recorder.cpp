/*
 * Copies the finished sound mix into memory through SDL_mixer's post-mix callback and writes it
 * out as a WAV file on request. The sound output must be open before the recorder is constructed,
 * or it stays empty. The callback runs apart from the readers, so a mutex guards the samples they
 * share.
 */
#include "platform/audio/output/mix_recorder.h"

#include <fstream>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/log.h"

namespace render {

namespace {

// Writes the low byte first, as WAV requires, whatever the machine's byte order: 0x1234 in two
// bytes goes out as 34, 12.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
  }
}

}  // namespace

MixRecorder::MixRecorder() {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    engine::log().error("sound recording: no sound output is open; nothing is recorded");
    return;
  }
  // take() reads the stream as 16-bit samples and frames() counts two per frame, so the callback
  // is installed for this layout only.
  stereo16_ = format == AUDIO_S16SYS && channels == 2;
  if (!stereo16_) {
    engine::log().error("sound recording: the device is not 16-bit stereo; nothing is recorded");
    return;
  }
  rate_ = rate;
  Mix_SetPostMix(&MixRecorder::take, this);
}

MixRecorder::~MixRecorder() {
  if (stereo16_) {
    Mix_SetPostMix(nullptr, nullptr);  // takes the audio lock: no call runs after this
  }
}

void MixRecorder::take(void* self, std::uint8_t* stream, int len) {
  auto* recorder = static_cast<MixRecorder*>(self);
  const auto* begin = reinterpret_cast<const std::int16_t*>(stream);
  const std::lock_guard lock(recorder->mutex_);
  recorder->samples_.insert(recorder->samples_.end(), begin,
                            begin + static_cast<std::size_t>(len) / sizeof(std::int16_t));
}

std::size_t MixRecorder::frames() const {
  const std::lock_guard lock(mutex_);
  return samples_.size() / 2;
}

std::vector<std::int16_t> MixRecorder::samples() const {
  const std::lock_guard lock(mutex_);
  return samples_;
}

bool MixRecorder::write_wav(const std::filesystem::path& file) const {
  // Works on a copy, so the slow file writing does not hold the lock that take() needs.
  const std::vector<std::int16_t> data = samples();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const auto bytes = static_cast<std::uint32_t>(data.size() * sizeof(std::int16_t));
  const auto rate = static_cast<std::uint32_t>(rate_);
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the data.
  put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 2, 2);  // stereo
  put(out, rate, 4);
  // Bytes per second, at 4 bytes a frame: 44100 gives 176400.
  put(out, rate * 4, 4);
  put(out, 4, 2);
  put(out, 16, 2);
  out.write("data", 4);
  put(out, bytes, 4);
  for (const std::int16_t sample : data) {
    put(out, static_cast<std::uint16_t>(sample), 2);
  }
  // Closed before the test so that a failed final flush is reported too.
  out.close();
  if (!out) {
    engine::log().error("sound recording: cannot write " + file.string());
    return false;
  }
  return true;
}

}  // namespace render
