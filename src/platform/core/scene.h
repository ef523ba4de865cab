#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace engine {

/// A loaded scene: its root objects in file order.
class Scene {
 public:
  Scene(std::string name, int build_index, bool survives_loads);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Position in the build order, -1 for scenes made in code.
  int build_index() const { return build_index_; }
  /// The scene that holds objects kept alive across loads.
  bool survives_loads() const { return survives_loads_; }
  /// False while its objects are being built: nothing in it is active yet.
  bool awake() const { return awake_; }

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  /// Takes a detached object as the last root; it becomes active at once when
  /// the scene is awake and the object is.
  Object& adopt_root(std::unique_ptr<Object> root);
  /// An object by path: "/Root/Child" or "Root/Child".
  Object* find(std::string_view path) const;

 private:
  friend class Object;
  friend class SceneManager;
  friend class World;

  void awaken();
  std::unique_ptr<Object> take_root(Object& root);

  std::string name_;
  int build_index_;
  bool survives_loads_;
  bool awake_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
