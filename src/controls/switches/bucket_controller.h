#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that curls a bucket in and out. Buttons bind press to a set handler and release to its clear handler.
class Bucket_Controller : public engine::Component {
 public:
  // Hold flags, shared by every Bucket_Controller in every scene; polled by `Bucket_LongPress`.
  inline static bool isControlBucket_1 = false;
  inline static bool isControlBucket_2 = false;

  void BucketBoolTrue_1();
  void BucketBoolFalse_1();
  void BucketBoolTrue_2();
  void BucketBoolFalse_2();
};

void register_bucket_controller(engine::Registry& r);
