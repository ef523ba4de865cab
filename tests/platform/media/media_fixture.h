#pragma once

#include <memory>
#include <string>

#include "platform/core/field_traits.h"
#include "platform/core/registry.h"
#include "platform/media/audio_settings.h"
#include "platform/media/register_types.h"
#include "platform/media/skybox_settings.h"
#include "support/engine_fixture.h"

namespace media_test {

/// A world with the media types registered and the audio and skybox services
/// installed.
class MediaTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The engine set-up does not register or install these yet.
    if (engine::registry().find("AudioSource") == nullptr) {
      engine::register_media_types(engine::registry());
    }
    if (world().find_service<engine::AudioSettings>() == nullptr) {
      world().add_service(std::make_unique<engine::AudioSettings>());
    }
    if (world().find_service<engine::SkyboxSettings>() == nullptr) {
      world().add_service(std::make_unique<engine::SkyboxSettings>());
    }
  }

  engine::AudioSettings& audio() { return world().service<engine::AudioSettings>(); }

  /// Writes a registered field as scene data or the protocol would.
  static void set_field(engine::Component& component, const std::string& field,
                        const engine::Value& value) {
    const engine::FieldInfo* info = component.type()->find_field(field);
    ASSERT_NE(info, nullptr) << field;
    info->set(component, value);
  }
  static engine::Value get_field(const engine::Component& component, const std::string& field) {
    const engine::FieldInfo* info = component.type()->find_field(field);
    return info != nullptr ? info->get(component) : engine::Value();
  }
};

}  // namespace media_test
