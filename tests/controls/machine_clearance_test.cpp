// Every part the controls move stays clear of the rest of its own machine
// over its whole travel: a backhoe bucket that swings through its cab, or a
// dump body that sinks into the chassis, is a shape fault a player sees at
// once. Each control is held from one end of its travel to the other through
// the real components (so their own limits apply) while the poses of every
// object it moves are recorded; then the poses of a chain of joints are
// combined on a grid and the world boxes of the moved meshes are tested
// against the machine's other meshes.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/scene_io/content_scene_source.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace {

using engine::Object;
using engine::Vec3;

/// How a joint is driven from one end of its travel to the other.
struct Drive {
  enum Kind { hold, click, slider };
  Kind kind = hold;
  const char* to_low = nullptr;   // a button (or the slider) under ControlPanel
  const char* to_high = nullptr;  // a button; unused for a slider or a click
};

/// One machine: its joints grouped into chains that move together, and the
/// pairs of objects built to touch (a ram in its barrel, a pin in its lug).
struct MachineCase {
  const char* name;
  const char* machine;
  std::vector<std::vector<Drive>> chains;
  std::vector<std::pair<const char*, const char*>> meant_to_touch;
};

void PrintTo(const MachineCase& c, std::ostream* out) {
  *out << c.name;
}

/// A local pose of one object.
struct Pose {
  Vec3 position;
  engine::Quat rotation;
  Vec3 scale;
};

/// One recorded stop along a joint's travel: the poses of what it moved.
using Stop = std::vector<std::pair<Object*, Pose>>;

/// A box in the world: centre, three unit axes and half extents along them.
struct WorldBox {
  Vec3 center;
  std::array<Vec3, 3> axis;
  Vec3 half;
};

/// Boxes a hair smaller than drawn, so faces that meet flush do not count.
/// A round mesh (a tyre, a ram) is tested as the box it spans: a corner may
/// report a touch its curve would clear, never the other way round.
constexpr float kContactSlack = 0.01f;

WorldBox world_box(const engine::Renderer& renderer) {
  const glm::mat4 m = renderer.object().local_to_world();
  WorldBox box;
  box.center = Vec3(m * glm::vec4(renderer.center(), 1.0f));
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(m[i]);
    const float length = glm::length(column);
    box.axis[i] = length > 0.0f ? column / length : Vec3(0.0f);
    box.half[i] = std::max(0.0f, 0.5f * renderer.size()[i] * length - kContactSlack);
  }
  return box;
}

/// Separating-axis test of two oriented boxes.
bool overlap(const WorldBox& a, const WorldBox& b) {
  const Vec3 d = b.center - a.center;
  const auto radius = [](const WorldBox& box, Vec3 axis) {
    float r = 0.0f;
    for (int i = 0; i < 3; ++i) {
      r += box.half[i] * std::abs(glm::dot(box.axis[i], axis));
    }
    return r;
  };
  const auto separates = [&](Vec3 axis) {
    const float length = glm::length(axis);
    if (length < 1e-5f) {
      return false;  // parallel edges: the face axes decide
    }
    axis /= length;
    return std::abs(glm::dot(d, axis)) > radius(a, axis) + radius(b, axis);
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(a.axis[i]) || separates(b.axis[i])) {
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separates(glm::cross(a.axis[i], b.axis[j]))) {
        return false;
      }
    }
  }
  return true;
}

/// The solid meshes of a machine: what is drawn with some volume.
bool solid(const engine::Renderer& renderer) {
  if (!renderer.visible() || !renderer.object().active_in_hierarchy() ||
      renderer.mesh() == engine::MeshShape::plane) {
    return false;
  }
  const Vec3 size = renderer.size();
  return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f;
}

