// docs/architecture.md's table of where each class lives is what a newcomer
// follows to find code: it must name every registered component type, and
// each file it names must exist and register that name.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "support/game/game_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The class table's rows: type name -> file, relative to the repository.
std::map<std::string, std::string> class_table() {
  const std::string doc = read_text(fs::path(ROADWORKS_SOURCE_DIR) / "docs" / "architecture.md");
  const auto start = doc.find("## Where each class lives");
  std::map<std::string, std::string> rows;
  if (start == std::string::npos) {
    return rows;
  }
  const std::regex row(R"(\| `([A-Za-z_0-9]+)` \| `([^`]+)` \|)");
  const std::string section = doc.substr(start);
  for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it) {
    rows[(*it)[1]] = (*it)[2];
  }
  return rows;
}

class ArchitectureDocTest : public testing_support::GameTest {};

TEST_F(ArchitectureDocTest, TheClassTableNamesEveryRegisteredTypeAndFilesThatRegisterIt) {
  const auto rows = class_table();
  ASSERT_FALSE(rows.empty()) << "docs/architecture.md has no \"Where each class lives\" table";
  for (const auto& type : engine::registry().types()) {
    EXPECT_TRUE(rows.count(type->name) == 1)
        << type->name << " is registered but missing from the class table";
  }
  for (const auto& [name, file] : rows) {
    const fs::path header = fs::path(ROADWORKS_SOURCE_DIR) / file;
    ASSERT_TRUE(fs::exists(header)) << name << ": " << file << " does not exist";
    fs::path source = header;
    source.replace_extension(".cpp");
    const std::string registering = read_text(source) + read_text(header);
    EXPECT_NE(registering.find("\"" + name + "\""), std::string::npos)
        << name << ": neither " << file << " nor the .cpp beside it registers it";
  }
}

}  // namespace
