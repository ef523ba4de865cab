#include "controls/hydraulic_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/vehicle/sound/engine_sound.h"

namespace {

// A part stepped by a hold control moves every frame; one driven per
// second may skip a frame. The loop stops after this many still frames.
constexpr int kStillFramesToStop = 3;
// The least turn in a frame that counts: a hold control steps 0.4 degrees, a
// motion code at 20 degrees a second 0.33 degrees a frame. (The least slide
// is the `leastStep` field: a part on a machine's body that rolls, the
// roller's drum, must not count the body settling on its springs.)
constexpr float kLeastHalfTurn = 4e-4f;  // sine of half of about 0.05 degrees
// The whine starts to rise in the last quarter of the travel.
constexpr float kRiseShare = 0.25f;
// Within this share of an end the part is at its stop.
constexpr float kStopShare = 0.03f;

float wrapped_degrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

float HydraulicSound::travel_share() const {
  const engine::Object* moved = part.get();
  if (moved == nullptr || measure.empty() || from == to) {
    return -1.0f;
  }
  const bool angle = measure.rfind("angle", 0) == 0;
  const char axis = measure.back();
  const int index = axis == 'x' || axis == 'X' ? 0 : axis == 'y' || axis == 'Y' ? 1 : 2;
  const float low = std::min(from, to);
  const float high = std::max(from, to);
  float value = angle ? moved->local_euler_angles()[index] : moved->local_position()[index];
  if (angle) {
    // Angles come back in 0..360: lay the value on the travel, and a value
    // outside it on the nearer end.
    const float past_low = wrapped_degrees(value - low);
    const float span = high - low;
    value = past_low <= span ? low + past_low : (past_low - span < 360.0f - past_low ? high : low);
  }
  const float share = std::clamp((value - low) / (high - low), 0.0f, 1.0f);
  return from <= to ? share : 1.0f - share;
}

void HydraulicSound::on_frame() {
  if (!part) {
    if (engine::Object* parent = object().parent()) {
      part = engine::Ref<engine::Object>(*parent);
    }
  }
  engine::Object* moved = part.get();
  if (moved == nullptr) {
    return;
  }
  const engine::Vec3 position = moved->local_position();
  const engine::Quat rotation = moved->local_rotation();
  bool stepped = false;
  if (seen_) {
    // The turn since the last frame, by the sine of its half angle, which
    // stays exact for small turns; parts that are set to the same pose each
    // frame differ by rounding only.
    const engine::Quat turn = glm::inverse(last_rotation_) * rotation;
    const float half_sine = glm::length(glm::vec3(turn.x, turn.y, turn.z));
    stepped = glm::length(position - last_position_) > leastStep || half_sine > kLeastHalfTurn;
  }
  seen_ = true;
  last_position_ = position;
  last_rotation_ = rotation;
  still_frames_ = stepped ? 0 : still_frames_ + 1;
  const bool was_moving = moving_;
  moving_ = stepped || (moving_ && still_frames_ < kStillFramesToStop);

  const float share = travel_share();
  const float from_end = share < 0.0f ? 1.0f : std::min(share, 1.0f - share);
  closeness_ = share < 0.0f ? 0.0f : std::clamp(1.0f - from_end / kRiseShare, 0.0f, 1.0f);

  engine::AudioSource* whine = loop.get();
  if (moving_) {
    if (whine != nullptr && whine->is_live()) {
      if (!whine->is_playing()) {
        whine->play();
      }
      whine->set_volume(volume * (0.8f + 0.2f * closeness_));
      whine->set_pitch(1.0f + rise * closeness_);
    }
    if (!engine_looked_for_) {
      engine_looked_for_ = true;
      for (engine::Object* at = moved; at != nullptr; at = at->parent()) {
        if (auto* found = at->get_component_in_children<engine::EngineSound>()) {
          engine_ = engine::Ref<engine::EngineSound>(*found);
          break;
        }
      }
    }
    if (engine::EngineSound* engine = engine_.get()) {
      engine->add_part_load(engineLoad);
    }
  } else if (was_moving) {
    if (whine != nullptr) {
      whine->stop();
    }
    if (engine::AudioSource* stop = clunk.get(); stop != nullptr && from_end <= kStopShare) {
      stop->play();
    }
  }
}

void HydraulicSound::on_disabled() {
  if (engine::AudioSource* whine = loop.get()) {
    whine->stop();
  }
  moving_ = false;
  seen_ = false;
}

void register_hydraulic_sound(engine::Registry& r) {
  r.component<HydraulicSound>("HydraulicSound")
      .field("part", &HydraulicSound::part)
      .field("loop", &HydraulicSound::loop)
      .field("clunk", &HydraulicSound::clunk)
      .field("measure", &HydraulicSound::measure)
      .field("from", &HydraulicSound::from)
      .field("to", &HydraulicSound::to)
      .field("volume", &HydraulicSound::volume)
      .field("rise", &HydraulicSound::rise)
      .field("engineLoad", &HydraulicSound::engineLoad)
      .field("leastStep", &HydraulicSound::leastStep)
      .property("moving", &HydraulicSound::moving);
}
