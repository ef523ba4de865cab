/*
 * Fills the map from protocol names to the functions that carry them out. Each group adds its own
 * entries; `quit` only raises a flag on the session, which the reading loop must check.
 */
#include "app/protocol/command_table.h"

namespace app {

void CommandTable::add(std::string name, Command command) {
  // Adding a name twice keeps the later command.
  commands_[std::move(name)] = std::move(command);
}

const Command* CommandTable::find(std::string_view name) const {
  const auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

CommandTable make_command_table() {
  CommandTable table;
  add_scene_commands(table);
  add_time_commands(table);
  add_value_commands(table);
  add_input_commands(table);
  add_store_commands(table);
  add_ads_commands(table);
  table.add("quit", [](Session& session, const Request&) {
    session.quit = true;
    return nlohmann::json::object();
  });
  return table;
}

}  // namespace app
