#include "platform/render/frame_scene.h"

#include <string_view>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world/world.h"
#include "platform/media/camera.h"
#include "platform/media/particle_effect.h"
#include "platform/media/skybox_settings.h"
#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle.h"

namespace render {

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

/// Dust by default; water where the effect's object says so.
engine::Color effect_color(const engine::Object& object) {
  const std::string_view name = object.name();
  if (contains(name, "Water") || contains(name, "water") || contains(name, "Spray") ||
      contains(name, "Wet")) {
    return {0.45f, 0.65f, 0.95f, 0.8f};
  }
  if (contains(name, "Concrete") || contains(name, "Cement")) {
    return {0.75f, 0.74f, 0.70f, 0.9f};
  }
  return {0.80f, 0.70f, 0.52f, 0.8f};
}

glm::mat4 mesh_model(const engine::Object& object, const engine::Renderer& renderer) {
  engine::Vec3 size = renderer.size();
  if (renderer.mesh() == engine::MeshShape::plane) {
    size.y = 1.0f;  // the plane's thickness is not part of its size
  }
  glm::mat4 model = object.local_to_world();
  model = glm::translate(model, renderer.center());
  return glm::scale(model, size);
}

// Where a driving camera that does not move by itself looks from.
constexpr float kChaseDistance = 9.0f;
constexpr float kChaseHeight = 4.5f;

/// The vehicle a driving camera shows: its target, else the one the
/// driving controls drive, else the first vehicle of the scene.
const engine::Object* chased_vehicle(const engine::DrivingCamera& camera,
                                     engine::DrivingControls* controls,
                                     const engine::Vehicle* first_vehicle) {
  if (const engine::Vehicle* target = camera.target().get()) {
    return &target->object();
  }
  if (controls != nullptr) {
    if (const engine::Vehicle* driven = controls->vehicle()) {
      return &driven->object();
    }
  }
  return first_vehicle != nullptr ? &first_vehicle->object() : nullptr;
}

}  // namespace

glm::mat4 camera_view(const glm::mat4& pose) {
  const glm::vec3 eye(pose[3]);
  const glm::vec3 forward = glm::normalize(glm::vec3(pose * glm::vec4(0, 0, 1, 0)));
  const glm::vec3 up = glm::normalize(glm::vec3(pose * glm::vec4(0, 1, 0, 0)));
  return glm::lookAtLH(eye, eye + forward, up);
}

void collect_frame(engine::World& world, MaterialColors& colors, FrameScene& out) {
  out.has_camera = false;
  out.meshes.clear();
  out.effects.clear();
  const engine::Camera* camera = nullptr;
  const engine::Camera* driving = nullptr;
  engine::DrivingControls* controls = nullptr;
  const engine::Vehicle* first_vehicle = nullptr;
  const float now = static_cast<float>(world.time().time());
  world.scenes().for_each_component(
      engine::ComponentReach::active_objects, [&](engine::Component& component) {
        if (!component.is_live()) {
          return true;
        }
        if (const auto* renderer = dynamic_cast<const engine::Renderer*>(&component)) {
          if (renderer->visible()) {
            out.meshes.push_back({renderer->mesh(), mesh_model(component.object(), *renderer),
                                  colors.color_of(renderer->material().name)});
          }
        } else if (const auto* cam = dynamic_cast<const engine::Camera*>(&component)) {
          // A cinematic or close camera takes over from the driving camera.
          (cam->object().get_component<engine::DrivingCamera>() != nullptr ? driving : camera) =
              cam;
        } else if (auto* drive = dynamic_cast<engine::DrivingControls*>(&component)) {
          controls = controls != nullptr ? controls : drive;
        } else if (const auto* vehicle = dynamic_cast<const engine::Vehicle*>(&component)) {
          first_vehicle = first_vehicle != nullptr ? first_vehicle : vehicle;
        } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(&component)) {
          if (effect->is_playing()) {
            out.effects.push_back(
                {component.object().position(), effect_color(component.object()), now});
          }
        }
        return true;
      });
  if (camera == nullptr) {
    camera = driving;
  }
  if (camera != nullptr) {
    out.has_camera = true;
    const engine::Object& object = camera->object();
    out.eye = object.position();
    out.view = camera_view(glm::translate(glm::mat4(1.0f), object.position()) *
                           glm::mat4_cast(object.rotation()));
    out.field_of_view = camera->field_of_view();
    const auto* chase = object.get_component<engine::DrivingCamera>();
    const auto* follow = object.get_component<engine::CameraFollow>();
    if (chase != nullptr && (follow == nullptr || !follow->is_live())) {
      // A driving camera with nothing moving it still shows its vehicle,
      // from behind and above.
      if (const engine::Object* vehicle = chased_vehicle(*chase, controls, first_vehicle)) {
        const engine::Vec3 at = vehicle->position();
        engine::Vec3 forward = vehicle->rotation() * engine::kForward;
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : engine::kForward;
        out.eye = at - forward * kChaseDistance + engine::kUp * kChaseHeight;
        out.view = glm::lookAtLH(out.eye, at + engine::kUp, engine::kUp);
      }
    }
  }
  const auto* sky = world.find_service<engine::SkyboxSettings>();
  out.sky = sky_colors_of(sky != nullptr ? std::string_view(sky->material().name) : "");
}

}  // namespace render