class MachineClearanceTest : public controls_testing::ControlsTest,
                             public testing::WithParamInterface<MachineCase> {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    world().scenes().set_source(
        std::make_unique<engine::ContentSceneSource>(ROADWORKS_SOURCE_DIR "/content"));
  }

  Object& place(const char* machine) {
    Object* root = world().scenes().instantiate_template(std::string("machines/") + machine,
                                                         {0.0f, 0.0f, 0.0f}, engine::Quat());
    EXPECT_NE(root, nullptr) << machine;
    if (Object* panel = root->find("ControlPanel")) {
      panel->set_active(true);
    }
    return *root;
  }

  /// Every object of the machine with its local pose.
  static std::map<Object*, Pose> snapshot(Object& root) {
    std::map<Object*, Pose> out;
    const auto walk = [&](auto& self, Object& o) -> void {
      out[&o] = {o.local_position(), o.local_rotation(), o.local_scale()};
      for (const auto& child : o.children()) {
        self(self, *child);
      }
    };
    walk(walk, root);
    return out;
  }

  /// Drives one joint from its low end to its high end and keeps `stops`
  /// evenly spaced poses of everything it moved, the two ends included.
  std::vector<Stop> record(Object& root, const Drive& drive, int stops) {
    std::vector<std::map<Object*, Pose>> frames;
    if (drive.kind == Drive::slider) {
      auto* slider =
          root.find(std::string("ControlPanel/") + drive.to_low)->get_component<engine::Slider>();
      for (int i = 0; i < stops; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(stops - 1);
        slider->set_value(slider->min_value() + t * (slider->max_value() - slider->min_value()));
        step();
        frames.push_back(snapshot(root));
      }
    } else if (drive.kind == Drive::click) {
      frames.push_back(snapshot(root));
      root.find(std::string("ControlPanel/") + drive.to_low)
          ->get_component<engine::Button>()
          ->click();
      step();
      frames.push_back(snapshot(root));
    } else {
      auto* low =
          root.find(std::string("ControlPanel/") + drive.to_low)->get_component<engine::Button>();
      auto* high =
          root.find(std::string("ControlPanel/") + drive.to_high)->get_component<engine::Button>();
      low->press();
      step(1500);
      low->release();
      step();
      high->press();
      for (int i = 0; i < 1500; ++i) {
        frames.push_back(snapshot(root));
        step();
      }
      high->release();
      step();
    }
    // What moved between the two ends (or anywhere along the way).
    std::set<Object*> moved;
    for (const auto& frame : frames) {
      for (const auto& [object, pose] : frame) {
        const Pose& first = frames.front().at(object);
        if (glm::length(pose.position - first.position) > 1e-5f ||
            std::abs(glm::dot(pose.rotation, first.rotation)) < 1.0f - 1e-7f ||
            glm::length(pose.scale - first.scale) > 1e-5f) {
          moved.insert(object);
        }
      }
    }
    // Frames after the travel ended repeat the last pose: drop them.
    std::size_t last = frames.size() - 1;
    while (last > 0 && same(frames[last], frames[last - 1], moved)) {
      --last;
    }
    std::vector<Stop> out;
    const int count = drive.kind == Drive::click ? 2 : stops;
    for (int i = 0; i < count; ++i) {
      const std::size_t at =
          last * static_cast<std::size_t>(i) / static_cast<std::size_t>(count - 1);
      Stop stop;
      for (Object* object : moved) {
        stop.emplace_back(object, frames[at].at(object));
      }
      out.push_back(std::move(stop));
    }
    return out;
  }

  static bool same(const std::map<Object*, Pose>& a, const std::map<Object*, Pose>& b,
                   const std::set<Object*>& moved) {
    for (Object* o : moved) {
      const Pose& p = a.at(o);
      const Pose& q = b.at(o);
      if (p.position != q.position || p.rotation != q.rotation || p.scale != q.scale) {
        return false;
      }
    }
    return true;
  }

  static void apply(const Stop& stop) {
    for (const auto& [object, pose] : stop) {
      object->set_local_position(pose.position);
      object->set_local_rotation(pose.rotation);
      object->set_local_scale(pose.scale);
    }
  }
};

/// The moving object that carries `o` (itself, or the nearest above it), or
/// null when `o` sits on the machine's body.
Object* carrier(Object* o, const std::set<Object*>& moving) {
  for (; o != nullptr; o = o->parent()) {
    if (moving.count(o) != 0) {
      return o;
    }
  }
  return nullptr;
}

bool below(const Object* o, const Object* ancestor) {
  for (; o != nullptr; o = o->parent()) {
    if (o == ancestor) {
      return true;
    }
  }
  return false;
}

