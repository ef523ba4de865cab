// The simulated ad network: latency on the stepped clock, fill, expiry,
// consent answers, banner and full-screen state, and callbacks from its own thread.

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads_sdk/ad_network.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace {

using ads_sdk::AdError;
using ads_sdk::AdFormat;
using ads_sdk::AdNetwork;
using ads_sdk::BannerPosition;
using ads_sdk::BannerSize;
using ads_sdk::FullScreenAd;

/// What the network called back, and from which threads.
struct Recorder {
  // Guards the calls and the thread flag, which the network's thread writes while the test's
  // thread may read.
  std::mutex mutex;
  std::vector<std::string> calls;
  // Once set it stays set, and taken() does not clear it, so one check at the end covers the whole
  // test.
  bool any_on_caller_thread = false;
  // The thread that builds the recorder, which is the one running the test.
  std::thread::id caller = std::this_thread::get_id();

  // The text is copied into the callback, because the network may call it long after note() has
  // returned.
  auto note(std::string what) {
    return [this, what] { add(what); };
  }
  void add(const std::string& what) {
    std::lock_guard lock(mutex);
    calls.push_back(what);
    any_on_caller_thread = any_on_caller_thread || std::this_thread::get_id() == caller;
  }
  // Empties the list as it hands it over, so each check sees only what was called since the one
  // before.
  std::vector<std::string> taken() {
    std::lock_guard lock(mutex);
    return std::exchange(calls, {});
  }
};

// Tests ask for something, move the clock with advance(), and then read what came back. They read
// right after advance() with no wait of their own, so they depend on the callbacks that are due
// having run by the time it returns.
class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole process, so it is emptied here for the tests that count its
    // errors.
    engine::log().set_echo(nullptr);
    engine::log().clear();
  }
  /// Loads a full-screen ad and keeps what comes back.
  void load(AdFormat format, const std::string& unit) {
    // Ad and error are both replaced by each answer, so a failed load also clears the ad kept from
    // an earlier one.
    network.load(format, unit, {}, [this](std::shared_ptr<FullScreenAd> ad, AdError error) {
      std::lock_guard lock(recorder.mutex);
      loaded = std::move(ad);
      load_error = std::move(error);
      // Done by hand instead of through add(), which would lock the mutex already held here and
      // deadlock.
      recorder.any_on_caller_thread =
          recorder.any_on_caller_thread || std::this_thread::get_id() == recorder.caller;
      recorder.calls.push_back("loaded");
    });
  }

  AdNetwork network;
  Recorder recorder;
  std::shared_ptr<FullScreenAd> loaded;
  AdError load_error;
};

// The steps add up to 0.49 s, with no answer yet, and then to 0.5 s, where the answer comes:
// reaching the latency is enough. An empty string from configure() means that it was accepted.
TEST_F(AdNetworkTest, ResultsArriveAfterTheLatencyOfSteppedTimeFromTheNetworksOwnThread) {
  ASSERT_EQ(network.configure({{"load_seconds", 0.5}}), "");
  load(AdFormat::interstitial, "unit/a");
  network.advance(0.25);
  network.advance(0.24);
  EXPECT_TRUE(recorder.taken().empty());
  network.advance(0.01);
  EXPECT_EQ(recorder.taken(), std::vector<std::string>{"loaded"});
  EXPECT_FALSE(recorder.any_on_caller_thread);
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(load_error);
  EXPECT_EQ(loaded->unit(), "unit/a");
  // Requests are counted per format, with the format's enum value as the index.
  EXPECT_EQ(network.state().requests[static_cast<std::size_t>(AdFormat::interstitial)], 1);
}

TEST_F(AdNetworkTest, NoFillAndEmptyUnitsFailWithAnError) {
  struct Case {
    bool fill;
    std::string unit;
  };
  // The second case turns fill back on, so the empty unit alone must make that load fail.
  for (const Case& c : {Case{false, "unit/a"}, Case{true, ""}}) {
    ASSERT_EQ(network.configure({{"fill", c.fill}}), "");
    load(AdFormat::rewarded, c.unit);
    network.advance(1.0);
    EXPECT_EQ(loaded, nullptr) << c.unit;
    EXPECT_TRUE(load_error.has_value()) << c.unit;
  }
}

