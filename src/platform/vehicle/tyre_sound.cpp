/*
 * Gives a rolling vehicle the sound of the ground it is on. While wheels touch the ground,
 * on_frame asks surface_under for the surface at most every kLookEvery seconds and keeps the
 * answer in surface_ between looks. Each frame it then plays the one source whose name equals
 * surface_, with level and pitch set by the speed, and stops the other two.
 */
#include "platform/vehicle/tyre_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

namespace {

// Seconds between looks at the ground: a surface changes over metres, not frames.
constexpr float kLookEvery = 0.25f;
// A mesh whose top is this far above the vehicle's origin is not under it.
constexpr float kAboveTolerance = 0.6f;

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Walks up the parents from the object, the root included, so that the vehicle does not find its
// own body or wheels as ground.
bool inside(const Object& vehicle_root, const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->parent()) {
    if (at == &vehicle_root) {
      return true;
    }
  }
  return false;
}

}  // namespace

Vehicle* TyreSound::find_vehicle() {
  return chosen_or_up(vehicle_, object());
}

std::string TyreSound::surface_under(const Vehicle& vehicle) const {
  const Object& root = vehicle.object();
  const Vec3 at = root.position();
  const Renderer* best = nullptr;
  float best_top = -1e9f;
  world().scenes().for_each_component(ComponentReach::active_objects, [&](Component& component) {
    const auto* renderer = dynamic_cast<const Renderer*>(&component);
    if (renderer == nullptr || !renderer->is_live() || inside(root, component.object())) {
      return true;
    }
    // The vehicle's place in the mesh's own unit box.
    glm::mat4 model = component.object().local_to_world();
    const Vec3 size = renderer->size();
    // In the mesh's own space its turn and scale drop out, so comparing with half the size is
    // enough. Height is left out here and judged below in world space.
    const Vec3 local = Vec3(glm::inverse(model) * glm::vec4(at, 1.0f)) - renderer->center();
    if (std::abs(local.x) > 0.5f * std::abs(size.x) ||
        std::abs(local.z) > 0.5f * std::abs(size.z)) {
      return true;
    }
    // A plane has no thickness, so its surface lies at the centre height; other shapes are
    // measured at their upper face.
    const float half_height = renderer->mesh() == MeshShape::plane ? 0.0f : 0.5f * size.y;
    const Vec3 top_local = renderer->center() + Vec3(local.x, half_height, local.z);
    const float top = Vec3(model * glm::vec4(top_local, 1.0f)).y;
    // For an origin at y = 2.0 the limit is 2.6: a road at 1.9 beats the terrain at 1.2 below it,
    // and a roof at 6 is passed over.
    if (top <= at.y + kAboveTolerance && top > best_top) {
      best_top = top;
      best = renderer;
    }
    return true;
  });
  if (best == nullptr) {
    return "asphalt";
  }
  const std::string& material = best->material().name;
  // The order matters for a material in both lists: it is gravel.
  if (listed(gravel_materials_, material)) {
    return "gravel";
  }
  return listed(dirt_materials_, material) ? "dirt" : "asphalt";
}

void TyreSound::on_frame() {
  Vehicle* vehicle = find_vehicle();
  const bool rolling = vehicle != nullptr && vehicle->is_live() && vehicle->wheels_on_ground() > 0;
  since_look_ += world().time().delta_time();
  // Speed plays no part here, so a vehicle standing on its wheels keeps its surface up to date
  // too.
  if (rolling && since_look_ >= kLookEvery) {
    since_look_ = 0.0f;
    surface_ = surface_under(*vehicle);
  }
  const float speed = rolling ? std::abs(vehicle->speed_kmh()) : 0.0f;
  // With full_speed_ 20 and volume_ 0.5, a speed of 5 km/h gives pace 0.25, volume 0.125 and pitch
  // 0.925. Reversing sounds the same, the speed being absolute.
  const float pace = std::clamp(speed / std::max(1.0f, full_speed_), 0.0f, 1.0f);
  for (const auto& [name, layer] :
       {std::pair{"asphalt", &asphalt_}, {"dirt", &dirt_}, {"gravel", &gravel_}}) {
    AudioSource* source = layer->get();
    if (source == nullptr) {
      continue;
    }
    const bool on = rolling && speed > 0.5f && surface_ == name;
    if (on && source->is_live()) {
      if (!source->is_playing()) {
        source->play();
      }
      source->set_volume(volume_ * pace);
      source->set_pitch(0.8f + 0.5f * pace);
    } else if (source->is_playing()) {
      source->stop();
    }
  }
}

// Stops all three layers, since on_frame is the only other place here that does.
void TyreSound::on_disabled() {
  for (Ref<AudioSource>* layer : {&asphalt_, &dirt_, &gravel_}) {
    if (AudioSource* source = layer->get()) {
      source->stop();
    }
  }
}

void register_tyre_sound(Registry& registry) {
  registry.component<TyreSound>("TyreSound")
      .field("vehicle", &TyreSound::vehicle_)
      .field("asphalt", &TyreSound::asphalt_)
      .field("dirt", &TyreSound::dirt_)
      .field("gravel", &TyreSound::gravel_)
      .field("dirtMaterials", &TyreSound::dirt_materials_)
      .field("gravelMaterials", &TyreSound::gravel_materials_)
      .field("fullSpeed", &TyreSound::full_speed_)
      .field("volume", &TyreSound::volume_)
      .property("surface", &TyreSound::surface);
}

}  // namespace engine
