/*
 * Checks how JSON text and files are read and how failures are reported. One group feeds texts to
 * parse_json_text and holds the result against the nlohmann parser's; the other makes a folder of
 * real entries for read_text_file and read_json_file. A failed parse or JSON read gives nullptr
 * and a line in the ProblemList, which the tests recognise by a piece of its wording.
 */
#include "platform/scene_io/json_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct TextCase {
  const char* name;
  const char* text;
  bool repeats_a_key;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
  return out << c.name;
}

// The loader's own document must be the one the library's parser gives,
// value for value and type for type, and refuse exactly the texts in which
// one object names a key twice.
const TextCase kTexts[] = {
    {"Scalars", R"({"i": -3, "u": 18446744073709551615, "f": 1.5e-3, "b": true, "n": null})",
     false},
    {"NestedContainers", R"({"a": [[], {}, [1, [2, {"x": "y"}]]], "b": {"c": {"d": []}}})", false},
    {"ScalarAtTheTop", "42", false},
    {"ArrayAtTheTop", R"([1, "two", {"three": 3}, [4]])", false},
    {"EscapesInKeysAndValues", R"({"\u00e9t\u00e9": "line\nnext", "tab\t": "\"q\""})", false},
    {"SameKeyInSiblingObjects", R"([{"a": 1}, {"a": 2}])", false},
    {"SameKeyOnTwoLevels", R"({"a": {"a": {"a": 1}}})", false},
    {"SameKeyInOneObject", "{\"a\": 1,\n \"a\": 2}", true},
    {"SameKeyDeepInsideArrays", R"([[{"x": 1}], {"z": [{"k": 1, "k": 2}]}])", true},
    {"EscapedAndPlainSpellingsOfOneKey", R"({"\u0061b": 1, "ab": 2})", true},
    {"RepeatAfterAnInnerObject", R"({"a": {"b": 1}, "c": 2, "a": 3})", true},
};

class JsonTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(JsonTextTest, GivesTheLibrarysDocumentOrOneProblemForARepeatedKey) {
  const TextCase& c = GetParam();
  engine::ProblemList problems;
  const auto document = engine::parse_json_text(c.text, "scenes/Case.json", problems);
  if (c.repeats_a_key) {
    EXPECT_EQ(document, nullptr);
    ASSERT_EQ(problems.lines().size(), 1u);
    EXPECT_NE(problems.lines().front().find("is given twice in one object"), std::string::npos)
        << problems.lines().front();
    return;
  }
  ASSERT_NE(document, nullptr) << (problems.empty() ? "" : problems.lines().front());
  EXPECT_TRUE(problems.empty());
  // The library's parser accepts repeated keys, so it can serve as the measure only for the texts
  // without them.
  const nlohmann::json expected = nlohmann::json::parse(c.text);
  EXPECT_EQ(*document, expected);
  // Equality of numbers crosses types; the kinds must match too.
  EXPECT_EQ(document->dump(), expected.dump());
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonTextTest, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextCase>& each) {
                           return std::string(each.param.name);
                         });

TEST(JsonTextTest, ASyntaxErrorAfterARepeatedKeyIsTheOneReported) {
  engine::ProblemList problems;
  EXPECT_EQ(engine::parse_json_text("{\"a\": 1, \"a\": 2,\n  }", "scenes/Case.json", problems),
            nullptr);
  ASSERT_EQ(problems.lines().size(), 1u);
  EXPECT_NE(problems.lines().front().find("line 2, column 3"), std::string::npos)
      << problems.lines().front();
  EXPECT_NE(problems.lines().front().find("syntax error"), std::string::npos);
}

class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs side by side from sharing a folder, and leftovers
    // under the same name are removed first.
    folder_ =
        fs::temp_directory_path() / ("roadworks_text_file_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    // Makes folder_ as well, as the parent, so the entries below have somewhere to go.
    fs::create_directories(folder_ / "folder.json");
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // test reads it.
    std::ofstream(folder_ / "file.json") << "{\"a\": 1}";
    std::ofstream(folder_ / "empty.json");
    // Opening a pipe to read normally blocks until a writer opens it, so a reader that did not
    // look at the kind of file first would hang here.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.json").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(TextFileTest, ReadsRegularFilesWholeAndCallsAnythingElseMissing) {
  struct Case {
    const char* name;
    engine::TextRead outcome;
    const char* text;
  };
  const Case cases[] = {
      {"file.json", engine::TextRead::ok, "{\"a\": 1}"},
      {"empty.json", engine::TextRead::ok, ""},
      {"nothing.json", engine::TextRead::missing, ""},
      {"folder.json", engine::TextRead::missing, ""},
      // Below a file rather than a folder.
      {"file.json/inner.json", engine::TextRead::missing, ""},
      // A pipe is neither waited on nor read.
      {"pipe.json", engine::TextRead::missing, ""},
  };
  for (const Case& c : cases) {
    // The old text shows that the call replaces it, leaving an empty string when the file is
    // missing.
    std::string text = "left over";
    EXPECT_EQ(engine::read_text_file(folder_ / c.name, text), c.outcome) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(TextFileTest, AFileThatIsNotThereIsReportedWithItsPath) {
  engine::ProblemList problems;
  // The path exists but is a folder, and that counts as not found.
  EXPECT_EQ(engine::read_json_file(folder_ / "folder.json", "scenes/Folder.json", problems),
            nullptr);
  ASSERT_EQ(problems.lines().size(), 1u);
  EXPECT_NE(problems.lines().front().find("file not found ("), std::string::npos)
      << problems.lines().front();
}

}  // namespace