// The ten seconds run from the ad's arrival, not from the request: it can still be shown 9.9 s
// after arriving and no longer at 10.0 s.
TEST_F(AdNetworkTest, ALoadedAdExpiresAndThenFailsToShow) {
  ASSERT_EQ(network.configure({{"expire_seconds", 10}}), "");
  load(AdFormat::rewarded, "unit/r");
  network.advance(0.5);
  ASSERT_NE(loaded, nullptr);
  loaded->set_on_failed_to_show([this](const std::string&) { recorder.add("failed"); });
  loaded->set_on_impression(recorder.note("impression"));
  network.advance(9.9);
  EXPECT_TRUE(loaded->can_show());
  network.advance(0.1);
  EXPECT_FALSE(loaded->can_show());
  loaded->show([this](std::string, int) { recorder.add("reward"); });
  // Advancing by zero moves no time but lets callbacks that are already due run; without it the
  // failure would not be recorded yet.
  network.advance(0.0);
  EXPECT_EQ(recorder.taken(), (std::vector<std::string>{"loaded", "failed"}));
  EXPECT_FALSE(network.state().fullscreen.has_value());
}

// A listener can rely on this order: when the close is reported, a reward that was earned has
// already been granted.
TEST_F(AdNetworkTest, FinishGrantsTheRewardBeforeTheCloseAndCloseGrantsNone) {
  for (const bool finish : {true, false}) {
    load(AdFormat::rewarded_interstitial, "unit/ri");
    network.advance(0.5);
    ASSERT_NE(loaded, nullptr);
    // Drops the "loaded" entry, so the list compared below holds only what showing the ad caused.
    recorder.taken();
    loaded->set_on_impression(recorder.note("impression"));
    loaded->set_on_closed(recorder.note("closed"));
    loaded->show([this](std::string, int) { recorder.add("reward"); });
    network.advance(0.0);
    ASSERT_TRUE(network.state().fullscreen.has_value());
    EXPECT_EQ(network.state().fullscreen->unit, "unit/ri");
    EXPECT_FALSE(loaded->can_show()) << "an ad shows once";
    // Both calls return true only when an ad was on screen to end, which is why the second close
    // below returns false.
    EXPECT_TRUE(finish ? network.finish_on_screen() : network.close_on_screen());
    EXPECT_FALSE(network.state().fullscreen.has_value());
    EXPECT_FALSE(network.close_on_screen()) << "nothing left on screen";
    network.advance(0.0);
    const std::vector<std::string> expected =
        finish ? std::vector<std::string>{"impression", "reward", "closed"}
               : std::vector<std::string>{"impression", "closed"};
    EXPECT_EQ(recorder.taken(), expected);
  }
}

// Finishing an interstitial amounts to closing it: the reward callback passed to show() is never
// called. No impression is listed because no callback was set for it.
TEST_F(AdNetworkTest, AnInterstitialHasNoRewardToEarn) {
  load(AdFormat::interstitial, "unit/i");
  network.advance(0.5);
  ASSERT_NE(loaded, nullptr);
  loaded->set_on_closed(recorder.note("closed"));
  loaded->show([this](std::string, int) { recorder.add("reward"); });
  network.finish_on_screen();
  network.advance(0.0);
  EXPECT_EQ(recorder.taken(), (std::vector<std::string>{"loaded", "closed"}));
}

