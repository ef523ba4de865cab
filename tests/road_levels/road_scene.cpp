/*
 * Reads and writes component fields by their registered names, and builds on that the fixture
 * shared by tests of the road scene. The getters and the setter go through one lookup that throws
 * for an unknown name; the typed getters then unwrap the value they receive. A test first loads a
 * level, then resolves the director's references through the same named fields, either whole or
 * one list entry at a time. A missing instance, object or reference throws, while a state that
 * differs from the expected one is recorded as a failure and the next check still runs.
 */
#include "road_scene.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/registry/registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/content_scene_source.h"
#include "state/progress_keys.h"

namespace road_tests {

namespace {

const engine::FieldInfo& field_info(const engine::Component& component, std::string_view name) {
  // A component without type information takes the same path as an unknown name, so callers get an
  // exception and never a null.
  const engine::FieldInfo* info =
      component.type() != nullptr ? component.type()->find_field(name) : nullptr;
  if (info == nullptr) {
    throw std::invalid_argument(component.describe() + " has no field " + std::string(name));
  }
  return *info;
}

/// "levelWise[3]" -> value of entry 3 of the field "levelWise".
engine::Value reference_value(const engine::Component& component, std::string_view reference) {
  const auto bracket = reference.find('[');
  if (bracket == std::string_view::npos) {
    return field(component, reference);
  }
  const engine::Value list = field(component, reference.substr(0, bracket));
  // For "levelWise[3]" the text passed on is "3]": stoul stops at the bracket and gives 3. Text
  // that starts with no number makes it throw.
  const auto index = std::stoul(std::string(reference.substr(bracket + 1)));
  const auto* entries = list.get_if<engine::Value::List>();
  // The pointer is null when the field holds something other than a list, so that is tested before
  // the size.
  if (entries == nullptr || index >= entries->size()) {
    throw std::out_of_range(std::string(reference) + " is not an entry of a list");
  }
  return (*entries)[index];
}

}  // namespace

engine::Value field(const engine::Component& component, std::string_view name) {
  return field_info(component, name).get(component);
}

void set_field(engine::Component& component, std::string_view name, const engine::Value& value) {
  field_info(component, name).set(component, value);
}

int int_field(const engine::Component& component, std::string_view name) {
  // std::get converts nothing: a field that holds another type, such as a double, throws
  // std::bad_variant_access.
  return static_cast<int>(std::get<std::int64_t>(field(component, name).data));
}

double real_field(const engine::Component& component, std::string_view name) {
  return std::get<double>(field(component, name).data);
}

bool bool_field(const engine::Component& component, std::string_view name) {
  return std::get<bool>(field(component, name).data);
}

void RoadSceneTest::SetUp() {
  GameTest::SetUp();
  world().scenes().set_source(
      std::make_unique<engine::ContentSceneSource>(ROADWORKS_SOURCE_DIR "/content"));
}

GameManager& RoadSceneTest::load_level(int level) {
  // Stored before the load, because loading runs the scene's set-up at once; a level stored
  // afterwards would come too late for it.
  prefs().set_int(progress_keys::level, level);
  if (!world().scenes().load_now("GamePlay")) {
    throw std::runtime_error("the GamePlay scene did not load");
  }
  return director();
}

GameManager& RoadSceneTest::director() {
  GameManager* found = GameManager::_inst.get();
  if (found == nullptr) {
    throw std::runtime_error("no level director is registered");
  }
  return *found;
}

GP_Manager& RoadSceneTest::results() {
  GP_Manager* found = GP_Manager::_instance.get();
  if (found == nullptr) {
    throw std::runtime_error("no result-screen controller is registered");
  }
  return *found;
}

engine::Object& RoadSceneTest::object(std::string_view path) {
  engine::Object* found = world().scenes().find(path);
  if (found == nullptr) {
    throw std::runtime_error("no object " + std::string(path));
  }
  return *found;
}

void RoadSceneTest::advance_to(double seconds) {
  // The clock must be running. The loop ends on the first frame at or past `seconds`, and takes no
  // step if that time is already reached.
  while (world().time().time() < seconds) {
    step();
  }
}

engine::Object& RoadSceneTest::director_object(std::string_view reference) {
  const engine::Value value = reference_value(director(), reference);
  // The second test is on the reference itself, so an unset one falls through to the throw at the
  // end.
  if (const auto* ref = value.get_if<engine::Ref<engine::Object>>(); ref != nullptr && *ref) {
    return **ref;
  }
  // A component reference stands for the object that owns it.
  if (const auto* ref = value.get_if<engine::Ref<engine::Component>>(); ref != nullptr && *ref) {
    return (*ref)->object();
  }
  throw std::runtime_error(std::string(reference) + " names no live object");
}

engine::AudioSource& RoadSceneTest::director_audio(std::string_view reference) {
  const engine::Value value = reference_value(director(), reference);
  if (const auto* ref = value.get_if<engine::Ref<engine::Component>>()) {
    if (auto audio = engine::ref_cast<engine::AudioSource>(*ref)) {
      return *audio;
    }
  }
  throw std::runtime_error(std::string(reference) + " names no audio source");
}

void RoadSceneTest::expect_states(const std::vector<std::string_view>& checks) {
  for (std::string_view check : checks) {
    SCOPED_TRACE(std::string(check));
    const auto space = check.find(' ');
    // Leaves the whole function, so the checks after a malformed one are not run.
    ASSERT_NE(space, std::string_view::npos);
    const std::string_view reference = check.substr(0, space);
    const std::string_view state = check.substr(space + 1);
    if (state == "shown" || state == "hidden") {
      // For "hidden" the right-hand side is false, so one comparison covers both states.
      EXPECT_EQ(director_object(reference).active_self(), state == "shown");
    } else if (state == "playing") {
      EXPECT_TRUE(director_audio(reference).is_playing());
    } else if (state == "paused") {
      EXPECT_TRUE(director_audio(reference).is_paused());
    } else if (state == "stopped") {
      const engine::AudioSource& audio = director_audio(reference);
      EXPECT_FALSE(audio.is_playing() || audio.is_paused());
    } else if (state == "silent") {
      // Leaves is_paused() unchecked, so this accepts a paused source that "stopped" rejects.
      EXPECT_FALSE(director_audio(reference).is_playing());
    } else if (state == "kinematic" || state == "dynamic") {
      auto* body = director_object(reference).get_component<engine::Rigidbody>();
      // Must be fatal, since the next line dereferences the body.
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->kinematic(), state == "kinematic");
    } else {
      ADD_FAILURE() << "unknown state " << state;
    }
  }
}

}  // namespace road_tests
