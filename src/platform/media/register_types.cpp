/*
 * Gathers the registration of the media types into one call, so a caller needs only this function
 * and a registry; a further media type joins the others by adding its own register call to the
 * list.
 */
#include "platform/media/register_types.h"

#include "platform/media/animator.h"
#include "platform/media/camera.h"
#include "platform/media/particle_effect.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_sky.h"
#include "platform/media/skybox_settings.h"
#include "platform/media/terrain_shape.h"
#include "platform/media/timeline/register_timeline.h"

namespace engine {

void register_media_types(Registry& registry) {
  register_animator(registry);
  register_renderer(registry);
  register_terrain_shape(registry);
  register_particle_effect(registry);
  register_camera(registry);
  register_skybox_globals(registry);
  register_scene_sky(registry);
  register_timeline_types(registry);
}

}  // namespace engine
