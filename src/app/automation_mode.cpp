#include "app/automation_mode.h"

#include <iostream>

#include "app/answer_channel.h"
#include "app/app_world.h"
#include "app/protocol/protocol_session.h"
#include "app/walkthrough/walkthrough_command.h"
#include "app/window/layout_report.h"
#include "platform/prefs/preferences.h"

namespace app {

namespace {

/// The protocol's commands, the walkthroughs, and `layout`, which lays the
/// canvas out as the window does.
CommandTable automation_commands() {
  CommandTable table = make_automation_commands();
  add_layout_command(table);
  return table;
}

}  // namespace

int run_automation_mode(const AppOptions& options) {
  // Taken before anything else runs, so no stray print can reach stdout.
  AnswerChannel answers;
  std::ios::sync_with_stdio(false);
  auto world = make_app_world(options);
  run_protocol(*world, automation_commands(), std::cin,
               [&answers](std::string_view line) { answers.write_line(line); });
  if (auto* prefs = world->find_service<engine::Preferences>()) {
    prefs->flush();
  }
  return 0;
}

}  // namespace app
