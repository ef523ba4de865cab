// The consent step's hand-off, the banner component and the analytics start-up.

#include <string>

#include <gtest/gtest.h>

#include "ads/banner_ads.h"
#include "ads/firebase_custom_script.h"
#include "ads/ump_manager.h"
#include "ads_fixture.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/core/log.h"

namespace ads_tests {
namespace {

// Runs the consent component in the start-up scene and watches whether it starts the ad network,
// moves on to the next scene, or does neither.
class ConsentTest : public AdsTest {
 protected:
  /// The start-up scene's consent step, and an ad manager unless `with_manager` is false.
  void start_scene(bool with_manager = true) {
    // The manager is created before the consent component starts.
    if (with_manager) {
      make_manager();
    }
    world().create_object("Consent").add_component<UmpManager>();
    world().run_pending_starts();
  }
  // A background load in progress is the first sign of leaving the scene; the active scene changes
  // later.
  bool moving_on() const { return world_->scenes().pending_background_load() != nullptr; }
};

TEST_F(ConsentTest, TheConsentRequestComesAfterAQuarterSecondAndStartsTheNetworkAtOnce) {
  configure({{"init_seconds", 0.0}});
  start_scene();
  // The checks at 0.2 s and 0.3 s enclose the quarter-second delay without depending on the exact
  // frame.
  run_for(0.2f);
  EXPECT_EQ(network().state().consent_requests, 0);
  run_for(0.1f);
  EXPECT_EQ(network().state().consent_requests, 1);
  // The short limit would catch a further wait between consent and network start.
  ASSERT_TRUE(step_until([&] { return network().state().initialized; }, 0.2f));
  EXPECT_TRUE(step_until([&] { return active_scene() == "MainMenu"; }));
  EXPECT_EQ(errors(), 0u);
}

TEST_F(ConsentTest, AConsentErrorMovesOnAtOnceWithOneErrorLineAndNoAds) {
  for (const char* failing : {"consent_update_error", "consent_form_error"}) {
    SCOPED_TRACE(failing);
    // A new world for each failure keeps the error count and the active scene from carrying over.
    TearDown();
    SetUp();
    configure({{failing, true}, {"consent_required", true}});
    start_scene();
    ASSERT_TRUE(step_until([&] { return moving_on(); }, 1.0f));
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(logged("UmpManager: consent"));
    ASSERT_TRUE(step_until([&] { return active_scene() == "MainMenu"; }));
    // Extra time in which a late network start would show up.
    run_for(2.0f);
    EXPECT_FALSE(network().state().initialized);
    EXPECT_EQ(active_scene(), "MainMenu");
  }
}

TEST_F(ConsentTest, NeitherStepMovesOnWhenAdsMayNotBeRequestedOrNoManagerExists) {
  // The first pass has a manager but may not request ads; the second may request ads but has no
  // manager. Each therefore lacks just one condition.
  for (const bool ads_allowed : {false, true}) {
    TearDown();
    SetUp();
    configure({{"can_request", ads_allowed}});
    start_scene(/*with_manager=*/ads_allowed == false);
    run_for(3.0f);
    // Consent is requested in both passes, so the missing condition matters only afterwards.
    EXPECT_EQ(network().state().consent_requests, 1);
    EXPECT_FALSE(network().state().initialized);
    EXPECT_FALSE(moving_on());
    EXPECT_EQ(active_scene(), "StartUp") << "the start-up scene's bounded wait moves on";
  }
}

TEST_F(AdsTest, BannerAdsShowsTheRectangleAndAnInterstitialWhileActive) {
  AdsManager& ads = make_manager();
  ads.admobInterstitialIds = {"unit/i0"};
  // The interstitial has to be loaded already, since the panel shows it upon activation.
  start(ads);
  engine::Object& panel = world().create_object("Panel");
  // Inactive while the component is added, so that the later activation is what triggers it.
  panel.set_active(false);
  panel.add_component<BannerAds>();
  panel.set_active(true);
  step();
  EXPECT_EQ(on_screen(), "unit/i0");
  // The banner's Showing flag turns true only once its load has come back.
  settle();
  EXPECT_TRUE(flag(ads, "bannerViewRectangleBottomLeftShowing"));
  panel.set_active(false);
  EXPECT_FALSE(flag(ads, "bannerViewRectangleBottomLeftShowing"));
}

TEST_F(AdsTest, BannerAdsDoesNothingWithoutAnAdManager) {
  engine::Object& panel = world().create_object("Panel");
  // Added to an active panel that is then switched off, so both the enable and the disable path
  // run without a manager.
  panel.add_component<BannerAds>();
  panel.set_active(false);
  step();
  EXPECT_TRUE(network().state().banners.empty());
  EXPECT_EQ(errors(), 0u);
}

class AnalyticsStartTest : public AdsTest {
 protected:
  analytics_sdk::Analytics& analytics() { return analytics_sdk::analytics(world()); }
  void enter_scene() {
    // Loading the scene again replaces its objects, while the analytics events stay with the
    // world; a second call therefore adds to the same list.
    ASSERT_TRUE(world().scenes().load_now("StartUp"));
    world().create_object("Analytics").add_component<FireBaseCustomScript>();
    world().run_pending_starts();
    step();
  }
};

TEST_F(AnalyticsStartTest, EachStartReportsGameStartedOnceAfterFindingItsDependencies) {
  enter_scene();
  // Ten more frames would reveal a repeated event.
  step(10);
  ASSERT_EQ(analytics().events().size(), 1u);
  EXPECT_EQ(analytics().events()[0].name, "Game_Started");
  const auto lines = engine::log().lines();
  ASSERT_FALSE(lines.empty());
  // Has to match the logged text exactly, spelling included.
  EXPECT_EQ(lines.back().text, "Dependicies Found");
  EXPECT_EQ(lines.back().level, engine::LogLevel::debug);
  enter_scene();
  EXPECT_EQ(analytics().events().size(), 2u) << "the scene was started again";
  EXPECT_EQ(errors(), 0u);
}

TEST_F(AnalyticsStartTest, MissingDependenciesGiveOneErrorLineWithTheStatusAndNoEvent) {
  // Set before the component starts, because the status is checked during its start.
  analytics().set_dependency_status(analytics_sdk::DependencyStatus::missing);
  enter_scene();
  step(10);
  EXPECT_TRUE(analytics().events().empty());
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("analytics dependencies: 1"));
  EXPECT_FALSE(logged("Dependicies Found", engine::LogLevel::debug));
}

}  // namespace
}  // namespace ads_tests
