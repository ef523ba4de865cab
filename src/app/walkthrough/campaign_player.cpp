/*
 * Plays a campaign stage by stage and gathers the outcome. After boot and the start steps, one
 * variable holds whether the game is in the menu or on its way into a level; it picks the steps
 * that enter a stage and takes the stage's leaves_to once that stage is left. Stages already won
 * in the store are skipped. Every return from play goes through the finish lambda, which reads the
 * stored totals, so a stopped run reports times and totals too.
 */
#include "app/walkthrough/campaign_player.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/paths/path_value.h"
#include "app/protocol/json_match.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// The time is padded to 8 characters so that the lines align: 12.5 gives "[   12.50 s] ".
std::string stamped(double game_seconds, const std::string& text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.2f s] ", game_seconds);
  return stamp + text;
}

}  // namespace

CampaignPlayer::CampaignPlayer(Session& session) : session_(session), walker_(session) {}

// Asks the session on each call, so the value is current. A key not stored yet counts as 0.
std::int32_t CampaignPlayer::stored(const std::string& key) {
  const nlohmann::json values = walker_.run("prefs", nlohmann::json::object())["values"];
  const auto it = values.find(key);
  return it == values.end() ? 0 : it->get<std::int32_t>();
}

// Every key has to reach its value, and more than asked is enough: a stored 5 satisfies a limit of
// 3.
bool CampaignPlayer::won(const CampaignStage& stage) {
  for (const auto& [key, at_least] : stage.won_when) {
    if (stored(key) < at_least) {
      return false;
    }
  }
  return true;
}

