// `--record-sound`: the real binary plays a level's walkthrough in a virtual
// X server at a player's pace, with sound mixed on SDL's dummy device, and
// writes what it mixed as a WAV file as long as the play.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screenshot_run.h"
#include "support/temp_dir.h"

namespace {

struct Recording {
  std::uint32_t rate = 0;
  std::uint16_t channels = 0;
  std::vector<std::int16_t> samples;
};

/// The 16-bit PCM WAV the binary writes (a 44-byte header, then the data).
Recording read_recording(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Recording r;
  if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") {
    return r;
  }
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  r.channels = u16(22);
  r.rate = u16(24) | static_cast<std::uint32_t>(u16(26)) << 16;
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    r.samples.push_back(static_cast<std::int16_t>(u16(at)));
  }
  return r;
}

TEST(WindowRecordSound, PlaysALevelAtAPlayersPaceAndWritesWhatItMixed) {
  if (!window_test::have_xvfb_run()) {
    GTEST_SKIP()
        << "xvfb-run is not installed (Debian package xvfb), so no X server can be started";
  }
  testing_support::TempDir dir;
  const auto wav = dir.path() / "level_1.wav";
  const window_test::ShotRun run = window_test::run_in_xvfb(
      {"--walkthrough", ROADWORKS_SOURCE_DIR "/content/walkthroughs/road_00.json", "--record-sound",
       wav.string(), "--size", "640x360", "--quality", "low"},
      dir.path() / "run.log", 120, {"SDL_AUDIODRIVER=dummy"});
  if (run.no_x_server) {
    GTEST_SKIP() << "no X server could be started here: " << run.output;
  }
  ASSERT_FALSE(run.timed_out) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  std::smatch game;
  ASSERT_TRUE(std::regex_search(
      run.output, game, std::regex(R"(after ([0-9.]+) s of game time, ([0-9.]+) s of wall time)")))
      << run.output;
  const double played = std::stod(game[1]);
  const double wall = std::stod(game[2]);

  const Recording recording = read_recording(wav);
  ASSERT_EQ(recording.channels, 2);
  ASSERT_GT(recording.rate, 0u);
  const double seconds =
      static_cast<double>(recording.samples.size()) / 2.0 / static_cast<double>(recording.rate);
  // The device mixes in real time: the recording covers the whole play, give
  // or take the start-up and a buffer or two, and no more than the wall time
  // the play took (on a loaded machine the drawing can fall behind the game's
  // pace, and the device goes on mixing meanwhile).
  EXPECT_GE(seconds, played - 1.5) << run.output;
  EXPECT_LE(seconds, std::max(played, wall) + 1.5) << run.output;
  double sum = 0.0;
  for (const std::int16_t s : recording.samples) {
    sum += (s / 32768.0) * (s / 32768.0);
  }
  const double level = std::sqrt(sum / static_cast<double>(recording.samples.size()));
  EXPECT_GT(level, 0.02) << "the level's music and the backhoe are heard";
}

}  // namespace
