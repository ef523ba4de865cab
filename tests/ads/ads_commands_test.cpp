// The protocol's `ads` and `analytics` commands.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/firebase_custom_script.h"
#include "ads_fixture.h"
#include "app/protocol/command_table.h"

namespace app {
// Declared here by hand, so the signature must stay in step with the definition or the test will
// not link.
void add_ads_commands(CommandTable& table);
}

namespace ads_tests {
namespace {

using nlohmann::json;

// Sends JSON commands straight to the handlers in a command table, with no process or text
// protocol between. The table is filled after the base SetUp.
class AdsCommandTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    app::add_ads_commands(table_);
  }
  /// The answer's fields, or {"error": message} when the command is refused.
  json run(const json& command) {
    // A new session serves each command, so whatever one command leaves for the next has to live
    // in the world, not in the session.
    app::Session session{world()};
    try {
      // The command name must be in the table, as the result of find is dereferenced unchecked.
      // Only CommandError becomes an answer; another exception escapes and fails the test.
      return (*table_.find(command.at("cmd").get<std::string>()))(session, app::Request(command));
    } catch (const app::CommandError& e) {
      return {{"error", e.what()}};
    }
  }

  app::CommandTable table_;
};

TEST_F(AdsCommandTest, StateReportsRequestsBannersAndTheAdOnScreen) {
  AdsManager& ads = make_manager();
  ads.admobBannerIds = {"unit/b0"};
  ads.admobRewardedInterstitialID = "unit/ri";
  start(ads);
  ads.showAdMobBannerTopLeft();
  // Lets the banner's load come back, so that the state below can report it as loaded.
  settle();
  ads.ShowAdmobRewardedInterstitial();
  // The rewarded interstitial is on screen after this one frame. Its request count is still 1
  // then, because the next load waits until the ad has closed.
  step();
  const json state = run({{"cmd", "ads"}, {"state", true}});
  EXPECT_EQ(state["initialized"], true);
  EXPECT_EQ(state["consent_requests"], 0);
  EXPECT_EQ(state["requests"], (json{{"banner", 1},
                                     {"interstitial", 0},
                                     {"rewarded_interstitial", 1},
                                     {"rewarded", 0},
                                     {"app_open", 0}}));
  EXPECT_EQ(state["banners"], (json::array({{{"unit", "unit/b0"},
                                             {"size", "standard"},
                                             {"position", "top_left"},
                                             {"loaded", true},
                                             {"visible", true}}})));
  EXPECT_EQ(state["fullscreen"], (json{{"format", "rewarded_interstitial"}, {"unit", "unit/ri"}}));
}

TEST_F(AdsCommandTest, FinishEarnsTheRewardAndCloseDoesNot) {
  AdsManager& ads = make_manager();
  start(ads);
  int rewards = 0;
  ads.onwatchvideo.add_listener([&] { ++rewards; });
  // Two ads are shown in turn, one ended by "close" and one by "finish", and the listener has
  // counted a single reward after both rounds.
  for (const char* how : {"close", "finish"}) {
    ads.ShowAdmobRewardedInterstitial();
    step();
    EXPECT_EQ(run({{"cmd", "ads"}, {how, true}}), json::object()) << how;
    run_for(1.0f);  // closed, and the next one loaded
  }
  EXPECT_EQ(rewards, 1);
  // The last ad has closed and nothing new was shown, so the same command that worked in the loop
  // is now refused.
  EXPECT_EQ(run({{"cmd", "ads"}, {"finish", true}}), (json{{"error", "no ad is on screen"}}));
}

TEST_F(AdsCommandTest, ConfigChangesTheNetworkAndRefusesBadRequestsWhole) {
  // Sets values that the refused commands below must leave alone: fill false and a load time of 2
  // seconds.
  EXPECT_EQ(run({{"cmd", "ads"}, {"config", {{"fill", false}, {"load_seconds", 2}}}}),
            json::object());
  EXPECT_FALSE(network().config().fill);
  struct Case {
    json command;
    std::string error_part;
  };
  // The first case pairs a valid "fill": true with a bad "expire_seconds". If keys were applied
  // one by one as they were read, fill would turn true and the check after the loop would fail.
  const std::vector<Case> cases = {
      {{{"cmd", "ads"}, {"config", {{"fill", true}, {"expire_seconds", "soon"}}}},
       "\"expire_seconds\""},
      {{{"cmd", "ads"}, {"config", {{"colour", 1}}}}, "unknown key \"colour\""},
      {{{"cmd", "ads"}}, "exactly one"},
      {{{"cmd", "ads"}, {"state", true}, {"close", true}}, "exactly one"},
      {{{"cmd", "ads"}, {"state", false}}, "\"state\" must be true"},
      {{{"cmd", "analytics"}, {"config", {{"dependencies", "maybe"}}}}, "\"dependencies\""},
      {{{"cmd", "analytics"}, {"config", {{"deps", "missing"}}}}, "unknown key \"deps\""},
  };
  for (const Case& c : cases) {
    const json answer = run(c.command);
    // An ASSERT, because indexing a const json with a key it lacks is undefined behaviour; the
    // test has to stop before the next line.
    ASSERT_TRUE(answer.contains("error")) << c.command;
    EXPECT_NE(answer["error"].get<std::string>().find(c.error_part), std::string::npos)
        << c.command << " -> " << answer;
  }
  EXPECT_FALSE(network().config().fill) << "a refused config changes nothing";
  EXPECT_DOUBLE_EQ(network().config().load_seconds, 2.0);
}

TEST_F(AdsCommandTest, AnalyticsReportsTheEventsOfTheStartsSoFar) {
  EXPECT_EQ(run({{"cmd", "analytics"}}), (json{{"events", json::array()}}));
  EXPECT_EQ(run({{"cmd", "analytics"}, {"config", {{"dependencies", "missing"}}}}),
            (json{{"events", json::array()}}));
  // This component starts while the dependencies are missing and logs no event. Making them
  // available afterwards does not log one for it either: the list is still empty in the next
  // answer.
  world().create_object("Missing").add_component<FireBaseCustomScript>();
  world().run_pending_starts();
  EXPECT_EQ(run({{"cmd", "analytics"}, {"config", {{"dependencies", "available"}}}})["events"],
            json::array());
  world().create_object("Found").add_component<FireBaseCustomScript>();
  // Runs the new component's start without stepping a frame.
  world().run_pending_starts();
  const json events = run({{"cmd", "analytics"}})["events"];
  // Exactly one event, from "Found" alone; the size is asserted so that events[0] exists.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "Game_Started");
  EXPECT_TRUE(events[0]["time"].is_number());
}

}  // namespace
}  // namespace ads_tests
