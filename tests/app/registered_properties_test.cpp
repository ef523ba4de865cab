// The protocol reads and writes engine properties, private state and globals
// only through what each class registers beside itself.

#include <algorithm>
#include <mutex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/paths/path_resolver.h"
#include "app/protocol/protocol_session.h"
#include "app/registration.h"
#include "platform/core/registry/registry.h"
#include "platform/scene_io/value_json.h"
#include "platform/ui/slider.h"
#include "road_levels/gp_manager.h"
#include "support/game/game_fixture.h"

namespace {

using nlohmann::json;

/// A gauge whose needle the class keeps within 0..100 through its own setter.
class Gauge : public engine::Component {
 public:
  float needle() const { return needle_; }
  // Out-of-range values are moved to the nearest bound, not refused: 140 becomes 100 and -5
  // becomes 0.
  void set_needle(float v) { needle_ = std::clamp(v, 0.0f, 100.0f); }
  // The key comes from the last part of the path: `lamp.green` asks for "green" and is true,
  // `lamp.red` is false.
  bool lamp(std::string_view colour) const { return colour == lit_; }
  // Public so that a test can change it directly, but registered as state below, which makes it
  // read-only through the protocol.
  int readings = 0;

  float needle_ = 0.0f;
  std::string lit_ = "green";
};

// The registry is shared by the whole test process while `SetUp` runs once per test, so the flag
// keeps Gauge from being registered again each time.
void register_gauge() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The component name allows paths such as `Gauge.needle`, and the shortcut allows
    // `/Dash.gauge.needle` on a given object. A property has a getter and a setter, and an alias
    // is a second name for an entry that is already there.
    engine::registry()
        .component<Gauge>("Gauge")
        .shortcut("gauge")
        .property("needle", &Gauge::needle, &Gauge::set_needle)
        .keyed_property("lamp", &Gauge::lamp)
        .state("readings", &Gauge::readings)
        .alias("count", "readings");
  });
}

class RegisteredPropertiesTest : public testing_support::GameTest {
 protected:
  // Registration comes before the base set-up, so whatever that builds already finds the types in
  // the registry.
  void SetUp() override {
    app::register_all_types();
    register_gauge();
    GameTest::SetUp();
  }
  // Each command gets a session of its own on the same world. What one command changes reaches the
  // next through the world, not through the session.
  json ask(const json& command) { return app::ProtocolSession(world()).answer_command(command); }
  json get(const std::string& path) {
    const json answer = ask({{"cmd", "get"}, {"path", path}});
    EXPECT_EQ(answer["ok"], true) << path << ": " << answer;
    return answer["value"];
  }
  // Returns the whole answer and checks nothing itself, because several tests expect the set to be
  // refused.
  json set(const std::string& path, const json& value) {
    return ask({{"cmd", "set"}, {"path", path}, {"value", value}});
  }
  // The placeholder stands in when the set was accepted, so a search for the expected message
  // fails with something readable.
  static std::string error_of(const json& answer) {
    return answer.value("error", std::string("(no error)"));
  }
};

TEST_F(RegisteredPropertiesTest, ASettablePropertyGoesThroughTheClassSetter) {
  Gauge& gauge = world().create_object("Dash").add_component<Gauge>();
  EXPECT_EQ(set("/Dash.gauge.needle", 140)["ok"], true);
  EXPECT_EQ(gauge.needle(), 100.0f) << "clamped by set_needle, as game code would be";
  EXPECT_EQ(get("Gauge.needle"), 100.0);
  EXPECT_EQ(get("/Dash.gauge.lamp.green"), true);
  EXPECT_EQ(get("/Dash.gauge.lamp.red"), false);
  // A text value for a number is refused with an error that names the path, and the needle stays
  // at 100.
  const json refused = set("/Dash.gauge.needle", "full");
  EXPECT_NE(error_of(refused).find("\"value\" for \"/Dash.gauge.needle\""), std::string::npos)
      << refused;
  EXPECT_EQ(gauge.needle(), 100.0f);
}

