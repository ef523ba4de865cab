#pragma once

#include "app/protocol/command_table.h"

namespace app {

/// Adds `walkthrough`, which plays a walkthrough file inside a session.
void add_walkthrough_commands(CommandTable& table);

/// Every command of the automation protocol: the protocol's own and `walkthrough`.
CommandTable make_automation_commands();

}  // namespace app
