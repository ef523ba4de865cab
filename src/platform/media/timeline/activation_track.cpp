/*
 * Switches a track's bound object on and off from the state of its clips. The track creates a
 * mixer node with one input per clip, and on each processed frame the mixer reduces those inputs
 * to a single yes or no.
 */
#include "platform/media/timeline/activation_track.h"

#include "platform/core/object.h"
#include "platform/media/timeline/timeline_types.h"

namespace engine {

namespace {
/// Activation clips carry no data of their own.
class ActivationPlayable : public PlayableBehaviour {};
}  // namespace

// The behaviour is empty but needed: a node without one is invalid, and process_frame skips
// invalid inputs.
PlayableNode ActivationClip::create_node() const {
  return PlayableNode(std::make_unique<ActivationPlayable>());
}

void ActivationMixer::process_frame(const PlayableNode& mixer, Object* bound) {
  if (bound == nullptr) {
    return;
  }
  bool covered = false;
  // One playing clip with a weight above 0 is enough, so overlapping clips act as one and the
  // search ends at the first hit.
  for (std::size_t i = 0; i < mixer.input_count() && !covered; ++i) {
    const PlayableNode& input = mixer.input(i);
    covered = input.valid() && input.playing() && mixer.input_weight(i) > 0.0f;
  }
  // Calls set_active only on a change, not on every frame.
  if (bound->active_self() != covered) {
    bound->set_active(covered);
  }
}

PlayableNode ActivationTrack::create_mixer(std::size_t input_count) const {
  PlayableNode mixer(std::make_unique<ActivationMixer>());
  mixer.set_input_count(input_count);
  return mixer;
}

void register_activation_track() {
  timeline_types().clip<ActivationClip>("ActivationClip");
  timeline_types().track<ActivationTrack>("ActivationTrack").accepts("ActivationClip");
}

}  // namespace engine
