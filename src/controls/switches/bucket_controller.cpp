/*
 * Makes the bucket's two hold flags, and the four methods that set and clear them, reachable by
 * name through the registry.
 */
#include "controls/switches/bucket_controller.h"

#include "platform/core/registry/registry.h"

void register_bucket_controller(engine::Registry& r) {
  // The flags belong to the class, hence static_field and not field.
  r.component<Bucket_Controller>("Bucket_Controller")
      .static_field("isControlBucket_1", &Bucket_Controller::isControlBucket_1)
      .static_field("isControlBucket_2", &Bucket_Controller::isControlBucket_2)
      .handler("BucketBoolTrue_1", &Bucket_Controller::BucketBoolTrue_1)
      .handler("BucketBoolFalse_1", &Bucket_Controller::BucketBoolFalse_1)
      .handler("BucketBoolTrue_2", &Bucket_Controller::BucketBoolTrue_2)
      .handler("BucketBoolFalse_2", &Bucket_Controller::BucketBoolFalse_2);
}
