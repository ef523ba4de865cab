#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/walkthrough/walkthrough_file.h"

namespace app {

/// Where a stage leaves the game when its last step has run.
enum class LeavesTo {
  menu,  ///< the main menu shows, ready for Play
  next,  ///< the game is on its way into the next stage's level by itself
};

/// One stage of a campaign: a level (or a rewarded unlock) reached through
/// the menu or through the previous level's Next, played, ended and left.
struct CampaignStage {
  std::string name;
  /// Stored values that mark the stage as won: each key at least its value.
  std::map<std::string, std::int32_t> won_when;
  /// Steps from the main menu into the stage's level.
  std::vector<WalkStep> from_menu;
  /// Steps when the previous stage's Next brings the game here by itself;
  /// nullopt when no Next leads here.
  std::optional<std::vector<WalkStep>> from_next;
  /// The level's own steps.
  std::vector<WalkStep> play;
  ExpectedEnd expected;
  /// Seconds of frames the end may take to come after the last step.
  double end_within = 0.0;
  /// Steps after the end: Next, or back to the menu.
  std::vector<WalkStep> leave;
  LeavesTo leaves_to = LeavesTo::menu;
};

/// A whole campaign, checked as far as it can be without a world.
struct Campaign {
  std::string about;
  float dt = 0.0f;
  /// Steps from the app's start until the main menu has started.
  std::vector<WalkStep> start;
  /// After `start`: when this value holds, the menu is already on its way
  /// into a level by itself (a Next the store still remembers), so the
  /// first stage to play is entered through its `from_next` steps.
  std::string next_path;
  nlohmann::json next_equals;
  std::vector<CampaignStage> stages;
  /// Stored values the campaign must end with.
  std::map<std::string, std::int32_t> totals;
};

/// Reads and checks a campaign from JSON text; `folder` is where `include`
/// steps find their files. Throws WalkthroughError naming the stage, the
/// list and the step.
Campaign parse_campaign(std::string_view text, const std::filesystem::path& folder);

/// Reads and checks a campaign file. Throws WalkthroughError.
Campaign read_campaign_file(const std::filesystem::path& file);

}  // namespace app
