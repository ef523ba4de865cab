/*
 * Implements what all components share: identity, the enabled flag, and the starting of sequences
 * and delayed calls. A component enters the handle table when constructed and leaves it when
 * destroyed, while its object and type are set from outside by the befriended classes. Sequences
 * and delayed calls are passed to the world with this component as owner, so they need an attached
 * component.
 */
#include "platform/core/component.h"

#include <string>

#include "platform/core/error_boundary.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/delayed_calls.h"
#include "platform/core/world/world.h"
#include "platform/core/world/world_sequence_host.h"
#include "platform/sequence/scheduler.h"

namespace engine {

Component::Component() : id_(component_handles().add(this)) {}

// Takes its own slot in the handle table, so handles to the original never lead to the copy.
// Object, type, lifecycle flags and list positions keep their defaults.
Component::Component(const Component& other)
    : hooks_(other.hooks_), enabled_(other.enabled_), id_(component_handles().add(this)) {}

// Removing the id raises the slot's generation, which makes every remaining Ref to this component
// read as empty.
Component::~Component() {
  component_handles().remove(id_);
}

// Dereferences the object unchecked: call it only once attached.
World& Component::world() const {
  return object_->world();
}

// The flag is stored in any case, but the world hears of it only for a created component on an
// active object.
void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  if (object_ == nullptr || !created_ || !object_->active_in_hierarchy()) {
    return;
  }
  if (enabled) {
    world().make_live(*this);
  } else {
    world().make_dormant(*this);
  }
}

std::string_view Component::type_name() const {
  return type_ != nullptr ? std::string_view(type_->name) : std::string_view("Component");
}

std::string Component::describe() const {
  std::string out(type_name());
  if (object_ != nullptr) {
    out += " on ";
    out += object_->path();
  }
  return out;
}

void Component::start_sequence(Sequence sequence) {
  start_named_sequence(std::move(sequence), std::string());
}

// A component without a registered type has no sequences to find, so it takes the error path too.
bool Component::start_sequence(const SequenceHandle& sequence) {
  const SequenceInfo* info = type_ != nullptr ? type_->find_sequence(sequence) : nullptr;
  if (info == nullptr) {
    report_callback_error(this, "start sequence", "the sequence started is not registered");
    return false;
  }
  // The registered factory builds a fresh sequence bound to this component on every start.
  start_named_sequence(info->make(*this), info->name);
  return true;
}

bool Component::start_sequence(std::string_view name) {
  const SequenceInfo* info = type_ != nullptr ? type_->find_sequence(name) : nullptr;
  if (info == nullptr) {
    report_callback_error(this, "start sequence",
                          "no sequence named \"" + std::string(name) + "\"");
    return false;
  }
  start_named_sequence(info->make(*this), info->name);
  return true;
}

// All start_sequence overloads end here; an unregistered sequence arrives with an empty name.
void Component::start_named_sequence(Sequence sequence, std::string name) {
  // An invalid sequence is dropped without an error line, before the object is touched.
  if (!sequence.valid()) {
    return;
  }
  // A sequence ends when its object is deactivated, so one started on an
  // inactive object would never run.
  if (!object().active_in_hierarchy()) {
    report_callback_error(this, "start sequence " + name, "its object is inactive");
    return;
  }
  world().sequences().start(*this, std::move(sequence), std::move(name));
}

void Component::stop_all_sequences() {
  world().sequences().stop_all(*this);
}

void Component::stop_sequence(std::string_view name) {
  world().sequences().stop_named(*this, name);
}

void Component::call_later(std::string_view method, float delay_seconds) {
  // A repeat interval of 0 marks a call that runs once.
  world().delayed_calls().schedule(*this, method, delay_seconds, 0.0f);
}

void Component::call_repeating(std::string_view method, float delay_seconds, float repeat_seconds) {
  world().delayed_calls().schedule(*this, method, delay_seconds, repeat_seconds);
}

void Component::cancel_call(std::string_view method) {
  world().delayed_calls().cancel(*this, method);
}

void Component::cancel_all_calls() {
  world().delayed_calls().cancel_all(*this);
}

bool Component::is_call_pending(std::string_view method) const {
  return world().delayed_calls().pending(*this, method);
}

void Component::destroy() {
  world().destroy(*this);
}

// Built from the handle and not the address, so a later component at the same address has a
// different identity.
SequenceOwnerKey Component::sequence_owner_key() const {
  return sequence_key_of(id_);
}

}  // namespace engine
