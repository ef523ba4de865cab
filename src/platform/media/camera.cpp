/*
 * Guards the camera's field of view in its setter and registers the field.
 */
#include "platform/media/camera.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/registry/registry.h"

namespace engine {

void Camera::set_field_of_view(float degrees) {
  // Negated so that NaN, which fails both comparisons, is refused too; 0 and 180 themselves are
  // also refused.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    log().error(describe() + ": fieldOfView " + number_text(degrees) +
                " is not between 0 and 180 degrees; kept " + number_text(field_of_view_));
    return;
  }
  field_of_view_ = degrees;
}

void register_camera(Registry& registry) {
  registry.component<Camera>("Camera").field("fieldOfView", &Camera::field_of_view_);
}

}  // namespace engine
