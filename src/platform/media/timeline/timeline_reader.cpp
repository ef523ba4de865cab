/*
 * Reads a timeline document from a file, a text or parsed JSON and checks it against the
 * registered track, clip and component types. The file reader passes its text on to the text
 * reader, which passes the parsed document to read_timeline; from there reading descends into
 * tracks, then clips and markers. A Checker shared by all levels collects the problems, and
 * reading goes on past most of them so that one load lists as many as possible. An asset comes
 * back only when there were none.
 */
#include "platform/media/timeline/timeline_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/number_text.h"
#include "platform/core/registry/field_traits.h"
#include "platform/core/registry/registry.h"
#include "platform/media/timeline/timeline_types.h"

namespace engine {

namespace {

using nlohmann::json;

/// Collects problems of one document, each prefixed with the file and the
/// place in it.
class Checker {
 public:
  // Both arguments are held by reference and must outlive the checker. `count_` covers only what
  // this checker added, so entries already in the caller's list do not affect clean().
  Checker(const std::string& label, std::vector<std::string>& problems)
      : label_(label), problems_(problems) {}

  // Label "intro", where "tracks[0]" and message "type: missing" give "intro: tracks[0]: type:
  // missing". Problems of the document itself pass an empty `where`, which drops the middle part.
  void add(const std::string& where, const std::string& message) {
    problems_.push_back(label_ + ": " + (where.empty() ? "" : where + ": ") + message);
    ++count_;
  }
  bool clean() const { return count_ == 0; }
  std::size_t count() const { return count_; }

  /// Flags every key of `object` not in `known`.
  void unknown_keys(const json& object, const std::string& where,
                    std::span<const std::string_view> known) {
    for (const auto& item : object.items()) {
      const std::string& key = item.key();
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        add(where, "unknown field \"" + key + "\"");
      }
    }
  }

  /// A number of seconds, 0 or more (more than 0 when `strict`); `fallback`
  /// when absent and not required; nullopt with a problem when wrong.
  std::optional<double> seconds(const json& object, const char* key, const std::string& where,
                                bool required, double fallback, bool strict = false) {
    const auto it = object.find(key);
    if (it == object.end()) {
      if (required) {
        add(where, std::string(key) + ": missing (seconds)");
        return std::nullopt;
      }
      // Returned unchecked, so a caller may pass a value that the file itself could not supply;
      // read_timeline does so with -1.
      return fallback;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      add(where, std::string(key) + ": expects a number of seconds");
      return std::nullopt;
    }
    const double value = it->get<double>();
    // Zero passes unless `strict`: a clip may start at 0 but may not last 0 seconds.
    if (strict ? value <= 0.0 : value < 0.0) {
      add(where, std::string(key) + (strict ? ": must be more than 0" : ": must not be negative"));
      return std::nullopt;
    }
    return value;
  }

  /// A string field; nullopt with a problem when absent-but-required or wrong.
  std::optional<std::string> text(const json& object, const char* key, const std::string& where,
                                  bool required) {
    const auto it = object.find(key);
    if (it == object.end()) {
      if (required) {
        add(where, std::string(key) + ": missing");
      }
      // An absent optional key gives nullopt without a problem, so nullopt alone does not mean
      // failure.
      return std::nullopt;
    }
    if (!it->is_string()) {
      add(where, std::string(key) + ": expects a string");
      return std::nullopt;
    }
    return it->get<std::string>();
  }

