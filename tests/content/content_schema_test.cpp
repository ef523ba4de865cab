// Every component and field written in content/ is one that the registry's
// schema (what `roadworks --dump-schema` prints) declares, with a value of the
// declared shape. The loader checks the same and more; this keeps the schema
// honest as the one description of what content may say.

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
  explicit Schema(const json& schema) {
    if (!schema.contains("types")) {
      return;
    }
    for (const auto& type : schema["types"]) {
      types_[type["name"]] = type;
    }
  }

  const json* type(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }

  const json* field(const std::string& type_name, const std::string& field_name) const {
    for (const json* t = type(type_name); t != nullptr;
         t = (*t)["base"].is_null() ? nullptr : type((*t)["base"])) {
      for (const auto& f : (*t)["fields"]) {
        if (f["name"] == field_name) {
          return &f;
        }
      }
    }
    return nullptr;
  }

 private:
  std::map<std::string, json> types_;
};

/// Whether a value as written in a file has the shape of `type`.
bool fits(const json& value, const json& type) {
  const std::string kind = type["kind"];
  if (kind == "boolean") {
    return value.is_boolean();
  }
  if (kind == "integer") {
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
    return value.is_array() && (value.size() == 3 || value.size() == 4);
  }
  if (kind == "object" || kind == "component") {
    return value.is_string() || value.is_null();
  }
  if (kind == "handler") {
    return value.is_object() && value.contains("target") && value.contains("method");
  }
  if (kind == "list") {
    if (!value.is_array()) {
      return false;
    }
    for (const auto& entry : value) {
      if (!fits(entry, type["element"])) {
        return false;
      }
    }
    return true;
  }
  return false;
}

class ContentSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::register_all_types();
    schema_ = Schema(json::parse(app::registry_schema(engine::registry()).dump()));
  }

  /// "Slider" or "RotatePos1A[1]" (one of several of a type on a use) -> type name.
  static std::string type_key(const std::string& key) { return key.substr(0, key.find('[')); }

  void check_fields(const std::string& type_name, const json& fields, const std::string& where) {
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
    if (node.is_array()) {
      for (std::size_t i = 0; i < node.size(); ++i) {
        walk(node[i], where + "[" + std::to_string(i) + "]");
      }
      return;
    }
    if (!node.is_object()) {
      return;
    }
    if (node.contains("type") && node["type"].is_string() && !node.contains("name")) {
      const std::string type_name = node["type"];
      const json* type = schema_.type(type_name);
      if (type == nullptr || (*type)["creatable"] != true) {
        ADD_FAILURE() << where << ": " << type_name << " is not a creatable type of the schema";
      }
      if (node.contains("fields")) {
        check_fields(type_name, node["fields"], where);
      }
      ++components_;
      return;
    }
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

  Schema schema_{json::object()};
  std::size_t components_ = 0;
};

TEST_F(ContentSchemaTest, EveryComponentAndFieldInContentIsDeclared) {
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

}  // namespace
