/*
 * Reads network settings from JSON in two passes: `apply_config` checks every key and value before
 * it writes the first, so a bad patch leaves the settings as they were. The check functions return
 * an empty string for a good value and a message otherwise. `load_config_file` starts from the
 * defaults and applies the whole file as one patch.
 */
#include "platform/ads_sdk/network_config.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace ads_sdk {

namespace {

std::string check_bool(const nlohmann::json& value, const std::string& key) {
  return value.is_boolean() ? std::string() : "\"" + key + "\" must be true or false";
}

std::string check_seconds(const nlohmann::json& value, const std::string& key) {
  // Whole numbers pass as well: 2 becomes 2.0. Negative, infinite and NaN values are refused,
  // since these times are added to the network clock.
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
    return "\"" + key + "\" must be a number of seconds, 0 or more";
  }
  return {};
}

std::string check_init(const nlohmann::json& value) {
  if (!value.is_string() || (value != "ok" && value != "never")) {
    return "\"init\" must be \"ok\" or \"never\"";
  }
  return {};
}

// A new setting needs a branch here and in `set_key`: without this one it is refused as unknown,
// without the other it is accepted but has no effect.
std::string check_key(const std::string& key, const nlohmann::json& value) {
  if (key == "fill" || key == "consent_update_error" || key == "consent_form_error" ||
      key == "consent_required" || key == "can_request") {
    return check_bool(value, key);
  }
  if (key == "load_seconds" || key == "expire_seconds" || key == "init_seconds") {
    return check_seconds(value, key);
  }
  if (key == "init") {
    return check_init(value);
  }
  return "unknown key \"" + key + "\"";
}

void set_key(NetworkConfig& config, const std::string& key, const nlohmann::json& value) {
  if (key == "fill") {
    config.fill = value.get<bool>();
  } else if (key == "load_seconds") {
    config.load_seconds = value.get<double>();
  } else if (key == "expire_seconds") {
    config.expire_seconds = value.get<double>();
  } else if (key == "init_seconds") {
    config.init_seconds = value.get<double>();
  } else if (key == "init") {
    config.init_completes = value == "ok";
  } else if (key == "consent_update_error") {
    config.consent_update_error = value.get<bool>();
  } else if (key == "consent_form_error") {
    config.consent_form_error = value.get<bool>();
  } else if (key == "consent_required") {
    config.consent_required = value.get<bool>();
  } else if (key == "can_request") {
    config.can_request = value.get<bool>();
  }
}

}  // namespace

std::string apply_config(NetworkConfig& config, const nlohmann::json& patch) {
  if (!patch.is_object()) {
    return "the ad network configuration must be an object";
  }
  // With {"fill": false, "load_secs": 1} the second key is unknown, so the message names it and
  // fill keeps its old value.
  for (const auto& [key, value] : patch.items()) {
    if (std::string problem = check_key(key, value); !problem.empty()) {
      return problem;
    }
  }
  for (const auto& [key, value] : patch.items()) {
    set_key(config, key, value);
  }
  return {};
}

NetworkConfig load_config_file(const std::filesystem::path& file) {
  NetworkConfig config;
  // Passing an error code keeps `exists` from throwing; a path that cannot be examined counts as
  // absent.
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) {
    return config;
  }
  std::ifstream in(file);
  // The last argument turns parse exceptions off, so broken or empty input comes back as a
  // discarded value.
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded()) {
    engine::log().error(file.string() + ": not valid JSON; the ad network uses its defaults");
    return config;
  }
  if (const std::string problem = apply_config(config, document); !problem.empty()) {
    engine::log().error(file.string() + ": " + problem + "; the ad network uses its defaults");
  }
  return config;
}

}  // namespace ads_sdk
