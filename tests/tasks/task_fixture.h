#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/slider.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "support/game/game_fixture.h"
#include "task_rigs.h"

namespace task_testing {

/// The length of one physics step, in seconds.
inline constexpr float kPhysicsStep = 0.02f;

/// Frames of 1/64 s keep scaled time exact, so a wait of whole or half
/// seconds ends on a frame boundary and long cinematics do not drift.
inline constexpr float kFrame = 1.0f / 64.0f;

/// A small road scene built in code: the level director's scene references
/// (its own set-up is not run; it is registered as `GameManager._inst`), a
/// live result screen, and builders for machines, markers and road tiles.
class TaskTest : public testing_support::GameTest {
 protected:
  void SetUp() override;
  /// Fails the test on any error line, unless the test expects some.
  void TearDown() override;

  engine::Preferences& prefs() { return world().service<engine::Preferences>(); }
  int stored(std::string_view key) { return prefs().get_int(key); }

  /// Stores "level" and builds the director and the result screen; the
  /// result screen starts on the next frame.
  void build_road_scene(int level = 0);
  GameManager& director() { return *director_; }
  bool completed() const { return complete_panel_->active_self(); }
  bool failed() const { return failed_panel_->active_self(); }

  /// The object or sound that a director field names: "Black_Panel",
  /// "levelWise[15]", "Level__End_Animation[2]".
  engine::Object& scene_object(const std::string& reference);
  engine::AudioSource& scene_audio(const std::string& reference);
  /// Lets expect_states() name an object of the test's own.
  void remember(const std::string& name, engine::Object& object) { objects_[name] = &object; }
  /// Checks "REFERENCE STATE" lines; STATE is shown, hidden (objects),
  /// playing, paused, stopped, silent (sounds: not playing), kinematic or
  /// dynamic (the object's rigid body).
  void expect_states(std::initializer_list<std::string_view> checks);

  // Builders.
  engine::Object& make_object(const std::string& name, bool active = true,
                              engine::Object* parent = nullptr);
  /// A kinematic body with a 1 m solid box, parked far from everything.
  engine::Object& machine(const std::string& name, engine::Object* parent = nullptr);
  /// Lets touch() hear when `body` (an object with a rigid body) meets something.
  void listen_for_contacts(engine::Object& body);
  /// A static 2 m trigger box tagged `tag`.
  engine::Object& marker(const std::string& name, const std::string& tag, engine::Vec3 at);
  /// Road tile `index`: a marker tagged "ChangeR" with a renderer, 10 m apart.
  engine::Object& road_tile(int index);
  engine::Slider& slider(const std::string& name, float min, float max, float value);
  engine::AudioSource& sound(const std::string& name);
  /// An inactive dust template; its copies keep its name.
  engine::Object& dust_template(const std::string& name = "Dust");
  /// Copies of `name` made at run time (everything so named but the template).
  std::vector<engine::Object*> copies_of(const std::string& name, const engine::Object& original);

  /// A machine with a progress slider (hidden, in [min, max] at `start`), a
  /// dust sound and template, a hidden close camera, a shown driving camera
  /// and an extra object (shown, at scale 1).
  MachineRig make_rig(float min, float max, float start);

  /// Moves `mover` onto `target` and runs frames until they touch: the time
  /// of the contact, or nothing when no contact began within a few steps.
  std::optional<double> touch(engine::Object& mover, const engine::Object& target);
  /// touch() that must meet: fails the test otherwise.
  double meet(engine::Object& mover, const engine::Object& target);
  /// Moves `mover` back to its parking place and runs a few physics steps.
  void lift(engine::Object& mover);
  /// Runs frames until scaled time reaches `seconds`.
  void advance_to(double seconds);
  double now() { return world().time().time(); }

  /// Set by tests that provoke error lines on purpose.
  bool errors_expected_ = false;
  GameManager* director_ = nullptr;
  GP_Manager* results_ = nullptr;
  engine::Object* complete_panel_ = nullptr;
  engine::Object* failed_panel_ = nullptr;

 private:
  std::map<std::string, engine::Object*> objects_;
  std::map<std::string, engine::AudioSource*> sounds_;
};

/// Every registered task component, registered once per process.
void register_task_types_once();

}  // namespace task_testing
