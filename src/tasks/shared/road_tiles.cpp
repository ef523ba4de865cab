/*
 * Holds the steps that the road machines share: repainting a tile, spawning dust, retiring the
 * tile, draining a slider on a marker and clearing cracks. Functions that move a slider return its
 * new value, and the caller judges whether the target is reached. A caller that wants a tile
 * counted once must retire it after resurfacing, as that is a separate call.
 */
#include "tasks/shared/road_tiles.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/colliders/collider.h"
#include "platform/ui/slider.h"
#include "state/scene_objects.h"
#include "tasks/shared/task_links.h"

namespace tasks {

using scene_objects::hide;
using scene_objects::need;
using scene_objects::show;

namespace {
constexpr float kSlideFallStep = 0.1f;
}  // namespace

bool is_road_tile(const engine::Collider& other) {
  return has_tag(other, kRoadTileTag);
}

float resurface(engine::World& world, engine::Object& tile, const TileStep& step) {
  need(step.sound, "Dust_Sound").play();
  auto* renderer = tile.get_component<engine::Renderer>();
  // Thrown before the slider moves, so a tile that cannot be repainted is not counted, though its
  // sound has already been started.
  if (renderer == nullptr) {
    throw engine::MissingReference("road tile " + tile.path() + " has no Renderer");
  }
  renderer->set_material(step.surface);
  if (step.dust) {
    spawn_dust(world, step.dust->effect,
               tile.position() + engine::Vec3(0.0f, step.dust->rise, 0.0f));
  }
  engine::Slider& slider = need(step.slider, step.slider_field);
  slider.set_value(slider.value() + step.delta);
  // Read back from the slider rather than computed, so callers compare what the slider really
  // holds.
  return slider.value();
}

engine::Object& spawn_dust(engine::World& world, const engine::Ref<engine::Object>& effect,
                           engine::Vec3 at) {
  engine::Object& copy =
      world.instantiate(need(effect, "Dust_PArticle"), at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The copy is activated by hand because a copy of a hidden template would start hidden too.
  copy.set_active(true);
  return copy;
}

void retire_tile(engine::Object& tile) {
  auto* collider = tile.get_component<engine::BoxCollider>();
  if (collider == nullptr) {
    throw engine::MissingReference("road tile " + tile.path() + " has no BoxCollider");
  }
  // Just the collider goes off; the tile stays visible with its new surface.
  collider->set_enabled(false);
}

std::optional<float> slide_fall_step(const engine::Collider& other,
                                     const engine::Ref<engine::AudioSource>& sound,
                                     const engine::Ref<engine::Slider>& slider) {
  if (!has_tag(other, kSlideFallTag)) {
    // Empty rather than 0, since 0 could be a real slider value that a caller compares with its
    // target.
    return std::nullopt;
  }
  need(sound, "Dust_Sound").play();
  engine::Slider& target = need(slider, "Complete_Road");
  target.set_value(target.value() - kSlideFallStep);
  return target.value();
}

void clear_crack(engine::Collider& other) {
  if (has_tag(other, kCrackTag)) {
    // The whole object is deactivated, so the crack disappears from view, unlike a retired tile.
    other.object().set_active(false);
  }
}

}  // namespace tasks
