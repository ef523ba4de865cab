#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Shows its notice ("Unlocked") for a few seconds each time a rewarded
/// unlock has been given (unlock_notice), then hides it again. Unlocks given
/// before its scene started are not announced.
class UnlockedNotice : public engine::Component {
 public:
  void on_started() override;
  void on_frame() override;

 private:
  friend void register_unlocked_notice(engine::Registry& r);

  engine::Ref<engine::Object> notice_;  // "notice": what is shown
  float seconds_ = 2.0f;                // "seconds": how long, in real seconds
  std::uint64_t seen_ = 0;
  float left_ = 0.0f;
};

void register_unlocked_notice(engine::Registry& r);
