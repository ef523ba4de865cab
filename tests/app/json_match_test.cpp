/*
 * Checks JSON equality as the protocol's matcher sees it, one table row per pair.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/protocol/json_match.h"

namespace {

using nlohmann::json;

TEST(JsonMatch, NumbersCompareAsNumbersAtSinglePrecision) {
  struct Case {
    json actual;
    json expected;
    bool equal;
  };
  // 0.1f widened to double is not 0.1, but both round to the same float; 0.1000001 rounds to
  // another. Strings and booleans do not match numbers.
  const Case cases[] = {
      {1, 1.0, true},
      {json(static_cast<double>(0.1f)), 0.1, true},
      {0.1, 0.1000001, false},
      {json::array({1, 2.5, 3}), json::array({1.0, 2.5, 3}), true},
      {json::array({1, 2}), json::array({1, 2, 3}), false},
      {json{{"a", 1}, {"b", "x"}}, json{{"b", "x"}, {"a", 1.0}}, true},
      {json{{"a", 1}}, json{{"a", 1}, {"b", 2}}, false},
      {"1", 1, false},
      {nullptr, nullptr, true},
      {true, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::json_matches(c.actual, c.expected), c.equal) << c.actual << " vs " << c.expected;
  }
}

}  // namespace
