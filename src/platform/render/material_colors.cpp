/*
 * Maps material names to flat colours through a fixed table, and skybox names to a pair of
 * gradient colours. color_of asks known first and falls back to magenta, using the set of reported
 * names to log each unknown one a single time per MaterialColors object. The sky lookup is
 * separate: it uses neither the table nor the log.
 */
#include "platform/render/material_colors.h"

#include <utility>

#include "platform/core/log.h"

namespace render {

namespace {

using engine::Color;

// Scales 0..255 channels to 0..1 with full opacity, without clamping: rgb(242, 184, 24) becomes
// about (0.95, 0.72, 0.09, 1).
constexpr Color rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

// Every material name the content uses, including the ones tasks swap in.
constexpr std::pair<std::string_view, Color> kTable[] = {
    {"Yellow", rgb(242, 184, 24)},
    {"Orange", rgb(232, 112, 24)},
    {"Red", rgb(190, 48, 40)},
    {"DarkRed", rgb(120, 28, 24)},
    {"Green", rgb(84, 150, 62)},
    {"Blue", rgb(40, 90, 190)},
    {"LightBlue", rgb(120, 180, 230)},
    {"White", rgb(235, 235, 230)},
    {"Grey", rgb(140, 140, 140)},
    {"DarkGrey", rgb(70, 70, 74)},
    {"Black", rgb(28, 28, 30)},
    {"Brown", rgb(120, 84, 52)},
    {"Skin", rgb(224, 172, 130)},
    {"LampYellow", rgb(255, 236, 140)},
    {"RoofTiles", rgb(160, 64, 44)},
    {"Brick", rgb(168, 80, 56)},
    {"Mud", rgb(96, 70, 44)},
    {"Earth", rgb(136, 100, 62)},
    {"Sand", rgb(214, 188, 128)},
    {"Gravel", rgb(150, 140, 126)},
    {"Dust", rgb(200, 176, 132)},
    {"Water", rgb(60, 120, 200)},
    {"Concrete", rgb(178, 176, 170)},
    {"Smooth_Concrete", rgb(200, 198, 192)},
    {"Pavement", rgb(160, 156, 150)},
    {"Asphalt", rgb(58, 58, 62)},
    {"Black_Top", rgb(36, 36, 40)},
    {"Black_Road", rgb(40, 40, 44)},
    {"Old_Road", rgb(110, 104, 96)},
    {"Original_Road", rgb(110, 104, 96)},
    {"Broken_Road", rgb(128, 112, 96)},
    {"Break_Road", rgb(128, 112, 96)},
    {"Clear_Road", rgb(150, 130, 100)},
    {"Cleared_Road", rgb(150, 130, 100)},
    {"Complete_Road", rgb(54, 54, 58)},
    {"Dirt_Road", rgb(140, 106, 70)},
    {"Mud_Road", rgb(96, 70, 44)},
    {"Haul_Road", rgb(150, 120, 84)},
    {"Off_Road", rgb(150, 120, 84)},
    {"Road", rgb(64, 64, 68)},
    {"Road_Bed", rgb(120, 110, 96)},
    {"Truck_Road", rgb(150, 120, 84)},
    {"Water_Road", rgb(90, 100, 120)},
    {"Wet_Road", rgb(70, 74, 86)},
    {"Roller_Roadd", rgb(60, 60, 64)},
    {"Sky_City", rgb(130, 180, 235)},
    {"Sky_Clear_Day", rgb(110, 170, 240)},
    {"Sky_Overcast", rgb(160, 168, 178)},
};

}  // namespace

// Scans the table in order for an exact, case-sensitive match. On a miss `out` is left untouched,
// so callers must test the result before using it.
bool MaterialColors::known(std::string_view name, Color& out) {
  for (const auto& [key, color] : kTable) {
    if (key == name) {
      out = color;
      return true;
    }
  }
  return false;
}

Color MaterialColors::color_of(std::string_view name) {
  Color found;
  if (known(name, found)) {
    return found;
  }
  // emplace reports true only when the name was not yet in the set, which limits the log to the
  // first miss. The set stores its own string, so `name` need not outlive the call.
  if (reported_.emplace(name).second) {
    engine::log().debug("render: material \"" + std::string(name) +
                        "\" has no colour; drawn magenta");
  }
  return kUnknown;
}

// Sky_Clear_Day has no branch of its own; like an unrecognised name, it takes the final pair.
SkyColors sky_colors_of(std::string_view material) {
  if (material == "Sky_Overcast") {
    return {rgb(128, 138, 150), rgb(196, 200, 206)};
  }
  if (material == "Sky_City") {
    return {rgb(70, 130, 210), rgb(190, 215, 240)};
  }
  // The clear day, also for a scene without a sky of its own.
  return {rgb(52, 120, 220), rgb(176, 210, 245)};
}

}  // namespace render
