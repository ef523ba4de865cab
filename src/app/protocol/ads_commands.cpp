// The protocol's control of the simulated ad network, and its view of the analytics service.

#include <string>

#include "app/protocol/command_table.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

nlohmann::json state_answer(const ads_sdk::NetworkState& state) {
  nlohmann::json requests = nlohmann::json::object();
  // The cast relies on the formats being numbered from 0 to kFormatCount - 1, in the same order as
  // `state.requests`.
  for (std::size_t i = 0; i < ads_sdk::kFormatCount; ++i) {
    requests[std::string(ads_sdk::format_name(static_cast<ads_sdk::AdFormat>(i)))] =
        state.requests[i];
  }
  nlohmann::json banners = nlohmann::json::array();
  for (const auto& banner : state.banners) {
    banners.push_back({{"unit", banner.unit},
                       {"size", ads_sdk::size_name(banner.size)},
                       {"position", ads_sdk::position_name(banner.position)},
                       {"loaded", banner.loaded},
                       {"visible", banner.visible}});
  }
  // Stays null when nothing is on screen, so the answer has a "fullscreen" key either way.
  nlohmann::json fullscreen;
  if (state.fullscreen) {
    fullscreen = {{"format", ads_sdk::format_name(state.fullscreen->format)},
                  {"unit", state.fullscreen->unit}};
  }
  return {{"initialized", state.initialized},
          {"consent_requests", state.consent_requests},
          {"requests", requests},
          {"banners", banners},
          {"fullscreen", fullscreen}};
}

// The comparison is between JSON values, so 1 and "true" are refused along with false. A missing
// key already fails in required.
void require_true(const Request& request, const char* key) {
  if (const nlohmann::json& flag = request.required(key); flag != true) {
    throw CommandError(std::string("\"") + key + "\" must be true");
  }
}

nlohmann::json ads(Session& session, const Request& request) {
  // Counting the keys refuses both an empty request and a mixed one: "state" together with "close"
  // gives 2. The branches below can then test one key at a time.
  int asked = 0;
  for (const char* key : {"config", "state", "finish", "close"}) {
    asked += request.has(key) ? 1 : 0;
  }
  if (asked != 1) {
    throw CommandError("give exactly one of \"config\", \"state\", \"finish\", \"close\"");
  }
  ads_sdk::AdNetwork& network = ads_sdk::ad_network(session.world);
  if (request.has("config")) {
    // configure answers with a description of the problem, and an empty one means the config was
    // accepted.
    if (const std::string problem = network.configure(request.required("config"));
        !problem.empty()) {
      throw CommandError("config: " + problem);
    }
    return nlohmann::json::object();
  }
  if (request.has("state")) {
    require_true(request, "state");
    return state_answer(network.state());
  }
  // With "config" and "state" handled, one of two keys is left, so not "finish" means "close".
  // Both network calls report false when there was no ad to act on.
  const bool finish = request.has("finish");
  require_true(request, finish ? "finish" : "close");
  if (!(finish ? network.finish_on_screen() : network.close_on_screen())) {
    throw CommandError("no ad is on screen");
  }
  return nlohmann::json::object();
}

// The config is optional and the event list is returned with or without it, so a plain request
// just reads the events.
nlohmann::json analytics(Session& session, const Request& request) {
  analytics_sdk::Analytics& service = analytics_sdk::analytics(session.world);
  if (request.has("config")) {
    const nlohmann::json& config = request.required("config");
    if (!config.is_object()) {
      throw CommandError("\"config\" must be an object");
    }
    // All of the config is checked before any of it is applied, so a refused request leaves the
    // service's status as it was.
    for (const auto& [key, value] : config.items()) {
      if (key != "dependencies") {
        throw CommandError("config: unknown key \"" + key + "\"");
      }
      if (value != "available" && value != "missing") {
        throw CommandError("config: \"dependencies\" must be \"available\" or \"missing\"");
      }
    }
    // An empty config object is valid and changes nothing.
    if (config.contains("dependencies")) {
      service.set_dependency_status(config["dependencies"] == "available"
                                        ? analytics_sdk::DependencyStatus::available
                                        : analytics_sdk::DependencyStatus::missing);
    }
  }
  // A check still under way has its say first, so the answer does not depend on timing.
  service.finish_checks();
  nlohmann::json events = nlohmann::json::array();
  for (const auto& event : service.events()) {
    events.push_back({{"name", event.name}, {"time", event.time}});
  }
  return {{"events", events}};
}

}  // namespace

void add_ads_commands(CommandTable& table) {
  table.add("ads", ads);
  table.add("analytics", analytics);
}

}  // namespace app
