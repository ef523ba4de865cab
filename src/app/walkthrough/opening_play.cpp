/*
 * Puts the world in its opening state, either by loading the scene at index 0 or by playing a
 * walkthrough. The walkthrough is read and checked in full before any of it plays, so a refused
 * file ends the run without the world having moved a frame.
 */
#include "app/walkthrough/opening_play.h"

#include <cstdio>

#include "app/protocol/command_table.h"
#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"
#include "platform/core/world/world.h"

namespace app {

bool read_checked_walkthrough(const std::filesystem::path& file, WalkthroughPlayer& player,
                              Walkthrough& plan) {
  try {
    plan = read_walkthrough_file(file);
    player.check(plan);
  } catch (const WalkthroughError& e) {
    std::fprintf(stderr, "roadworks: walkthrough %s: %s\n", file.c_str(), e.what());
    return false;
  }
  return true;
}

int play_opening(engine::World& world, const AppOptions& options) {
  if (!options.walkthrough) {
    const auto first = world.scenes().name_at(0);
    if (!first || !world.scenes().load_now(*first)) {
      std::fprintf(stderr, "roadworks: the first scene of the build order did not load\n");
      return 1;
    }
    return 0;
  }
  Walkthrough plan;
  Session session{world};
  WalkthroughPlayer player(session);
  if (!read_checked_walkthrough(*options.walkthrough, player, plan)) {
    return 2;
  }
  const WalkthroughOutcome outcome = player.play(plan, [](const StepReport&) {});
  std::fprintf(stderr, "roadworks: walkthrough %s: %s\n", options.walkthrough->filename().c_str(),
               outcome_line(outcome, plan).c_str());
  // How the walkthrough ended does not change the exit code: one that stopped or timed out still
  // gives 0.
  return 0;
}

}  // namespace app
