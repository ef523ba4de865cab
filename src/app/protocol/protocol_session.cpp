/*
 * Reads commands as lines of JSON and gives one answer for each line that is not blank. A line is
 * counted, parsed and checked to be an object; then its `cmd` is looked up in the table and run on
 * the session. A line that does not parse or a command that throws becomes an answer with "ok"
 * false, so the loop goes on to the next line.
 */
#include "app/protocol/protocol_session.h"

#include <string>
#include <utility>

#include "app/echoed_text.h"
#include "app/json_text.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

// Error messages repeat parts of the input; each echo is cut short where it
// is made, and this bounds a message that holds many of them.
constexpr std::size_t kMaxErrorBytes = 2000;

nlohmann::json failure(const std::string& error) {
  return {{"ok", false}, {"error", echoed(error, kMaxErrorBytes)}};
}

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

ProtocolSession::ProtocolSession(engine::World& world, CommandTable commands)
    : session_{world}, commands_(std::move(commands)) {}

std::optional<nlohmann::json> ProtocolSession::answer(std::string_view line) {
  // Counted before the blank check, so the number in an error matches the line's place in the
  // input.
  ++line_number_;
  if (blank(line)) {
    return std::nullopt;
  }
  const std::string where = "line " + std::to_string(line_number_);
  nlohmann::json command;
  try {
    command = parse_json_text(line);
  } catch (const JsonTextError& e) {
    return failure(where + ": not JSON (" + e.what() + ")");
  }
  if (!command.is_object()) {
    return failure(where + ": expected a JSON object such as {\"cmd\": \"step\"}");
  }
  return answer_command(command);
}

// Also works without a line of text, so its errors carry no line number.
nlohmann::json ProtocolSession::answer_command(const nlohmann::json& command) {
  const auto cmd = command.find("cmd");
  if (cmd == command.end()) {
    return failure("missing \"cmd\"");
  }
  if (!cmd->is_string()) {
    return failure("\"cmd\" must be a string");
  }
  const std::string name = cmd->get<std::string>();
  const Command* run = commands_.find(name);
  if (run == nullptr) {
    return failure("unknown command \"" + echoed(name) + "\"");
  }
  try {
    nlohmann::json answer = (*run)(session_, Request(command));
    // Set after the command returns, so it replaces an "ok" the command may have put there itself.
    answer["ok"] = true;
    // PlainError is also a std::exception, so it must be caught first or its message would gain
    // the command's name.
    return answer;
  } catch (const PlainError& e) {
    return failure(e.what());
  } catch (const std::exception& e) {
    return failure(name + ": " + e.what());
  } catch (...) {
    return failure(name + ": unexpected failure");
  }
}

std::string answer_line(const nlohmann::json& answer) {
  // "ok" first, for people reading a session.
  nlohmann::ordered_json line;
  if (const auto ok = answer.find("ok"); ok != answer.end()) {
    line["ok"] = *ok;
  }
  for (const auto& [key, value] : answer.items()) {
    if (key != "ok") {
      line[key] = value;
    }
  }
  // An indent of -1 keeps the answer on one line, and line breaks inside strings are escaped.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void run_protocol(engine::World& world, CommandTable commands, std::istream& in,
                  const std::function<void(std::string_view)>& write_line) {
  ProtocolSession session(world, std::move(commands));
  std::string line;
  // The flag is tested before reading: the answer to `quit` is still written, but no further line
  // is taken from the input.
  while (!session.quit_requested() && std::getline(in, line)) {
    if (auto answer = session.answer(line)) {
      write_line(answer_line(*answer));
    }
  }
}

}  // namespace app
