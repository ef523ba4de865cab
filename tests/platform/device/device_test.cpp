/*
 * Checks what a device reports and records: memory size, quality level, opened URLs, vibrations
 * and the wish to quit. Most tests build a Device without a world and feed it both good and bad
 * values. Refused values are logged as errors, and the tests read those lines back along with the
 * state that was kept.
 */
#include "platform/device/device.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/device/system_memory.h"

namespace {

using engine::Device;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log().set_echo(nullptr);
    // The log is shared by the process, so it is emptied before each test; otherwise the exact
    // error counts below would include earlier lines.
    engine::log().clear();
  }
  static std::size_t errors() { return engine::log().error_count(); }
  static bool logged(const std::string& text) {
    return engine::log().count_containing(text, engine::LogLevel::error) > 0;
  }
};

TEST_F(DeviceTest, MemoryIsTheOverrideWhenGivenAndTheMachinesOtherwise) {
  EXPECT_EQ(Device(1024, false).ram_mb(), 1024);

  const std::optional<int> machine = engine::system_memory_mb();
  ASSERT_TRUE(machine.has_value()) << "this machine reports its memory";
  EXPECT_GT(*machine, 0);
  // With no override the device must agree with a direct reading of the machine, and falling back
  // this way is not an error.
  EXPECT_EQ(Device(std::nullopt, false).ram_mb(), *machine);
  EXPECT_EQ(errors(), 0u);

  Device refused(-5, false);
  EXPECT_EQ(refused.ram_mb(), *machine) << "a nonsense override falls back to the machine";
  EXPECT_TRUE(logged("Device: memory override -5 MB is not a positive size"));

  refused.set_ram_mb(3072);
  // A refused change keeps the last accepted size, here 3072, and does not return to the machine's
  // own.
  refused.set_ram_mb(0);
  EXPECT_EQ(refused.ram_mb(), 3072);
  EXPECT_TRUE(logged("Device: memory 0 MB is not a positive size; kept 3072 MB"));
}

TEST_F(DeviceTest, MeminfoTotalIsReadInMegabytes) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<int> mb;
  };
  // Kilobytes are divided by 1024 and rounded down: 16318396 / 1024 is about 15935.9, so 15935. By
  // the same rule 1000 kB would be 0 MB, which is reported as no value.
  const std::vector<Case> cases = {
      {"usual", "MemTotal:       16318396 kB\nMemFree:  1 kB\n", 15935},
      {"not first", "Foo: 1 kB\nMemTotal:\t2097152 kB\n", 2048},
      {"missing", "MemFree: 1000 kB\n", std::nullopt},
      {"not a number", "MemTotal: lots kB\n", std::nullopt},
      {"other unit", "MemTotal: 2048 MB\n", std::nullopt},
      {"too small", "MemTotal: 1000 kB\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    EXPECT_EQ(engine::parse_meminfo_total_mb(in), c.mb);
  }
}

TEST_F(DeviceTest, QualityLevelsOutsideTheRangeAreRefused) {
  Device device(2048, false);
  EXPECT_EQ(device.quality_level(), Device::kHighestQuality);
  struct Case {
    int level;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {3, 3}, {5, 5}, {-1, 5}, {6, 5}, {100, 5}}) {
    SCOPED_TRACE(c.level);
    // Each case starts from 5, so a refused level shows up as 5 and an accepted 0 or 3 does not
    // carry over into the next case.
    device.set_quality_level(5);
    device.set_quality_level(c.level);
    EXPECT_EQ(device.quality_level(), c.expected);
  }
  // The three refused levels are -1, 6 and 100.
  EXPECT_EQ(errors(), 3u);
  EXPECT_TRUE(logged("Device: quality level 6 is outside 0..5; kept 5"));
}

TEST_F(DeviceTest, WebUrlsAreRecordedAndEverythingElseIsRefused) {
  Device device(2048, false);
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme matches in any letter case, but something must follow it, and even a leading space
  // is enough to refuse the text.
  const std::vector<Case> cases = {
      {"https://example.com/roadworks", true},
      {"http://example.com/?q=a b;c", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"", false},
      {"https://", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {" https://example.com", false},
      {"--help", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(device.open_url(c.url), c.accepted);
    if (c.accepted) {
      expected.emplace_back(c.url);
    }
  }
  // Accepted URLs are kept in call order and exactly as given, including the spaces and the
  // capitals.
  EXPECT_EQ(device.opened_urls(), expected);
  EXPECT_EQ(errors(), 8u) << "one line per refused URL";
  EXPECT_TRUE(logged("Device: open URL \"ftp://example.com/file\" refused"));
  EXPECT_EQ(device.running_url_handlers(), 0u) << "a headless device opens nothing";
}

TEST_F(DeviceTest, VibrationAndQuitAreRecorded) {
  Device device(2048, false);
  EXPECT_FALSE(device.quit_requested());
  device.vibrate();
  device.vibrate();
  device.quit();
  EXPECT_EQ(device.vibration_count(), 2);
  EXPECT_TRUE(device.quit_requested());
}

}  // namespace
