#include "platform/scene_io/duplicate_keys.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

struct SeenKey {
  std::string_view raw;  // as written between the quotes
  std::size_t line;
};

struct Container {
  bool is_object = false;
  std::vector<SeenKey> keys;  // objects in content hold a handful of keys
};

// Keys written with escapes ("\u0041" and "A") are the same key: compare
// the decoded text then.
bool same_key(std::string_view a, std::string_view b) {
  if (a == b) {
    return true;
  }
  if (a.find('\\') == std::string_view::npos && b.find('\\') == std::string_view::npos) {
    return false;
  }
  const auto decode = [](std::string_view raw) {
    return nlohmann::json::parse("\"" + std::string(raw) + "\"").get<std::string>();
  };
  return decode(a) == decode(b);
}

}  // namespace

std::optional<DuplicateKey> find_duplicate_key(std::string_view text) {
  std::vector<Container> open;
  std::size_t line = 1;
  std::size_t line_start = 0;
  // A string just closed inside an object, waiting to see whether a ':'
  // makes it a key.
  bool pending = false;
  std::size_t pending_begin = 0;  // of its text, between the quotes
  std::size_t pending_end = 0;
  std::size_t pending_line = 0;
  std::size_t pending_column = 0;  // of its opening quote, 1-based
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      line_start = i + 1;
      continue;
    }
    if (c == '"') {
      const std::size_t begin = i + 1;
      std::size_t j = begin;
      while (j < text.size() && text[j] != '"') {
        j += text[j] == '\\' ? 2 : 1;
      }
      if (!open.empty() && open.back().is_object) {
        pending = true;
        pending_begin = begin;
        pending_end = j;
        pending_line = line;
        pending_column = begin - line_start;
      }
      i = j;
      continue;
    }
    switch (c) {
      case '{':
        open.push_back({true, {}});
        break;
      case '[':
        open.push_back({false, {}});
        break;
      case '}':
      case ']':
        if (!open.empty()) {
          open.pop_back();
        }
        break;
      case ':':
        if (pending && !open.empty()) {
          const std::string_view raw = text.substr(pending_begin, pending_end - pending_begin);
          for (const SeenKey& seen : open.back().keys) {
            if (same_key(seen.raw, raw)) {
              return DuplicateKey{
                  nlohmann::json::parse("\"" + std::string(raw) + "\"").get<std::string>(),
                  pending_line, pending_column, seen.line};
            }
          }
          open.back().keys.push_back({raw, pending_line});
        }
        break;
      default:
        break;
    }
    if (c != ' ' && c != '\t' && c != '\r' && c != ':') {
      pending = false;
    }
  }
  return std::nullopt;
}

}  // namespace engine
