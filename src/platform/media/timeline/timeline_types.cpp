/*
 * Keeps the process-wide table of track and clip types and turns JSON values into typed field
 * values. Registration reaches the table through timeline_types(); the add functions hand back a
 * reference that the builders go on filling with a factory, fields and accepted clip names.
 * Lookups are linear scans by name and give nullptr when nothing matches. A JSON value that does
 * not fit its field ends in a field error, so a caller gets either a complete Value or an
 * exception.
 */
#include "platform/media/timeline/timeline_types.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

const ClipFieldInfo* ClipTypeInfo::find_field(std::string_view field_name) const {
  for (const auto& field : fields) {
    if (field.name == field_name) {
      return &field;
    }
  }
  return nullptr;
}

// A dot must follow the prefix directly: for the field "subtitleData.text", "subtitleData"
// matches, but "subtitle" does not, as its next character is 'D'. The size test comes first so
// that the index of the dot lies inside the name.
bool ClipTypeInfo::has_group(std::string_view prefix) const {
  return std::any_of(fields.begin(), fields.end(), [&](const ClipFieldInfo& field) {
    return field.name.size() > prefix.size() && field.name.compare(0, prefix.size(), prefix) == 0 &&
           field.name[prefix.size()] == '.';
  });
}

bool TrackTypeInfo::accepts(std::string_view clip_type) const {
  return std::find(clip_types.begin(), clip_types.end(), clip_type) != clip_types.end();
}

namespace {

float finite_number(const nlohmann::json& json, const char* what) {
  if (!json.is_number()) {
    throw_field_error(std::string("expects ") + what);
  }
  const double value = json.get<double>();
  if (!std::isfinite(value)) {
    throw_field_error(std::string("expects a finite ") + what);
  }
  return static_cast<float>(value);
}

}  // namespace

Value clip_value_from_json(const nlohmann::json& json, const TypeDesc& desc) {
  switch (desc.kind) {
    case ValueKind::boolean:
      if (!json.is_boolean()) {
        throw_field_error("expects true or false");
      }
      return json.get<bool>();
    case ValueKind::integer:
      // The test looks at how the number was written: 3 passes, while 3.0 is held as floating
      // point and refused.
      if (!json.is_number_integer()) {
        throw_field_error("expects an integer");
      }
      return json.get<std::int64_t>();
    case ValueKind::real:
      return static_cast<double>(finite_number(json, "a number"));
    case ValueKind::string:
      if (!json.is_string()) {
        throw_field_error("expects a string");
      }
      return json.get<std::string>();
    case ValueKind::vec3:
      if (!json.is_array() || json.size() != 3) {
        throw_field_error("expects a vector [x, y, z]");
      }
      return Vec3(finite_number(json[0], "a vector [x, y, z]"),
                  finite_number(json[1], "a vector [x, y, z]"),
                  finite_number(json[2], "a vector [x, y, z]"));
    case ValueKind::color: {
      if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
        throw_field_error("expects a colour [r, g, b, a]");
      }
      Color color;
      color.r = finite_number(json[0], "a colour [r, g, b, a]");
      color.g = finite_number(json[1], "a colour [r, g, b, a]");
      color.b = finite_number(json[2], "a colour [r, g, b, a]");
      // With three components, alpha keeps the value a default Color has.
      if (json.size() == 4) {
        color.a = finite_number(json[3], "a colour [r, g, b, a]");
      }
      return color;
    }
    default:
      throw_field_error("this kind of field cannot be written in a timeline file");
  }
}

const TrackTypeInfo* TimelineTypes::find_track(std::string_view name) const {
  for (const auto& info : tracks_) {
    if (info->name == name) {
      return info.get();
    }
  }
  return nullptr;
}

const ClipTypeInfo* TimelineTypes::find_clip(std::string_view name) const {
  for (const auto& info : clips_) {
    if (info->name == name) {
      return info.get();
    }
  }
  return nullptr;
}

// Each entry has its own heap allocation, so the returned reference and pointers from find_track
// stay valid when the vector grows.
TrackTypeInfo& TimelineTypes::add_track(std::string name) {
  assert(find_track(name) == nullptr && "track type registered twice");
  auto info = std::make_unique<TrackTypeInfo>();
  info->name = std::move(name);
  tracks_.push_back(std::move(info));
  return *tracks_.back();
}

ClipTypeInfo& TimelineTypes::add_clip(std::string name) {
  assert(find_clip(name) == nullptr && "clip type registered twice");
  auto info = std::make_unique<ClipTypeInfo>();
  info->name = std::move(name);
  clips_.push_back(std::move(info));
  return *clips_.back();
}

// Built on the first call, so the table exists whichever registration function runs first.
TimelineTypes& timeline_types() {
  static TimelineTypes types;
  return types;
}

}  // namespace engine
