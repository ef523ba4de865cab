/*
 * Turns a float into short text of up to six significant digits.
 */
#include "platform/physics/number_format.h"

#include <cstdio>

namespace engine {

std::string format_number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace engine
