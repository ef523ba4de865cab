#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
struct ComponentType;
struct GlobalInfo;
struct StaticInfo;
}  // namespace engine

namespace app {

/// The first part of a path: what it starts from, before `.field` and `[i]`.
struct PathHead {
  enum class Kind {
    object,               ///< `/Root/Child...`; the object part is found at resolution
    component_on_object,  ///< `/Root/Child:Type`
    nth_component,        ///< `Type` or `Type#k`
    static_field,         ///< `Type::name`
    global,               ///< `Time.timeScale`, ...
  };
  Kind kind = Kind::object;
  /// `object`: the whole path; `component_on_object`: the part before ':'.
  std::string_view object_path;
  const engine::ComponentType* type = nullptr;
  const engine::StaticInfo* static_field = nullptr;
  const engine::GlobalInfo* global = nullptr;
  std::size_t k = 0;
  std::string_view group;
  std::string_view name;
  /// The `.field` and `[i]` steps after the head (not split off for `object`).
  std::string_view tail;
};

/// Reads the head of `path`, checking the registered type, static field or
/// global group it names. Throws PathError.
PathHead parse_head(std::string_view path);

/// Checks what can be checked without a world: the head and, where it is not
/// part of an object name, the rest. Throws PathError naming the path.
void check_path(std::string_view path);

}  // namespace app
