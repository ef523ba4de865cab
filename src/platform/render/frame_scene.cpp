#include "platform/render/frame_scene.h"

#include <algorithm>
#include <string_view>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world/world.h"
#include "platform/device/device.h"
#include "platform/media/camera.h"
#include "platform/media/particle_effect.h"
#include "platform/media/skybox_settings.h"
#include "platform/media/terrain_shape.h"
#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle.h"

namespace render {

namespace {

/// A playing effect as the drawer needs it: where it is, its axes, and the
/// ground its specks land on (that of the machine it sits on, when it does).
EffectDraw effect_draw(const engine::ParticleEffect& effect) {
  const engine::Object& object = effect.object();
  EffectDraw out;
  out.kind = effect.kind();
  out.origin = object.position();
  out.forward = object.forward();
  out.right = object.right();
  out.ground = out.origin.y - 2.0f;
  for (const engine::Object* up = object.parent(); up != nullptr; up = up->parent()) {
    if (up->get_component<engine::Vehicle>() != nullptr) {
      out.ground = std::min(up->position().y, out.origin.y);
      break;
    }
  }
  out.time = effect.seconds_playing();
  out.burst = !effect.loop();
  return out;
}

glm::mat4 mesh_model(const engine::Object& object, const engine::Renderer& renderer) {
  engine::Vec3 size = renderer.size();
  if (renderer.mesh() == engine::MeshShape::plane) {
    // The plane mesh lies at y = 0, so this factor moves no vertex, but a zero here would leave
    // the model matrix without the inverse that SceneDrawer takes for its normals.
    size.y = 1.0f;  // the plane's thickness is not part of its size
  }
  // Each call multiplies on the right, so a vertex is scaled first, then moved by the centre, then
  // placed by the object. With size (2, 4, 2) and centre (0, 2, 0), the bottom of a unit box goes
  // from y = -0.5 to -2 and then to 0, level with the object's origin.
  glm::mat4 model = object.local_to_world();
  model = glm::translate(model, renderer.center());
  return glm::scale(model, size);
}

/// Which mesh of the library a renderer draws: a terrain is shaped by the
/// TerrainShape beside it.
MeshKey key_of(const engine::Renderer& renderer) {
  if (renderer.mesh() == engine::MeshShape::terrain) {
    const auto* shape = renderer.object().get_component<engine::TerrainShape>();
    return terrain_key(shape != nullptr ? shape->params() : engine::TerrainParams{},
                       renderer.size());
  }
  return mesh_key(renderer.mesh(), renderer.detail(), renderer.size());
}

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
  // With w = 0 the axes take the pose's rotation and scale but not its translation; normalising
  // then removes the scale.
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
            const MaterialLook look = colors.look_of(renderer->material().name);
            out.meshes.push_back({renderer->mesh(), key_of(*renderer),
                                  mesh_model(component.object(), *renderer), look.albedo,
                                  look.roughness, look.metalness, look.pattern, renderer->size()});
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
            out.effects.push_back(effect_draw(*effect));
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
    bool framed = false;
    if (chase != nullptr && (follow == nullptr || !follow->is_live())) {
      // A driving camera with nothing moving it frames its vehicle itself:
      // a chase view for trucks and rollers, three-quarters for the rest.
      if (const engine::Object* vehicle = chased_vehicle(*chase, controls, first_vehicle)) {
        const float dt = static_cast<float>(world.time().delta_time());
        out.orbit.settle(dt);
        out.obstacles.clear();
        for (const MeshDraw& mesh : out.meshes) {
          // Ground (flat or the terrain beyond the site) and see-through
          // meshes hide nothing worth going round.
          if (mesh.shape != engine::MeshShape::plane && mesh.shape != engine::MeshShape::terrain &&
              mesh.color.a >= 0.999f) {
            out.obstacles.push_back(mesh.model);
          }
        }
        out.rig.frame(*vehicle, out.field_of_view, dt, out.orbit, out.obstacles);
        out.eye = out.rig.eye();
        out.view = out.rig.view();
        framed = true;
      }
    }
    if (!framed) {
      out.rig.reset();
    }
  }
  out.time = now;
  const auto* device = world.find_service<engine::Device>();
  out.quality_level = device != nullptr ? device->quality_level() : -1;
  const auto* sky = world.find_service<engine::SkyboxSettings>();
  out.sky = sky_colors_of(sky != nullptr ? std::string_view(sky->material().name) : "");
}

}  // namespace render
