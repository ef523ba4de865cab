/*
 * Turns a checked tree into live objects in two passes. The first creates objects and components
 * recursively from the roots and records a pointer to each by node number. The second sets the
 * fields, turning references into those recorded pointers. The passes cannot be merged, since a
 * field may name an object that comes later in the file. The roots reach the caller only when the
 * second pass recorded no problem.
 */
#include "platform/scene_io/tree_builder.h"

#include "platform/core/registry/registry.h"
#include "platform/scene_io/tree_references.h"
#include "platform/scene_io/value_json.h"

namespace engine {

namespace {

class TreeBuilder {
 public:
  TreeBuilder(World& world, const SceneTree& tree)
      : world_(world),
        tree_(tree),
        objects_(tree.nodes.size()),
        first_component_(tree.nodes.size()) {
    std::size_t count = 0;
    // A running total gives each node its first slot: nodes with 2, 0 and 3 components start at 0,
    // 2 and 2, and the list holds 5.
    for (std::size_t index = 0; index < tree.nodes.size(); ++index) {
      first_component_[index] = count;
      count += tree.nodes[index].components().size();
    }
    components_.resize(count);
  }

  std::unique_ptr<Object> create(std::size_t index) {
    const NodeSpec& node = tree_.nodes[index];
    auto object = std::make_unique<Object>(world_, node.name);
    // Recorded before ownership passes to the parent or caller; moving the unique_ptr leaves the
    // object at the same address.
    objects_[index] = object.get();
    object->set_tag(node.tag);
    // Detached: clearing the flag runs no hooks.
    object->set_active(node.active);
    if (node.position) {
      object->set_local_position(*node.position);
    }
    if (node.rotation) {
      object->set_local_euler_angles(*node.rotation);
    }
    if (node.scale) {
      object->set_local_scale(*node.scale);
    }
    // Slots are filled in the order of the node's entries, so that built(index, c) is the
    // component of entry c, which set_fields relies on.
    Component** slot = components_.data() + first_component_[index];
    for (const ComponentSpec& spec : node.components()) {
      std::unique_ptr<Component> component = spec.type->create();
      component->set_enabled(spec.enabled);
      *slot++ = &object->attach_component(std::move(component), spec.type->hooks, spec.type);
    }
    for (std::size_t child : node.children) {
      object->adopt_child(create(child));
    }
    return object;
  }

  void set_fields(ProblemList& problems) {
    const ComponentTest is_a = [&](std::size_t node, std::size_t component,
                                   const ComponentType& wanted) {
      return wanted.matches(*built(node, component));
    };
    // The resolver captures this variable by reference. The loop below sets it before each value
    // is read, so one resolver serves values from different files.
    std::size_t scope = 0;
    const ReferenceResolver resolve = [&](const std::string& text, const TypeDesc& want) -> Value {
      const TreeTarget target = resolve_in_tree(tree_, scope, text, want, is_a);
      if (want.kind == ValueKind::component_ref && target.component) {
        return Ref<Component>(built(target.node, *target.component));
      }
      // An object reference ends here even when written with ":Type", which then only demands that
      // the object has such a component.
      return Ref<Object>(objects_[target.node]);
    };
    for (std::size_t index = 0; index < tree_.nodes.size(); ++index) {
      const NodeSpec& node = tree_.nodes[index];
      for (std::size_t c = 0; c < node.components().size(); ++c) {
        Component& component = *built(index, c);
        for (const FieldSpec& field : node.components()[c].fields) {
          // Each value's references resolve in the file that wrote it.
          scope = node.scope_of(field);
          const std::string& file = tree_.scopes[scope].file();
          // A failure is recorded and the loop goes on, so one build reports each field that
          // fails, not just the first.
          try {
            if (field.ready) {
              field.field->set(component, *field.ready);
            } else {
              field.field->set(component,
                               value_from_json(*field.value, field.field->type, resolve));
            }
          } catch (const ValueJsonError& e) {
            // The error's place continues the field's own, so the two are joined without a
            // separator: "Button.onClick" and "[0].method".
            problems.add(file, field.object, field.where + e.where(), e.message());
          } catch (const std::exception& e) {
            problems.add(file, field.object, field.where, e.what());
          }
        }
      }
    }
  }

 private:
  Component* built(std::size_t node, std::size_t component) const {
    return components_[first_component_[node] + component];
  }

  World& world_;
  const SceneTree& tree_;
  std::vector<Object*> objects_;
  // Every node's components in one list, node after node: one allocation
  // for the build, not one per object.
  std::vector<std::size_t> first_component_;
  std::vector<Component*> components_;
};

}  // namespace

bool build_tree(World& world, const SceneTree& tree, std::vector<std::unique_ptr<Object>>& roots,
                ProblemList& problems) {
  TreeBuilder builder(world, tree);
  std::vector<std::unique_ptr<Object>> built;
  const ScopeSpec& file = tree.scopes.front();
  for (std::size_t r = 0; r < file.root_count(); ++r) {
    built.push_back(builder.create(file.root(r)));
  }
  // A separate list, because `problems` may already hold lines from earlier work, which must not
  // make this build fail.
  ProblemList found;
  builder.set_fields(found);
  if (!found.empty()) {
    // Checked files should never get here; the half-built objects were never
    // active, so dropping them runs no hooks.
    problems.add_all(found.lines());
    return false;
  }
  for (auto& root : built) {
    roots.push_back(std::move(root));
  }
  return true;
}

}  // namespace engine
