#include "platform/scene_io/field_checker.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/core/registry/registry.h"
#include "platform/scene_io/tree_references.h"
#include "platform/scene_io/value_json.h"

namespace engine {

namespace {

/// One detached instance per component type, never attached to an object: a
/// type test asks the registry's `matches`, and a value is tried on the
/// instance's setter.
class StandIns {
 public:
  Component& of(const ComponentType& type) {
    auto& slot = instances_[&type];
    if (slot == nullptr) {
      slot = type.create();
    }
    return *slot;
  }

 private:
  std::unordered_map<const ComponentType*, std::unique_ptr<Component>> instances_;
};

}  // namespace

void check_field_values(SceneTree& tree, std::size_t scope, ProblemList& problems) {
  StandIns stand_ins;
  const ComponentTest is_a = [&](std::size_t node, std::size_t component,
                                 const ComponentType& wanted) {
    return wanted.matches(stand_ins.of(*tree.nodes[node].components()[component].type));
  };
  const std::string& file = tree.scopes[scope].file();
  bool referred = false;
  const ReferenceResolver resolve = [&](const std::string& text, const TypeDesc& want) -> Value {
    referred = true;
    const TreeTarget target = resolve_in_tree(tree, scope, text, want, is_a);
    if (want.kind == ValueKind::component_ref && target.component) {
      return Ref<Component>(
          stand_ins.of(*tree.nodes[target.node].components()[*target.component].type));
    }
    // No object exists yet; an empty handle is all a setter needs to accept.
    return Ref<Object>();
  };
  // A file's values may sit on objects of the templates it uses (overrides),
  // so every node is visited; values of other files were checked with them.
  for (NodeSpec& node : tree.nodes) {
    // A template's entries that this file left alone hold none of its values.
    const bool has_own =
        !node.shares_template_components() &&
        std::any_of(
            node.components().begin(), node.components().end(), [&](const ComponentSpec& c) {
              return std::any_of(c.fields.begin(), c.fields.end(),
                                 [&](const FieldSpec& f) { return node.scope_of(f) == scope; });
            });
    if (!has_own) {
      continue;  // a template's entries, shared and checked with it
    }
    for (ComponentSpec& component : node.changed_components()) {
      for (FieldSpec& field : component.fields) {
        if (field.scope != scope) {
          continue;
        }
        try {
          referred = false;
          Value value = value_from_json(*field.value, field.field->type, resolve);
          field.field->set(stand_ins.of(*component.type), value);
          if (!referred) {
            field.ready = std::make_shared<const Value>(std::move(value));
          }
        } catch (const ValueJsonError& e) {
          problems.add(file, field.object, field.where + e.where(), e.message());
        } catch (const std::exception& e) {
          problems.add(file, field.object, field.where, e.what());
        }
      }
    }
  }
}

}  // namespace engine
