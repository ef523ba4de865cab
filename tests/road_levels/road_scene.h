#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry/value.h"
#include "platform/prefs/preferences.h"
#include "platform/sequence/scheduler.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "support/game/game_fixture.h"

namespace road_tests {

/// Reads a registered field of `component`, as the automation protocol does.
engine::Value field(const engine::Component& component, std::string_view name);
void set_field(engine::Component& component, std::string_view name, const engine::Value& value);
int int_field(const engine::Component& component, std::string_view name);
double real_field(const engine::Component& component, std::string_view name);
bool bool_field(const engine::Component& component, std::string_view name);

/// A world with the real content installed, for tests that play the
/// "GamePlay" scene.
class RoadSceneTest : public testing_support::GameTest {
 protected:
  void SetUp() override;

  engine::Preferences& prefs() { return world().service<engine::Preferences>(); }
  /// Stores `level` and loads "GamePlay" at once; its set-up has run.
  GameManager& load_level(int level);
  GameManager& director();
  GP_Manager& results();
  /// An object of the loaded scenes by path; fails the test when absent.
  engine::Object& object(std::string_view path);
  /// Steps frames of 1/60 s until the scaled time reaches `seconds`.
  void advance_to(double seconds);

  /// Checks the level director's scene references, each written as
  /// "FIELD STATE" or "FIELD[i] STATE"; STATE is one of shown, hidden
  /// (objects), playing, paused, stopped, silent (audio: not playing),
  /// kinematic, dynamic (the object's rigid body).
  void expect_states(const std::vector<std::string_view>& checks);
  /// The object or audio source that "FIELD" or "FIELD[i]" names.
  engine::Object& director_object(std::string_view reference);
  engine::AudioSource& director_audio(std::string_view reference);
};

}  // namespace road_tests
