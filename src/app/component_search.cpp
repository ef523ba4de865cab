/*
 * Finds the k-th component of a type by walking the survivors' scene and then the loaded scenes,
 * depth first. One Search carries the running count through the whole walk, so numbering continues
 * from scene to scene, and a non-null found unwinds the recursion.
 */
#include "app/component_search.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace app {

namespace {

struct Search {
  const engine::ComponentType& type;
  std::size_t wanted;
  std::size_t seen = 0;
  engine::Component* found = nullptr;

  void visit(const engine::Object& object) {
    for (const auto& component : object.components()) {
      if (type.matches(*component) && seen++ == wanted) {
        found = component.get();
        return;
      }
    }
    for (const auto& child : object.children()) {
      visit(*child);
      if (found != nullptr) {
        return;
      }
    }
  }

  void visit(const engine::Scene& scene) {
    for (const auto& root : scene.roots()) {
      visit(*root);
      if (found != nullptr) {
        return;
      }
    }
  }
};

}  // namespace

engine::Component* find_component(engine::World& world, const engine::ComponentType& type,
                                  std::size_t k, std::size_t& count) {
  auto& scenes = world.scenes();
  Search search{type, k};
  search.visit(scenes.survivors());
  for (const engine::Scene* scene : scenes.loaded_scenes()) {
    if (search.found != nullptr) {
      break;
    }
    search.visit(*scene);
  }
  // The walk stops at the hit, so count is wanted + 1 on success and the full number of matches
  // only on failure.
  count = search.seen;
  return search.found;
}

}  // namespace app
