/*
 * Reads typed values from a command's JSON body and throws a CommandError naming the key when one
 * is missing or of the wrong type. The optional readers return an empty result for an absent key,
 * but a present value of the wrong type still fails.
 */
#include "app/protocol/command_request.h"

#include <cmath>

#include "app/echoed_text.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

std::string field(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

[[noreturn]] void wrong_type(std::string_view key, std::string_view expected,
                             const nlohmann::json& found) {
  throw CommandError(field(key) + " must be " + std::string(expected) + ", found " +
                     echoed(engine::describe_json(found)));
}

// Whole numbers written as 3.0 count as integers, as in scene files.
constexpr double kLargestExactWhole = 9.0e15;

}  // namespace

const nlohmann::json& Request::required(std::string_view key) const {
  const auto it = body_.find(key);
  if (it == body_.end()) {
    throw CommandError("missing " + field(key));
  }
  return *it;
}

std::string Request::string(std::string_view key) const {
  const nlohmann::json& value = required(key);
  if (!value.is_string()) {
    wrong_type(key, "a string", value);
  }
  return value.get<std::string>();
}

std::int64_t Request::integer(std::string_view key) const {
  const nlohmann::json& value = required(key);
  // The JSON library keeps large positive integers as unsigned. One above INT64_MAX would not fit
  // the result, so it falls through to the error.
  if (value.is_number_integer() &&
      !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Accepts 3.0 as 3 and refuses 3.5. Below the limit a double holds whole numbers exactly; NaN
    // fails the first test and infinity the second.
    if (std::floor(d) == d && std::abs(d) < kLargestExactWhole) {
      return static_cast<std::int64_t>(d);
    }
  }
  wrong_type(key, "an integer", value);
}

std::optional<std::int64_t> Request::optional_integer(std::string_view key) const {
  if (!has(key)) {
    return std::nullopt;
  }
  return integer(key);
}

double Request::number(std::string_view key) const {
  const nlohmann::json& value = required(key);
  if (!value.is_number()) {
    wrong_type(key, "a number", value);
  }
  return value.get<double>();
}

std::optional<double> Request::optional_number(std::string_view key) const {
  if (!has(key)) {
    return std::nullopt;
  }
  return number(key);
}

// An absent key gives an empty list, so callers can loop without a separate check.
nlohmann::json Request::optional_array(std::string_view key) const {
  if (!has(key)) {
    return nlohmann::json::array();
  }
  const nlohmann::json& value = required(key);
  if (!value.is_array()) {
    wrong_type(key, "a list", value);
  }
  return value;
}

}  // namespace app
