#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"

namespace engine {
class Collider;
class Object;
class Registry;
}  // namespace engine

/// On a driven vehicle: it stops on a "Stop" marker, plays the end cinematics
/// of levels 10 ("Level_11_Stone") and 19 ("Level_20_finish"), and loses the
/// level on a "Die" marker.
class Car_Collision : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> Human_pack;  // every "human_1" object at scene start

  void on_started() override;
  void on_trigger_begin(engine::Collider& other) override;

 private:
  friend void register_car_collision(engine::Registry& r);

  engine::Sequence Level_11_End_Stone();    // level 10, 32 s
  engine::Sequence Delay_Level_Complete();  // level 19, 13 s
  engine::Sequence Level_Complete();        // the loss: fail 2.5 s after "Die"
};

void register_car_collision(engine::Registry& r);