TEST_P(MachineClearanceTest, NoMovingPartPassesThroughItsOwnMachine) {
  const MachineCase& c = GetParam();
  Object& root = place(c.machine);
  step();
  const std::map<Object*, Pose> rest = snapshot(root);
  constexpr int kStops = 7;

  std::vector<engine::Renderer*> renderers;
  root.get_components_in_children(renderers, false);
  renderers.erase(std::remove_if(renderers.begin(), renderers.end(),
                                 [](engine::Renderer* r) { return !solid(*r); }),
                  renderers.end());

  // What passes through what, and the first stops of the chain's joints
  // (0 = the low end) where it does.
  std::map<std::string, std::string> faults;
  for (const auto& chain : c.chains) {
    // Each joint's stops, recorded from the rest pose of the whole machine.
    std::vector<std::vector<Stop>> joints;
    std::set<Object*> moving;
    for (const Drive& drive : chain) {
      for (const auto& [object, pose] : rest) {
        apply({{object, pose}});
      }
      joints.push_back(record(root, drive, kStops));
      ASSERT_FALSE(joints.back().front().empty()) << drive.to_low << " moves nothing";
      for (const auto& [object, pose] : joints.back().front()) {
        moving.insert(object);
      }
    }

    // Which pairs of meshes to test: a mesh carried by a moving part against
    // every other mesh except its own carrier's children joints, the joint it
    // hangs from and the pairs built to touch.
    std::vector<std::pair<engine::Renderer*, engine::Renderer*>> pairs;
    for (engine::Renderer* a : renderers) {
      Object* carried_by = carrier(&a->object(), moving);
      if (carried_by == nullptr) {
        continue;
      }
      Object* hung_from = carrier(carried_by->parent(), moving);
      for (engine::Renderer* b : renderers) {
        Object* b_carrier = carrier(&b->object(), moving);
        if (b_carrier == carried_by || &b->object() == carried_by->parent() ||
            (hung_from != nullptr && b_carrier == hung_from) ||
            (b_carrier != nullptr && below(b_carrier, carried_by))) {
          continue;
        }
        // Two moving meshes are tested once, whichever comes first.
        if (b_carrier != nullptr && b < a &&
            std::find(pairs.begin(), pairs.end(), std::make_pair(b, a)) != pairs.end()) {
          continue;
        }
        const auto touching = [&](const char* x, const char* y) {
          return a->object().name() == x && b->object().name() == y;
        };
        if (std::any_of(c.meant_to_touch.begin(), c.meant_to_touch.end(), [&](const auto& p) {
              return touching(p.first, p.second) || touching(p.second, p.first);
            })) {
          continue;
        }
        pairs.emplace_back(a, b);
      }
    }

    // Every combination of the chain's stops.
    std::vector<int> at(joints.size(), 0);
    for (;;) {
      for (std::size_t j = 0; j < joints.size(); ++j) {
        apply(joints[j][static_cast<std::size_t>(at[j])]);
      }
      for (const auto& [a, b] : pairs) {
        if (overlap(world_box(*a), world_box(*b))) {
          std::ostringstream where;
          where << a->object().path() << " passes through " << b->object().path();
          std::ostringstream pose;
          for (int i : at) {
            pose << ' ' << i;
          }
          faults.emplace(where.str(), pose.str());
        }
      }
      std::size_t j = 0;
      for (; j < at.size(); ++j) {
        if (++at[j] < static_cast<int>(joints[j].size())) {
          break;
        }
        at[j] = 0;
      }
      if (j == at.size()) {
        break;
      }
    }
    for (const auto& [object, pose] : rest) {
      apply({{object, pose}});
    }
  }
  for (const auto& [fault, pose] : faults) {
    ADD_FAILURE() << fault << " at stops" << pose;
  }
}

std::vector<MachineCase> machine_cases() {
  using D = Drive;
  return {
      {"Backhoe",
       "backhoe",
       {{{D::hold, "SwingRight", "SwingLeft"},
         {D::hold, "BoomUp", "BoomDown"},
         {D::hold, "StickIn", "StickOut"},
         {D::hold, "BucketDump", "BucketCurl"}},
        {{D::hold, "FrontArmDown", "FrontArmUp"},
         {D::hold, "FrontBucketTiltDown", "FrontBucketTiltUp"},
         {D::hold, "FrontBucketClose", "FrontBucketOpen"}}},
       {}},
      {"Crane",
       "crane",
       {{{D::hold, "SwingRight", "SwingLeft"},
         {D::hold, "JibRaise", "JibLower"},
         {D::hold, "HookUp", "HookDown"},
         {D::hold, "BreakerTiltOut", "BreakerTiltIn"}}},
       {}},
      {"DumpTruck",
       "dump_truck",
       {{{D::hold, "HoistLower", "HoistRaise"}, {D::click, "DoorUp"}}},
       {}},
      // The tipping slider turns the body about its rear edge, as the hoist
      // does; about its middle, its rear half sank 1.3 m into the chassis.
      {"DumpTruckSlider",
       "dump_truck",
       {{{D::hold, "HoistLower", "HoistRaise"}, {D::slider, "DumpSlider"}, {D::click, "DoorUp"}}},
       {}},
      {"Excavator",
       "excavator",
       {{{D::hold, "SwingRight", "SwingLeft"},
         {D::hold, "BoomLower", "BoomRaise"},
         {D::hold, "ArmIn", "ArmOut"},
         {D::hold, "BucketDump", "BucketCurl"}}},
       {}},
  };
}

INSTANTIATE_TEST_SUITE_P(ControlledMachines, MachineClearanceTest,
                         testing::ValuesIn(machine_cases()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
