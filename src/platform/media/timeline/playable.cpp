/*
 * Stores a node's inputs and their weights in two parallel vectors, which the methods that add or
 * resize inputs change together so that one index fits both.
 */
#include "platform/media/timeline/playable.h"

#include <cassert>

namespace engine {

namespace {
// Has static lifetime because the const input() returns it by reference.
const PlayableNode kInvalidNode;
}  // namespace

const PlayableNode& PlayableNode::input(std::size_t index) const {
  return index < inputs_.size() ? inputs_[index] : kInvalidNode;
}

PlayableNode& PlayableNode::input(std::size_t index) {
  assert(index < inputs_.size() && "input out of range");
  return inputs_[index];
}

float PlayableNode::input_weight(std::size_t index) const {
  return index < weights_.size() ? weights_[index] : 0.0f;
}

void PlayableNode::set_input_weight(std::size_t index, float weight) {
  if (index < weights_.size()) {
    weights_[index] = weight;
  }
}

// Existing inputs and weights up to count are kept; a smaller count drops those at the end.
void PlayableNode::set_input_count(std::size_t count) {
  inputs_.resize(count);
  weights_.resize(count, 0.0f);
}

// The slot must already exist, so set_input_count comes first; add_input makes its own slot. The
// node is moved in with its whole subtree.
void PlayableNode::connect(std::size_t index, PlayableNode node, float weight) {
  assert(index < inputs_.size() && "connect to an input that does not exist");
  inputs_[index] = std::move(node);
  weights_[index] = weight;
}

void PlayableNode::add_input(PlayableNode node, float weight) {
  inputs_.push_back(std::move(node));
  weights_.push_back(weight);
}

}  // namespace engine
