// The window's settings file: what survives a save and load, and what a broken
// file does (one error line, the default for what is wrong, the rest kept).

#include "app/window/window_settings.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace {

using app::WindowSettings;
using testing_support::TempDir;

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// caller loads the file.
void write(const TempDir& dir, const std::string& text) {
  std::ofstream(WindowSettings::file_in(dir.path())) << text;
}

TEST(WindowSettings, WhatIsSavedLoadsBackAndAMissingFileGivesTheDefaults) {
  TempDir dir;
  // Emptied first so that the error count below covers this load alone.
  engine::log().clear();
  const WindowSettings defaults = WindowSettings::load(dir.path());
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_EQ(defaults.quality, "");
  EXPECT_EQ(engine::log().error_count(), 0u);

  WindowSettings chosen;
  chosen.width = 1920;
  chosen.height = 1080;
  chosen.fullscreen = true;
  chosen.quality = "low";
  chosen.music_volume = 0.25f;
  chosen.effects_volume = 0.5f;
  chosen.save(dir.path());
  const WindowSettings back = WindowSettings::load(dir.path());
  EXPECT_EQ(back.width, 1920);
  EXPECT_EQ(back.height, 1080);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_EQ(back.quality, "low");
  EXPECT_FLOAT_EQ(back.music_volume, 0.25f);
  EXPECT_FLOAT_EQ(back.effects_volume, 0.5f);
  // A save must leave no temporary file beside the settings file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "window.json.tmp"));
}

// One broken file and what loading it must give; the test expects exactly one error line, so each
// text holds a single fault.
struct BrokenCase {
  const char* what;
  const char* text;
  const char* named;  // in the error line
  int width;          // what is read back
  float music_volume;
};

// In the first two cases nothing can be read, so both values are the defaults. In the others only
// the named setting falls back: "wrong type" gives width 1280 but keeps the volume of 0.5, and
// "volume past 1" keeps width 800 but gives volume 1.
const BrokenCase kBrokenCases[] = {
    {"not json", "{width: 3", "not a JSON object", 1280, 1.0f},
    {"a list", "[1, 2]", "not a JSON object", 1280, 1.0f},
    {"wrong type", R"({"width": "wide", "music_volume": 0.5})", "\"width\"", 1280, 0.5f},
    {"too small", R"({"width": 10, "music_volume": 0.5})", "\"width\"", 1280, 0.5f},
    {"volume past 1", R"({"width": 800, "music_volume": 7})", "\"music_volume\"", 800, 1.0f},
    {"unknown quality", R"({"width": 800, "quality": "ultra"})", "\"quality\"", 800, 1.0f},
};

TEST(WindowSettings, ABrokenFileIsOneErrorLineAndKeepsWhatIsRight) {
  for (const BrokenCase& c : kBrokenCases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, so no case reads the file of the one before.
    TempDir dir;
    write(dir, c.text);
    engine::log().clear();
    const WindowSettings read = WindowSettings::load(dir.path());
    EXPECT_EQ(read.width, c.width);
    EXPECT_FLOAT_EQ(read.music_volume, c.music_volume);
    EXPECT_EQ(engine::log().error_count(), 1u);
    // With one error in the log, this count and the next must match the same line, which therefore
    // names both the fault and the file.
    EXPECT_EQ(engine::log().count_containing(c.named, engine::LogLevel::error), 1u);
    EXPECT_EQ(engine::log().count_containing("window.json", engine::LogLevel::error), 1u);
  }
}

}  // namespace
