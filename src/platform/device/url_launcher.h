#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// True for an http:// or https:// URL (scheme in any case) with something
/// after the scheme.
bool is_web_url(std::string_view url);

/// Opens URLs with the desktop's URL handler program. The URL is passed as the
/// program's one argument, never through a shell; finished handlers are
/// collected later without blocking.
class UrlLauncher {
 public:
  /// `program`: the handler, found on PATH unless it holds a slash.
  explicit UrlLauncher(std::string program);
  ~UrlLauncher();
  UrlLauncher(const UrlLauncher&) = delete;
  UrlLauncher& operator=(const UrlLauncher&) = delete;

  /// Starts `program url`. Returns why it could not start, or nothing.
  std::optional<std::string> launch(const std::string& url);
  /// Collects the handlers that have ended; never waits.
  void reap();
  /// Handlers started and not yet collected.
  std::size_t running() const { return children_.size(); }

 private:
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace engine
