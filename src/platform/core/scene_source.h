#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class World;
class Object;

/// Where scenes and templates come from (the JSON content folder, or a test's
/// own fixture). Builders log their own errors, naming file, path and field.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// Scene names in build order.
  virtual const std::vector<std::string>& build_order() const = 0;
  /// Builds the objects of scene `name` detached (nothing active yet) with
  /// every field set. Returns false and builds nothing when the data is wrong.
  virtual bool build_scene(World& world, const std::string& name,
                           std::vector<std::unique_ptr<Object>>& roots) = 0;
  /// Builds a detached copy of the template stored at `path`; nullptr if the
  /// template is missing or wrong.
  virtual std::unique_ptr<Object> build_template(World& world, std::string_view path) = 0;
};

}  // namespace engine
