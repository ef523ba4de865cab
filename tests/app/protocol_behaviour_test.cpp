/*
 * Drives the program over its automation protocol and checks how commands behave on the fixture
 * content. Each request is a JSON command to a child process, and the answer carries "ok" plus a
 * result or an error. Most tests begin with scene Alpha booted; the others talk to a process in
 * which nothing has been loaded. Time moves only when a command asks for it, so exact frame counts
 * and seconds can be compared.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol_fixture.h"

namespace app_test {
namespace {

using nlohmann::json;

/// A session on the fixture content with scene Alpha booted.
class BootedSession : public ProtocolTest {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on Alpha being
  // loaded.
  void SetUp() override {
    roadworks_ = &start();
    ASSERT_EQ(ask({{"cmd", "boot"}}), json({{"ok", true}, {"scene", "Alpha"}}));
  }
  json ask(const json& command) { return roadworks_->ask(command); }
  // Expects the read to succeed. A test that wants a refusal must send the command through ask and
  // look at the answer itself.
  json get(const std::string& path) {
    const json answer = ask({{"cmd", "get"}, {"path", path}});
    EXPECT_EQ(answer["ok"], true) << path << " -> " << answer;
    return answer["value"];
  }
  // Returns the whole answer, leaving the caller to check whether the write was accepted.
  json set(const std::string& path, const json& value) {
    return ask({{"cmd", "set"}, {"path", path}, {"value", value}});
  }
  json call(const std::string& path, const std::string& method, json args = json::array()) {
    return ask({{"cmd", "call"}, {"path", path}, {"method", method}, {"args", args}});
  }

  // Borrowed from start(), not owned here, and null until SetUp has run.
  RoadworksProcess* roadworks_ = nullptr;
};

// Uses the plain fixture on purpose, since the booted one would already have a scene.
TEST_F(ProtocolTest, NothingIsLoadedAndNoTimePassesAtStart) {
  RoadworksProcess& roadworks = start();
  EXPECT_EQ(roadworks.ask({{"cmd", "scene"}}), json({{"ok", true},
                                                     {"active", nullptr},
                                                     {"index", nullptr},
                                                     {"loaded", json::array()},
                                                     {"loading", nullptr}}));
  EXPECT_EQ(roadworks.ask({{"cmd", "get"}, {"path", "Time.frameCount"}})["value"], 0);
  EXPECT_EQ(roadworks.ask({{"cmd", "get"}, {"path", "Time.time"}})["value"], 0.0);
}

TEST_F(BootedSession, ClickRunsTheButtonBindingAtOnce) {
  EXPECT_EQ(ask({{"cmd", "click"}, {"path", "/Canvas/Counter"}}), json({{"ok", true}}));
  EXPECT_EQ(get("/Canvas/Label.text.text"), "Clicks: 1");
  EXPECT_EQ(get("DemoCounter::total"), 1);
  EXPECT_EQ(get("Time.frameCount"), 0) << "commands other than step, run and until take no time";
}

TEST_F(BootedSession, CallReturnsTheResultAndAFailingHandlerIsLoggedNotFatal) {
  // The braces turn 4 into the argument list [4]. Add returns nothing, so its answer has no
  // "result", while Count reports the 4 just added.
  EXPECT_EQ(call("/Canvas/Counter:DemoCounter", "Add", {4}), json({{"ok", true}}));
  EXPECT_EQ(call("/Canvas/Counter:DemoCounter", "Count"), json({{"ok", true}, {"result", 4}}));
  ask({{"cmd", "log"}});  // drop what boot wrote

  // The answer is still ok although the handler fails; the failure shows only as one error line in
  // the log, which names the method.
  EXPECT_EQ(call("/Canvas/Unlabelled:DemoCounter", "Increment"), json({{"ok", true}}));
  const json lines = ask({{"cmd", "log"}})["lines"];
  ASSERT_EQ(lines.size(), 1u) << lines;
  EXPECT_EQ(lines[0]["level"], "error");
  EXPECT_NE(lines[0]["text"].get<std::string>().find("Increment"), std::string::npos) << lines;
  EXPECT_EQ(ask({{"cmd", "log"}})["lines"], json::array()) << "log returns only new lines";
}

TEST_F(BootedSession, SetConvertsByTheDeclaredTypeAndEnginePropertiesKeepTheirRules) {
  // The write is accepted and the slider then applies its own rules: 42 becomes the maximum of 10,
  // and 3.4 becomes 3.
  EXPECT_EQ(set("/Canvas/Volume.slider.value", 42)["ok"], true);
  EXPECT_EQ(get("/Canvas/Volume.slider.value"), 10) << "clamped to max";
  EXPECT_EQ(set("/Canvas/Volume.slider.value", 3.4)["ok"], true);
  EXPECT_EQ(get("/Canvas/Volume.slider.value"), 3) << "whole numbers";

  EXPECT_EQ(get("/Hidden.activeInHierarchy"), false);
  EXPECT_EQ(set("/Hidden.active", true)["ok"], true);
  EXPECT_EQ(get("/Hidden.activeInHierarchy"), true);

  EXPECT_EQ(set("/Canvas/Unlabelled:DemoCounter.label", "/Canvas/Label")["ok"], true)
      << "an object path stands for its Text";
  EXPECT_EQ(get("/Canvas/Unlabelled:DemoCounter.label"),
            json({{"type", "Text"}, {"object", "/Canvas/Label"}, {"enabled", true}}));
  // Null clears a reference.
  EXPECT_EQ(set("/Canvas/Unlabelled:DemoCounter.label", nullptr)["ok"], true);
  EXPECT_EQ(get("/Canvas/Unlabelled:DemoCounter.label"), nullptr);

  EXPECT_EQ(set("Time.timeScale", 0.5)["ok"], true);
  // Sixty frames are one second of real time; at half scale the game clock advances by 0.5 s.
  const json stepped = ask({{"cmd", "step"}, {"frames", 60}});
  EXPECT_EQ(stepped["frames"], 60);
  EXPECT_NEAR(stepped["realtime"].get<double>(), 1.0, 1e-5);
  EXPECT_NEAR(stepped["time"].get<double>(), 0.5, 1e-5) << "scaled time";
}

TEST_F(BootedSession, UntilStepsUntilTheValueMatchesOrTimeRunsOut) {
  // The booted session is still at frame 0, so the match comes after 12 frames of 1/60 s, which is
  // 0.2 s.
  const json met =
      ask({{"cmd", "until"}, {"path", "Time.frameCount"}, {"equals", 12.0}, {"max_seconds", 5}});
  EXPECT_EQ(met["ok"], true);
  EXPECT_EQ(met["met"], true) << "12.0 equals 12";
  EXPECT_NEAR(met["seconds"].get<double>(), 12.0 / 60.0, 1e-5);

  // With dt at 0.05 the limit of 0.25 s is used up after five steps. Running out of time is
  // reported through "met".
  const json missed = ask({{"cmd", "until"},
                           {"path", "/Canvas/Label.text.text"},
                           {"equals", "never"},
                           {"max_seconds", 0.25},
                           {"dt", 0.05}});
  EXPECT_EQ(missed["met"], false);
  EXPECT_NEAR(missed["seconds"].get<double>(), 0.25, 1e-5);

  // The value is compared before the first step, which is why no time is spent.
  const json already = ask(
      {{"cmd", "until"}, {"path", "/Horn.audio.playing"}, {"equals", false}, {"max_seconds", 1}});
  EXPECT_EQ(already["met"], true);
  EXPECT_EQ(already["seconds"], 0.0) << "a value already equal takes no frame";
}

TEST_F(BootedSession, LoadReplacesTheSceneAndReferencesIntoItReadAsGone) {
  EXPECT_EQ(get("DemoCounter#2.count"), 7) << "inactive objects count too";
  EXPECT_EQ(ask({{"cmd", "load"}, {"scene", 1}}), json({{"ok", true}, {"scene", "Beta"}}));
  const json scene = ask({{"cmd", "scene"}});
  EXPECT_EQ(scene["active"], "Beta");
  EXPECT_EQ(scene["index"], 1);
  EXPECT_EQ(scene["loaded"], json::array({"Beta"}));
  EXPECT_EQ(get("/Sign.position"), json::array({1, 2, 3}));
  EXPECT_EQ(get("/Sign.tag"), "Finish");
  // Sent through ask because this read has to fail: Beta has no DemoCounter, and those of Alpha
  // went with their scene.
  const json gone = ask({{"cmd", "get"}, {"path", "DemoCounter"}});
  EXPECT_EQ(gone["ok"], false);
  EXPECT_NE(gone["error"].get<std::string>().find("no live DemoCounter"), std::string::npos);
}

TEST_F(BootedSession, PressAndReleaseReachTheButtonAndAudioPlays) {
  EXPECT_EQ(ask({{"cmd", "press"}, {"path", "/Canvas/Counter"}})["ok"], true);
  // The button can be named by its object, as in the press above, or by the component itself.
  EXPECT_EQ(ask({{"cmd", "release"}, {"path", "/Canvas/Counter:Button"}})["ok"], true);
  EXPECT_EQ(get("/Canvas/Counter.button.interactable"), true);
  EXPECT_EQ(call("/Horn:AudioSource", "Play")["ok"], true);
  EXPECT_EQ(get("/Horn.audio.playing"), true);
  EXPECT_EQ(get("/Horn.audio.playCount"), 1);
}

TEST_F(BootedSession, GlobalsReadTheEngineServices) {
  EXPECT_EQ(get("Time.timeScale"), 1.0);
  EXPECT_EQ(get("Audio.paused"), false);
  EXPECT_EQ(get("Audio.volume"), 1.0);
  // The level and the skybox material are checked by type alone, the other globals by their value
  // at start.
  EXPECT_TRUE(get("Quality.level").is_number_integer());
  EXPECT_EQ(get("App.quitRequested"), false);
  EXPECT_EQ(get("App.openedUrls"), json::array());
  EXPECT_EQ(get("App.openedUrls.length"), 0);
  EXPECT_EQ(get("Device.vibrations"), 0);
  EXPECT_TRUE(get("Skybox.material").is_string());
}

// The extra option has to be on the command line when the process starts, so this test launches
// its own instead of calling start().
TEST_F(ProtocolTest, RamOverrideIsWhatTheDeviceReports) {
  auto args = automation_args();
  args.insert(args.end(), {"--ram-mb", "1536"});
  RoadworksProcess roadworks(args, stderr_file());
  EXPECT_EQ(roadworks.ask({{"cmd", "get"}, {"path", "Device.ramMB"}})["value"], 1536);
}

}  // namespace
}  // namespace app_test
