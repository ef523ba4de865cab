#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/paths/path_head.h"
#include "app/paths/path_segments.h"
#include "platform/core/registry/value.h"

namespace engine {
class World;
}

namespace app {

/// A path read after every frame of a wait. It is parsed once; the object
/// or component its head names is found once and kept, and looked for again
/// only after a scene change or once it has gone. While the path names
/// nothing yet, a read says so without an exception on the way, and looks
/// for it again only once an object or component has been added.
class PathWatch {
 public:
  /// Throws PathError for a path that can never name anything (as check_path).
  PathWatch(engine::World& world, std::string path);
  PathWatch(const PathWatch&) = delete;
  PathWatch& operator=(const PathWatch&) = delete;

  /// The value now as JSON, or nullopt while the path names nothing.
  std::optional<nlohmann::json> value();
  const std::string& path() const { return path_; }

 private:
  bool kept_head_holds() const;

  engine::World& world_;
  const std::string path_;
  // Views into path_.
  PathHead head_;
  /// Objects and components are worth keeping; statics and globals are read afresh.
  bool keeps_head_ = false;
  std::optional<engine::Value> kept_;
  std::uint64_t kept_at_changes_ = 0;
  /// While the head names nothing: the world's tree additions when it was
  /// last looked for; it is looked for again only once more have come.
  std::optional<std::uint64_t> missing_at_additions_;
  std::vector<PathSegment> segments_;
};

}  // namespace app
