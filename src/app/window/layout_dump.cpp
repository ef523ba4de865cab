/*
 * Prints the canvas layout as plain text. A headless world is built, the opening is played and the
 * asked number of steps is run, and then layout_report measures the canvas once. What is printed
 * after that is read from its JSON, so the keys and value types used here must match those it
 * writes.
 */
#include "app/window/layout_dump.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/app_world.h"
#include "app/protocol/command_table.h"
#include "app/scratch_data_dir.h"
#include "app/walkthrough/opening_play.h"
#include "app/window/layout_report.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"

namespace app {

int run_layout_dump(const AppOptions& options) {
  // Declared before the world, so it is destroyed after it: the folder outlasts whatever the world
  // still does with it while closing.
  std::optional<ScratchDataDir> scratch;
  AppOptions world_options = options;
  world_options.headless = true;
  if (!options.data_dir_chosen) {
    scratch.emplace("roadworks-layout");
    world_options.data_dir = scratch->path();
  }
  engine::log().set_echo(nullptr);  // the dump alone on stdout
  auto world = make_app_world(world_options);
  // A refused opening ends the run with its own code, before any layout is measured.
  if (const int refused = play_opening(*world, options); refused != 0) {
    return refused;
  }
  for (int i = 0; i < options.frames; ++i) {
    world->step();
  }
  const nlohmann::json report = layout_report(*world, options.width, options.height);
  std::printf("screen %dx%d", options.width, options.height);
  for (const auto& b : report["banners"]) {
    std::printf(", banner at %d,%d %dx%d", b[0].get<int>(), b[1].get<int>(), b[2].get<int>(),
                b[3].get<int>());
  }
  std::printf("\n");
  for (const auto& p : report["pieces"]) {
    const auto& r = p["rect"];
    std::string line = std::string(p["kind"].get<std::string>());
    // Pads the kind to a column of eight, and cuts a longer one: six letters gain two spaces, ten
    // lose two.
    line.resize(8, ' ');
    char rect[64];
    std::snprintf(rect, sizeof rect, "%5d %5d %4dx%-4d", r[0].get<int>(), r[1].get<int>(),
                  r[2].get<int>(), r[3].get<int>());
    line += rect;
    line += p["input"].get<bool>() ? " input " : "       ";
    line += p["path"].get<std::string>();
    if (p.contains("caption")) {
      line += " \"" + p["caption"].get<std::string>() + "\"";
    }
    if (p.contains("icon")) {
      line += " icon " + p["icon"].get<std::string>();
    }
    // This key is in each piece, null when nothing covers it, whereas caption and icon are left
    // out when empty.
    if (!p["covered_by"].is_null()) {
      line += " covered by " + p["covered_by"].get<std::string>();
    }
    std::printf("%s\n", line.c_str());
  }
  const auto& problems = report["problems"];
  std::printf("%zu problems\n", problems.size());
  for (const auto& problem : problems) {
    std::printf("  %s\n", problem.get<std::string>().c_str());
  }
  return problems.empty() ? 0 : 1;
}

}  // namespace app
