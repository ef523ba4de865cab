/*
 * Gives the protocol access to the saved preferences and to the log. The preference commands fetch
 * the store from the world's services on each call and fail with a CommandError when there is
 * none; the log is global and needs no service.
 */
#include "app/protocol/command_table.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"

namespace app {

namespace {

engine::Preferences& preferences(Session& session) {
  auto* prefs = session.world.find_service<engine::Preferences>();
  if (prefs == nullptr) {
    throw CommandError("no preferences store in this run");
  }
  return *prefs;
}

nlohmann::json prefs(Session& session, const Request&) {
  // Made an object up front, so an empty store answers `{}` and not null.
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : preferences(session).all()) {
    values[key] = value;
  }
  return {{"values", values}};
}

nlohmann::json prefs_set(Session& session, const Request& request) {
  const std::string key = request.string("key");
  const std::int64_t value = request.integer("value");
  // Checked before the store is touched, so a refused value changes nothing. 2147483647 is the
  // largest accepted; 2147483648 would not survive the cast below.
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw CommandError("\"value\" " + std::to_string(value) + " does not fit a 32-bit integer");
  }
  auto& store = preferences(session);
  store.set_int(key, static_cast<std::int32_t>(value));
  // Outside writes are committed at once, so they hold even if no frame follows.
  store.flush();
  return nlohmann::json::object();
}

nlohmann::json prefs_clear(Session& session, const Request&) {
  auto& store = preferences(session);
  store.clear();
  // Flushed for the same reason as in prefs_set.
  store.flush();
  return nlohmann::json::object();
}

nlohmann::json log_lines(Session&, const Request&) {
  nlohmann::json lines = nlohmann::json::array();
  for (const engine::LogLine& line : engine::log().take_unread()) {
    // Every level other than error is reported as "debug".
    lines.push_back({{"level", line.level == engine::LogLevel::error ? "error" : "debug"},
                     {"text", line.text}});
  }
  return {{"lines", lines}};
}

}  // namespace

void add_store_commands(CommandTable& table) {
  table.add("prefs", prefs);
  table.add("prefs.set", prefs_set);
  table.add("prefs.clear", prefs_clear);
  table.add("log", log_lines);
}

}  // namespace app
