#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_settings.h"
#include "platform/core/registry/field_traits.h"
#include "platform/core/registry/registry.h"
#include "platform/media/skybox_settings.h"
#include "support/engine_fixture.h"

namespace media_test {

/// A world with the media types registered and the audio and skybox services
/// installed.
class MediaTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { EngineTest::SetUp(); }

  engine::AudioSettings& audio() { return world().service<engine::AudioSettings>(); }
};

}  // namespace media_test
