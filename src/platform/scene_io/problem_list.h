#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

/// Problems found in content files, one line each:
/// "scenes/Menu.json: /Canvas/Panel: components[1] Button.onClick[0].method: what".
class ProblemList {
 public:
  /// Empty parts are left out of the line.
  void add(std::string_view file, std::string_view object, std::string_view field,
           std::string_view message);
  /// Adds a line formatted elsewhere (another file's problems), unless already present.
  void add_line(const std::string& line);
  void add_all(const std::vector<std::string>& lines);

  bool empty() const { return lines_.empty(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::unordered_set<std::string> seen_;
};

/// Writes each line to the log as an error, at most `limit` lines and then one
/// line counting the rest.
void log_problems(const std::vector<std::string>& lines, std::size_t limit = 50);

}  // namespace engine
