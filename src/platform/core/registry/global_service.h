#pragma once

#include <string>
#include <string_view>

#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace engine {

/// The service behind a global such as `Audio.volume`; throws PropertyError
/// naming the global when this world has no such service (a bare test world).
template <class S>
S& global_service(World& world, std::string_view global, std::string_view what) {
  S* service = world.find_service<S>();
  if (service == nullptr) {
    throw PropertyError(std::string(global) + ": no " + std::string(what) + " in this run");
  }
  return *service;
}

}  // namespace engine
