/*
 * Plays a vehicle's rolling noise from one of three looping sources, picked by the ground beneath
 * it. Each frame on_frame reads the speed and wheel contact, refreshes surface_ through
 * surface_under when a look is due, then runs the source whose name matches surface_ and stops the
 * others. surface_under searches a kept list of renderers that ground_candidates refills when it
 * is stale, and the two material lists turn the mesh it finds into a surface name. Both timers
 * advance in on_frame.
 */
#include "platform/vehicle/sound/tyre_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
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
// Seconds between gatherings of the renderers when the scene tree did not change.
constexpr float kGatherEvery = 2.0f;
// Below this speed the tyres are silent.
constexpr float kSilentBelowKmh = 0.5f;

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Climbs from the object through its parents; the root itself counts as inside. This keeps the
// vehicle's own meshes from being taken for the ground.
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

const std::vector<Ref<Renderer>>& TyreSound::ground_candidates() {
  const std::uint64_t scenes = world().scenes().changes();
  const std::uint64_t tree = world().tree_additions();
  // Both counters start at ~0, so the first call gathers although since_gathered_ starts at 0.
  if (scenes != candidates_scenes_ || tree != candidates_tree_ || since_gathered_ >= kGatherEvery) {
    candidates_scenes_ = scenes;
    candidates_tree_ = tree;
    since_gathered_ = 0.0f;
    candidates_.clear();
    world().scenes().for_each_component(ComponentReach::active_objects, [&](Component& component) {
      if (auto* renderer = dynamic_cast<Renderer*>(&component)) {
        candidates_.emplace_back(renderer);
      }
      return true;
    });
  }
  return candidates_;
}

std::string TyreSound::surface_under(const Vehicle& vehicle) {
  const Object& root = vehicle.object();
  const Vec3 at = root.position();
  const Renderer* best = nullptr;
  float best_top = -1e9f;
  for (const Ref<Renderer>& candidate : ground_candidates()) {
    const Renderer* renderer = candidate.get();
    // The list may be older than this look, so each entry is checked again: its renderer may be
    // gone or its object hidden since.
    if (renderer == nullptr || !renderer->is_live() || !renderer->object().active_in_hierarchy() ||
        inside(root, renderer->object())) {
      continue;
    }
    const glm::mat4 model = renderer->object().local_to_world();
    const Vec3 size = renderer->size();
    // Most meshes are nowhere near: their box's extent across the ground rules
    // them out before the inverse below.
    const Vec3 middle = Vec3(model * glm::vec4(renderer->center(), 1.0f));
    const Vec3 half = 0.5f * glm::abs(size);
    // Half the box's extent along world X, each turned side adding its share. Unscaled half sides
    // of 5 and 2, turned 45 degrees about Y, reach 0.707 * (5 + 2) ≈ 4.95.
    const float reach_x = std::abs(model[0].x) * half.x + std::abs(model[1].x) * half.y +
                          std::abs(model[2].x) * half.z;
    const float reach_z = std::abs(model[0].z) * half.x + std::abs(model[1].z) * half.y +
                          std::abs(model[2].z) * half.z;
    if (std::abs(at.x - middle.x) > reach_x || std::abs(at.z - middle.z) > reach_z) {
      continue;
    }
    // The vehicle's place in the mesh's own unit box.
    const Vec3 local = Vec3(glm::inverse(model) * glm::vec4(at, 1.0f)) - renderer->center();
    if (std::abs(local.x) > 0.5f * std::abs(size.x) ||
        std::abs(local.z) > 0.5f * std::abs(size.z)) {
      continue;
    }
    // A plane is flat whatever its size.y says. The top is measured at the vehicle's own place on
    // the mesh, so a slope counts with its height there, not at its highest corner.
    const float half_height = renderer->mesh() == MeshShape::plane ? 0.0f : 0.5f * size.y;
    const Vec3 top_local = renderer->center() + Vec3(local.x, half_height, local.z);
    const float top = Vec3(model * glm::vec4(top_local, 1.0f)).y;
    // With the vehicle's origin at y = 1.0, a top at 1.5 passes and a bridge deck at 5 does not.
    // The highest left wins; at equal heights the first one met stays.
    if (top <= at.y + kAboveTolerance && top > best_top) {
      best_top = top;
      best = renderer;
    }
  }
  if (best == nullptr) {
    return "asphalt";
  }
  const std::string& material = best->material().name;
  // Gravel is asked first, so a material in both lists counts as gravel.
  if (listed(gravel_materials_, material)) {
    return "gravel";
  }
  return listed(dirt_materials_, material) ? "dirt" : "asphalt";
}

void TyreSound::on_frame() {
  Vehicle* vehicle = find_vehicle();
  const bool rolling = vehicle != nullptr && vehicle->is_live() && vehicle->wheels_on_ground() > 0;
  since_look_ += world().time().delta_time();
  since_gathered_ += world().time().delta_time();
  const float speed = rolling ? std::abs(vehicle->speed_kmh()) : 0.0f;
  // A vehicle standing still makes no tyre noise: what it stands on is looked
  // at when it moves off (at once, the wait being long over by then).
  if (speed > kSilentBelowKmh && since_look_ >= kLookEvery) {
    since_look_ = 0.0f;
    surface_ = surface_under(*vehicle);
  }
  // At 10 km/h with the default full speed of 25, pace is 0.4: volume 0.24 and pitch 1.0. The
  // floor of 1 avoids dividing by zero.
  const float pace = std::clamp(speed / std::max(1.0f, full_speed_), 0.0f, 1.0f);
  for (const auto& [name, layer] :
       {std::pair{"asphalt", &asphalt_}, {"dirt", &dirt_}, {"gravel", &gravel_}}) {
    AudioSource* source = layer->get();
    if (source == nullptr) {
      continue;
    }
    const bool on = rolling && speed > kSilentBelowKmh && surface_ == name;
    if (on && source->is_live()) {
      // Starting only a silent source keeps the loop from restarting every frame, while level and
      // pitch still follow the speed.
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

// The layers loop, and on_frame is what otherwise stops them, so they are silenced here.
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
