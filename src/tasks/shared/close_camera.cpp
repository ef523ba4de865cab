/*
 * Swaps two camera objects according to contact with the "Change_Cam" marker; other contacts are
 * ignored.
 */
#include "tasks/shared/close_camera.h"

#include "platform/core/log.h"
#include "state/scene_objects.h"
#include "tasks/shared/task_links.h"

namespace tasks {

using scene_objects::hide;
using scene_objects::need;
using scene_objects::show;

void camera_marker_persists(const engine::Collider& other, const CloseCamera& cameras) {
  if (!has_tag(other, kChangeCameraTag)) {
    return;
  }
  if (cameras.log_lines) {
    engine::log().debug("ENTER");
  }
  // Runs on each step of contact, so the switch is applied again even if something else changed
  // the cameras meanwhile.
  show(cameras.close, cameras.close_field);
  hide(cameras.driving, "Rcc_Cam");
}

void camera_marker_ends(const engine::Collider& other, const CloseCamera& cameras) {
  if (!has_tag(other, kChangeCameraTag)) {
    return;
  }
  if (cameras.log_lines) {
    engine::log().debug("EXIT");
  }
  hide(cameras.close, cameras.close_field);
  show(cameras.driving, "Rcc_Cam");
}

}  // namespace tasks
