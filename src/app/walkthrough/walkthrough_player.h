#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/paths/path_watch.h"
#include "app/protocol/command_table.h"
#include "app/walkthrough/walkthrough_file.h"

namespace app {

/// What one step did, for the line printed per step.
struct StepReport {
  int number = 0;
  std::string kind;
  /// Where an included step is written ("road_00.json step 3"), or empty.
  std::string origin;
  /// What happened: "done", "met after 1.00 s", "arrived after 12.40 s", ...
  std::string text;
  /// Scaled seconds since the walkthrough started, when the step ended.
  double game_seconds = 0.0;
};

/// How a walkthrough ended.
struct WalkthroughOutcome {
  /// "complete", "failed" or "value" (the end that came), "timeout" (a
  /// wait, a drive or the end did not come in time) or "stopped" (a step
  /// could not be carried out, or an expectation did not hold).
  std::string result;
  bool passed = false;
  /// Scaled game seconds from the start to the end.
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  std::int64_t frames = 0;
  /// For "timeout" and "stopped": the step (0 for the end) and why.
  int step = 0;
  std::string reason;
};

/// Plays walkthroughs in a session, through the same commands the protocol
/// answers, so that a walkthrough presses, reads and steps exactly as a
/// protocol client would.
class WalkthroughPlayer {
 public:
  explicit WalkthroughPlayer(Session& session);

  /// Checks what needs the world (the scene is in the build order). Throws
  /// WalkthroughError.
  void check(const Walkthrough& walkthrough) const;
  /// Starts from a cleared store with the walkthrough's preferences, loads
  /// its scene and plays every step, then waits for the end.
  WalkthroughOutcome play(const Walkthrough& walkthrough,
                          const std::function<void(const StepReport&)>& report);

  /// Plays `steps` in the world as it stands, with no fresh start, adding the
  /// frames they run to `outcome`. False when a step ended it early; then
  /// `outcome` has the result ("timeout" or "stopped"), the step and why.
  /// Game time in the reports counts from `game_start` (World time).
  bool play_steps(const std::vector<WalkStep>& steps, float dt, double game_start,
                  WalkthroughOutcome& outcome,
                  const std::function<void(const StepReport&)>& report);
  /// Runs frames until an end comes, for at most `within` seconds: the end
  /// that came, the expected one checked first; nullopt for none.
  std::optional<ExpectedEnd::Kind> await_end(const ExpectedEnd& expected, float dt, double within,
                                             WalkthroughOutcome& outcome);
  /// Carries out one protocol command in the session.
  nlohmann::json run(const char* command, const nlohmann::json& fields);

 private:
  std::string play_step(const WalkStep& step, float dt, WalkthroughOutcome& outcome);
  std::string drive(const WalkStep& step, float dt, WalkthroughOutcome& outcome);
  /// Ends the full-screen ad on screen, with its reward or without, as the
  /// protocol's `ads` command does; a CommandError when none is on screen,
  /// unless `only_if_shown`.
  std::string end_ad(bool with_reward, bool only_if_shown);
  /// The paths an end shows on.
  struct EndWatch {
    PathWatch complete_panel;
    PathWatch failed_panel;
    /// For an end on a named value.
    std::unique_ptr<PathWatch> value;
  };
  /// The end that has come now, checking the expected one first; nullopt for none.
  std::optional<ExpectedEnd::Kind> end_now(const ExpectedEnd& expected, EndWatch& watch);

  Session& session_;
  CommandTable commands_;
};

/// "[   1.25 s] step 3 (press): done", as printed for each step; an included
/// step also names where it is written: "step 14 (click, road_00.json step 2)".
std::string report_line(const StepReport& report);

/// "value (expected value) after 3.52 s of game time, 0.01 s of wall time",
/// with the reason when it ended early.
std::string outcome_line(const WalkthroughOutcome& outcome, const Walkthrough& walkthrough);

/// Answer fields of a walkthrough's outcome, for the protocol.
nlohmann::json outcome_fields(const WalkthroughOutcome& outcome);

}  // namespace app
