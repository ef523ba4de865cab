/*
 * Owns a scene's root objects and controls when they go live. Roots adopted while the scene is
 * still asleep wait until awaken() activates them; once it is awake, adopt_root() activates a
 * newcomer itself if its own flag is on. take_root() hands ownership back so that a root can move
 * to another scene.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/world/world.h"

namespace engine {

Scene::Scene(std::string name, int build_index, bool survives_loads)
    : name_(std::move(name)), build_index_(build_index), survives_loads_(survives_loads) {}

Scene::~Scene() = default;

Object& Scene::adopt_root(std::unique_ptr<Object> root) {
  Object& ref = *root;
  ref.world().note_tree_addition();
  root->parent_ = nullptr;
  root->transform_changed();
  root->root_scene_ = this;
  roots_.push_back(std::move(root));
  if (awake_ && ref.active_self_ && !ref.active_in_hierarchy_) {
    // The root is already listed and knows its scene here, so hooks run by the activation can find
    // it.
    ref.set_active_in_hierarchy(true);
  }
  return ref;
}

std::unique_ptr<Object> Scene::take_root(Object& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(),
                         [&](const auto& owned) { return owned.get() == &root; });
  if (it == roots_.end()) {
    return nullptr;
  }
  std::unique_ptr<Object> out = std::move(*it);
  roots_.erase(it);
  out->root_scene_ = nullptr;
  return out;
}

void Scene::awaken() {
  awake_ = true;
  // In file order, over the roots as they were: a hook may move a root out
  // (keep_alive) or add one (adopt_root activates that one), and neither may
  // make a later root miss its wake-up.
  std::vector<Ref<Object>> roots;
  roots.reserve(roots_.size());
  for (const auto& root : roots_) {
    roots.emplace_back(root.get());
  }
  for (const auto& ref : roots) {
    Object* root = ref.get();
    if (root != nullptr && root->scene() == this && root->active_self_ &&
        !root->active_in_hierarchy_) {
      root->set_active_in_hierarchy(true);
    }
  }
}

Object* Scene::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
  }
  const std::size_t slash = path.find('/');
  // "/Canvas/Play" gives the root name "Canvas" and the rest "Play"; without a slash the whole
  // path is the root name.
  const std::string_view root_name = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto& root : roots_) {
    if (root->name() == root_name) {
      // Roots may share a name: when the rest is not found under one, the next root of that name
      // is tried.
      if (Object* found = root->find(rest)) {
        return found;
      }
    }
  }
  return nullptr;
}

}  // namespace engine
