#pragma once

#include <string_view>

#include <imgui.h>

namespace render {

/// Draws a named icon from vector shapes into the square of side `size`
/// centred at `centre`: arrows, curls, rotate marks, a padlock, a coin and
/// the rest listed by engine::Layout. False when the name is not an icon.
bool draw_icon(ImDrawList& list, std::string_view name, ImVec2 centre, float size, ImU32 color);

/// An icon for a picture by its sprite's name ("lock", "coin", "finger"),
/// or empty when there is none.
std::string_view icon_for_sprite(std::string_view sprite);

}  // namespace render
