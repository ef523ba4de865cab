/*
 * Builds problem lines, drops repeats and writes lists of them to the log. Every route into the
 * list ends in add_line, so the lines keep the order in which each first appeared.
 */
#include "platform/scene_io/problem_list.h"

#include "platform/core/log.h"

namespace engine {

void ProblemList::add(std::string_view file, std::string_view object, std::string_view field,
                      std::string_view message) {
  std::string line;
  for (std::string_view part : {file, object, field, message}) {
    // "a.json", "/A", an empty field and "bad" give "a.json: /A: bad".
    if (part.empty()) {
      continue;
    }
    if (!line.empty()) {
      line += ": ";
    }
    line += part;
  }
  add_line(line);
}

void ProblemList::add_line(const std::string& line) {
  if (seen_.insert(line).second) {
    lines_.push_back(line);
  }
}

void ProblemList::add_all(const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    add_line(line);
  }
}

void log_problems(const std::vector<std::string>& lines, std::size_t limit) {
  for (std::size_t i = 0; i < lines.size() && i < limit; ++i) {
    log().error(lines[i]);
  }
  // 53 lines with a limit of 50 end in "... and 3 more problems".
  if (lines.size() > limit) {
    log().error("... and " + std::to_string(lines.size() - limit) + " more problems");
  }
}

}  // namespace engine
