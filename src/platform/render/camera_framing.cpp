#include "platform/render/camera_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"
#include "platform/media/renderer.h"

namespace render {

namespace {

constexpr float kMaxOrbitPitch = 35.0f;
constexpr float kMinZoom = 0.45f;
constexpr float kMaxZoom = 2.2f;
// How fast the view catches up with its framing, per second.
constexpr float kFollowRate = 5.0f;
// How fast a released orbit returns, per second.
constexpr float kReturnRate = 1.6f;
// The lowest the eye goes above the machine's base, metres.
constexpr float kMinEyeHeight = 1.2f;
// How far in front of a wall the eye stops, metres.
constexpr float kWallMargin = 0.4f;

struct Bounds {
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
  bool empty() const { return low.x > high.x; }
  void add(glm::vec3 p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
};

/// The world box round every visible mesh of the machine.
Bounds machine_bounds(const engine::Object& vehicle) {
  std::vector<engine::Renderer*> renderers;
  vehicle.get_components_in_children(renderers);
  Bounds bounds;
  for (const engine::Renderer* renderer : renderers) {
    if (!renderer->visible() || !renderer->is_live()) {
      continue;
    }
    const glm::mat4 model = renderer->object().local_to_world();
    const glm::vec3 half = renderer->size() * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign{(corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                           (corner & 4) != 0 ? 1.0f : -1.0f};
      bounds.add(glm::vec3(model * glm::vec4(renderer->center() + half * sign, 1.0f)));
    }
  }
  return bounds;
}

/// Where the segment from `from` to `to` first enters the unit box that
/// `model` places, as a share of the segment (0..1); above 1 for no hit or
/// when `from` is inside the box already.
float segment_hit(const glm::mat4& model, glm::vec3 from, glm::vec3 to) {
  const glm::mat4 inverse = glm::inverse(model);
  const glm::vec3 a = glm::vec3(inverse * glm::vec4(from, 1.0f));
  const glm::vec3 b = glm::vec3(inverse * glm::vec4(to, 1.0f));
  const glm::vec3 d = b - a;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-7f) {
      if (a[k] < -0.5f || a[k] > 0.5f) {
        return 2.0f;
      }
      continue;
    }
    float t0 = (-0.5f - a[k]) / d[k];
    float t1 = (0.5f - a[k]) / d[k];
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) {
      return 2.0f;
    }
  }
  return enter > 0.0f ? enter : 2.0f;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

glm::vec3 flat(glm::vec3 v, glm::vec3 fallback) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-3f ? v / length : fallback;
}

glm::vec3 turned(glm::vec3 v, float degrees) {
  const float a = glm::radians(degrees);
  // Round +Y, clockwise seen from above, as the left-handed world turns.
  return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

}  // namespace

Framing framing_for(const engine::Object& vehicle) {
  const std::string_view name = vehicle.name();
  for (const std::string_view worker : {"Backhoe", "Excavator", "Crane", "Drill"}) {
    if (contains(name, worker)) {
      return Framing::three_quarter;
    }
  }
  return Framing::chase;
}

void CameraOrbit::drag(float dx, float dy) {
  held = true;
  yaw = std::fmod(yaw + dx * 0.3f, 360.0f);
  pitch = std::clamp(pitch + dy * 0.2f, -kMaxOrbitPitch, kMaxOrbitPitch);
}

void CameraOrbit::wheel(float steps) {
  zoom = std::clamp(zoom * std::pow(0.88f, steps), kMinZoom, kMaxZoom);
}

void CameraOrbit::settle(float dt) {
  if (held || dt <= 0.0f) {
    return;
  }
  const float keep = std::exp(-kReturnRate * dt);
  // The shorter way round.
  if (yaw > 180.0f) {
    yaw -= 360.0f;
  } else if (yaw < -180.0f) {
    yaw += 360.0f;
  }
  yaw *= keep;
  pitch *= keep;
  zoom = 1.0f + (zoom - 1.0f) * keep;
}

