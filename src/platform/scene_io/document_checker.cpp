#include "platform/scene_io/document_checker.h"

#include <algorithm>
#include <memory>

#include "platform/scene_io/field_checker.h"
#include "platform/scene_io/object_reader.h"
#include "platform/scene_io/value_json.h"

namespace engine {

using nlohmann::json;

namespace {

/// Checks the top level of a file: an object with exactly `keys`, whose
/// `name_key` names the file's own scene or template.
bool check_top(const json& document, const std::string& label, const char* name_key,
               std::string_view expected_name, const char* body_key, ProblemList& problems) {
  // For scene "Menu" this reads {"scene": "Menu", "objects": ...}.
  const std::string shape = std::string("{\"") + name_key + "\": \"" + std::string(expected_name) +
                            "\", \"" + body_key + "\": ...}";
  if (!document.is_object()) {
    problems.add(label, "", "", "expected " + shape + ", found " + describe_json(document));
    return false;
  }
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() != name_key && it.key() != body_key) {
      problems.add(label, "", it.key(),
                   "unknown key \"" + it.key() + "\" (expected " + shape + ")");
    }
  }
  // A wrong or missing name is reported but does not end the check, so the body's problems show up
  // in the same run. contains() has to come first because a const json must not be indexed with a
  // missing key.
  if (!document.contains(name_key) || !document[name_key].is_string() ||
      document[name_key].get_ref<const std::string&>() != expected_name) {
    problems.add(label, "", name_key,
                 "expected " + describe_json(json(std::string(expected_name))) + ", found " +
                     (document.contains(name_key) ? describe_json(document[name_key])
                                                  : std::string("nothing")));
  }
  if (!document.contains(body_key)) {
    problems.add(label, "", body_key, std::string("the file has no \"") + body_key + "\"");
    return false;
  }
  return true;
}

/// Keeps the file's own values that name objects and lets the rest of its
/// parsed document go: every value without references was converted once by
/// check_field_values, and the objects' layout is in the nodes. A parsed
/// document is several times the size of its text, and every file is kept
/// for the whole session.
void keep_only_values_with_references(SceneTree& tree) {
  auto kept = std::make_shared<KeptValues>();
  for (NodeSpec& node : tree.nodes) {
    // A template's entries that this file left alone hold none of its values.
    const bool has_own =
        !node.shares_template_components() &&
        std::any_of(node.components().begin(), node.components().end(),
                    [&](const ComponentSpec& c) {
                      return std::any_of(c.fields.begin(), c.fields.end(),
                                         [&](const FieldSpec& f) { return node.scope_of(f) == 0; });
                    });
    if (!has_own) {
      continue;
    }
    for (ComponentSpec& component : node.changed_components()) {
      for (FieldSpec& field : component.fields) {
        if (field.scope != 0) {
          continue;
        }
        if (field.ready) {
          field.value = nullptr;
        } else {
          kept->push_back(*field.value);
          field.value = &kept->back();
        }
      }
    }
  }
  tree.kept_values.push_back(std::move(kept));
}

CheckedFile finish(SceneTree tree, ProblemList& problems) {
  check_field_values(tree, 0, problems);
  keep_only_values_with_references(tree);
  CheckedFile out;
  out.problems = problems.lines();
  out.tree = std::move(tree);
  return out;
}

SceneTree tree_for(const std::string& label) {
  SceneTree tree;
  tree.scopes.push_back({});
  tree.scopes.front().names->file = label;
  return tree;
}

}  // namespace

CheckedFile check_scene_document(const std::shared_ptr<const json>& document,
                                 const std::string& label, std::string_view scene_name,
                                 TemplateProvider& templates) {
  ProblemList problems;
  SceneTree tree = tree_for(label);
  if (check_top(*document, label, "scene", scene_name, "objects", problems)) {
    const json& objects = (*document)["objects"];
    if (!objects.is_array()) {
      problems.add(label, "", "objects",
                   "expected an array of objects, found " + describe_json(objects));
    } else {
      ObjectReader reader(tree, problems, templates);
      for (std::size_t i = 0; i < objects.size(); ++i) {
        reader.read(objects[i], 0, std::nullopt, "", "objects[" + std::to_string(i) + "]");
      }
    }
  }
  return finish(std::move(tree), problems);
}

CheckedFile check_template_document(const std::shared_ptr<const json>& document,
                                    const std::string& label, std::string_view path,
                                    TemplateProvider& templates) {
  ProblemList problems;
  SceneTree tree = tree_for(label);
  if (check_top(*document, label, "template", path, "root", problems)) {
    ObjectReader reader(tree, problems, templates);
    reader.read((*document)["root"], 0, std::nullopt, "", "root");
    if (problems.empty() && tree.scopes.front().root_count() != 1) {
      problems.add(label, "", "root", "the template has no root object");
    }
  }
  return finish(std::move(tree), problems);
}

}  // namespace engine
