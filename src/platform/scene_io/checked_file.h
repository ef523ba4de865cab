#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_io/scene_tree.h"

namespace engine {

/// A scene or template file after checking: either its problems, one line
/// each, or a tree that builds.
struct CheckedFile {
  std::vector<std::string> problems;
  SceneTree tree;
  bool ok() const { return problems.empty(); }
};

/// Where template uses find their templates.
class TemplateProvider {
 public:
  virtual ~TemplateProvider() = default;
  /// The checked template stored at `path` (its problems included), or nullptr
  /// with `error` saying why it cannot be used (missing, a path that is not
  /// allowed, a template that uses itself).
  virtual std::shared_ptr<const CheckedFile> find_template(std::string_view path,
                                                           std::string& error) = 0;
};

}  // namespace engine
