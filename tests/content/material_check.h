#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace content_tests {

/// What a walk of material names found: how many names it read, and one
/// line per file and unknown name, at the first object that uses it
/// ("templates/props/road_tile.json: /Tile: Renderer.material: ...").
struct MaterialCheck {
  std::size_t names_checked = 0;
  std::vector<std::string> unknown;
};

/// Builds every scene file and every template of `content_dir` as the game
/// builds them (fields set, nothing started) and checks the material fields
/// of every component, on active and inactive objects alike: a renderer's
/// materials, and the ones tasks and skies hold to hand to a renderer. A
/// renderer without any material counts too (it is drawn magenta); another
/// component's material field left empty is one its component does not use.
/// A file that does not build is a line of `unknown` as well.
MaterialCheck check_content_materials(engine::World& world,
                                      const std::filesystem::path& content_dir);

}  // namespace content_tests
