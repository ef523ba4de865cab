#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the bucket (`Bucket_LongPress`).
/// A button sets a flag on press and clears it on release.
class Bucket_Controller : public engine::Component {
 public:
  // Shared by every Bucket_Controller in every scene and kept across scene loads.
  inline static bool isControlBucket_1 = false;
  inline static bool isControlBucket_2 = false;

  void BucketBoolTrue_1() { isControlBucket_1 = true; }
  void BucketBoolFalse_1() { isControlBucket_1 = false; }
  void BucketBoolTrue_2() { isControlBucket_2 = true; }
  void BucketBoolFalse_2() { isControlBucket_2 = false; }
};

void register_bucket_controller(engine::Registry& r);
