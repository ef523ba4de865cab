#pragma once

#include <nlohmann/json.hpp>

namespace app {

/// JSON equality for `until`: numbers compare as numbers (1 equals 1.0), and
/// two numbers are equal when they round to the same single-precision float,
/// since engine values are single precision.
bool json_matches(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace app
