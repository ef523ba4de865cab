// A template use tags its copy's root: one trigger template serves every
// tag a level needs.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "scene_io_fixture.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace scene_io_test {
namespace {

using testing_support::write_file;

namespace fs = std::filesystem;

// Writes its content from scratch: a "marker" template tagged "Plain", and a "pair" template that
// uses "marker" and gives that inner copy a tag of its own.
class TemplateUseTagTest : public SceneIoTest {
 protected:
  void SetUp() override {
    SceneIoTest::SetUp();
    write_file(dir_.path() / "build.json", R"({"scenes": ["Site"]})");
    write_file(dir_.path() / "templates" / "marker.json",
               R"({"template": "marker", "root": {"name": "Marker", "tag": "Plain"}})");
    write_file(dir_.path() / "templates" / "pair.json",
               R"({"template": "pair", "root": {"name": "Pair", "children": [
                    {"template": "marker", "name": "Inner", "tag": "Inner_Tag"}]}})");
    // The build list already names "Site", though its file is not there yet. Each test must call
    // write_scene before load_now.
    use_content(dir_.path());
  }

  // Takes the scene's objects as JSON text separated by commas, without the enclosing brackets,
  // which are added here.
  void write_scene(const std::string& objects) {
    write_file(dir_.path() / "scenes" / "Site.json",
               R"({"scene": "Site", "objects": [)" + objects + "]}");
  }

  testing_support::TempDir dir_;
};

TEST_F(TemplateUseTagTest, EachUseTagsItsOwnCopyAndAnUntaggedUseKeepsTheTemplatesTag) {
  // Covers two uses with different tags, one use with no tag, and one use of a template that
  // itself contains a tagged use.
  write_scene(R"({"template": "marker", "name": "Fail_Zone", "tag": "Fail"},
                 {"template": "marker", "name": "Finish_Zone", "tag": "Finish"},
                 {"template": "marker", "name": "Untagged_Use"},
                 {"template": "pair", "name": "Outer", "tag": "Outer_Tag"})");
  ASSERT_TRUE(world().scenes().load_now("Site")) << testing::PrintToString(error_lines());
  EXPECT_EQ(find("/Fail_Zone").tag(), "Fail");
  EXPECT_EQ(find("/Finish_Zone").tag(), "Finish");
  // "Plain" comes from marker.json, because this use gives no tag.
  EXPECT_EQ(find("/Untagged_Use").tag(), "Plain");
  // A use inside a template tags the inner copy; the outer use tags only its own root.
  EXPECT_EQ(find("/Outer").tag(), "Outer_Tag");
  EXPECT_EQ(find("/Outer/Inner").tag(), "Inner_Tag");
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TemplateUseTagTest, ATagThatIsNoStringIsOneErrorLineNamingTheUse) {
  write_scene(R"({"template": "marker", "name": "Zone", "tag": 7})");
  // A wrong tag type fails the whole load and does not fall back to "Plain". The message gives the
  // file, the object's path, the key and the value found.
  EXPECT_FALSE(world().scenes().load_now("Site"));
  EXPECT_TRUE(logged("scenes/Site.json: /Zone: tag: expected a string, found 7"))
      << testing::PrintToString(error_lines());
}

}  // namespace
}  // namespace scene_io_test
