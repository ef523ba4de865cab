/*
 * Registers the static motion code and the button handlers by name, so presses and releases reach
 * one value that the moving components read each frame.
 */
#include "controls/motion_code/pointers_controller.h"

#include "platform/core/registry/registry.h"

void register_pointers_controller(engine::Registry& r) {
  using P = PointersController;
  // One code serves all these buttons, so after two overlapping presses the later motion runs, and
  // releasing either button stores 0 and stops it.
  r.component<P>("PointersController")
      .static_field("counter", &P::counter)
      .handler("stopPostion", &P::stopPostion)
      .handler("frontBucketUpContinue", &P::frontBucketUpContinue)
      .handler("frontBucketDownContinue", &P::frontBucketDownContinue)
      .handler("frontBucketUpTiltContinue", &P::frontBucketUpTiltContinue)
      .handler("frontBucketDownTiltContinue", &P::frontBucketDownTiltContinue)
      .handler("frontBucketOpen", &P::frontBucketOpen)
      .handler("frontBucketClose", &P::frontBucketClose)
      .handler("ExcivatorOpen", &P::ExcivatorOpen)
      .handler("ExcivatorClose", &P::ExcivatorClose)
      .handler("ExcivatorOpen1", &P::ExcivatorOpen1)
      .handler("ExcivatorClose1", &P::ExcivatorClose1)
      .handler("ExcivatorOpen2", &P::ExcivatorOpen2)
      .handler("ExcivatorClose2", &P::ExcivatorClose2)
      .handler("ExcivatorOpen3", &P::ExcivatorOpen3)
      .handler("ExcivatorClose3", &P::ExcivatorClose3);
}
