/*
 * Keeps a list of handler calls, each due at a point in scaled time, and makes the due ones once
 * per run_due pass. Owners are stored as handles and looked up just before the call, so an entry
 * whose component is gone is dropped. Cancelling only marks entries dead, which is allowed during
 * a pass; they are erased at its end.
 */
#include "platform/core/world/delayed_calls.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/error_boundary.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace engine {

bool DelayedCalls::schedule(Component& owner, std::string_view method, float delay_seconds,
                            float repeat_seconds) {
  const ComponentType* type = owner.type();
  const HandlerInfo* handler = type != nullptr ? type->find_handler(method) : nullptr;
  if (handler == nullptr || handler->arg != ArgKind::none) {
    report_callback_error(&owner, "delayed call",
                          "no handler without arguments named \"" + std::string(method) + "\"");
    return false;
  }
  Entry entry;
  entry.owner = owner.handle_id();
  entry.handler = handler;
  // A negative delay counts as zero, which makes the call due at the next pass.
  entry.due = world_.time().time() + static_cast<double>(std::max(0.0f, delay_seconds));
  entry.repeat = repeat_seconds;
  entries_.push_back(entry);
  return true;
}

void DelayedCalls::cancel(const Component& owner, std::string_view method) {
  for (auto& entry : entries_) {
    if (entry.owner == owner.handle_id() && entry.handler->name == method) {
      entry.dead = true;
    }
  }
}

void DelayedCalls::cancel_all(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry.owner == owner.handle_id()) {
      entry.dead = true;
    }
  }
}

bool DelayedCalls::pending(const Component& owner, std::string_view method) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.owner == owner.handle_id() && e.handler->name == method;
  });
}

std::size_t DelayedCalls::pending_count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void DelayedCalls::run_due() {
  if (entries_.empty()) {
    return;
  }
  const double now = world_.time().time();
  running_ = true;
  // Calls scheduled by a call wait for the next pass.
  const std::size_t count = entries_.size();
  // Entries are reached by index because a handler may schedule a call and make the vector
  // reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].dead || now + 1e-7 < entries_[i].due) {
      continue;
    }
    Component* owner = component_handles().get(entries_[i].owner);
    if (owner == nullptr) {
      entries_[i].dead = true;
      continue;
    }
    const HandlerInfo* handler = entries_[i].handler;
    if (entries_[i].repeat > 0.0f) {
      // Counts from the due time, not from now, so lateness does not add up: a 0.1 s repeat due at
      // 1.0 but run at 1.05 is next due at 1.1.
      entries_[i].due += static_cast<double>(entries_[i].repeat);
    } else {
      entries_[i].dead = true;
    }
    // The entry is updated before the call, so a handler can cancel its own repeat.
    guarded(owner, handler->name, [&] { handler->call(*owner, Arg{}); });
  }
  running_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace engine