CampaignOutcome CampaignPlayer::play(const Campaign& campaign,
                                     const std::function<void(const std::string&)>& say) {
  // A steady clock, so that a change of the system time does not bend the measured duration.
  const auto wall_start = std::chrono::steady_clock::now();
  engine::World& world = session_.world;
  const double game_start = world.time().time();
  auto game_now = [&] { return world.time().time() - game_start; };
  auto wall_now = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  };
  CampaignOutcome outcome;
  // An empty reason means that no step or stage failed; the run then passes only if the totals
  // agree as well.
  auto finish = [&](std::string reason) {
    outcome.reason = std::move(reason);
    outcome.game_seconds = game_now();
    outcome.wall_seconds = wall_now();
    for (const auto& [key, value] : campaign.totals) {
      outcome.totals[key] = stored(key);
    }
    // An earlier reason is kept, since wrong totals may merely follow from it. Otherwise the first
    // mismatch in key order is reported: with "coins" at 8 instead of 10 and "stars" also wrong,
    // only "coins" is named.
    if (outcome.reason.empty()) {
      for (const auto& [key, value] : campaign.totals) {
        if (outcome.totals[key] != value && outcome.reason.empty()) {
          outcome.reason = "\"" + key + "\" is " + std::to_string(outcome.totals[key]) +
                           " at the end, expected " + std::to_string(value);
        }
      }
    }
    outcome.passed = outcome.reason.empty();
    return outcome;
  };

  // The lines of the steps being played, shown only when they went wrong.
  std::vector<std::string> step_lines;
  // Full-screen ads ended by the stage's steps, for its line.
  int ads_closed = 0;
  int ads_watched = 0;
  auto keep_line = [&](const StepReport& report) {
    step_lines.push_back(report_line(report));
    // rfind with position 0 tests how the text begins, so a close_ad step whose text does not
    // start with "closed" is not counted.
    ads_closed += report.kind == "close_ad" && report.text.rfind("closed", 0) == 0 ? 1 : 0;
    ads_watched += report.kind == "finish_ad" && report.text.rfind("finished", 0) == 0 ? 1 : 0;
  };
  auto show_steps = [&] {
    for (const std::string& line : step_lines) {
      say("    " + line);
    }
  };

  try {
    // An exception from either command becomes the reason of the outcome.
    walker_.run("set", {{"path", "Time.timeScale"}, {"value", 1}});
    walker_.run("boot", nlohmann::json::object());
  } catch (const std::exception& e) {
    return finish(std::string("the app did not start: ") + e.what());
  }
  WalkthroughOutcome start;
  if (!walker_.play_steps(campaign.start, campaign.dt, world.time().time(), start, keep_line)) {
    show_steps();
    return finish("start: step " + std::to_string(start.step) + ": " + start.reason);
  }
  // The start went well, so its lines are dropped and cannot show up under a stage that fails
  // later.
  step_lines.clear();
  // When the path has no value, the game is taken to be in the menu.
  const auto next_value = current_value(world, campaign.next_path);
  LeavesTo where = next_value && json_matches(*next_value, campaign.next_equals) ? LeavesTo::next
                                                                                 : LeavesTo::menu;
  say(stamped(
      game_now(),
      std::string("start: the main menu is up") +
          (where == LeavesTo::next ? ", and on its way into a level after a stored Next" : "")));

  for (const CampaignStage& stage : campaign.stages) {
    // With a stored Next and stages 1 and 2 won, both are skipped and stage 3 is entered through
    // its from_next steps.
    if (won(stage)) {
      // Where the game is stays as it is: a stored Next leads into the
      // first stage not won yet.
      say(stamped(game_now(), stage.name + ": won already"));
      ++outcome.won_before;
      continue;
    }
    // The parser checks only a stage right after one that leaves through Next. A stored Next or
    // skipped stages can still lead to one without from_next, and the dereference below relies on
    // this test.
    if (where == LeavesTo::next && !stage.from_next) {
      return finish(stage.name +
                    ": the game went into a level by itself, but this stage is "
                    "entered from the menu only");
    }
    const double stage_game_start = world.time().time();
    const auto stage_wall_start = std::chrono::steady_clock::now();
    step_lines.clear();
    ads_closed = 0;
    ads_watched = 0;
    WalkthroughOutcome played;
    // Both choices are lists inside the stage, so the reference binds without a copy.
    const std::vector<WalkStep>& entry =
        where == LeavesTo::next ? *stage.from_next : stage.from_menu;
    const char* entry_name = where == LeavesTo::next ? "from_next" : "from_menu";
    // Reads the step, result and reason from "played", so it is called only after a play_steps
    // that returned false.
    auto stopped = [&](const char* part) {
      show_steps();
      return finish(stage.name + ": " + part + " step " + std::to_string(played.step) + ": " +
                    played.result + ": " + played.reason);
    };
    // Entry, play and leave steps all get the same start time, that of the stage.
    if (!walker_.play_steps(entry, campaign.dt, stage_game_start, played, keep_line)) {
      return stopped(entry_name);
    }
    if (!walker_.play_steps(stage.play, campaign.dt, stage_game_start, played, keep_line)) {
      return stopped("play");
    }
    const auto came = walker_.await_end(stage.expected, campaign.dt, stage.end_within, played);
    // An empty "came" differs from every kind, so a missing end stops the run just as a wrong one
    // does.
    if (came != stage.expected.kind) {
      show_steps();
      return finish(stage.name + ": " + (came ? end_name(*came) : std::string("no end")) +
                    " came within " + seconds_text(stage.end_within) + ", expected " +
                    end_name(stage.expected.kind));
    }
    // Taken before the leave steps, so the game time covers entry, play and end only; the wall
    // time below includes leaving.
    const double level_seconds = world.time().time() - stage_game_start;
    if (!walker_.play_steps(stage.leave, campaign.dt, stage_game_start, played, keep_line)) {
      return stopped("leave");
    }
    // The stage counts as won because its end came and it was left; the store is not asked again
    // here, only for the totals at the end.
    ++outcome.won_now;
    where = stage.leaves_to;
    const double stage_wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stage_wall_start).count();
    std::string ads;
    if (ads_closed > 0) {
      ads += "; " + std::to_string(ads_closed) + (ads_closed == 1 ? " ad" : " ads") + " closed";
    }
    if (ads_watched > 0) {
      ads += "; " + std::to_string(ads_watched) + (ads_watched == 1 ? " ad" : " ads") +
             " watched to the end";
    }
    say(stamped(game_now(), stage.name + ": " + end_name(*came) + " after " +
                                seconds_text(level_seconds) + " of game time, " +
                                seconds_text(stage_wall) + " of wall time" + ads));
  }
  // No stage failed, so the totals decide.
  return finish("");
}

std::string campaign_outcome_line(const CampaignOutcome& outcome) {
  std::string line = std::to_string(outcome.won_now + outcome.won_before) + " stages won (" +
                     std::to_string(outcome.won_before) + " of them before this run) after " +
                     seconds_text(outcome.game_seconds) + " of game time, " +
                     seconds_text(outcome.wall_seconds) + " of wall time";
  // The reason comes first, and the counts and times follow it. This also covers a run that played
  // every stage but ended with wrong totals.
  if (!outcome.reason.empty()) {
    line = "stopped: " + outcome.reason + "; " + line;
  }
  return line;
}

}  // namespace app
