#pragma once

#include "platform/core/error_boundary.h"
#include "platform/core/handle.h"
#include "platform/core/world/world.h"

namespace ads_glue {

/// Wraps `handler(T&, args...)` as a callback for the ad or analytics
/// network: called from the network's thread, it posts the handler to the
/// world's main-thread queue, where it runs inside the error boundary and only
/// if `component` still lives.
template <class T, class Handler>
auto on_main_thread(T& component, const char* what, Handler handler) {
  return [queue = &component.world().main_thread(), self = engine::Ref<T>(&component), what,
          handler](auto... args) {
    queue->post([self, what, handler, args...] {
      if (T* target = self.get()) {
        engine::guarded(target, what, [&] { handler(*target, args...); });
      }
    });
  };
}

}  // namespace ads_glue
