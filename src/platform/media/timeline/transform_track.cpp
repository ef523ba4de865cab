/*
 * Reads keyed poses from JSON, samples them at a clip's local time and blends the clips of a track
 * into one local pose. read_keys fills the clip, create_node hands its keys to a
 * TransformPlayable, and TransformMixer samples each playing input and writes the weighted result
 * to the bound object. Sampling relies on key times that strictly rise, which read_keys enforces.
 */
#include "platform/media/timeline/transform_track.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/registry/field_traits.h"
#include "platform/media/timeline/timeline_types.h"

namespace engine {

namespace {

/// Index of the last key at or before `seconds`, and how far toward the next.
std::pair<std::size_t, float> locate(const std::vector<TransformKey>& keys, double seconds) {
  // A NaN fails every comparison, so it must be caught before the two range
  // guards: past them, upper_bound would hand back the end of the keys.
  if (keys.size() < 2 || std::isnan(seconds) || seconds <= keys.front().time) {
    return {0, 0.0f};
  }
  if (seconds >= keys.back().time) {
    return {keys.size() - 1, 0.0f};
  }
  // Here seconds lies strictly between the first and last key, so next is neither begin nor end
  // and keys[i + 1] exists. With keys at 0, 2 and 6 and seconds 3, next is index 2, i is 1, the
  // span is 4 and the fraction 0.25.
  const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                     [](double t, const TransformKey& k) { return t < k.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  const double span = keys[i + 1].time - keys[i].time;
  return {i, static_cast<float>((seconds - keys[i].time) / span)};
}

void read_keys(TransformClip& clip, const nlohmann::json& json) {
  if (!json.is_array() || json.empty()) {
    throw_field_error("expects a list of keys {\"time\", \"position\", \"rotation\"}");
  }
  // Keys gather in a local list and reach the clip only once all have passed, so a throw leaves
  // the clip's keys as they were.
  std::vector<TransformKey> keys;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    const std::string where = "key " + std::to_string(i) + ": ";
    if (!entry.is_object()) {
      throw_field_error(where + "expects {\"time\", \"position\", \"rotation\"}");
    }
    for (const auto& [key, value] : entry.items()) {
      if (key != "time" && key != "position" && key != "rotation") {
        throw_field_error(where + "unknown field \"" + key + "\"");
      }
    }
    TransformKey out;
    try {
      if (!entry.contains("time") || !entry.contains("position") || !entry.contains("rotation")) {
        throw_field_error("needs time, position and rotation");
      }
      FieldTraits<double>::from_value(
          clip_value_from_json(entry["time"], FieldTraits<double>::desc()), out.time);
      FieldTraits<Vec3>::from_value(
          clip_value_from_json(entry["position"], FieldTraits<Vec3>::desc()), out.position);
      Vec3 euler{0.0f};
      FieldTraits<Vec3>::from_value(
          clip_value_from_json(entry["rotation"], FieldTraits<Vec3>::desc()), euler);
      out.rotation = quat_from_euler(euler);
    } catch (const FieldError& e) {
      // Adds the key's index to errors raised inside the block, as in "key 2: needs time, position
      // and rotation".
      throw_field_error(where + e.what());
    }
    // Equal times are refused as well, since locate divides by the gap between neighbouring keys.
    // The first key may start later than 0.
    if (out.time < 0.0 || (!keys.empty() && out.time <= keys.back().time)) {
      throw_field_error(where + "times must start at 0 or later and rise from key to key");
    }
    keys.push_back(out);
  }
  clip.keys = std::move(keys);
}

}  // namespace

Vec3 TransformPlayable::position_at(double seconds) const {
  if (keys.empty()) {
    return Vec3(0.0f);
  }
  const auto [i, f] = locate(keys, seconds);
  // A fraction of 0 must not touch keys[i + 1]: locate also returns it for the last key, which has
  // no neighbour.
  return f == 0.0f ? keys[i].position : glm::mix(keys[i].position, keys[i + 1].position, f);
}

Quat TransformPlayable::rotation_at(double seconds) const {
  if (keys.empty()) {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const auto [i, f] = locate(keys, seconds);
  return f == 0.0f ? keys[i].rotation : glm::slerp(keys[i].rotation, keys[i + 1].rotation, f);
}

PlayableNode TransformClip::create_node() const {
  auto behaviour = std::make_unique<TransformPlayable>();
  // The node gets its own copy of the keys, so sampling does not depend on the clip staying alive.
  behaviour->keys = keys;
  return PlayableNode(std::move(behaviour));
}

// Sums weighted poses, fills any missing weight from the rest pose, then divides by the total.
// Weights above 1 thus become an average: x = 2 and x = 4, both at weight 1, sum to 6 and give 3.
void TransformMixer::process_frame(const PlayableNode& mixer, Object* bound) {
  if (bound == nullptr) {
    return;
  }
  float total = 0.0f;
  Vec3 position{0.0f};
  glm::vec4 rotation{0.0f};
  for (std::size_t i = 0; i < mixer.input_count(); ++i) {
    const PlayableNode& input = mixer.input(i);
    const float w = mixer.input_weight(i);
    const auto* clip = input.behaviour_as<TransformPlayable>();
    if (clip == nullptr || !input.playing() || w <= 0.0f) {
      continue;
    }
    const Quat q = clip->rotation_at(input.local_time());
    glm::vec4 v(q.w, q.x, q.y, q.z);
    // q and -q are the same turn: add each on the same side as the sum.
    if (glm::dot(v, rotation) < 0.0f) {
      v = -v;
    }
    position += w * clip->position_at(input.local_time());
    rotation += w * v;
    total += w;
  }
  // With no contributing clip the object's pose is left alone, and no rest pose is taken yet.
  if (total <= 0.0f) {
    return;
  }
  // Must run before the first write below, or the rest pose would already contain the track's own
  // motion. It is taken once per mixer.
  if (!have_rest_) {
    have_rest_ = true;
    rest_position_ = bound->local_position();
    rest_rotation_ = bound->local_rotation();
  }
  // One clip at weight 0.25 with x = 4 over a rest x of 0 gives 0.25 * 4 + 0.75 * 0 = 1. The total
  // then counts as 1, so the division changes nothing.
  if (total < 1.0f) {
    const float rest = 1.0f - total;
    glm::vec4 r(rest_rotation_.w, rest_rotation_.x, rest_rotation_.y, rest_rotation_.z);
    if (glm::dot(r, rotation) < 0.0f) {
      r = -r;
    }
    position += rest * rest_position_;
    rotation += rest * r;
    total = 1.0f;
  }
  bound->set_local_position(position / total);
  // The vector holds w in its x slot, matching the constructor's w-first order. Normalising makes
  // dividing the rotation by the total unnecessary.
  const Quat blended = glm::normalize(Quat(rotation.x, rotation.y, rotation.z, rotation.w));
  bound->set_local_rotation(blended);
}

PlayableNode TransformTrack::create_mixer(std::size_t input_count) const {
  PlayableNode mixer(std::make_unique<TransformMixer>());
  mixer.set_input_count(input_count);
  return mixer;
}

void register_transform_track() {
  // The clip name given here must match the one passed to accepts below, as the track stores its
  // clip types by name.
  timeline_types()
      .clip<TransformClip>("TransformClip")
      .custom_field("keys", "list of {time, position [x, y, z], rotation [x, y, z] degrees}",
                    read_keys);
  timeline_types().track<TransformTrack>("TransformTrack").accepts("TransformClip");
}

}  // namespace engine
