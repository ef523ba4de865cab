#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ads_sdk {

/// How the simulated network behaves. Times are real seconds of stepped frames.
struct NetworkConfig {
  /// Loads succeed (true) or fail with an error (false).
  bool fill = true;
  /// From a load request to its result, s.
  double load_seconds = 0.5;
  /// A loaded full-screen ad can no longer be shown after this, s.
  double expire_seconds = 3600.0;
  /// False: initialisation never reports completion.
  bool init_completes = true;
  /// From the initialisation call to its completion, s.
  double init_seconds = 0.25;
  bool consent_update_error = false;
  bool consent_form_error = false;
  /// A consent form is shown (and answered at once).
  bool consent_required = false;
  /// The answer to "may ads be requested".
  bool can_request = true;
};

/// Applies the keys of `patch` (the keys of content/ads.json and of the
/// protocol's `ads config`) to `config`. Checks every key first: on a problem
/// returns a message naming the key and changes nothing; empty on success.
std::string apply_config(NetworkConfig& config, const nlohmann::json& patch);

/// The configuration in `file`: defaults when the file does not exist; on a
/// broken file one error line naming the file and what is wrong, and defaults.
NetworkConfig load_config_file(const std::filesystem::path& file);

}  // namespace ads_sdk
