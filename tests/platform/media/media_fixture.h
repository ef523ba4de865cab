#pragma once

#include <memory>
#include <string>

#include "platform/core/field_traits.h"
#include "platform/core/registry.h"
#include "platform/media/audio_settings.h"
#include "platform/media/skybox_settings.h"
#include "support/engine_fixture.h"

namespace media_test {

/// A world with the media types registered and the audio and skybox services
/// installed.
class MediaTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { EngineTest::SetUp(); }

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
