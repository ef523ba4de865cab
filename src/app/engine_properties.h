#pragma once

#include <optional>
#include <string_view>

#include "app/path_place.h"
#include "app/path_segments.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace app {

/// An engine property of an object (`active`, `position`, `children`, its
/// `button`, ...); nullopt when `name` is none of them.
std::optional<Place> object_property(engine::Object& object, std::string_view name);

/// A property of an engine component (an audio source's `playing`, a
/// slider's `value`, ...); nullopt when `name` is none of them for its kind.
std::optional<Place> engine_component_property(engine::Component& component, std::string_view name,
                                               SegmentCursor& cursor);

// Each group of engine components answers for its own kinds.

/// `button`, `slider`, `text` on an object: a handle, null when absent.
std::optional<engine::Value> ui_component_of(const engine::Object& object, std::string_view name);
std::optional<Place> ui_property(engine::Component& component, std::string_view name);

/// `renderer`, `animator`, `audio` on an object.
std::optional<engine::Value> media_component_of(const engine::Object& object,
                                                std::string_view name);
std::optional<Place> media_property(engine::Component& component, std::string_view name,
                                    SegmentCursor& cursor);

/// `rigidbody`, `collider` on an object.
std::optional<engine::Value> physics_component_of(const engine::Object& object,
                                                  std::string_view name);
std::optional<Place> physics_property(engine::Component& component, std::string_view name);

}  // namespace app