TEST_F(AdNetworkTest, BannerViewsReportLoadedHiddenAndDestroyed) {
  auto view = network.create_banner("unit/b", BannerSize::standard, BannerPosition::top_left);
  view->set_on_loaded(recorder.note("loaded"));
  view->load({});
  network.advance(0.0);
  // This is a copy taken at one moment; it does not follow the network, so it is fetched again
  // after the clock moves.
  auto state = network.state();
  ASSERT_EQ(state.banners.size(), 1u);
  EXPECT_FALSE(state.banners[0].loaded);
  network.advance(0.5);
  state = network.state();
  EXPECT_TRUE(state.banners[0].loaded);
  EXPECT_TRUE(state.banners[0].visible) << "a loaded banner appears unless hidden";
  view->hide();
  EXPECT_FALSE(network.state().banners[0].visible);
  view->show();
  EXPECT_TRUE(network.state().banners[0].visible);
  // Removes the banner from the state, yet its request stays counted, as the last check shows.
  view->destroy();
  EXPECT_TRUE(network.state().banners.empty());
  EXPECT_EQ(recorder.taken(), std::vector<std::string>{"loaded"});
  EXPECT_EQ(network.state().requests[static_cast<std::size_t>(AdFormat::banner)], 1);
}

// Destroying a view does not cancel its load, so whoever sets a callback must expect it to run
// after destroy().
TEST_F(AdNetworkTest, ALoadInFlightStillReportsAfterItsViewIsDestroyed) {
  auto view = network.create_banner("unit/b", BannerSize::smart, BannerPosition::bottom);
  view->set_on_loaded(recorder.note("late loaded"));
  view->load({});
  view->destroy();
  network.advance(0.5);
  EXPECT_EQ(recorder.taken(), std::vector<std::string>{"late loaded"});
  EXPECT_TRUE(network.state().banners.empty());
}

// The delay is reached at 0.2 + 0.05 = 0.25 s, and the state and the callback both change then.
TEST_F(AdNetworkTest, InitialisationCompletesAfterItsDelayOrNever) {
  ASSERT_EQ(network.configure({{"init_seconds", 0.25}}), "");
  network.initialize(recorder.note("ready"));
  network.advance(0.2);
  EXPECT_FALSE(network.state().initialized);
  network.advance(0.05);
  EXPECT_TRUE(network.state().initialized);
  EXPECT_EQ(recorder.taken(), std::vector<std::string>{"ready"});

  // A second network is needed, since the first has already finished initialising.
  AdNetwork stuck;
  ASSERT_EQ(stuck.configure({{"init", "never"}}), "");
  stuck.initialize(recorder.note("ready"));
  stuck.advance(3600.0);
  EXPECT_FALSE(stuck.state().initialized);
  EXPECT_TRUE(recorder.taken().empty());
}

// Stands for a restart of the game: requests, counts and pending answers go, while the configured
// delays stay in force.
TEST_F(AdNetworkTest, AFreshStartForgetsTheRunButKeepsTheConfiguration) {
  ASSERT_EQ(network.configure({{"init_seconds", 0.25}, {"load_seconds", 0.75}}), "");
  network.initialize(recorder.note("ready"));
  network.advance(0.25);
  load(AdFormat::interstitial, "unit/a");
  ASSERT_EQ(recorder.taken(), std::vector<std::string>{"ready"});

  network.start_afresh();
  const ads_sdk::NetworkState state = network.state();
  EXPECT_FALSE(state.initialized);
  EXPECT_EQ(state.requests[static_cast<std::size_t>(AdFormat::interstitial)], 0);
  // The load asked for before never answers, and initialising waits its
  // whole delay again, as in a new process.
  network.initialize(recorder.note("ready again"));
  network.advance(0.2);
  EXPECT_TRUE(recorder.taken().empty());
  network.advance(0.05);
  EXPECT_EQ(recorder.taken(), std::vector<std::string>{"ready again"});
  // By now 1.25 s have passed since the fresh start, well over the 0.75 s the dropped load would
  // have taken.
  network.advance(1.0);
  EXPECT_TRUE(recorder.taken().empty());
  EXPECT_EQ(network.config().load_seconds, 0.75);
}

