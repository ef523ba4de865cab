#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/slider.h"

namespace engine {
class Collider;
class Object;
class Registry;
}  // namespace engine

/// On the dump truck: parking at a loading spot ("Pick1" at once, "Pick6"
/// by filling a parking slider while lined up) hands the controls to the
/// excavator; a "Finish" marker wins the level.
class TruckDetector : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  engine::Ref<engine::Slider> Parking_Slider;  // parking progress at a "Pick6" spot
  ObjectRef Excavator_C;                       // excavator controls, shown after parking
  ObjectRef Truck_C;                           // truck controls, hidden after parking
  ObjectRef Mark_Line;                         // "Pick1" spot
  ObjectRef Parking_Arrow;                     // "Pick1" spot
  ObjectRef Mark_Line_6;                       // "Pick6" spot
  ObjectRef Parking_Arrow_6;                   // "Pick6" spot
  ObjectRef L6_Container;                      // "Pick6" spot
  ObjectRef Box_Transfrm;                      // the parking pose at a "Pick1" spot

  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;
  void on_trigger_end(engine::Collider& other) override;

 private:
  friend void register_truck_detector(engine::Registry& r);

  engine::Sequence Pick_Delay();
  engine::Sequence PickSix_Delay();
  engine::Sequence Delay_Finish();
  void hand_over_to_excavator();
};

void register_truck_detector(engine::Registry& r);