TEST_F(RegisteredPropertiesTest, PrivateStateIsReadButNeverSet) {
  Gauge& gauge = world().create_object("Dash").add_component<Gauge>();
  gauge.readings = 3;
  EXPECT_EQ(get("Gauge.readings"), 3);
  EXPECT_EQ(get("Gauge.count"), 3) << "an alias reads the same field";
  // The field and its alias are both tried, so the second name cannot become a way around the
  // read-only rule.
  for (const std::string path : {"Gauge.readings", "Gauge.count"}) {
    const json refused = set(path, 7);
    EXPECT_EQ(refused["ok"], false) << path;
    EXPECT_NE(error_of(refused).find("is read-only"), std::string::npos) << refused;
  }
  EXPECT_EQ(gauge.readings, 3) << "a refused set changes nothing";
}

TEST_F(RegisteredPropertiesTest, TheResultScreensOutcomeFlagsArePrivate) {
  world().create_object("Results").add_component<GP_Manager>();
  for (const std::string field : {"iscmplete", "isfail", "levelno"}) {
    EXPECT_FALSE(get("GP_Manager." + field).is_null()) << field << " is readable";
    // Each field gets a value of a fitting type, an integer for `levelno` and a bool for the
    // others, so the refusal is about writing and not about the type.
    const json refused = set("GP_Manager." + field, field == "levelno" ? json(3) : json(true));
    EXPECT_EQ(refused["ok"], false) << field;
    EXPECT_NE(error_of(refused).find("read-only"), std::string::npos) << refused;
  }
  EXPECT_EQ(get("GP_Manager.iscmplete"), false);
}

TEST_F(RegisteredPropertiesTest, SliderBoundsAreOneFieldUnderTwoNames) {
  engine::Slider& slider = world().create_object("Bar").add_component<engine::Slider>();
  // The upper bound is raised first so that the value 4 lies within the range.
  slider.set_max_value(10.0f);
  slider.set_value(4.0f);
  // Written as `min` and read back as `minValue`. The value 4 lies below the new bound of 6 and is
  // lifted to 6.
  EXPECT_EQ(set("/Bar.slider.min", 6)["ok"], true);
  EXPECT_EQ(get("/Bar.slider.minValue"), 6.0);
  EXPECT_EQ(slider.value(), 6.0f) << "raising the bound clamps the value, as set_min_value does";
  EXPECT_EQ(set("/Bar.slider.maxValue", 8)["ok"], true);
  EXPECT_EQ(get("/Bar.slider.max"), 8.0);
}

TEST_F(RegisteredPropertiesTest, EveryGlobalReadsThroughItsService) {
  // Goes through the registry itself, so a global that is registered later is covered without a
  // change here.
  for (const auto& global : engine::registry().globals()) {
    const json answer = ask({{"cmd", "get"}, {"path", global.full_name()}});
    EXPECT_EQ(answer["ok"], true) << global.full_name() << ": " << answer;
  }
  EXPECT_EQ(set("Time.timeScale", 0.5)["ok"], true);
  EXPECT_EQ(world().time().time_scale(), 0.5f);
  EXPECT_NE(error_of(set("Time.timeScale", -1)).find("finite number of 0 or more"),
            std::string::npos);
  EXPECT_NE(error_of(set("Device.ramMB", 512)).find("read-only"), std::string::npos);
}

// Uses a world without the fixture's set-up, so a global whose service is absent must answer with
// an error that names it. Types are registered here because no fixture does it for this test.
TEST(RegisteredGlobalsWithoutServices, NameTheMissingService) {
  app::register_all_types();
  engine::World bare;
  const json answer =
      app::ProtocolSession(bare).answer_command({{"cmd", "get"}, {"path", "Audio.volume"}});
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("Audio.volume: no audio settings in this run"),
            std::string::npos)
      << answer;
}

}  // namespace
