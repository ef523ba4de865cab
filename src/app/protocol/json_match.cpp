/*
 * Compares two JSON values by walking them together, with a float-wide tolerance for numbers at
 * every depth.
 */
#include "app/protocol/json_match.h"

namespace app {

bool json_matches(const nlohmann::json& actual, const nlohmann::json& expected) {
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>();
    const double b = expected.get<double>();
    // A float 0.1 widened to double differs from a parsed 0.1, yet both round to the same float.
    // So do 16777216 and 16777217.
    return a == b || static_cast<float>(a) == static_cast<float>(b);
  }
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) {
      return false;
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
      if (!json_matches(actual[i], expected[i])) {
        return false;
      }
    }
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    if (actual.size() != expected.size()) {
      return false;
    }
    // With equal sizes, finding each expected key proves the key sets are the same.
    for (const auto& [key, value] : expected.items()) {
      const auto it = actual.find(key);
      if (it == actual.end() || !json_matches(*it, value)) {
        return false;
      }
    }
    return true;
  }
  return actual == expected;
}

}  // namespace app
