#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/scene_source.h"

namespace engine {

class World;

/// Which components a scene walk visits.
enum class ComponentReach {
  /// Every component, on active and inactive objects alike.
  all,
  /// Only components on objects active in the scene; an inactive object's
  /// subtree is skipped.
  active_objects,
};

/// A scene being loaded in the background. Its progress climbs to 0.9 and
/// waits there until activation is allowed.
class SceneLoad {
 public:
  const std::string& scene_name() const { return name_; }
  /// 0..1; 0.9 means loaded and waiting for activation.
  float progress() const { return progress_; }
  bool activation_allowed() const { return allowed_; }
  void allow_activation(bool allowed) { allowed_ = allowed; }
  bool done() const { return done_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  std::string name_;
  int build_index_ = -1;
  float progress_ = 0.0f;
  bool allowed_ = true;
  bool done_ = false;
  bool failed_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

/// Loaded scenes, the build order, scene changes and templates.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void set_source(std::unique_ptr<SceneSource> source);
  SceneSource* source() const { return source_.get(); }

  /// Number of scenes in the build order.
  int build_count() const;
  std::optional<int> build_index_of(std::string_view name) const;
  std::optional<std::string> name_at(int build_index) const;

  /// Replaces the loaded scenes with `name` at the end of this frame.
  /// False (one error line) when the scene is not in the build order.
  bool load(std::string_view name);
  bool load(int build_index);
  /// Starts a background load; the scene replaces the loaded ones at the end
  /// of the first frame where its progress is 0.9 and activation is allowed.
  std::shared_ptr<SceneLoad> load_in_background(std::string_view name);
  std::shared_ptr<SceneLoad> load_in_background(int build_index);
  /// Replaces the loaded scenes now and runs their start work (created,
  /// enabled, started). For the automation protocol and tests.
  bool load_now(std::string_view name);

  /// The scene most recently loaded, or nullptr.
  Scene* active_scene() const;
  /// Loaded scenes in load order, not counting the survivors' scene.
  std::vector<Scene*> loaded_scenes() const;
  /// The scene of objects kept alive across loads.
  Scene& survivors() const { return *survivors_; }
  /// The scene that new objects go to: the active one, or an empty
  /// "Untitled" scene made on demand.
  Scene& scene_for_new_objects();
  /// Moves a root object into the survivors' scene.
  void keep_alive(Object& object);
  /// The pending background load, if any.
  const std::shared_ptr<SceneLoad>& pending_background_load() const { return background_; }

  /// A count that grows whenever a scene is loaded or unloaded or a root
  /// object moves among the survivors: what names a path finds may have
  /// changed. Whoever keeps a found object or component looks again then.
  std::uint64_t changes() const { return changes_; }

  /// An object by path in the survivors' scene and then each loaded scene.
  Object* find(std::string_view path) const;

  /// Calls `visit(Component&)` for the components of every scene in load
  /// order: the survivors' scene first, then each loaded scene in load order,
  /// each depth first in file order (an object's components before its
  /// children). `visit` returns false to stop the walk; the result is false
  /// when it was stopped. The visitor must not add or remove objects.
  template <class Visit>
  bool for_each_component(ComponentReach reach, Visit&& visit) const;

  /// Copies the template at `path` into the active scene at a pose.
  Object* instantiate_template(std::string_view path, Vec3 position, const Quat& rotation,
                               Object* parent = nullptr);

  /// Frame loop step 7: activates a due scene change.
  void finish_loads();
  /// Unloads every scene, survivors too (world shutdown).
  void unload_everything();

 private:
  std::optional<int> resolve(std::string_view name) const;
  bool build(int build_index, std::vector<std::unique_ptr<Object>>& roots);
  void replace_scenes(int build_index, std::vector<std::unique_ptr<Object>> roots);
  void unload(Scene& scene);
  template <class Visit>
  static bool visit_tree(const Object& object, ComponentReach reach, Visit& visit);

  World& world_;
  std::unique_ptr<SceneSource> source_;
  std::unique_ptr<Scene> survivors_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::optional<int> requested_;
  std::shared_ptr<SceneLoad> background_;
  std::uint64_t changes_ = 0;
};

template <class Visit>
bool SceneManager::visit_tree(const Object& object, ComponentReach reach, Visit& visit) {
  if (reach == ComponentReach::active_objects && !object.active_in_hierarchy()) {
    return true;
  }
  for (const auto& component : object.components()) {
    if (!visit(*component)) {
      return false;
    }
  }
  for (const auto& child : object.children()) {
    if (!visit_tree(*child, reach, visit)) {
      return false;
    }
  }
  return true;
}

template <class Visit>
bool SceneManager::for_each_component(ComponentReach reach, Visit&& visit) const {
  for (const auto& root : survivors_->roots()) {
    if (!visit_tree(*root, reach, visit)) {
      return false;
    }
  }
  for (const auto& scene : loaded_) {
    for (const auto& root : scene->roots()) {
      if (!visit_tree(*root, reach, visit)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine
