/*
 * Lets a test start a timeline with one call and read the result as the registry shows it. SetUp
 * points the world's timeline service at the test folder, which has to happen before director()
 * names an asset. The properties are read by name through the component's type, so the tests also
 * cover the registration.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "media_fixture.h"
#include "platform/media/timeline/playable_director.h"
#include "platform/media/timeline/timeline_service.h"

namespace media_test {

/// A world whose timelines come from tests/platform/media/timelines/.
class TimelineTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    timelines().set_folder(std::filesystem::path(ROADWORKS_TEST_DIR) / "timelines");
  }

  engine::TimelineService& timelines() { return world().service<engine::TimelineService>(); }

  /// A director on a new object playing `asset` with one object per track.
  engine::PlayableDirector& director(const std::string& asset,
                                     const std::vector<engine::Object*>& bound,
                                     const std::string& wrap = "None", bool play_on_awake = true) {
    engine::Object& object = world().create_object("Director");
    // Kept inactive until the fields are set. Activated earlier, a director with playOnAwake would
    // start without its asset and bindings.
    object.set_active(false);
    auto& d = object.add_component<engine::PlayableDirector>();
    engine::Value::List refs;
    for (engine::Object* o : bound) {
      refs.emplace_back(engine::Ref<engine::Object>(o));
    }
    set_field(d, "asset", asset);
    set_field(d, "bindings", refs);
    set_field(d, "wrapMode", wrap);
    set_field(d, "playOnAwake", play_on_awake);
    object.set_active(true);
    return d;
  }

  /// The `state` property as the protocol reads it.
  static std::string state_of(const engine::PlayableDirector& d) {
    const engine::Value v = property(d, "state");
    return v.get_if<std::string>() != nullptr ? *v.get_if<std::string>() : "(not a string)";
  }

  static engine::Value property(const engine::Component& c, const std::string& name) {
    // The lookup result is used unchecked, so the name must be a registered property.
    return c.type()->find_property(name)->get(c);
  }
};

}  // namespace media_test