void CameraRig::frame(const engine::Object& vehicle, float field_of_view, float dt,
                      const CameraOrbit& orbit, const std::vector<glm::mat4>& obstacles) {
  const glm::vec3 base = vehicle.position();
  const glm::vec3 forward = flat(vehicle.rotation() * engine::kForward, engine::kForward);
  Bounds bounds = machine_bounds(vehicle);
  if (bounds.empty()) {
    bounds.add(base - glm::vec3(1.5f, 0.0f, 2.5f));
    bounds.add(base + glm::vec3(1.5f, 3.0f, 2.5f));
  }
  const glm::vec3 centre = (bounds.low + bounds.high) * 0.5f;
  const float radius = std::max(glm::length(bounds.high - bounds.low) * 0.5f, 2.0f);
  const float fit = radius / std::tan(glm::radians(std::max(field_of_view, 20.0f)) * 0.5f);

  glm::vec3 direction;  // from the look point to the eye
  glm::vec3 look;
  float distance = 0.0f;
  if (framing_for(vehicle) == Framing::three_quarter) {
    // Behind and to the left, raised: the tool and what it works on in view.
    direction = glm::normalize(-forward * 0.78f + turned(forward, -90.0f) * 0.62f +
                               glm::vec3(0.0f, 0.62f, 0.0f));
    look = glm::vec3(centre.x, std::max(centre.y, base.y + 1.0f), centre.z);
    distance = fit * 1.2f;
  } else {
    // Behind and high enough to see the road past a tall body.
    // Behind, a little to the right, and high enough that the line of sight
    // to the road ahead clears the machine's highest point (a raised
    // tipper, a roller's roof) with a metre to spare.
    look = base + forward * (radius * 1.6f) + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 to_back = look - (centre - forward * radius);
    const float reach = std::max(glm::length(glm::vec3(to_back.x, 0.0f, to_back.z)), 1.0f);
    const float clear = bounds.high.y + 1.0f - look.y;
    const float rise = std::clamp(clear / reach, 0.3f, 1.4f);
    direction =
        glm::normalize(-forward + turned(forward, 90.0f) * 0.22f + glm::vec3(0.0f, rise, 0.0f));
    distance = fit * 0.9f + radius * 1.6f;
  }
  direction = turned(direction, orbit.yaw);
  const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), direction));
  direction = glm::normalize(glm::vec3(
      glm::rotate(glm::mat4(1.0f), glm::radians(orbit.pitch), side) * glm::vec4(direction, 0.0f)));
  glm::vec3 eye = look + direction * distance * orbit.zoom;
  // Never under the ground the machine stands on.
  eye.y = std::max(eye.y, base.y + kMinEyeHeight);

  if (!placed_ || dt <= 0.0f) {
    eye_ = eye;
    look_ = look;
    placed_ = true;
  } else {
    const float blend = 1.0f - std::exp(-kFollowRate * dt);
    eye_ += (eye - eye_) * blend;
    look_ += (look - look_) * blend;
  }
  // Never inside a wall: in front of the first thing between the machine
  // and the eye. The machine's own parts do not count.
  Bounds own = bounds;
  own.low -= glm::vec3(0.4f);
  own.high += glm::vec3(0.4f);
  shown_eye_ = eye_;
  const glm::vec3 along = eye_ - look_;
  const float length = glm::length(along);
  if (length < 1e-3f) {
    return;
  }
  float nearest = 1.0f;
  for (const glm::mat4& model : obstacles) {
    const float hit = segment_hit(model, look_, eye_);
    if (hit < nearest) {
      const glm::vec3 at = look_ + along * hit;
      const bool own_part = glm::all(glm::greaterThanEqual(at, own.low)) &&
                            glm::all(glm::lessThanEqual(at, own.high));
      if (!own_part) {
        nearest = hit;
      }
    }
  }
  if (nearest < 1.0f) {
    shown_eye_ = look_ + along * std::max(nearest - kWallMargin / length, 0.05f);
  }
}

glm::mat4 CameraRig::view() const {
  glm::vec3 look = look_;
  if (glm::length(look - shown_eye_) < 1e-3f) {
    look = shown_eye_ + engine::kForward;
  }
  return glm::lookAtLH(shown_eye_, look, glm::vec3(0, 1, 0));
}

}  // namespace render
