/*
 * Runs the content folder's campaign from file to exit code. The file is parsed before a world is
 * built, so an invalid one returns 2 without starting the game. A CampaignPlayer then plays it in
 * a session over the new world, and its lines, the totals and the result go out through one
 * AnswerChannel.
 */
#include "app/walkthrough/campaign_mode.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/answer_channel.h"
#include "app/app_world.h"
#include "app/registration.h"
#include "app/scratch_data_dir.h"
#include "app/walkthrough/campaign_player.h"
#include "platform/prefs/preferences.h"

namespace app {

int run_campaign_mode(const AppOptions& options) {
  const std::filesystem::path file = options.content_dir / "campaign.json";
  // Paths are checked against the registered types.
  register_all_types();
  Campaign campaign;
  try {
    campaign = read_campaign_file(file);
  } catch (const WalkthroughError& e) {
    std::fprintf(stderr, "roadworks: campaign %s: %s\n", file.string().c_str(), e.what());
    return 2;
  }

  // Taken before the world exists, so that only these lines reach stdout.
  AnswerChannel out;
  AppOptions world_options = options;
  // Declared before the world, so it is destroyed after it: the folder is removed only when the
  // world is gone.
  std::optional<ScratchDataDir> scratch;
  // A data folder the user chose is used as it is, so progress stored there carries on.
  if (!options.data_dir_chosen) {
    scratch.emplace("roadworks-campaign");
    if (scratch->path().empty()) {
      std::fprintf(stderr, "roadworks: cannot make a scratch data folder for the campaign\n");
      return 1;
    }
    world_options.data_dir = scratch->path();
  }
  auto world = make_app_world(world_options);
  Session session{*world};
  CampaignPlayer player(session);
  out.write_line(
      "campaign " + file.filename().string() + ": " + std::to_string(campaign.stages.size()) +
      " stages, data in " +
      (scratch ? std::string("a fresh scratch folder") : world_options.data_dir.string()) +
      (campaign.about.empty() ? "" : " (" + campaign.about + ")"));
  const CampaignOutcome outcome =
      player.play(campaign, [&out](const std::string& line) { out.write_line(line); });
  // The player fills its totals from the keys of campaign.totals, so the at() lookups find each
  // key.
  std::string totals = "totals:";
  for (const auto& [key, value] : outcome.totals) {
    totals += " " + key + " " + std::to_string(value) +
              (value == campaign.totals.at(key)
                   ? ""
                   : " (expected " + std::to_string(campaign.totals.at(key)) + ")") +
              ",";
  }
  totals.pop_back();
  out.write_line(totals);
  out.write_line("result: " + campaign_outcome_line(outcome));
  if (auto* prefs = world->find_service<engine::Preferences>()) {
    prefs->flush();
  }
  return outcome.passed ? 0 : 1;
}

}  // namespace app
