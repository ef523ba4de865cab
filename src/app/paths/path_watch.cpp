/*
 * Reads one path again and again after parsing it once. A kept head is reused while the scene
 * change count is the same and its target lives; otherwise the head is searched for again. The
 * segments are followed on each read, so the value is current even when the head is kept.
 */
#include "app/paths/path_watch.h"

#include "app/paths/path_resolver.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

bool refers_to_something(const engine::Value& value) {
  if (const auto* object = value.get_if<engine::Ref<engine::Object>>()) {
    return object->get() != nullptr;
  }
  if (const auto* component = value.get_if<engine::Ref<engine::Component>>()) {
    return component->get() != nullptr;
  }
  return false;
}

}  // namespace

PathWatch::PathWatch(engine::World& world, std::string path)
    : world_(world), path_(std::move(path)) {
  check_path(path_);
  // Parsed from the member, not the argument, because head_ keeps views into the string.
  head_ = parse_head(path_);
  keeps_head_ = head_.kind == PathHead::Kind::object ||
                head_.kind == PathHead::Kind::component_on_object ||
                head_.kind == PathHead::Kind::nth_component;
  // Only these heads have a final tail now; an object's tail depends on which objects exist.
  if (!keeps_head_) {
    segments_ = parse_segments(head_.tail);
  }
}

bool PathWatch::kept_head_holds() const {
  return kept_ && kept_at_changes_ == world_.scenes().changes() && refers_to_something(*kept_);
}

std::optional<nlohmann::json> PathWatch::value() {
  try {
    Place place;
    if (keeps_head_) {
      if (!kept_head_holds()) {
        kept_.reset();
        const std::uint64_t additions = world_.tree_additions();
        // After a miss at count 7, reads return here without searching until the count differs
        // from 7.
        if (missing_at_additions_ == additions) {
          return std::nullopt;  // nothing new that it could name
        }
        std::optional<PathStart> start = find_head(world_, head_);
        if (!start) {
          missing_at_additions_ = additions;
          return std::nullopt;
        }
        missing_at_additions_.reset();
        // An object's path splits where the longest name found ends.
        segments_ = parse_segments(start->tail);
        kept_ = std::move(start->place.value);
        kept_at_changes_ = world_.scenes().changes();
      }
      // Copies the reference, so following the segments leaves kept_ intact for the next read.
      place = read_only(*kept_);
    } else {
      std::optional<PathStart> start = find_head(world_, head_);
      if (!start) {
        return std::nullopt;
      }
      place = std::move(start->place);
    }
    const std::optional<Place> found = follow_segments_if_there(std::move(place), segments_);
    if (!found) {
      return std::nullopt;
    }
    return engine::value_to_json(found->value);
  } catch (const PathError&) {
    return std::nullopt;  // as current_value: a wait goes on
  }
}

}  // namespace app
