#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/protocol/command_table.h"

namespace engine {
class World;
}

namespace app {

/// The automation protocol over one world: one JSON object per input line,
/// one answer object per command.
class ProtocolSession {
 public:
  explicit ProtocolSession(engine::World& world, CommandTable commands = make_command_table());

  /// The answer to one input line, always with "ok"; nullopt for a blank line.
  std::optional<nlohmann::json> answer(std::string_view line);
  /// The answer to one parsed command.
  nlohmann::json answer_command(const nlohmann::json& command);
  bool quit_requested() const { return session_.quit; }

 private:
  Session session_;
  CommandTable commands_;
  std::size_t line_number_ = 0;
};

/// Reads lines from `in` until its end or `quit`, handing each answer to
/// `write_line` as one line of JSON.
void run_protocol(engine::World& world, CommandTable commands, std::istream& in,
                  const std::function<void(std::string_view)>& write_line);

/// `answer` as one line; text that is not valid UTF-8 is replaced, not refused.
std::string answer_line(const nlohmann::json& answer);

}  // namespace app
