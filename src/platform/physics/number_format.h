#pragma once

#include <string>

namespace engine {

/// A number for an error line: "2", "0.5", "-1.25", "nan".
std::string format_number(float value);

}  // namespace engine
