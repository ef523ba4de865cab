/*
 * Builds each scene and template file into objects, then walks every object tree depth first and
 * looks up the material names its components hold in the renderer's set of known names. Which
 * fields hold such names comes from the registered type descriptions, not from a list of component
 * classes. Each file gets its own FileWalk, which folds repeated names together and passes its
 * lines to the shared result only in finish(), so that call must follow the last root. The count
 * of names goes straight into the result during the walk.
 */
#include "material_check.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/media/renderer.h"
#include "platform/render/material_names.h"
#include "platform/scene_io/content_scene_source.h"
#include "real_content_fixture.h"

namespace content_tests {

namespace {

namespace fs = std::filesystem;

// Goes by the `named` flag alone, on the type itself or on a list's elements; a list inside a list
// is not looked into.
bool is_material(const engine::TypeDesc& type) {
  return type.named ||
         (type.kind == engine::ValueKind::list && type.element != nullptr && type.element->named);
}

/// One file's walk: a template used many times repeats its names, so each
/// unknown name is one line at the first object met, with a count of the rest.
class FileWalk {
 public:
  FileWalk(std::string file, MaterialCheck& out) : file_(std::move(file)), out_(out) {}

  void object(const engine::Object& object) {
    for (const auto& component : object.components()) {
      this->component(*component, object.path());
    }
    for (const auto& child : object.children()) {
      this->object(*child);
    }
  }

  // Call once, after all roots: the lines are copied out, so a second call would add them again. A
  // name met four times gives one line ending "(and 3 more in this file)".
  void finish() {
    for (const First& first : firsts_) {
      std::string line = first.line;
      if (first.more > 0) {
        line += " (and " + std::to_string(first.more) + " more in this file)";
      }
      out_.unknown.push_back(std::move(line));
    }
  }

 private:
  struct First {
    std::string line;
    std::size_t more = 0;
  };

  void component(const engine::Component& component, const std::string& path) {
    const auto* renderer = dynamic_cast<const engine::Renderer*>(&component);
    // Both the single material and the list must be empty. The empty key cannot clash with a real
    // name, because check_field skips empty ones.
    if (renderer != nullptr && renderer->material().name.empty() && renderer->materials().empty()) {
      report("", path + ": Renderer has no material; it is drawn magenta");
    }
    // Climbs the base types too, so inherited material fields are checked.
    for (const engine::ComponentType* type = component.type(); type != nullptr; type = type->base) {
      for (const engine::FieldInfo& field : type->fields) {
        if (is_material(field.type)) {
          check_field(component, field, path);
        }
      }
    }
  }

  void check_field(const engine::Component& component, const engine::FieldInfo& field,
                   const std::string& path) {
    // A renderer's main material is also the first of its list: read it once.
    if (field.name == "material" && renderer_list(component)) {
      return;
    }
    std::vector<std::pair<std::string, std::string>> names;  // the field as written, the name
    const engine::Value value = field.get(component);
    if (const auto* list = value.get_if<engine::Value::List>()) {
      // The index counts every element, so the reported position matches the list even when an
      // element is not a string.
      for (std::size_t i = 0; i < list->size(); ++i) {
        if (const auto* name = (*list)[i].get_if<std::string>()) {
          names.emplace_back(field.name + "[" + std::to_string(i) + "]", *name);
        }
      }
    } else if (const auto* name = value.get_if<std::string>()) {
      names.emplace_back(field.name, *name);
    }
    for (const auto& [where, name] : names) {
      if (name.empty()) {
        continue;
      }
      // Counts every non-empty use, repeats and unknown names included.
      ++out_.names_checked;
      if (!render::is_known_material(name)) {
        report(name, path + ": " + std::string(component.type_name()) + "." + where +
                         ": the renderer knows no material \"" + name +
                         "\"; it would be drawn magenta");
      }
    }
  }

  static bool renderer_list(const engine::Component& component) {
    const auto* renderer = dynamic_cast<const engine::Renderer*>(&component);
    return renderer != nullptr && !renderer->materials().empty();
  }

  /// `name` is empty for a renderer without a material.
  void report(const std::string& name, std::string line) {
    // The size before the push is the index the new entry will get; a name already present keeps
    // its old index.
    const auto [it, added] = index_.try_emplace(name, firsts_.size());
    if (added) {
      firsts_.push_back({file_ + ": " + std::move(line)});
    } else {
      ++firsts_[it->second].more;
    }
  }

  std::string file_;
  MaterialCheck& out_;
  std::vector<First> firsts_;  // in the order met
  std::map<std::string, std::size_t> index_;
};

}  // namespace

MaterialCheck check_content_materials(engine::World& world, const fs::path& content_dir) {
  MaterialCheck out;
  engine::ContentSceneSource source(content_dir);
  for (const std::string& scene : json_names_under(content_dir / "scenes")) {
    FileWalk walk("scenes/" + scene + ".json", out);
    // Owns the objects for this pass only, which is why the walk keeps text and no pointers to
    // them.
    std::vector<std::unique_ptr<engine::Object>> roots;
    if (!source.build_scene(world, scene, roots)) {
      out.unknown.push_back("scenes/" + scene + ".json: does not build");
      continue;
    }
    for (const auto& root : roots) {
      walk.object(*root);
    }
    walk.finish();
  }
  for (const std::string& path : json_names_under(content_dir / "templates")) {
    FileWalk walk("templates/" + path + ".json", out);
    const std::unique_ptr<engine::Object> copy = source.build_template(world, path);
    if (copy == nullptr) {
      out.unknown.push_back("templates/" + path + ".json: does not build");
      continue;
    }
    walk.object(*copy);
    walk.finish();
  }
  return out;
}

}  // namespace content_tests
