/*
 * Checks that every material named in the game's content has a colour, and how unknown materials
 * and skies are handled. The content check asks the type registry which fields hold names,
 * searches the scene and template JSON for those fields, and looks up each name found. Adding a
 * material to the content without giving it a colour therefore fails here.
 */
#include "platform/render/material_colors.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/registration.h"
#include "app/registry_schema.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

namespace {

/// Every string under a key that names a material field, anywhere in `node`.
void collect(const nlohmann::json& node, const std::set<std::string>& keys,
             std::set<std::string>& out) {
  // Strings and numbers match neither branch, which ends the recursion.
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      // Only the key is compared, not the type that owns the field. With "material" in keys,
      // {"material": "Red"} adds Red, and a list under that key adds each string in it and passes
      // over other entries.
      if (keys.contains(key)) {
        if (value.is_string()) {
          out.insert(value.get<std::string>());
        } else if (value.is_array()) {
          for (const auto& entry : value) {
            if (entry.is_string()) {
              out.insert(entry.get<std::string>());
            }
          }
        }
      }
      // A matching value is searched too, since it may hold objects with fields of their own.
      collect(value, keys, out);
    }
  } else if (node.is_array()) {
    for (const auto& entry : node) {
      collect(entry, keys, out);
    }
  }
}

TEST(MaterialColors, EveryMaterialTheContentNamesHasAColour) {
  // Materials are set on renderers and skies, and the tasks swap others in
  // through fields of their own: every field the registry marks as a name.
  app::register_all_types();
  const nlohmann::json schema = app::registry_schema(engine::registry());
  std::set<std::string> keys;
  for (const auto& type : schema["types"]) {
    for (const auto& field : type["fields"]) {
      const auto& t = field["type"];
      // A field counts if it is a name itself or a list of names. The kind is tested first because
      // the element entry is read only for lists, and indexing a missing key of a const JSON
      // object is undefined.
      if (t.value("named", false) ||
          (t.value("kind", "") == "list" && t["element"].value("named", false))) {
        keys.insert(field["name"].get<std::string>());
      }
    }
  }
  // Together with the minimum count below, this keeps the test from passing because the search
  // found nothing.
  ASSERT_TRUE(keys.contains("material"));
  std::set<std::string> names;
  const std::filesystem::path content = std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content";
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder)) {
      if (entry.path().extension() == ".json") {
        std::ifstream in(entry.path());
        // Parsing throws on malformed JSON, so a broken content file fails the test instead of
        // being skipped.
        collect(nlohmann::json::parse(in), keys, names);
      }
    }
  }
  ASSERT_GT(names.size(), 20u);
  for (const auto& name : names) {
    engine::Color ignored;
    EXPECT_TRUE(render::MaterialColors::known(name, ignored)) << "no colour for material " << name;
  }
}

TEST(MaterialColors, AnUnknownNameIsMagentaAndReportedOnce) {
  engine::log().set_echo(nullptr);
  // Emptied first so that the count below covers this test's lines alone.
  engine::log().clear();
  render::MaterialColors colors;
  EXPECT_EQ(colors.color_of("Yellow").b < 0.2f, true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(colors.color_of("Mystery_Paint"), render::MaterialColors::kUnknown);
  }
  // Three lookups, one line: a material drawn in each frame must not flood the log.
  EXPECT_EQ(engine::log().count_containing("Mystery_Paint", engine::LogLevel::debug), 1u);
}

TEST(MaterialColors, EachSkyHasItsOwnGradient) {
  const auto clear = render::sky_colors_of("Sky_Clear_Day");
  const auto overcast = render::sky_colors_of("Sky_Overcast");
  EXPECT_NE(clear.top, overcast.top);
  // An empty name is a valid input and gives the same top colour as Sky_Clear_Day.
  EXPECT_EQ(render::sky_colors_of("").top, clear.top) << "no sky: the clear day";
  EXPECT_GT(clear.top.b, clear.top.r) << "a clear sky is blue at the top";
}

}  // namespace
