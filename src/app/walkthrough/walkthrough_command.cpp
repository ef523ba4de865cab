/*
 * Offers walkthroughs as a protocol command, played in the caller's own session. The answer holds
 * the outcome fields and one text line per step played, so a step that fails is part of a normal
 * answer and not an error.
 */
#include "app/walkthrough/walkthrough_command.h"

#include "app/echoed_text.h"
#include "app/walkthrough/walkthrough_player.h"

namespace app {

namespace {

nlohmann::json walkthrough(Session& session, const Request& request) {
  const std::string file = request.string("file");
  WalkthroughPlayer player(session);
  Walkthrough plan;
  try {
    plan = read_walkthrough_file(file);
    player.check(plan);
  } catch (const WalkthroughError& e) {
    // Only a refused file becomes an error, raised before any step has run.
    throw CommandError("\"" + echoed(file) + "\": " + e.what());
  }
  nlohmann::json steps = nlohmann::json::array();
  const WalkthroughOutcome outcome = player.play(
      plan, [&steps](const StepReport& report) { steps.push_back(report_line(report)); });
  nlohmann::json answer = outcome_fields(outcome);
  answer["steps"] = steps;
  return answer;
}

}  // namespace

void add_walkthrough_commands(CommandTable& table) {
  table.add("walkthrough", walkthrough);
}

CommandTable make_automation_commands() {
  CommandTable table = make_command_table();
  add_walkthrough_commands(table);
  return table;
}

}  // namespace app
