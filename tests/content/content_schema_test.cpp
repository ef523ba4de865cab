// Every component and field written in content/ is one that the registry's
// schema (what `roadworks --dump-schema` prints) declares, with a value of the
// declared shape. The loader checks the same and more; this keeps the schema
// honest as the one description of what content may say.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/registration.h"
#include "app/registry_schema.h"
#include "platform/core/registry/registry.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

/// Field declarations per component type, bases included.
class Schema {
 public:
  // Indexes the types by name. A schema without "types" gives an empty index in which every lookup
  // returns nullptr; the fixture starts out with such a one.
  explicit Schema(const json& schema) {
    if (!schema.contains("types")) {
      return;
    }
    for (const auto& type : schema["types"]) {
      types_[type["name"]] = type;
    }
  }

  // The pointer leads into the map, so it holds only until this Schema is assigned to or
  // destroyed.
  const json* type(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }

  const json* field(const std::string& type_name, const std::string& field_name) const {
    return member(type_name, "fields", field_name);
  }
  const json* handler(const std::string& type_name, const std::string& handler_name) const {
    return member(type_name, "handlers", handler_name);
  }

 private:
  /// The entry named `name` of the type's `list` ("fields", "handlers"),
  /// bases included, or nullptr.
  const json* member(const std::string& type_name, const char* list,
                     const std::string& name) const {
    // Starts at the type itself and climbs from base to base, so an entry of the derived type is
    // found before one of the same name further up. The climb ends at a null "base" or at a base
    // that the schema does not list.
    for (const json* t = type(type_name); t != nullptr;
         t = (*t)["base"].is_null() ? nullptr : type((*t)["base"])) {
      for (const auto& entry : (*t)[list]) {
        if (entry["name"] == name) {
          return &entry;
        }
      }
    }
    return nullptr;
  }

  std::map<std::string, json> types_;
};

/// Whether a value as written in a file has the shape of `type`.
bool fits(const json& value, const json& type) {
  // A kind that has no branch below, "custom" among them, ends in the final false, so a caller has
  // to sort such fields out beforehand.
  const std::string kind = type["kind"];
  if (kind == "boolean") {
    return value.is_boolean();
  }
  if (kind == "integer") {
    // A whole number written with a decimal point counts as an integer: 2.0 becomes 2 and compares
    // equal, while 2.5 is cut to 2 and does not fit.
    return value.is_number_integer() ||
           (value.is_number_float() &&
            value.get<double>() == static_cast<double>(value.get<std::int64_t>()));
  }
  if (kind == "number") {
    return value.is_number();
  }
  if (kind == "string") {
    return value.is_string();
  }
  if (kind == "vector") {
    return value.is_array() && value.size() == 3;
  }
  if (kind == "colour") {
    // Three entries and four are both accepted, so the last one may be left out.
    return value.is_array() && (value.size() == 3 || value.size() == 4);
  }
  if (kind == "object" || kind == "component") {
    // A reference is written as a string, or as null where it refers to nothing.
    return value.is_string() || value.is_null();
  }
  if (kind == "handler") {
    return value.is_object() && value.contains("target") && value.contains("method");
  }
  if (kind == "list") {
    if (!value.is_array()) {
      return false;
    }
    // Each entry goes through fits() again, so lists inside lists are checked to their full depth.
    // An empty list fits whatever its element type is.
    for (const auto& entry : value) {
      if (!fits(entry, type["element"])) {
        return false;
      }
    }
    return true;
  }
  return false;
}

/// The schema's timeline part: track and clip types by name.
class TimelineSchema {
 public:
  // The whole part is kept beside the three maps because has_key() reads its key lists straight
  // from it. Without "tracks" the maps stay empty and the clips and behaviours are not read
  // either.
  explicit TimelineSchema(const json& timeline) : timeline_(timeline) {
    if (!timeline.contains("tracks")) {
      return;
    }
    for (const auto& track : timeline["tracks"]) {
      tracks_[track["name"]] = track;
    }
    for (const auto& clip : timeline["clips"]) {
      clips_[clip["name"]] = clip;
    }
    for (const auto& behaviour : timeline["behaviours"]) {
      behaviours_[behaviour["name"]] = behaviour;
    }
  }

  const json* track(const std::string& name) const { return find(tracks_, name); }
  const json* clip(const std::string& name) const { return find(clips_, name); }
  const json* behaviour(const std::string& name) const { return find(behaviours_, name); }
  /// Whether `key` is one of the schema's keys of `list` ("track_keys", ...).
  bool has_key(const char* list, const std::string& key) const {
    // A list that the schema does not have is taken as empty, so every key asked for in it is
    // unknown.
    for (const auto& known : timeline_.value(list, json::array())) {
      if (known == key) {
        return true;
      }
    }
    return false;
  }

