#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Curls a bucket about its own x axis while a `Bucket_Controller` flag is
/// held, bounded by the step counter `C` (fifths of a degree): from C = 0.2 it
/// travels 441 frames each way.
class Bucket_LongPress : public engine::Component {
 public:
  /// Step counter; the scene may set its start value.
  float C = 0.2f;

  void on_started() override;
  void on_frame() override;

  bool raising_allowed() const { return hi; }
  bool lowering_allowed() const { return hi1; }

 private:
  friend void register_bucket_long_press(engine::Registry& r);
  float directionZ = 0.2f;
  bool hi = false;
  bool hi1 = false;
};

void register_bucket_long_press(engine::Registry& r);
