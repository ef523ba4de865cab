#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/registry/field_traits.h"
#include "platform/media/timeline/timeline_asset.h"

namespace engine {

/// The keys a timeline file writes around the typed clip fields, as the
/// reader takes them; the schema lists them too.
namespace timeline_keys {
inline constexpr std::array<std::string_view, 2> kDocument = {"duration", "tracks"};
inline constexpr std::array<std::string_view, 4> kTrack = {"name", "type", "clips", "markers"};
inline constexpr std::array<std::string_view, 7> kClipTiming = {
    "type", "start", "duration", "easeIn", "easeOut", "preExtrapolation", "postExtrapolation"};
inline constexpr std::array<std::string_view, 4> kMarker = {"time", "component", "handler",
                                                            "argument"};
}  // namespace timeline_keys

/// One field of a clip type as timeline files write it. Nested objects use a
/// dotted name: "subtitleData.text" is `{"subtitleData": {"text": ...}}`.
struct ClipFieldInfo {
  std::string name;
  /// What the file must hold, for error lines and the schema.
  std::string type;
  /// The field's declared type; empty for a field with a reader of its own.
  std::optional<TypeDesc> desc;
  /// Sets the field from its JSON; throws FieldError when it does not fit.
  std::function<void(ClipAsset&, const nlohmann::json&)> read;
};

/// A registered clip type: name, how to make one, its fields.
struct ClipTypeInfo {
  std::string name;
  std::function<std::unique_ptr<ClipAsset>()> create;
  std::vector<ClipFieldInfo> fields;
  /// The nested group of fields that is the clip's per-clip behaviour
  /// ("subtitleData") and that behaviour's type name; both empty when none.
  std::string behaviour_group;
  std::string behaviour_type;

  const ClipFieldInfo* find_field(std::string_view field_name) const;
  /// True when some field is nested under `prefix` ("subtitleData").
  bool has_group(std::string_view prefix) const;
};

/// A registered track type: name, how to make one, the clip types it takes.
struct TrackTypeInfo {
  std::string name;
  std::function<std::unique_ptr<TrackAsset>()> create;
  std::vector<std::string> clip_types;
  /// The type name of the track's mixer behaviour; empty when not named.
  std::string mixer;

  bool accepts(std::string_view clip_type) const;
};

/// Reads a JSON value as a field of type `desc` (booleans, numbers, strings,
/// [x, y, z] vectors, [r, g, b(, a)] colours); throws FieldError otherwise.
Value clip_value_from_json(const nlohmann::json& json, const TypeDesc& desc);

template <class T>
class ClipTypeBuilder {
 public:
  explicit ClipTypeBuilder(ClipTypeInfo& info) : info_(info) {}

  /// A field stored in `member`.
  template <class F>
  ClipTypeBuilder& field(std::string name, F T::*member) {
    return field(std::move(name), [member](T& clip) -> F& { return clip.*member; });
  }

  /// A field reached through `access(T&) -> F&` (a field of a nested behaviour).
  template <class Access>
  requires std::is_invocable_v<Access, T&> ClipTypeBuilder& field(std::string name, Access access) {
    using F = std::remove_cvref_t<std::invoke_result_t<Access, T&>>;
    ClipFieldInfo field;
    field.name = std::move(name);
    field.type = FieldTraits<F>::desc().describe();
    field.desc = FieldTraits<F>::desc();
    field.read = [access](ClipAsset& clip, const nlohmann::json& json) {
      FieldTraits<F>::from_value(clip_value_from_json(json, FieldTraits<F>::desc()),
                                 access(static_cast<T&>(clip)));
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  /// Names the per-clip behaviour whose fields are nested under `group`.
  ClipTypeBuilder& behaviour(std::string group, std::string type_name) {
    info_.behaviour_group = std::move(group);
    info_.behaviour_type = std::move(type_name);
    return *this;
  }

  /// A field with a reader of its own: `read(T&, const nlohmann::json&)`
  /// throws FieldError when the JSON does not fit.
  template <class Read>
  ClipTypeBuilder& custom_field(std::string name, std::string type, Read read) {
    ClipFieldInfo field;
    field.name = std::move(name);
    field.type = std::move(type);
    field.read = [read](ClipAsset& clip, const nlohmann::json& json) {
      read(static_cast<T&>(clip), json);
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }

 private:
  ClipTypeInfo& info_;
};

class TrackTypeBuilder {
 public:
  explicit TrackTypeBuilder(TrackTypeInfo& info) : info_(info) {}
  /// The track takes clips of the registered clip type `clip_type`.
  TrackTypeBuilder& accepts(std::string clip_type) {
    info_.clip_types.push_back(std::move(clip_type));
    return *this;
  }
  /// Names the track's mixer behaviour.
  TrackTypeBuilder& mixer(std::string type_name) {
    info_.mixer = std::move(type_name);
    return *this;
  }

 private:
  TrackTypeInfo& info_;
};

/// Every track and clip type a timeline file can name. Registered once per
/// process, beside each class, like component types.
class TimelineTypes {
 public:
  /// Registering a name twice is a programming error (asserted).
  template <class T>
  TrackTypeBuilder track(std::string name) {
    static_assert(std::is_base_of_v<TrackAsset, T>);
    TrackTypeInfo& info = add_track(std::move(name));
    info.create = [] { return std::unique_ptr<TrackAsset>(std::make_unique<T>()); };
    return TrackTypeBuilder(info);
  }
  template <class T>
  ClipTypeBuilder<T> clip(std::string name) {
    static_assert(std::is_base_of_v<ClipAsset, T>);
    ClipTypeInfo& info = add_clip(std::move(name));
    info.create = [] { return std::unique_ptr<ClipAsset>(std::make_unique<T>()); };
    return ClipTypeBuilder<T>(info);
  }

  const TrackTypeInfo* find_track(std::string_view name) const;
  const ClipTypeInfo* find_clip(std::string_view name) const;
  const std::vector<std::unique_ptr<TrackTypeInfo>>& tracks() const { return tracks_; }
  const std::vector<std::unique_ptr<ClipTypeInfo>>& clips() const { return clips_; }

 private:
  TrackTypeInfo& add_track(std::string name);
  ClipTypeInfo& add_clip(std::string name);

  std::vector<std::unique_ptr<TrackTypeInfo>> tracks_;
  std::vector<std::unique_ptr<ClipTypeInfo>> clips_;
};

/// The track and clip types of the process.
TimelineTypes& timeline_types();

}  // namespace engine