 private:
  static const json* find(const std::map<std::string, json>& in, const std::string& name) {
    auto it = in.find(name);
    return it == in.end() ? nullptr : &it->second;
  }

  json timeline_;
  std::map<std::string, json> tracks_;
  std::map<std::string, json> clips_;
  std::map<std::string, json> behaviours_;
};

/// The field of `clip` named `name`, or nullptr.
const json* clip_field(const json& clip, const std::string& name) {
  // Names are compared whole, dots included: a nested field is found as "subtitleData.text", not
  // as "text".
  for (const auto& field : clip["fields"]) {
    if (field["name"] == name) {
      return &field;
    }
  }
  return nullptr;
}

/// Whether some field of `clip` is nested under `group` ("subtitleData").
bool clip_has_group(const json& clip, const std::string& group) {
  for (const auto& field : clip["fields"]) {
    // The dot belongs to the prefix, so that "subtitleData" is a group because of
    // "subtitleData.text" but would not be one because of a field called "subtitleDataText".
    if (field["name"].get<std::string>().starts_with(group + ".")) {
      return true;
    }
  }
  return false;
}

// Holds the registry's schema and the checks that compare content with it. A mismatch is reported
// with ADD_FAILURE and the check goes on where it can, so one run may show many. The counters let
// a test prove that it has looked at something.
class ContentSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The schema is produced from the registry, so the types have to be in it first.
    app::register_all_types();
    // The schema goes through its text form and is parsed again, so the checks below see what a
    // reader of the printed schema would see.
    const json schema = json::parse(app::registry_schema(engine::registry()).dump());
    schema_ = Schema(schema);
    timeline_ = TimelineSchema(schema.value("timeline", json::object()));
  }

  /// "Slider" or "RotatePos1A[1]" (one of several of a type on a use) -> type name.
  static std::string type_key(const std::string& key) { return key.substr(0, key.find('[')); }

  void check_fields(const std::string& type_name, const json& fields, const std::string& where) {
    // An unknown type ends the check, as none of its fields could be looked up; an unknown or
    // misfitting field is reported and the next one still gets its turn.
    const json* type = schema_.type(type_name);
    if (type == nullptr) {
      ADD_FAILURE() << where << ": no type " << type_name << " in the schema";
      return;
    }
    for (const auto& [name, value] : fields.items()) {
      const json* field = schema_.field(type_name, name);
      if (field == nullptr) {
        ADD_FAILURE() << where << ": " << type_name << " declares no field " << name;
      } else if ((*field)["read_only"] == true) {
        // Such a field is in the schema, so finding it is not enough: content may not set it,
        // whatever the value. This is why the test comes before the one for the shape.
        ADD_FAILURE() << where << ": " << type_name << "." << name << " is private state";
      } else if (!fits(value, (*field)["type"])) {
        ADD_FAILURE() << where << ": " << type_name << "." << name << " = " << value
                      << " does not fit " << (*field)["type"];
      }
    }
  }

  /// Walks a file: component entries, and the per-type field blocks of
  /// template uses and their overrides.
  void walk(const json& node, const std::string& where) {
    // The path grows with each level and ends up in the failure message: the third entry of a list
    // under the key "a" in scenes/x.json is reported as scenes/x.json.a[2].
    if (node.is_array()) {
      for (std::size_t i = 0; i < node.size(); ++i) {
        walk(node[i], where + "[" + std::to_string(i) + "]");
      }
      return;
    }
    if (!node.is_object()) {
      return;
    }
    // A component entry is told from other objects by a "type" string without a "name". An object
    // that has both is walked like any other node.
    if (node.contains("type") && node["type"].is_string() && !node.contains("name")) {
      const std::string type_name = node["type"];
      const json* type = schema_.type(type_name);
      // Being declared is not enough here: a type that the schema lists but does not mark as
      // creatable cannot be written as a component.
      if (type == nullptr || (*type)["creatable"] != true) {
        ADD_FAILURE() << where << ": " << type_name << " is not a creatable type of the schema";
      }
      if (node.contains("fields")) {
        check_fields(type_name, node["fields"], where);
      }
      // Counted even if it failed a check, since the number only has to show that the walk reached
      // components. Nothing inside a component entry is walked further.
      ++components_;
      return;
    }
    // In these places the keys of "fields" are type names, each with a block of fields below it.
    // The path serves as the memory of the walk: once it has passed through a key "overrides",
    // ".overrides" stays in it for everything underneath.
    const bool per_type_fields =
        node.contains("template") || where.find(".overrides") != std::string::npos;
    for (const auto& [key, value] : node.items()) {
      if (key == "fields" && per_type_fields && value.is_object()) {
        for (const auto& [type_name, fields] : value.items()) {
          check_fields(type_key(type_name), fields, where + ".fields");
        }
      } else {
        walk(value, where + "." + key);
      }
    }
  }

  // The name of the list serves twice, to pick the known keys from the schema and to tell in the
  // message which list the key is missing from.
  void check_unknown_keys(const json& object, const char* list, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
      if (!timeline_.has_key(list, key)) {
        ADD_FAILURE() << where << ": \"" << key << "\" is none of the schema's " << list;
      }
    }
  }

  /// A clip's typed fields, descending into nested groups ("subtitleData": {...}).
  void check_clip_fields(const json& clip_type, const json& object, const std::string& prefix,
                         const std::string& where) {
    for (const auto& [key, value] : object.items()) {
      // Keys common to clips are passed over at the top level only. Inside a group a key is looked
      // up as a field even if it is spelled like one of them.
      if (prefix.empty() && timeline_.has_key("clip_keys", key)) {
        continue;
      }
      // For {"subtitleData": {"text": ...}} the first pass finds no field "subtitleData" but a
      // group of that name, and calls itself with it as the prefix; the second pass then looks up
      // "subtitleData.text".
      const std::string name = prefix.empty() ? key : prefix + "." + key;
      if (const json* field = clip_field(clip_type, name)) {
        const json& type = (*field)["type"];
        // A field with a reader of its own is described in words only; the
        // loader checks its shape.
        if (type["kind"] != "custom" && !fits(value, type)) {
          ADD_FAILURE() << where << ": " << clip_type["name"] << "." << name << " = " << value
                        << " does not fit " << type;
        }
        ++clip_fields_;
      } else if (clip_has_group(clip_type, name) && value.is_object()) {
        check_clip_fields(clip_type, value, name, where);
      } else {
        ADD_FAILURE() << where << ": " << clip_type["name"] << " declares no field " << name;
      }
    }
  }

  void check_marker(const json& marker, const std::string& where) {
    check_unknown_keys(marker, "marker_keys", where);
    // A marker without one of these keys is looked up under an empty name, so that it can be
    // reported like a wrong name instead of ending the test with an exception.
    const std::string component = marker.value("component", "");
    const std::string handler_name = marker.value("handler", "");
    const json* handler = schema_.handler(component, handler_name);
    if (handler == nullptr) {
      ADD_FAILURE() << where << ": " << component << " has no handler " << handler_name
                    << " in the schema";
      return;
    }
    const std::string argument = (*handler)["argument"];
    const bool has = marker.contains("argument");
    // With "none" the marker must not carry an argument at all; otherwise it must. The last branch
    // takes in every remaining argument type and asks for a number, where a whole number such as 3
    // will do as well as 3.5.
    const bool ok = argument == "none"      ? !has
                    : argument == "string"  ? has && marker["argument"].is_string()
                    : argument == "integer" ? has && marker["argument"].is_number_integer()
                                            : has && marker["argument"].is_number();
    EXPECT_TRUE(ok) << where << ": " << component << "." << handler_name << " takes " << argument;
  }

  void check_timeline(const json& file, const std::string& where) {
    check_unknown_keys(file, "document_keys", where);
    if (file.contains("duration")) {
      EXPECT_TRUE(file["duration"].is_number()) << where << ": duration";
    }
    // This leaves check_timeline() only. The calling test goes on with the next file.
    ASSERT_TRUE(file.contains("tracks") && file["tracks"].is_array()) << where;
    for (std::size_t t = 0; t < file["tracks"].size(); ++t) {
      const json& track = file["tracks"][t];
      const std::string at = where + ".tracks[" + std::to_string(t) + "]";
      check_unknown_keys(track, "track_keys", at);
      const json* track_type = timeline_.track(track.value("type", ""));
      if (track_type == nullptr) {
        ADD_FAILURE() << at << ": track type " << track.value("type", "") << " not in the schema";
        continue;
      }
      // value() yields an empty array when the track has no "clips", so the body, which reads
      // track["clips"] directly, runs only if the key is there. The markers below are handled the
      // same way.
      for (std::size_t c = 0; c < track.value("clips", json::array()).size(); ++c) {
        const json& clip = track["clips"][c];
        const std::string clip_at = at + ".clips[" + std::to_string(c) + "]";
        const std::string clip_name = clip.value("type", "");
        const json* clip_type = timeline_.clip(clip_name);
        const json& accepted = (*track_type)["clips"];
        // The clip type has to be declared and also be on the list of this track's type. A clip
        // that fails here is skipped, since there are no right fields to compare it with, and it
        // does not count in clips_.
        if (clip_type == nullptr ||
            std::find(accepted.begin(), accepted.end(), clip_name) == accepted.end()) {
          ADD_FAILURE() << clip_at << ": " << track_type->at("name") << " takes no " << clip_name
                        << " clips in the schema";
          continue;
        }
        check_clip_fields(*clip_type, clip, "", clip_at);
        ++clips_;
      }
      for (std::size_t m = 0; m < track.value("markers", json::array()).size(); ++m) {
        check_marker(track["markers"][m], at + ".markers[" + std::to_string(m) + "]");
        ++markers_;
      }
    }
  }

  // Neither class has a default constructor, so both start from an empty object until SetUp
  // assigns the real schema.
  Schema schema_{json::object()};
  TimelineSchema timeline_ = TimelineSchema(json::object());
  std::size_t components_ = 0;
  std::size_t clips_ = 0;
  std::size_t clip_fields_ = 0;
  std::size_t markers_ = 0;
};