TEST_F(AdNetworkTest, ConsentCallsAnswerAsConfigured) {
  struct Case {
    nlohmann::json config;
    bool update_error;
    bool form_error;
    bool can_request;
  };
  // Only the last case refuses ad requests. A failed update or form reports its error but leaves
  // can_request_ads() true, so the error and the permission have to be checked separately.
  const std::vector<Case> cases = {
      {nlohmann::json::object(), false, false, true},
      {{{"consent_update_error", true}}, true, false, true},
      {{{"consent_required", true}, {"consent_form_error", true}}, false, true, true},
      {{{"can_request", false}}, false, false, false},
  };
  for (const Case& c : cases) {
    AdNetwork fresh;
    ASSERT_EQ(fresh.configure(c.config), "");
    AdError update;
    AdError form;
    fresh.update_consent_info({}, [&](AdError e) { update = std::move(e); });
    fresh.load_and_show_consent_form_if_required([&](AdError e) { form = std::move(e); });
    // One advance by zero answers both consent calls, which were made without waiting for each
    // other.
    fresh.advance(0.0);
    EXPECT_EQ(update.has_value(), c.update_error) << c.config;
    EXPECT_EQ(form.has_value(), c.form_error) << c.config;
    EXPECT_EQ(fresh.can_request_ads(), c.can_request) << c.config;
    EXPECT_EQ(fresh.state().consent_requests, 1);
  }
}

// The settings are applied all together or not at all: "fill" is valid and would become false, but
// the negative "load_seconds" beside it keeps it true.
TEST_F(AdNetworkTest, AConfigurationWithOneBadKeyChangesNothing) {
  const std::string problem =
      network.configure({{"fill", false}, {"load_seconds", -1}, {"init", "ok"}});
  EXPECT_NE(problem.find("load_seconds"), std::string::npos) << problem;
  EXPECT_TRUE(network.config().fill);
  // A misspelt key is an error rather than being ignored, and so is a value that is not an object,
  // as the last check shows.
  EXPECT_NE(network.configure({{"fil", false}}).find("unknown key \"fil\""), std::string::npos);
  EXPECT_NE(network.configure({{"init", "later"}}).find("init"), std::string::npos);
  EXPECT_NE(network.configure(nlohmann::json::array()), "");
}

TEST_F(AdNetworkTest, AConfigFileSetsTheNetworkAndABrokenOneIsNamedInTheLog) {
  testing_support::TempDir dir;
  const auto good = dir.path() / "good.json";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(good) << R"({"fill": false, "load_seconds": 2, "init": "never"})";
  const auto config = ads_sdk::load_config_file(good);
  EXPECT_FALSE(config.fill);
  EXPECT_DOUBLE_EQ(config.load_seconds, 2.0);
  EXPECT_FALSE(config.init_completes);

  const auto broken = dir.path() / "broken.json";
  // The closing brace is left out, so this is not valid JSON at all, while wrong.json below parses
  // but holds text where a boolean belongs. Both fall back to the default, in which fill is true.
  std::ofstream(broken) << R"({"fill": "yes")";
  EXPECT_TRUE(ads_sdk::load_config_file(broken).fill);
  const auto wrong = dir.path() / "wrong.json";
  std::ofstream(wrong) << R"({"fill": "yes"})";
  EXPECT_TRUE(ads_sdk::load_config_file(wrong).fill);
  // One error for each of the two bad files; the good one added none.
  EXPECT_EQ(engine::log().error_count(), 2u);
  EXPECT_EQ(engine::log().count_containing("broken.json", engine::LogLevel::error), 1u);
  EXPECT_EQ(engine::log().count_containing("wrong.json: \"fill\"", engine::LogLevel::error), 1u);
  EXPECT_TRUE(ads_sdk::load_config_file(dir.path() / "absent.json").fill);
  EXPECT_EQ(engine::log().error_count(), 2u) << "an absent file means defaults, silently";
}

TEST_F(AdNetworkTest, EachFormatHasItsOwnTestUnit) {
  std::vector<std::string> units;
  for (const AdFormat f :
       {AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded_interstitial,
        AdFormat::rewarded, AdFormat::app_open}) {
    EXPECT_FALSE(ads_sdk::test_unit(f).empty());
    units.push_back(ads_sdk::test_unit(f));
  }
  std::sort(units.begin(), units.end());
  // Sorting puts equal units side by side, where std::unique finds them; it returns the end only
  // if there are no duplicates.
  EXPECT_EQ(std::unique(units.begin(), units.end()), units.end());
}

}  // namespace
