/*
 * Records what each vehicle last touched and turns it into text for a failing level test.
 * watch_every_vehicle attaches the recorders once a level is loaded, and contacts from then on go
 * through remember, which keeps solids and triggers apart. route_report reads the records back
 * later, so it can only tell of contacts made after the watches were attached.
 */
#include "route_watch.h"

#include <cstdio>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/collision.h"
#include "platform/vehicle/vehicle.h"

namespace content_tests {

std::string fixed(double value, int decimals) {
  char text[32];
  // The size limit cuts a very long number to 31 characters instead of writing past the buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

namespace {

std::string describe_contact(const RouteWatch::Contact& contact, const char* verb,
                             const char* none) {
  // The count decides whether there was a contact, since the path and time mean nothing before the
  // first one.
  if (contact.count == 0) {
    return none;
  }
  return std::string("last ") + verb + " " + contact.path + " (tag \"" + contact.tag + "\") at " +
         fixed(contact.at, 2) + " s, " + std::to_string(contact.count) + " in all";
}

std::vector<engine::Vehicle*> vehicles(engine::World& world, engine::ComponentReach reach) {
  std::vector<engine::Vehicle*> out;
  world.scenes().for_each_component(reach, [&](engine::Component& component) {
    if (auto* vehicle = dynamic_cast<engine::Vehicle*>(&component)) {
      out.push_back(vehicle);
    }
    return true;
  });
  return out;
}

}  // namespace

void RouteWatch::on_trigger_begin(engine::Collider& other) {
  remember(trigger_, other.object().path(), other.object().tag());
}

void RouteWatch::on_collision_begin(const engine::Collision& hit) {
  // The object hit may already be gone, so its handle is tested before the path is read. The tag
  // comes from the hit itself and needs no object.
  const engine::Object* other = hit.object.get();
  remember(solid_, other != nullptr ? other->path() : "(an object since removed)", hit.tag);
}

void RouteWatch::remember(Contact& contact, const std::string& path, const std::string& tag) {
  // Path and tag are kept as text, so the report can still name an object that is removed later. A
  // new contact replaces the last one, while the count runs on.
  contact.path = path;
  contact.tag = tag;
  contact.at = world().time().time();
  ++contact.count;
}

void watch_every_vehicle(engine::World& world) {
  for (engine::Vehicle* vehicle : vehicles(world, engine::ComponentReach::all)) {
    // A second call adds no second watch and leaves the counts gathered so far as they are.
    if (vehicle->object().get_component<RouteWatch>() == nullptr) {
      vehicle->object().add_component<RouteWatch>();
    }
  }
}

std::string route_report(engine::World& world) {
  std::string out;
  for (engine::Vehicle* vehicle : vehicles(world, engine::ComponentReach::active_objects)) {
    const engine::Object& object = vehicle->object();
    const engine::Vec3 at = object.position();
    out += (out.empty() ? "" : "; ") + object.path() + " at (" + fixed(at.x, 1) + ", " +
           fixed(at.y, 1) + ", " + fixed(at.z, 1) + "), " + fixed(vehicle->speed_kmh(), 1) +
           " km/h, " + std::to_string(vehicle->wheels_on_ground()) + " wheels down";
    if (const auto* watch = object.get_component<RouteWatch>()) {
      out += "; " + describe_contact(watch->last_solid(), "ran into", "has run into nothing") +
             "; " + describe_contact(watch->last_trigger(), "entered", "entered no trigger");
    }
  }
  return out.empty() ? "no vehicle is shown" : out;
}

}  // namespace content_tests
