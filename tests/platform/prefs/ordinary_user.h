#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace prefs_testing {

/// What a child process saw, by name.
using Observations = std::map<std::string, std::string>;

/// Runs `body` in a child process and hands back what it recorded. When the
/// tests run as root, the child first becomes an ordinary user: root writes to
/// read-only files and directories regardless, so only an ordinary user meets
/// them as a player would. Returns nothing when the child could not switch
/// users (`why` then says why).
std::optional<Observations> as_ordinary_user(const std::function<void(Observations&)>& body,
                                             std::string& why);

}  // namespace prefs_testing
