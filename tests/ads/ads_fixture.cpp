/*
 * Builds the small world the ad tests run in and gives them ways to step it and look inside. SetUp
 * installs a scene source with empty scenes and loads the first; a test then makes a manager,
 * starts it and steps frames until the simulated network has answered. The readers at the end go
 * through the network's state or the registered fields, so private members need no access of their
 * own.
 */
#include "ads_fixture.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "game/register_game_types.h"
#include "platform/core/scene_source.h"
#include "platform/device/device.h"

namespace ads_tests {

namespace {

class EmptyScenes : public engine::SceneSource {
 public:
  const std::vector<std::string>& build_order() const override { return order_; }
  bool build_scene(engine::World&, const std::string&,
                   std::vector<std::unique_ptr<engine::Object>>&) override {
    // Reports success without adding an object, so a load works and leaves the scene empty.
    return true;
  }
  std::unique_ptr<engine::Object> build_template(engine::World&, std::string_view) override {
    return nullptr;
  }

 private:
  std::vector<std::string> order_{"StartUp", "MainMenu", "GamePlay"};
};

}  // namespace

void AdsTest::SetUp() {
  game::register_game_types();
  GameTest::SetUp();
  // The source has to be in place before load_now, which gets its scene from it.
  world().scenes().set_source(std::make_unique<EmptyScenes>());
  ASSERT_TRUE(world().scenes().load_now("StartUp"));
}

void AdsTest::configure(const nlohmann::json& patch) {
  // An empty string means the patch was accepted; otherwise the failure prints the error text. A
  // failed ASSERT here leaves only this helper, and the calling test goes on.
  ASSERT_EQ(network().configure(patch), "");
}

AdsManager& AdsTest::make_manager(int ram_mb) {
  // Set before the component exists, so the manager cannot read an older memory size.
  world().service<engine::Device>().set_ram_mb(ram_mb);
  return world().create_object("Ads").add_component<AdsManager>();
}

void AdsTest::start(AdsManager& ads) {
  ads.InitializeAdmob();
  ASSERT_TRUE(step_until([&] { return network().state().initialized; }));
  // The staggered interstitial loads end 2.5 s later, plus the latency.
  run_for(3.2f);
}

bool AdsTest::step_until(const std::function<bool()>& done, float max_seconds) {
  // The default 10 seconds give 600 frames. The condition is tested before each step, so one that
  // already holds costs no frame, and once more after the last.
  const int max_frames = static_cast<int>(max_seconds * 60.0f);
  for (int i = 0; i < max_frames; ++i) {
    if (done()) {
      return true;
    }
    step();
  }
  return done();
}

std::vector<std::string> AdsTest::banner_units() {
  std::vector<std::string> units;
  for (const auto& banner : network().state().banners) {
    units.push_back(banner.unit);
  }
  return units;
}

std::string AdsTest::on_screen() {
  const auto state = network().state();
  return state.fullscreen ? state.fullscreen->unit : "";
}

std::string AdsTest::active_scene() const {
  const engine::Scene* scene = world_->scenes().active_scene();
  return scene != nullptr ? scene->name() : "";
}

bool AdsTest::flag(const AdsManager& ads, const std::string& name) {
  // A name may be a property or a plain registered field; the property is tried first. A value
  // that is not a bool makes std::get throw.
  const engine::PropertyInfo* property = ads.type()->find_property(name);
  if (property != nullptr) {
    return std::get<bool>(property->get(ads).data);
  }
  return std::get<bool>(get_field(ads, name).data);
}

int AdsTest::int_state(const AdsManager& ads, const std::string& name) {
  return static_cast<int>(std::get<std::int64_t>(get_field(ads, name).data));
}

std::string AdsTest::unit_in(const AdsManager& ads, const std::string& name) {
  // Kept in a local because the pointer from get_if points into it.
  const engine::Value value = get_field(ads, name);
  const auto* unit = value.get_if<std::string>();
  return unit != nullptr ? *unit : "";
}

}  // namespace ads_tests
