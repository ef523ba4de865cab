#include "platform/scene_io/json_file.h"

#include "platform/scene_io/duplicate_keys.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace {

struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};

// The parser reports the byte it stopped at (1-based); people count lines.
TextPosition position_of(std::string_view text, std::size_t byte) {
  TextPosition at;
  const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

// The parser's own message quotes the bytes it read; keep the line printable.
std::string reason_of(const nlohmann::json::exception& error) {
  std::string_view what = error.what();
  const std::size_t start = what.find("syntax error");
  if (start != std::string_view::npos) {
    what.remove_prefix(start);
  } else if (const std::size_t bracket = what.find("] "); bracket != std::string_view::npos) {
    what.remove_prefix(bracket + 2);
  }
  std::string out;
  for (const char c : what) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 0x20 || byte >= 0x7f ? '?' : c);
  }
  return out;
}

}  // namespace

std::shared_ptr<const nlohmann::json> parse_json_text(std::string_view text,
                                                      const std::string& label,
                                                      ProblemList& problems) {
  try {
    auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    if (const auto twice = find_duplicate_key(text)) {
      problems.add(
          label,
          "line " + std::to_string(twice->line) + ", column " + std::to_string(twice->column), "",
          "the key \"" + twice->key + "\" is given twice in one object (first at line " +
              std::to_string(twice->first_line) + "); only one can be kept");
      return nullptr;
    }
    return document;
  } catch (const nlohmann::json::parse_error& e) {
    const TextPosition at = position_of(text, e.byte);
    problems.add(label, "line " + std::to_string(at.line) + ", column " + std::to_string(at.column),
                 "", reason_of(e));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double: the parser gives no position for it.
    problems.add(label, "", "", reason_of(e));
  }
  return nullptr;
}

std::shared_ptr<const nlohmann::json> read_json_file(const std::filesystem::path& path,
                                                     const std::string& label,
                                                     ProblemList& problems) {
  std::error_code error;
  // The size fails for anything but a file (a folder, nothing there), and
  // lets the text be read in one go.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    problems.add(label, "", "", "file not found (" + path.string() + ")");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.add(label, "", "", "cannot open " + path.string());
    return nullptr;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A file that changed size meanwhile is read as it is now.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.gcount() == static_cast<std::streamsize>(size)) {
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return parse_json_text(text, label, problems);
}

}  // namespace engine
