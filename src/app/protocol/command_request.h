#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

/// A command that cannot be carried out; the message says which field and why.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An error answered word for word, without the command's name in front.
class PlainError : public CommandError {
 public:
  using CommandError::CommandError;
};

/// One command object, with typed access to its fields. Each accessor throws
/// CommandError naming the field when it is missing or of the wrong type.
class Request {
 public:
  explicit Request(const nlohmann::json& body) : body_(body) {}

  bool has(std::string_view key) const { return body_.contains(key); }
  const nlohmann::json& required(std::string_view key) const;

  std::string string(std::string_view key) const;
  std::int64_t integer(std::string_view key) const;
  std::optional<std::int64_t> optional_integer(std::string_view key) const;
  double number(std::string_view key) const;
  std::optional<double> optional_number(std::string_view key) const;
  /// A list of values (`args`); empty when absent.
  nlohmann::json optional_array(std::string_view key) const;

 private:
  const nlohmann::json& body_;
};

}  // namespace app
