#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/protocol/command_request.h"

namespace engine {
class World;
}

namespace app {

/// What commands work on: the world, and whether `quit` was asked for.
struct Session {
  engine::World& world;
  bool quit = false;
};

/// Carries out one command; returns the answer's fields besides "ok".
using Command = std::function<nlohmann::json(Session&, const Request&)>;

/// Every protocol command by name.
class CommandTable {
 public:
  void add(std::string name, Command command);
  /// nullptr for an unknown name.
  const Command* find(std::string_view name) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

/// The protocol's own commands; the walkthrough player runs its steps with
/// these, and the automation mode adds `walkthrough` on top
/// (walkthrough/walkthrough_command.h).
CommandTable make_command_table();

// Each group of commands adds itself.
void add_scene_commands(CommandTable& table);  // boot, load, scene
void add_time_commands(CommandTable& table);   // step, run, until
void add_value_commands(CommandTable& table);  // get, set, call
void add_input_commands(CommandTable& table);  // press, release, click, app
void add_store_commands(CommandTable& table);  // prefs, prefs.set, prefs.clear, log
void add_ads_commands(CommandTable& table);    // ads, analytics

}  // namespace app
