/*
 * Keeps the state last played and the boolean parameters as runtime data, apart from the
 * controller and default state that the registry fills in as fields.
 */
#include "platform/media/animator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

namespace engine {

Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), default_state_(other.default_state_) {}

void Animator::set_bool(std::string_view name, bool value) {
  // Overwriting a match keeps each name in the list once, so the first match in get_bool is the
  // only one.
  for (auto& [key, stored] : bools_) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  bools_.emplace_back(std::string(name), value);
}

bool Animator::get_bool(std::string_view name) const {
  const auto it = std::find_if(bools_.begin(), bools_.end(),
                               [&](const auto& entry) { return entry.first == name; });
  return it != bools_.end() && it->second;
}

void Animator::play(std::string state) {
  // An empty played_ means nothing was played yet, so storing an empty name would silently put
  // state() back to the default.
  if (state.empty()) {
    log().error(describe() + ": Play needs a state name; stays in " + this->state());
    return;
  }
  played_ = std::move(state);
}

void register_animator(Registry& registry) {
  registry.component<Animator>("Animator")
      .shortcut("animator")
      .field("controller", &Animator::controller_)
      .field("defaultState", &Animator::default_state_)
      .property("state", &Animator::state)
      .keyed_property("bool", &Animator::get_bool)
      .handler("Play", &Animator::play);
}

}  // namespace engine