 private:
  const std::string& label_;
  std::vector<std::string>& problems_;
  std::size_t count_ = 0;
};

// An absent key counts as "None", while nullopt means that a problem was added. `loop_allowed` is
// false for the time before the clip, where "Loop" falls through to the last message, as does a
// value that is not a string.
std::optional<Extrapolation> extrapolation(Checker& check, const json& clip, const char* key,
                                           const std::string& where, std::uint8_t caps,
                                           bool loop_allowed) {
  const auto it = clip.find(key);
  if (it == clip.end()) {
    return Extrapolation::none;
  }
  const std::string value = it->is_string() ? it->get<std::string>() : std::string();
  if (value == "None") {
    return Extrapolation::none;
  }
  if (value == "Hold" || (value == "Loop" && loop_allowed)) {
    if ((caps & kClipExtrapolation) == 0) {
      check.add(where, std::string(key) + ": this clip type does not extrapolate");
      return std::nullopt;
    }
    if (value == "Loop" && (caps & kClipLooping) == 0) {
      check.add(where, std::string(key) + ": this clip type does not loop");
      return std::nullopt;
    }
    return value == "Hold" ? Extrapolation::hold : Extrapolation::loop;
  }
  check.add(where, std::string(key) + (loop_allowed ? ": expects \"None\", \"Hold\" or \"Loop\""
                                                    : ": expects \"None\" or \"Hold\""));
  return std::nullopt;
}

/// Sets the clip type's fields from the keys of `object`, descending into
/// nested groups ("subtitleData": {...}).
void read_clip_fields(Checker& check, const ClipTypeInfo& type, ClipAsset& asset,
                      const json& object, const std::string& prefix, const std::string& where,
                      bool top_level) {
  const auto& timing = timeline_keys::kClipTiming;
  for (const auto& item : object.items()) {
    // Named, not a structured binding: clang 14 cannot capture one in the lambda.
    const std::string& key = item.key();
    const json& value = item.value();
    // Timing keys belong to the clip itself and are skipped at the top level only; inside a nested
    // group the same key is looked up as a field.
    if (top_level && std::find(timing.begin(), timing.end(), key) != timing.end()) {
      continue;
    }
    // Nested keys are looked up by their dotted path: "text" inside "subtitleData" becomes
    // "subtitleData.text".
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    if (const ClipFieldInfo* field = type.find_field(name)) {
      try {
        field->read(asset, value);
      } catch (const std::exception& e) {
        // A value the field refuses becomes a problem and the loop goes on, so the remaining keys
        // are still checked.
        check.add(where, type.name + "." + name + ": " + e.what());
      }
    } else if (type.has_group(name)) {
      if (value.is_object()) {
        read_clip_fields(check, type, asset, value, name, where, false);
      } else {
        check.add(where, type.name + "." + name + ": expects an object");
      }
    } else {
      check.add(where, type.name + ": unknown field \"" + name + "\"");
    }
  }
}

// Returns nullopt only after adding a problem. The type is settled first because it decides which
// capabilities and fields the other keys are checked against; a bad type therefore ends the clip
// at once, while bad timing does not.
std::optional<TimelineClip> read_clip(Checker& check, const TrackTypeInfo& track_type,
                                      const json& clip, const std::string& where) {
  if (!clip.is_object()) {
    check.add(where, "expects an object");
    return std::nullopt;
  }
  const auto type_name = check.text(clip, "type", where, true);
  if (!type_name) {
    return std::nullopt;
  }
  const ClipTypeInfo* type = timeline_types().find_clip(*type_name);
  if (type == nullptr) {
    check.add(where, "type: unknown clip type \"" + *type_name + "\"");
    return std::nullopt;
  }
  if (!track_type.accepts(*type_name)) {
    check.add(where, "type: a " + track_type.name + " does not take " + *type_name + " clips");
    return std::nullopt;
  }
  TimelineClip out;
  out.type = *type_name;
  out.asset = type->create();
  // Asked before any field is read, so the capabilities are those of a newly created asset and do
  // not depend on the clip's fields in the file.
  const std::uint8_t caps = out.asset->capabilities();
  const auto start = check.seconds(clip, "start", where, true, 0.0);
  const auto duration = check.seconds(clip, "duration", where, true, 0.0, true);
  const auto ease_in = check.seconds(clip, "easeIn", where, false, 0.0);
  const auto ease_out = check.seconds(clip, "easeOut", where, false, 0.0);
  const auto pre = extrapolation(check, clip, "preExtrapolation", where, caps, false);
  const auto post = extrapolation(check, clip, "postExtrapolation", where, caps, true);
  // All six values are read before they are tested, so that each wrong one is reported.
  bool ok = start && duration && ease_in && ease_out && pre && post;
  if (ok) {
    // These checks dereference the values and so need all of them. The 1e-9 absorbs rounding: 0.1
    // + 0.2 comes out slightly above 0.3 in doubles, yet must fit a clip of 0.3 s.
    if ((*ease_in > 0.0 || *ease_out > 0.0) && (caps & kClipBlending) == 0) {
      check.add(where, "easeIn/easeOut: " + *type_name + " clips do not blend");
      ok = false;
    } else if (*ease_in + *ease_out > *duration + 1e-9) {
      check.add(where, "easeIn + easeOut: longer than the clip's duration");
      ok = false;
    }
  }
  // The fields are read even when the timing failed, to report both at once. Earlier failures are
  // already in `ok`, so the count taken here only has to reveal new ones.
  const std::size_t problems_before = check.count();
  read_clip_fields(check, *type, *out.asset, clip, "", where, true);
  if (!ok || check.count() != problems_before) {
    return std::nullopt;
  }
  out.start = *start;
  out.duration = *duration;
  out.ease_in = *ease_in;
  out.ease_out = *ease_out;
  out.pre = *pre;
  out.post = *post;
  return out;
}

// The marker stores names, but both are resolved here so that a misspelled component or handler is
// refused on loading instead of failing when the marker fires. An unknown key does not reject the
// marker itself; it makes read_timeline refuse the document.
std::optional<SignalMarker> read_marker(Checker& check, const json& marker,
                                        const std::string& where) {
  if (!marker.is_object()) {
    check.add(where, "expects an object");
    return std::nullopt;
  }
  check.unknown_keys(marker, where, timeline_keys::kMarker);
  const auto time = check.seconds(marker, "time", where, true, 0.0);
  const auto component = check.text(marker, "component", where, true);
  const auto handler = check.text(marker, "handler", where, true);
  if (!time || !component || !handler) {
    return std::nullopt;
  }
  const ComponentType* type = registry().find(*component);
  if (type == nullptr) {
    check.add(where, "component: unknown component type \"" + *component + "\"");
    return std::nullopt;
  }
  const HandlerInfo* info = type->find_handler(*handler);
  if (info == nullptr) {
    check.add(where, "handler: " + *component + " has no handler \"" + *handler + "\"");
    return std::nullopt;
  }
  SignalMarker out;
  out.time = *time;
  out.component = *component;
  out.handler = *handler;
  const auto arg = marker.find("argument");
  const bool has_arg = arg != marker.end();
  // The handler's declared argument kind decides which JSON value is accepted. With `none`, the
  // mere presence of the key is a problem, even if its value is null.
  switch (info->arg) {
    case ArgKind::none:
      if (has_arg) {
        check.add(where, "argument: " + *component + "." + *handler + " takes no argument");
        return std::nullopt;
      }
      break;
    case ArgKind::string:
      if (!has_arg || !arg->is_string()) {
        check.add(where, "argument: " + *component + "." + *handler + " takes a string");
        return std::nullopt;
      }
      out.argument = arg->get<std::string>();
      break;
    case ArgKind::integer:
      // A number written as 3.0 is not an integer here. The range is tested in 64 bits before
      // narrowing, so 2147483648 is reported rather than turned into another int.
      if (!has_arg || !arg->is_number_integer() || arg->get<std::int64_t>() < INT32_MIN ||
          arg->get<std::int64_t>() > INT32_MAX) {
        check.add(where, "argument: " + *component + "." + *handler + " takes an integer");
        return std::nullopt;
      }
      out.argument = static_cast<int>(arg->get<std::int64_t>());
      break;
    case ArgKind::real:
      // Whole numbers are accepted too: 3 becomes 3.0f.
      if (!has_arg || !arg->is_number() || !std::isfinite(arg->get<double>())) {
        check.add(where, "argument: " + *component + "." + *handler + " takes a number");
        return std::nullopt;
      }
      out.argument = static_cast<float>(arg->get<double>());
      break;
  }
  return out;
}

// Returns null if the type, a list, or an entry in a list is wrong, but only after going through
// both lists. `index` is the position in the file; it appears in messages and in the default name,
// such as "Track 2".
std::unique_ptr<TrackAsset> read_track(Checker& check, const json& track, std::size_t index) {
  std::string where = "tracks[" + std::to_string(index) + "]";
  if (!track.is_object()) {
    check.add(where, "expects an object");
    return nullptr;
  }
  // Read first so that later messages can carry the name. One of the wrong type adds a problem,
  // and reading goes on with the default name.
  const auto name = check.text(track, "name", where, false);
  if (name) {
    where += " \"" + *name + "\"";
  }
  check.unknown_keys(track, where, timeline_keys::kTrack);
  const auto type_name = check.text(track, "type", where, true);
  if (!type_name) {
    return nullptr;
  }
  const TrackTypeInfo* type = timeline_types().find_track(*type_name);
  if (type == nullptr) {
    check.add(where, "type: unknown track type \"" + *type_name + "\"");
    return nullptr;
  }
  std::unique_ptr<TrackAsset> out = type->create();
  out->name = name ? *name : "Track " + std::to_string(index);
  out->type = *type_name;
  bool ok = true;
  if (const auto clips = track.find("clips"); clips != track.end()) {
    if (!clips->is_array()) {
      check.add(where, "clips: expects a list");
      ok = false;
    } else {
      for (std::size_t i = 0; i < clips->size(); ++i) {
        auto clip =
            read_clip(check, *type, (*clips)[i], where + ": clips[" + std::to_string(i) + "]");
        if (clip) {
          out->clips.push_back(std::move(*clip));
        } else {
          ok = false;
        }
      }
    }
  }
  if (const auto markers = track.find("markers"); markers != track.end()) {
    if (!markers->is_array()) {
      check.add(where, "markers: expects a list");
      ok = false;
    } else {
      for (std::size_t i = 0; i < markers->size(); ++i) {
        auto marker =
            read_marker(check, (*markers)[i], where + ": markers[" + std::to_string(i) + "]");
        if (marker) {
          out->markers.push_back(std::move(*marker));
        } else {
          ok = false;
        }
      }
    }
  }
  return ok ? std::move(out) : nullptr;
}

}  // namespace

