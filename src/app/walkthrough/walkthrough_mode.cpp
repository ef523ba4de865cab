/*
 * Runs one walkthrough as a whole program run. The file is read before a world is made, checked
 * again against that world and then played, with its lines going to the answer channel and errors
 * to stderr. If no data folder was chosen, the run works in a scratch one.
 */
#include "app/walkthrough/walkthrough_mode.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/answer_channel.h"
#include "app/app_world.h"
#include "app/registration.h"
#include "app/scratch_data_dir.h"
#include "app/walkthrough/walkthrough_player.h"
#include "platform/prefs/preferences.h"

namespace app {

namespace {

int invalid(const std::filesystem::path& file, const std::string& what) {
  std::fprintf(stderr, "roadworks: walkthrough %s: %s\n", file.string().c_str(), what.c_str());
  return 2;
}

}  // namespace

int run_walkthrough_mode(const AppOptions& options) {
  const std::filesystem::path file = *options.walkthrough;
  // Paths are checked against the registered types.
  register_all_types();
  Walkthrough plan;
  try {
    plan = read_walkthrough_file(file);
  } catch (const WalkthroughError& e) {
    return invalid(file, e.what());
  }

  // Taken before the world exists, so that only these lines reach stdout.
  AnswerChannel out;
  AppOptions world_options = options;
  // Declared before the world because locals are destroyed in reverse order: the world goes first,
  // and the folder it was given outlives it.
  std::optional<ScratchDataDir> scratch;
  if (!options.data_dir_chosen) {
    scratch.emplace("roadworks-walkthrough");
    if (scratch->path().empty()) {
      std::fprintf(stderr, "roadworks: cannot make a scratch data folder for the walkthrough\n");
      return 1;
    }
    world_options.data_dir = scratch->path();
  }
  auto world = make_app_world(world_options);
  Session session{*world};
  WalkthroughPlayer player(session);
  try {
    // Needs the world's build order, so it cannot be done together with the read above.
    player.check(plan);
  } catch (const WalkthroughError& e) {
    return invalid(file, e.what());
  }

  out.write_line("walkthrough " + file.filename().string() + ": scene " + plan.scene + ", " +
                 std::to_string(plan.steps.size()) + " steps, expects " +
                 end_name(plan.expected.kind) +
                 (plan.about.empty() ? "" : " (" + plan.about + ")"));
  const WalkthroughOutcome outcome =
      player.play(plan, [&out](const StepReport& report) { out.write_line(report_line(report)); });
  out.write_line("result: " + outcome_line(outcome, plan));
  // The last writes of the run are flushed before the exit code is returned, whether the
  // walkthrough passed or not.
  if (auto* prefs = world->find_service<engine::Preferences>()) {
    prefs->flush();
  }
  return outcome.passed ? 0 : 1;
}

}  // namespace app
