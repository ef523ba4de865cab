/*
 * Gathers references to the active objects with a given tag by walking object trees from their
 * roots, first among the survivors and then in each loaded scene.
 */
#include "tasks/shared/tagged_objects.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/world/world.h"

namespace tasks {

namespace {

void collect(engine::Object& object, std::string_view tag,
             std::vector<engine::Ref<engine::Object>>& out) {
  // An inactive object makes its whole subtree inactive in the hierarchy, so the walk can stop
  // here without missing an active child.
  if (!object.active_in_hierarchy()) {
    return;
  }
  if (object.compare_tag(tag)) {
    out.emplace_back(object);
  }
  // A matching object does not end the descent: its children are searched too and follow it in the
  // result.
  for (const auto& child : object.children()) {
    collect(*child, tag, out);
  }
}

void collect(const engine::Scene& scene, std::string_view tag,
             std::vector<engine::Ref<engine::Object>>& out) {
  for (const auto& root : scene.roots()) {
    collect(*root, tag, out);
  }
}

}  // namespace

std::vector<engine::Ref<engine::Object>> objects_tagged(engine::World& world,
                                                        std::string_view tag) {
  std::vector<engine::Ref<engine::Object>> out;
  collect(world.scenes().survivors(), tag, out);
  for (const engine::Scene* scene : world.scenes().loaded_scenes()) {
    collect(*scene, tag, out);
  }
  return out;
}

}  // namespace tasks