std::shared_ptr<const TimelineAsset> read_timeline(const json& document, const std::string& name,
                                                   const std::string& label,
                                                   std::vector<std::string>& problems) {
  Checker check(label, problems);
  if (!document.is_object()) {
    check.add("", "expects an object with \"tracks\"");
    return nullptr;
  }
  check.unknown_keys(document, "", timeline_keys::kDocument);
  auto asset = std::make_shared<TimelineAsset>();
  asset->name = name;
  // -1 marks an absent duration. It cannot be confused with a written one, because seconds()
  // refuses negative numbers and returns nullopt for them.
  const auto duration = check.seconds(document, "duration", "", false, -1.0);
  const auto tracks = document.find("tracks");
  if (tracks == document.end() || !tracks->is_array()) {
    check.add("", "tracks: expects a list of tracks");
  } else {
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      if (auto track = read_track(check, (*tracks)[i], i)) {
        asset->tracks.push_back(std::move(track));
      }
    }
  }
  // This also catches problems that left the tracks usable, such as unknown keys. Past this point
  // no track or marker has been dropped, so the indexes in the messages below match the file.
  if (!check.clean() || !duration) {
    return nullptr;
  }
  if (*duration >= 0.0) {
    asset->duration = *duration;
    // A marker past the end would never fire: that is a mistake in the file.
    bool late = false;
    for (std::size_t t = 0; t < asset->tracks.size(); ++t) {
      const auto& markers = asset->tracks[t]->markers;
      for (std::size_t m = 0; m < markers.size(); ++m) {
        // A marker exactly at the end is accepted. The loops run on after a late one, so that all
        // of them are listed.
        if (markers[m].time > *duration) {
          check.add("tracks[" + std::to_string(t) + "] \"" + asset->tracks[t]->name +
                        "\": markers[" + std::to_string(m) + "]",
                    "time: after the end of the timeline (" +
                        number_text(static_cast<float>(*duration)) + " s)");
          late = true;
        }
      }
    }
    if (late) {
      return nullptr;
    }
  } else {
    // No duration given: the timeline lasts until its last clip or marker.
    for (const auto& track : asset->tracks) {
      for (const auto& clip : track->clips) {
        // Clips on 0..4 and 3..5 with a marker at 6 give a duration of 6; without clips and
        // markers it stays 0.
        asset->duration = std::max(asset->duration, clip.end());
      }
      for (const auto& marker : track->markers) {
        asset->duration = std::max(asset->duration, marker.time);
      }
    }
  }
  // Done last, because the messages above number markers by their place in the file. Markers with
  // equal times keep their file order.
  for (auto& track : asset->tracks) {
    std::stable_sort(track->markers.begin(), track->markers.end(),
                     [](const SignalMarker& a, const SignalMarker& b) { return a.time < b.time; });
  }
  return asset;
}

std::shared_ptr<const TimelineAsset> read_timeline_text(std::string_view text,
                                                        const std::string& name,
                                                        const std::string& label,
                                                        std::vector<std::string>& problems) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& e) {
    // Written without a Checker, as there is no document yet to name a place in.
    problems.push_back(label + ": not valid JSON (" + e.what() + ")");
    return nullptr;
  }
  return read_timeline(document, name, label, problems);
}

std::shared_ptr<const TimelineAsset> read_timeline_file(const std::filesystem::path& path,
                                                        const std::string& name,
                                                        const std::string& label,
                                                        std::vector<std::string>& problems) {
  // Binary mode hands the bytes to the parser unchanged. An empty file still opens; it is reported
  // as invalid JSON by the parse.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back(label + ": cannot be read");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return read_timeline_text(text.str(), name, label, problems);
}

}  // namespace engine