TEST_F(ContentSchemaTest, EveryComponentAndFieldInContentIsDeclared) {
  // The folder comes from a macro set at compile time, so the content read is that of the source
  // tree.
  const fs::path content = fs::path(ROADWORKS_SOURCE_DIR) / "content";
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") {
        continue;
      }
      std::ifstream in(entry.path());
      const json file = json::parse(in);
      walk(file, fs::relative(entry.path(), content).generic_string());
    }
  }
  EXPECT_GT(components_, 0u) << "the walk found no component in content/";
}

TEST_F(ContentSchemaTest, TheSchemaDescribesTheTimelineTracksAndClips) {
  struct TrackCase {
    const char* track;
    std::vector<std::string> clips;
    // Kept as JSON so that nullptr in the table below becomes a JSON null, which is what the
    // schema says for a track without a mixer.
    json mixer;
  };
  const TrackCase tracks[] = {
      {"SubtitleTrack", {"SubtitleData"}, "SubtitleMixer"},
      {"ActivationTrack", {"ActivationClip"}, nullptr},
      {"TransformTrack", {"TransformClip"}, nullptr},
      {"SignalTrack", {}, nullptr},
  };
  for (const TrackCase& c : tracks) {
    const json* track = timeline_.track(c.track);
    ASSERT_NE(track, nullptr) << c.track;
    // Arrays are equal only with the same entries in the same order. The empty vector of
    // SignalTrack becomes [], so the key has to hold an empty list and not null.
    EXPECT_EQ((*track)["clips"], json(c.clips)) << c.track;
    EXPECT_EQ((*track)["mixer"], c.mixer) << c.track;
  }
  const json* subtitle = timeline_.clip("SubtitleData");
  ASSERT_NE(subtitle, nullptr);
  // nlohmann reads a brace list as an object if each element is a pair starting with a string, and
  // otherwise as an array. This one is an object, the two capabilities below are an array, and the
  // playable's fields are an array of two objects.
  EXPECT_EQ((*subtitle)["behaviour"],
            (json{{"group", "subtitleData"}, {"type", "SubtitleDataPlayable"}}));
  EXPECT_EQ((*subtitle)["capabilities"], (json{"blending", "extrapolation"}));
  const json* playable = timeline_.behaviour("SubtitleDataPlayable");
  ASSERT_NE(playable, nullptr);
  EXPECT_EQ((*playable)["fields"], (json{{{"name", "text"}, {"type", {{"kind", "string"}}}},
                                         {{"name", "color"}, {"type", {{"kind", "colour"}}}}}));
  const json* mixer = timeline_.behaviour("SubtitleMixer");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ((*mixer)["fields"], json::array());
  const json* transform = timeline_.clip("TransformClip");
  ASSERT_NE(transform, nullptr);
  ASSERT_NE(clip_field(*transform, "keys"), nullptr);
  // check_clip_fields() passes over the shape of this kind only; with another kind the keys would
  // have to fit one of the shapes known to fits().
  EXPECT_EQ(clip_field(*transform, "keys")->at("type").at("kind"), "custom");
  for (const char* key : {"start", "duration", "easeIn", "easeOut", "postExtrapolation"}) {
    EXPECT_TRUE(timeline_.has_key("clip_keys", key)) << key;
  }
}

TEST_F(ContentSchemaTest, EveryTimelineFileInContentFitsTheSchema) {
  const fs::path folder = fs::path(ROADWORKS_SOURCE_DIR) / "content" / "timelines";
  std::size_t files = 0;
  // Looks at the folder itself without its subfolders, unlike the walk over scenes and templates.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") {
      continue;
    }
    std::ifstream in(entry.path());
    check_timeline(json::parse(in), "timelines/" + entry.path().filename().string());
    ++files;
  }
  // An exact number, so a timeline added or removed has to be followed by a change here.
  EXPECT_EQ(files, 12u) << "the twelve timelines of the menu and the house levels";
  // The checks above would also pass on files without tracks, so each sort of entry must have
  // turned up at least once in the whole folder.
  EXPECT_GT(clips_, 0u);
  EXPECT_GT(clip_fields_, 0u);
  EXPECT_GT(markers_, 0u);
}

}  // namespace
