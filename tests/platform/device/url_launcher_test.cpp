/*
 * Checks that opening a URL starts a handler program with the URL as its one argument, and that
 * ended handlers are collected later by polling. A small shell script in a temporary directory
 * plays the handler and leaves its arguments in a file there. The tests launch, poll until no
 * handler is running, and then read that file.
 */
#include "platform/device/url_launcher.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "platform/device/device.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace {

using testing_support::read_file;

namespace fs = std::filesystem;

/// A stand-in URL handler that writes its argument count and each argument
/// on a line of `args.txt` beside itself.
fs::path write_recording_handler(const fs::path& dir) {
  // The lines go to `args.txt.tmp`, which is renamed at the end, so `args.txt` appears with its
  // full content or not at all.
  const fs::path script = dir / "record-url";
  std::ofstream(script) << "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/args.txt\"\n"
                           "echo \"$#\" > \"$out.tmp\"\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                           "mv \"$out.tmp\" \"$out\"\n";
  // The stream above was a temporary, so the script is already flushed and closed. A file created
  // that way has no execute bit, which the launch needs.
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

/// Reaps until every handler has ended; false if they outlive the patience.
bool reap_all(engine::UrlLauncher& launcher) {
  // 1000 rounds of 10 ms give the handlers about ten seconds.
  for (int i = 0; i < 1000 && launcher.running() > 0; ++i) {
    launcher.reap();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return launcher.running() == 0;
}

TEST(UrlLauncherTest, TheUrlReachesTheHandlerAsOneUntouchedArgumentAndTheHandlerIsReaped) {
  testing_support::TempDir dir;
  engine::UrlLauncher launcher(write_recording_handler(dir.path()).string());
  const fs::path trap = dir.path() / "pwned";
  // The space, `$(...)`, backquotes, `;`, `&` and quotes all mean something to a shell. Had one
  // read the URL, `touch` would have made the trap file.
  const std::string url = "https://example.com/a b?x=$(touch " + trap.string() + ");y=`id`&z='q'";
  EXPECT_EQ(launcher.launch(url), std::nullopt);
  EXPECT_EQ(launcher.running(), 1u);
  ASSERT_TRUE(reap_all(launcher));
  EXPECT_EQ(read_file(dir.path() / "args.txt"), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(trap)) << "no shell read the URL";
}

TEST(UrlLauncherTest, AMissingHandlerIsReportedAndTheUrlStillRecorded) {
  // The log is shared, so it is emptied here to make the count of one below belong to this test.
  engine::log().set_echo(nullptr);
  engine::log().clear();
  testing_support::TempDir dir;
  const std::string missing = (dir.path() / "no-such-handler").string();
  engine::Device device(2048, true, missing);
  // The call still answers true when the handler cannot start; the failure shows as a single error
  // line in the log.
  EXPECT_TRUE(device.open_url("https://example.com"));
  EXPECT_EQ(device.opened_urls().size(), 1u);
  EXPECT_EQ(engine::log().count_containing("Device: open URL \"https://example.com\": " + missing,
                                           engine::LogLevel::error),
            1u);
}

TEST(UrlLauncherTest, TheDesktopDeviceOpensThroughItsHandlerAndReapsAtTheEndOfAFrame) {
  testing_support::TempDir dir;
  engine::World world;
  auto& device = world.add_service(
      std::make_unique<engine::Device>(2048, true, write_recording_handler(dir.path()).string()));
  ASSERT_TRUE(device.open_url("https://example.com/help"));
  EXPECT_EQ(device.running_url_handlers(), 1u);
  // No reap is called here: stepping the world is what brings the count down.
  for (int i = 0; i < 1000 && device.running_url_handlers() > 0; ++i) {
    world.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(device.running_url_handlers(), 0u);
  EXPECT_EQ(read_file(dir.path() / "args.txt"), "1\nhttps://example.com/help\n");
}

}  // namespace
