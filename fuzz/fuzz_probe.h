// A component with a field of every kind the scene loader reads, registered
// once per process, so that the scene fuzzers reach every value parser.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/registry/handler_call.h"
#include "platform/core/registry/registry.h"

namespace fuzz {

class FuzzProbe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  std::int8_t small = 0;
  float speed = 0.0f;
  std::string label;
  engine::Vec3 offset{0.0f};
  engine::Color tint;
  engine::Ref<engine::Object> other;
  engine::Ref<FuzzProbe> peer;
  engine::HandlerCall on_fire;
  std::vector<int> steps;
  std::vector<engine::Ref<engine::Object>> items;
  std::vector<engine::HandlerCall> on_done;
  std::vector<std::vector<std::string>> words;

  void Ping() {}
  void Say(const std::string& /*text*/) {}
  void Add(int /*amount*/) {}
  void Scale(float /*factor*/) {}
};

/// Registers FuzzProbe the first time it is called.
inline void register_fuzz_probe() {
  static const bool registered = [] {
    engine::registry()
        .component<FuzzProbe>("FuzzProbe")
        .field("flag", &FuzzProbe::flag)
        .field("count", &FuzzProbe::count)
        .field("small", &FuzzProbe::small)
        .field("speed", &FuzzProbe::speed)
        .field("label", &FuzzProbe::label)
        .field("offset", &FuzzProbe::offset)
        .field("tint", &FuzzProbe::tint)
        .field("other", &FuzzProbe::other)
        .field("peer", &FuzzProbe::peer)
        .field("onFire", &FuzzProbe::on_fire)
        .field("steps", &FuzzProbe::steps)
        .field("items", &FuzzProbe::items)
        .field("onDone", &FuzzProbe::on_done)
        .field("words", &FuzzProbe::words)
        .handler("Ping", &FuzzProbe::Ping)
        .handler("Say", &FuzzProbe::Say)
        .handler("Add", &FuzzProbe::Add)
        .handler("Scale", &FuzzProbe::Scale);
    return true;
  }();
  (void)registered;
}

}  // namespace fuzz
