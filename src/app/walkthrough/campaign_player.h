#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/protocol/command_table.h"
#include "app/walkthrough/campaign_file.h"
#include "app/walkthrough/walkthrough_player.h"

namespace app {

/// How a campaign ended.
struct CampaignOutcome {
  bool passed = false;
  /// Stages played to their end in this run, and stages found won already.
  int won_now = 0;
  int won_before = 0;
  /// Scaled game seconds and wall seconds of the whole run.
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  /// The stored values named by the campaign's totals, at the end.
  std::map<std::string, std::int32_t> totals;
  /// Why it did not pass; empty when it passed.
  std::string reason;
};

/// Plays a campaign in a session: starts the app, then plays every stage not
/// won yet in the store, in order, entering each through the menu or through
/// the previous stage's Next, and checks the stored totals at the end. So a
/// run on a store with progress continues from the first stage not yet won.
class CampaignPlayer {
 public:
  explicit CampaignPlayer(Session& session);

  /// `say` gets one line per stage, and the lines of a stage's steps when the
  /// stage did not end as expected.
  CampaignOutcome play(const Campaign& campaign,
                       const std::function<void(const std::string&)>& say);

 private:
  bool won(const CampaignStage& stage);
  std::int32_t stored(const std::string& key);

  Session& session_;
  WalkthroughPlayer walker_;
};

/// "25 stages won (3 of them before this run) after 1512.30 s of game time,
/// 2.41 s of wall time", or why it stopped.
std::string campaign_outcome_line(const CampaignOutcome& outcome);

}  // namespace app
