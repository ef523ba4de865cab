#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

class CommandTable;

/// The canvas of `world` laid out on a window of `width` x `height` pixels
/// (with the strips of the banners shown now): every visible piece with its
/// rectangle in window pixels, kind, caption, whether it takes input and
/// what covers it, and the layout's problems.
nlohmann::json layout_report(engine::World& world, int width, int height);

/// Adds the protocol command `layout` (docs/automation.md): the canvas laid
/// out by the window's own rules. It lives with the window, as the layout
/// does; the automation mode adds it to its commands.
void add_layout_command(CommandTable& table);

}  // namespace app
