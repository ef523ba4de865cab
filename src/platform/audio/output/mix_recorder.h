#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

namespace render {

/// Keeps everything the open sound output mixes, as the device is about to
/// play it (16-bit stereo at the device's rate), from construction until it
/// goes: the whole game's sound, for a test to measure or a WAV file to
/// look at. One at a time; it needs the output open first.
class MixRecorder {
 public:
  MixRecorder();
  ~MixRecorder();
  MixRecorder(const MixRecorder&) = delete;
  MixRecorder& operator=(const MixRecorder&) = delete;

  /// Frames per second of the recording; 0 when no output is open.
  int rate() const { return rate_; }
  /// Stereo frames so far.
  std::size_t frames() const;
  /// The recording so far, interleaved left and right.
  std::vector<std::int16_t> samples() const;
  /// Writes the recording so far as a 16-bit stereo WAV file; an error is one
  /// log line and false.
  bool write_wav(const std::filesystem::path& file) const;

 private:
  static void take(void* self, std::uint8_t* stream, int len);

  int rate_ = 0;
  bool stereo16_ = false;
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
};

}  // namespace render
