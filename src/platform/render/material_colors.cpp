/*
 * Maps material names to how they are drawn. Lookups scan one constant table: the static ones
 * report a miss through their result, while look_of logs the first miss of each name and falls
 * back to magenta. The set of names already reported is the only state that changes. Sky settings
 * come from a separate function with its own values, independent of the table's sky rows.
 */
#include "platform/render/material_colors.h"

#include <utility>

#include "platform/core/log.h"

namespace render {

namespace {

using engine::Color;

// Takes channels in 0..255 and gives an opaque colour in 0..1, still display sRGB: 242 becomes
// about 0.949. Nothing is clamped, so a larger number would give a channel above 1. A see-through
// material has to spell out its colour with an alpha instead, as Spray_Mist does with 0.35.
constexpr Color rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

// Every material name the content uses, including the ones tasks swap in.
// The road surfaces are told apart by pattern as much as by colour, since a
// player follows the road being built from the playing camera.
constexpr MaterialLook look(Color albedo, float roughness, float metalness,
                            SurfacePattern pattern) {
  // The fields are filled by position, so this order must match the one in MaterialLook.
  return {albedo, roughness, metalness, pattern};
}
using P = SurfacePattern;
// Built at compile time, so the names are views of string literals and stay valid for the whole
// run. The scan takes the first row that matches; a second row with the same name would never be
// reached. Names that should look alike, such as Old_Road and Original_Road, each have a row, and
// their values have to be changed together.
constexpr std::pair<std::string_view, MaterialLook> kTable[] = {
    {"Yellow", look(rgb(242, 184, 24), 0.45f, 0.1f, P::paint)},
    {"Orange", look(rgb(232, 112, 24), 0.45f, 0.1f, P::paint)},
    {"Red", look(rgb(190, 48, 40), 0.45f, 0.1f, P::paint)},
    {"DarkRed", look(rgb(120, 28, 24), 0.5f, 0.1f, P::paint)},
    {"Green", look(rgb(84, 150, 62), 0.9f, 0.0f, P::grass)},
    {"Blue", look(rgb(40, 90, 190), 0.45f, 0.1f, P::paint)},
    // "Green" is a lawn; a green car or machine needs a paint of its own.
    {"GreenPaint", look(rgb(36, 118, 64), 0.45f, 0.1f, P::paint)},
    {"LightBlue", look(rgb(120, 180, 230), 0.08f, 0.0f, P::glass)},
    {"White", look(rgb(235, 235, 230), 0.6f, 0.0f, P::paint)},
    {"Grey", look(rgb(140, 140, 140), 0.4f, 0.7f, P::paint)},
    {"DarkGrey", look(rgb(70, 70, 74), 0.5f, 0.6f, P::paint)},
    {"Black", look(rgb(28, 28, 30), 0.85f, 0.0f, P::rubber)},
    {"Brown", look(rgb(120, 84, 52), 0.9f, 0.0f, P::rock)},
    {"Skin", look(rgb(224, 172, 130), 0.8f, 0.0f, P::cloth)},
    {"LampYellow", look(rgb(255, 236, 140), 0.3f, 0.0f, P::lamp)},
    {"RoofTiles", look(rgb(160, 64, 44), 0.8f, 0.0f, P::roof)},
    {"Brick", look(rgb(168, 80, 56), 0.9f, 0.0f, P::brick)},
    {"Mud", look(rgb(96, 70, 44), 0.5f, 0.0f, P::wet_ground)},
    {"Earth", look(rgb(136, 100, 62), 0.95f, 0.0f, P::dirt)},
    {"Sand", look(rgb(214, 188, 128), 0.95f, 0.0f, P::sand)},
    {"Gravel", look(rgb(150, 140, 126), 0.95f, 0.0f, P::gravel)},
    {"Dust", look(rgb(200, 176, 132), 0.95f, 0.0f, P::dirt)},
    {"Water", look(rgb(60, 120, 200), 0.05f, 0.0f, P::water)},
    {"Concrete", look(rgb(170, 168, 160), 0.35f, 0.0f, P::fresh_concrete)},
    {"Smooth_Concrete", look(rgb(200, 198, 192), 0.85f, 0.0f, P::concrete)},
    {"Pavement", look(rgb(160, 156, 150), 0.9f, 0.0f, P::pavement)},
    {"Asphalt", look(rgb(58, 58, 62), 0.85f, 0.0f, P::road_marked)},
    {"Black_Top", look(rgb(30, 30, 34), 0.4f, 0.0f, P::asphalt)},
    {"Black_Road", look(rgb(34, 34, 38), 0.4f, 0.0f, P::asphalt)},
    {"Old_Road", look(rgb(112, 108, 102), 0.9f, 0.0f, P::old_road)},
    {"Original_Road", look(rgb(112, 108, 102), 0.9f, 0.0f, P::old_road)},
    {"Broken_Road", look(rgb(112, 106, 98), 0.95f, 0.0f, P::broken_road)},
    {"Break_Road", look(rgb(112, 106, 98), 0.95f, 0.0f, P::broken_road)},
    {"Clear_Road", look(rgb(150, 112, 74), 0.95f, 0.0f, P::dirt)},
    {"Cleared_Road", look(rgb(150, 112, 74), 0.95f, 0.0f, P::dirt)},
    {"Clean_Road", look(rgb(150, 112, 74), 0.95f, 0.0f, P::dirt)},
    {"Complete_Road", look(rgb(52, 52, 56), 0.8f, 0.0f, P::road_marked)},
    {"Dirt_Road", look(rgb(140, 106, 70), 0.95f, 0.0f, P::dirt)},
    {"Mud_Road", look(rgb(96, 70, 44), 0.5f, 0.0f, P::wet_ground)},
    {"Haul_Road", look(rgb(150, 120, 84), 0.95f, 0.0f, P::gravel)},
    {"Off_Road", look(rgb(150, 120, 84), 0.95f, 0.0f, P::dirt)},
    {"Road", look(rgb(64, 64, 68), 0.85f, 0.0f, P::road_marked)},
    {"Road_Bed", look(rgb(150, 142, 128), 0.95f, 0.0f, P::gravel)},
    {"Truck_Road", look(rgb(168, 160, 146), 0.95f, 0.0f, P::gravel)},
    {"Water_Road", look(rgb(84, 82, 80), 0.25f, 0.0f, P::wet_ground)},
    {"Wet_Road", look(rgb(84, 82, 80), 0.25f, 0.0f, P::wet_ground)},
    {"Roller_Roadd", look(rgb(132, 126, 116), 0.8f, 0.0f, P::rolled_base)},
    {"Roller_Road", look(rgb(132, 126, 116), 0.8f, 0.0f, P::rolled_base)},
    // See-through: drawn blended after everything solid.
    {"Spray_Mist", look({0.78f, 0.88f, 0.96f, 0.35f}, 0.3f, 0.0f, P::cloth)},
    {"Street", look(rgb(62, 62, 66), 0.85f, 0.0f, P::asphalt)},
    {"Site_Ground", look(rgb(122, 108, 90), 0.95f, 0.0f, P::dirt)},
    {"Meadow", look(rgb(88, 114, 62), 0.95f, 0.0f, P::grass)},
    {"Rock", look(rgb(128, 122, 114), 0.9f, 0.0f, P::rock)},
    {"Grass", look(rgb(78, 128, 52), 0.95f, 0.0f, P::grass)},
    {"Glass", look(rgb(60, 80, 96), 0.05f, 0.0f, P::glass)},
    {"Rubber", look(rgb(26, 26, 28), 0.9f, 0.0f, P::rubber)},
    {"Steel", look(rgb(150, 152, 156), 0.35f, 0.9f, P::paint)},
    {"Wood", look(rgb(130, 90, 56), 0.85f, 0.0f, P::cloth)},
    {"Leaves", look(rgb(60, 110, 46), 0.95f, 0.0f, P::grass)},
    {"Bark", look(rgb(90, 66, 46), 0.95f, 0.0f, P::rock)},
    {"Wall_Plaster", look(rgb(214, 204, 184), 0.9f, 0.0f, P::concrete)},
    {"Wall_Cream", look(rgb(228, 214, 180), 0.9f, 0.0f, P::concrete)},
    {"Wall_Blue", look(rgb(130, 150, 170), 0.9f, 0.0f, P::concrete)},
    {"Window", look(rgb(70, 100, 128), 0.05f, 0.0f, P::glass)},
    {"Kerb", look(rgb(186, 184, 178), 0.9f, 0.0f, P::concrete)},
    {"Stripe_White", look(rgb(240, 240, 236), 0.6f, 0.0f, P::paint)},
    {"Sky_City", look(rgb(130, 180, 235), 1.0f, 0.0f, P::paint)},
    {"Sky_Clear_Day", look(rgb(110, 170, 240), 1.0f, 0.0f, P::paint)},
    {"Sky_Overcast", look(rgb(160, 168, 178), 1.0f, 0.0f, P::paint)},
};

}  // namespace

// The comparison is exact and case-sensitive, so "grass" does not find "Grass". On a miss `out`
// keeps whatever the caller had in it.
bool MaterialColors::known_look(std::string_view name, MaterialLook& out) {
  for (const auto& [key, entry] : kTable) {
    if (key == name) {
      out = entry;
      return true;
    }
  }
  return false;
}

// Looks up the whole look and passes on its albedo alone; `out` is written only on a hit.
bool MaterialColors::known(std::string_view name, Color& out) {
  MaterialLook found;
  if (!known_look(name, found)) {
    return false;
  }
  out = found.albedo;
  return true;
}

MaterialLook MaterialColors::look_of(std::string_view name) {
  MaterialLook found;
  if (known_look(name, found)) {
    return found;
  }
  // emplace reports true only when the name was not yet in the set, so the first miss logs and
  // later ones stay quiet. The set holds its own string copy, so the caller's view need not
  // outlive the call. It belongs to this object: a second MaterialColors would log the same name
  // again.
  if (reported_.emplace(name).second) {
    engine::log().debug("render: material \"" + std::string(name) +
                        "\" has no look; drawn magenta");
  }
  return {kUnknown, 0.5f, 0.0f, SurfacePattern::paint};
}

// Picks a sky by exact name; a name it does not know gets the clear day without a log line. The
// braces fill SkyColors by position: top, horizon, sun, visibility in metres, sun strength. The
// overcast sky has the nearest fog at 260 and a sun of 0.45, against 480 and 1.0 for the clear
// day.
SkyColors sky_colors_of(std::string_view material) {
  if (material == "Sky_Overcast") {
    return {rgb(118, 130, 146), rgb(188, 194, 202), rgb(235, 232, 222), 260.0f, 0.45f};
  }
  if (material == "Sky_City") {
    return {rgb(64, 122, 204), rgb(200, 214, 228), rgb(255, 240, 214), 360.0f, 1.0f};
  }
  // The clear day, also for a scene without a sky of its own.
  return {rgb(48, 112, 214), rgb(186, 212, 236), rgb(255, 246, 226), 480.0f, 1.0f};
}

}  // namespace render
