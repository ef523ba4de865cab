#include "platform/scene_io/json_file.h"

#include "platform/scene_io/duplicate_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Closes the file it was given when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }

 private:
  int fd_;
};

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
  // Cuts the library's "[json.exception...]" prefix and its own position text; without "syntax
  // error" only the bracketed prefix goes.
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

// Builds the document as the library's own parser does, and notes on the way
// whether an object names a key twice: looking the key up is part of placing
// it, so a text without duplicates (every file that loads) is not scanned a
// second time. Only a text with one is scanned again, to say where it is.
class DocumentBuilder {
 public:
  using json = nlohmann::json;

  explicit DocumentBuilder(json& root) : root_(root) {}

  bool saw_duplicate_key() const { return duplicate_; }

  bool null() { return place(nullptr) != nullptr; }
  bool boolean(bool value) { return place(value) != nullptr; }
  bool number_integer(json::number_integer_t value) { return place(value) != nullptr; }
  bool number_unsigned(json::number_unsigned_t value) { return place(value) != nullptr; }
  bool number_float(json::number_float_t value, const json::string_t& /*text*/) {
    return place(value) != nullptr;
  }
  bool string(json::string_t& value) { return place(value) != nullptr; }
  bool binary(json::binary_t& value) { return place(json::binary(std::move(value))) != nullptr; }

  bool start_object(std::size_t /*size*/) {
    open_.push_back(place(json::value_t::object));
    return true;
  }
  bool key(json::string_t& name) {
    auto& members = open_.back()->get_ref<json::object_t&>();
    const auto [slot, added] = members.try_emplace(name);
    // A repeated key keeps its last value, as the library's parser does.
    duplicate_ = duplicate_ || !added;
    member_ = &slot->second;
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*size*/) {
    open_.push_back(place(json::value_t::array));
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }

  // Thrown as the library's parser throws it, so the callers' catch blocks
  // (a syntax error with its byte, a number out of range) stay the same.
  template <class Error>
  bool parse_error(std::size_t /*byte*/, const std::string& /*token*/, const Error& error) {
    throw error;
  }

 private:
  template <class Value>
  json* place(Value&& value) {
    if (open_.empty()) {
      root_ = json(std::forward<Value>(value));
      return &root_;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      auto& items = container.get_ref<json::array_t&>();
      items.emplace_back(std::forward<Value>(value));
      return &items.back();
    }
    *member_ = json(std::forward<Value>(value));
    return member_;
  }

  json& root_;
  std::vector<json*> open_;
  json* member_ = nullptr;
  bool duplicate_ = false;
};

}  // namespace

std::shared_ptr<const nlohmann::json> parse_json_text(std::string_view text,
                                                      const std::string& label,
                                                      ProblemList& problems) {
  try {
    auto document = std::make_shared<nlohmann::json>();
    DocumentBuilder builder(*document);
    nlohmann::json::sax_parse(text, &builder);
    if (!builder.saw_duplicate_key()) {
      return document;
    }
    if (const auto twice = find_duplicate_key(text)) {
      problems.add(
          label,
          "line " + std::to_string(twice->line) + ", column " + std::to_string(twice->column), "",
          "the key \"" + twice->key + "\" is given twice in one object (first at line " +
              std::to_string(twice->first_line) + "); only one can be kept");
      return nullptr;
    }
    // Keys that differ as written but decode to the same text.
    problems.add(label, "", "", "an object names one key twice; only one can be kept");
    return nullptr;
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

TextRead read_text_file(const std::filesystem::path& path, std::string& text) {
  text.clear();
  // One open and one fstat: the type and size come from the open file, not
  // from more lookups of its path. Non-blocking, so that a pipe left where a
  // file should be is reported rather than waited on.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    return errno == ENOENT || errno == ENOTDIR ? TextRead::missing : TextRead::unreadable;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    return TextRead::unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    return TextRead::missing;
  }
  // Read in one go from the size; a file that grows meanwhile is read as it is now.
  text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  while (true) {
    if (filled == text.size()) {
      text.resize(text.size() * 2);
    }
    const ::ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      text.clear();
      return TextRead::unreadable;
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return TextRead::ok;
}

std::shared_ptr<const nlohmann::json> read_json_file(const std::filesystem::path& path,
                                                     const std::string& label,
                                                     ProblemList& problems) {
  std::string text;
  switch (read_text_file(path, text)) {
    case TextRead::missing:
      problems.add(label, "", "", "file not found (" + path.string() + ")");
      return nullptr;
    case TextRead::unreadable:
      problems.add(label, "", "", "cannot open " + path.string());
      return nullptr;
    case TextRead::ok:
      break;
  }
  return parse_json_text(text, label, problems);
}

}  // namespace engine
