/*
 * Checks that find_duplicate_key reports a key given twice in one JSON object, with the place of
 * the repeat and the line of the first. The rows run through one test, which first makes sure that
 * the text is valid JSON.
 */
#include "platform/scene_io/duplicate_keys.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

struct DuplicateCase {
  const char* name;
  const char* text;
  const char* key;  // nullptr: no duplicate
  std::size_t line;
  std::size_t column;
  std::size_t first_line;
};

std::ostream& operator<<(std::ostream& out, const DuplicateCase& c) {
  return out << c.name;
}

// Lines and columns count from 1, and the column is that of the repeat's opening quote: in the
// first row the second line starts with a space, so it is 2. Keys are compared after decoding, so
// an escaped a followed by b equals a plain ab.
const DuplicateCase kDuplicateCases[] = {
    {"SameKeyInOneObject", "{\"a\": 1,\n \"a\": 2}", "a", 2, 2, 1},
    {"SameKeyInSiblingObjects", "[{\"a\": 1}, {\"a\": 2}]", nullptr, 0, 0, 0},
    {"SameKeyOnTwoLevels", "{\"a\": {\"a\": {\"a\": 1}}}", nullptr, 0, 0, 0},
    {"InnerObjectClosedBeforeTheRepeat", "{\"a\": {\"b\": 1},\n  \"c\": 2,\n  \"a\": 3}", "a", 3, 3,
     1},
    {"ValuesThatLookLikeKeys", "{\"a\": \"a\", \"b\": [\"a\", \"b\"], \"c\": \"x:y\"}", nullptr, 0,
     0, 0},
    {"QuotesAndBracesInsideKeys", "{\"{\\\"}\": 1, \"}\": 2, \"{\\\"}\": 3}", "{\"}", 1, 21, 1},
    {"EscapedAndPlainSpellingsOfOneKey", "{\"\\u0061b\": 1, \"ab\": 2}", "ab", 1, 16, 1},
    {"KeyAndColonOnDifferentLines", "{\"a\": 1,\n\n   \"a\"\n   : 2}", "a", 3, 4, 1},
    {"DeepInsideArrays", "[[[{\"x\": 1, \"y\": 2}]], {\"z\": [{\"k\": 1, \"k\": 2}]}]", "k", 1, 40,
     1},
};

class DuplicateKeyTest : public testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateKeyTest, FindsTheSecondSpellingOfAKeyInOneObjectOnly) {
  const DuplicateCase& c = GetParam();
  // The library accepts repeated keys, so this rules out only broken syntax in the row.
  ASSERT_TRUE(nlohmann::json::accept(c.text)) << "the case must be valid JSON";
  const auto found = engine::find_duplicate_key(c.text);
  if (c.key == nullptr) {
    EXPECT_FALSE(found.has_value()) << "reported \"" << found->key << "\"";
    return;
  }
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->key, c.key);
  EXPECT_EQ(found->line, c.line);
  EXPECT_EQ(found->column, c.column);
  EXPECT_EQ(found->first_line, c.first_line);
}

INSTANTIATE_TEST_SUITE_P(Texts, DuplicateKeyTest, testing::ValuesIn(kDuplicateCases),
                         [](const testing::TestParamInfo<DuplicateCase>& each) {
                           return std::string(each.param.name);
                         });

}  // namespace
