// What content/ must hold beyond loading: every handler binding names a
// handler of its target's type with an argument of the kind it takes, every
// material is one the renderer knows, the scene controllers' lists are as
// long as the indices the game uses, every road level's group carries its
// task, and every walkthrough and the campaign read whole.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/paths/path_value.h"
#include "app/registration.h"
#include "app/registry_schema.h"
#include "app/walkthrough/campaign_file.h"
#include "app/walkthrough/walkthrough_file.h"
#include "house_levels/gameplay_handler.h"
#include "material_check.h"
#include "menu/mm_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "real_content_fixture.h"
#include "support/file_text.h"
#include "support/game/game_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Directory iteration has no fixed order, so the list is sorted to give failures in the same order
// on each run. Subfolders are searched too. A folder that does not exist makes the iterator throw,
// which fails the calling test instead of yielding an empty list.
std::vector<fs::path> json_files_under(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      out.push_back(entry.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// SetUp turns the type registry into a lookup by type name; the binding checks walk raw JSON
// against that lookup, while the scene tests build worlds of their own and search their objects.
class ContentCheckTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    // The schema is made from the registry, so the types have to be registered before
    // registry_schema reads it.
    app::register_all_types();
    GameTest::SetUp();
    // Dumping and parsing again gives a plain nlohmann::json, whatever JSON type the schema comes
    // in, so types_ can hold its entries.
    const json schema = json::parse(app::registry_schema(engine::registry()).dump());
    for (const auto& type : schema["types"]) {
      types_[type["name"]] = type;
    }
  }

  /// The argument kind of `method` on `type_name` or a base: "none",
  /// "string", "integer", "number"; empty when there is no such handler.
  std::string handler_argument(const std::string& type_name, const std::string& method) const {
    // Climbs from the type to its bases, one schema entry per turn. The nearest type that has the
    // handler decides, so a handler declared again in a derived type hides the one of its base.
    for (auto it = types_.find(type_name); it != types_.end();) {
      for (const auto& handler : it->second["handlers"]) {
        if (handler["name"] == method) {
          return handler["argument"];
        }
      }
      if (it->second["base"].is_null()) {
        break;
      }
      // A base that is not in the schema gives end() here, which ends the loop and leads to the
      // same empty answer as a handler found nowhere.
      it = types_.find(it->second["base"].get<std::string>());
    }
    return "";
  }

  /// Checks every handler binding ({"target", "method", "arg"}) in `node`.
  void check_bindings(const json& node, const std::string& where) {
    // `where` grows with each step down, so a failure points at its place in the file: the fourth
    // entry of "objects" in scenes/GamePlay.json is reported as "scenes/GamePlay.json.objects[3]".
    if (node.is_array()) {
      for (std::size_t i = 0; i < node.size(); ++i) {
        check_bindings(node[i], where + "[" + std::to_string(i) + "]");
      }
      return;
    }
    if (!node.is_object()) {
      return;
    }
    // Both keys must hold strings for an object to count as a binding. One whose target is null is
    // walked like any other object and adds nothing to bindings_. A recognised binding is not
    // searched further, so the content of its "arg" is never taken for another binding.
    if (node.contains("target") && node.contains("method") && node["target"].is_string() &&
        node["method"].is_string()) {
      check_binding(node, where);
      return;
    }
    for (const auto& [key, value] : node.items()) {
      check_bindings(value, where + "." + key);
    }
  }

  // Stops at the first thing that makes the rest meaningless: no type in the target, an unknown
  // type, then an unknown handler. Each is reported without ending the test, so one run lists the
  // bad bindings of all files.
  void check_binding(const json& binding, const std::string& where) {
    const std::string target = binding["target"];
    const std::string method = binding["method"];
    // The type follows the last colon, so a colon inside an object's name does no harm:
    // "/Canvas/A:B:Button" gives "Button".
    const auto colon = target.rfind(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << where << ": target " << target
                    << " names no component type (\"/Path:Type\")";
      return;
    }
    const std::string type_name = target.substr(colon + 1);
    if (types_.count(type_name) == 0) {
      ADD_FAILURE() << where << ": no type " << type_name << " in the schema";
      return;
    }
    const std::string argument = handler_argument(type_name, method);
    if (argument.empty()) {
      ADD_FAILURE() << where << ": " << type_name << " has no handler " << method;
      return;
    }
    // A binding without "arg" is treated like one whose "arg" is null; both suit a handler that
    // takes none and no other.
    const json arg = binding.value("arg", json());
    // An integer handler refuses 3.0, which parses as a floating-point value, while a number
    // handler takes both 3 and 3.0. An argument kind not listed here fits nothing, so a new kind
    // in the schema fails the test until it is added.
    const bool fits = argument == "none"      ? arg.is_null()
                      : argument == "string"  ? arg.is_string()
                      : argument == "integer" ? arg.is_number_integer()
                      : argument == "number"  ? arg.is_number()
                                              : false;
    EXPECT_TRUE(fits) << where << ": " << type_name << "." << method << " takes " << argument
                      << ", the binding gives " << arg.dump();
    // Counts bindings whose handler was found, whether or not the argument fits.
    ++bindings_;
  }

  // Each call makes a new world on the real content, apart from the fixture's own world(). The
  // caller must hold the returned pointer for as long as it uses objects found in that world.
  std::unique_ptr<engine::World> scene_world(const std::string& scene) {
    engine::WorldOptions options;
    options.content_dir = content_tests::game_content_dir();
    auto world = engine::make_world(options);
    world->scenes().load_now(scene);
    return world;
  }

  /// Whether `root` or an object below it carries a component of `type`.
  static bool carries(const engine::Object& root, std::string_view type) {
    // Looks at the object itself before its children, depth first, and compares exact type names:
    // a component that reports a derived type's name does not count as its base.
    for (const auto& component : root.components()) {
      if (component->type_name() == type) {
        return true;
      }
    }
    for (const auto& child : root.children()) {
      if (carries(*child, type)) {
        return true;
      }
    }
    return false;
  }

  // Type name -> its schema entry, whose "handlers" and "base" handler_argument reads.
  std::map<std::string, json> types_;
  // Guards against a walk that checks nothing: without a count, a changed file layout would let
  // the binding test pass on no bindings at all.
  std::size_t bindings_ = 0;
};

// The files are parsed as they are written, not through a loaded scene, so a binding in a template
// is checked in the template's own file and not once for each place that uses it.
TEST_F(ContentCheckTest, EveryHandlerBindingNamesAHandlerThatTakesItsArgument) {
  for (const char* folder : {"scenes", "templates"}) {
    for (const fs::path& file : json_files_under(content_tests::game_content_dir() / folder)) {
      std::ifstream in(file);
      check_bindings(json::parse(in),
                     fs::relative(file, content_tests::game_content_dir()).generic_string());
    }
  }
  EXPECT_GT(bindings_, 100u) << "the walk found the buttons of content/";
}

// An empty list gives an empty string, so comparing with "" means "no complaints". Joining the
// lines lets one failed comparison print them all.
std::string lines_of(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += "\n  " + line;
  }
  return out;
}

// A misspelt material loads, plays headless and shows only as magenta in the
// window, so nothing but this check sees it.
TEST_F(ContentCheckTest, EveryMaterialIsOneTheRendererKnows) {
  const content_tests::MaterialCheck check =
      content_tests::check_content_materials(world(), content_tests::game_content_dir());
  EXPECT_EQ(lines_of(check.unknown), "");
  EXPECT_GT(check.names_checked, 1000u) << "the walk found the renderers of content/";
}

// Runs the check on a small made-up content folder, so that the wording, the order and the count
// are pinned without depending on the real scenes.
TEST_F(ContentCheckTest, TheMaterialCheckNamesEachMisspeltMaterialWithItsFileAndObject) {
  testing_support::TempDir content;
  testing_support::write_file(content.path() / "build.json", R"({"scenes": ["Yard"]})");
  testing_support::write_file(content.path() / "scenes/Yard.json", R"({
    "scene": "Yard",
    "objects": [
      {"name": "Road", "components": [{"type": "Renderer", "fields": {"material": "Asphlat"}}]},
      {"name": "Kerb", "components": [
        {"type": "Renderer", "fields": {"materials": ["Pavement", "Gravle"]}}]},
      {"name": "Bare", "active": false, "components": [{"type": "Renderer"}]},
      {"name": "Truck", "children": [
        {"name": "Spray", "components": [{"type": "Water_On", "fields": {"Water_M": "Wet_Raod"}}]}]},
      {"name": "Site", "children": [
        {"template": "props/slab", "name": "Slab_1"},
        {"template": "props/slab", "name": "Slab_2"},
        {"template": "props/slab", "name": "Slab_3"}]},
      {"name": "Good", "components": [
        {"type": "Renderer", "fields": {"materials": ["Asphalt", "Black_Top"]}},
        {"type": "Water_On"}]}
    ]
  })");
  testing_support::write_file(content.path() / "templates/props/slab.json", R"({
    "template": "props/slab",
    "root": {"name": "Slab", "components": [{"type": "Renderer", "fields": {"material": "Old_Raod"}}]}
  })");

  const content_tests::MaterialCheck check =
      content_tests::check_content_materials(world(), content.path());
  // Order matters, since both lists are compared as joined text. Seven misspelt names give six
  // lines: the three slabs of the scene fold into one (7 - 2 = 5), and the Renderer of /Bare, with
  // no name at all, adds one. /Bare is reported although it is inactive.
  const std::vector<std::string> expected = {
      "scenes/Yard.json: /Road: Renderer.material: the renderer knows no material \"Asphlat\"; "
      "it would be drawn magenta",
      "scenes/Yard.json: /Kerb: Renderer.materials[1]: the renderer knows no material \"Gravle\"; "
      "it would be drawn magenta",
      "scenes/Yard.json: /Bare: Renderer has no material; it is drawn magenta",
      "scenes/Yard.json: /Truck/Spray: Water_On.Water_M: the renderer knows no material "
      "\"Wet_Raod\"; it would be drawn magenta",
      "scenes/Yard.json: /Site/Slab_1: Renderer.material: the renderer knows no material "
      "\"Old_Raod\"; it would be drawn magenta (and 2 more in this file)",
      "templates/props/slab.json: /Slab: Renderer.material: the renderer knows no material "
      "\"Old_Raod\"; it would be drawn magenta",
  };
  EXPECT_EQ(lines_of(check.unknown), lines_of(expected));
  // Ten names read: seven misspelt (Old_Raod three times in the scene and
  // once in its template), Pavement, Asphalt and Black_Top; the unset
  // Water_M of /Good is not one.
  EXPECT_EQ(check.names_checked, 10u);
}

TEST_F(ContentCheckTest, TheControllersListsHoldEveryIndexTheGameUses) {
  struct Need {
    const char* scene;
    const char* list;
    int at_least;
  };
  // The level director indexes its lists by level number and by the fixed
  // entry numbers of its cinematics; the menu and the house handler by house
  // level; the ad manager serves interstitial slot N from entry N.
  const std::vector<Need> needs = {
      {"GamePlay", "GameManager.levels", 20},
      {"GamePlay", "GameManager.Objective_Panel", 10},
      {"GamePlay", "GameManager.levelWise", 32},
      {"GamePlay", "GameManager.Level_wise_image_text", 17},
      {"GamePlay", "GameManager.Env_object", 8},
      {"GamePlay", "GameManager.Level_12_Start_Animation", 6},
      {"GamePlay", "GameManager.Lvl_18", 4},
      {"GamePlay", "GameManager.Level_20_", 2},
      {"GamePlay", "GameManager.Gp_Music", 2},
      {"GamePlay", "GameManager.Skyboxes", 2},
      {"GamePlay", "GameManager.Animation_num", 1},
      {"GamePlay", "GameManager.Drill_num", 1},
      {"GamePlay", "GameManager.Level__End_Animation", 4},
      {"HouseConstruction", "GamePlay_Handler.Statements", 5},
      {"MainMenu", "MM_Manager.Levels_House", 5},
      {"StartUp", "AdsManager.admobInterstitialIds", 5},
  };
  // `at_least` is a length, not an index: 20 for GameManager.levels covers indices 0 to 19. Longer
  // lists pass, and their extra entries must be set as well.
  for (const Need& need : needs) {
    SCOPED_TRACE(std::string(need.scene) + " " + need.list);
    auto world = scene_world(need.scene);
    const auto length = app::current_value(*world, std::string(need.list) + ".length");
    ASSERT_TRUE(length.has_value()) << "no such list";
    EXPECT_GE(length->get<int>(), need.at_least);
    // Every entry is set: an empty entry would be met only when it is used.
    const auto entries = app::current_value(*world, need.list);
    ASSERT_TRUE(entries.has_value());
    for (std::size_t i = 0; i < entries->size(); ++i) {
      EXPECT_FALSE((*entries)[i].is_null()) << "entry " << i << " is empty";
    }
  }
}

TEST_F(ContentCheckTest, EveryRoadLevelGroupCarriesItsTask) {
  // The task component that wins each road level (zero-based level number).
  const std::vector<const char*> task_of_level = {
      "Bucket_Trigger",     "Crane_Break",        "DumperDustCreate",   "Bucket_Trigger",
      "Stone_Trigger",      "Truck_T_Change",     "Water_On",           "Mixer_Trigger",
      "Roller_Trigger_L9",  "Roller_Trigger_L10", "Car_Collision",      "JCR_Drill__",
      "Bucket_Trigger",     "RollerTrigger",      "Water_On",           "Mixer_Trigger",
      "Roller_Trigger_L10", "Bucket_Trigger",     "Roller_Trigger_L10", "Car_Collision"};
  auto world = scene_world("GamePlay");
  const auto groups = app::current_value(*world, "GameManager.levels");
  ASSERT_TRUE(groups.has_value());
  // An exact match, unlike the minimum lengths above: the loop indexes both lists with one number,
  // so a level added to the scene also needs its task named here.
  ASSERT_EQ(groups->size(), task_of_level.size());
  for (std::size_t level = 0; level < task_of_level.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const json& group = (*groups)[level];
    ASSERT_TRUE(group.is_object()) << group.dump();
    const engine::Object* root = world->scenes().find(group["path"].get<std::string>());
    ASSERT_NE(root, nullptr) << group.dump();
    // The task may sit anywhere in the group, on its root or on an object below it.
    const bool carried = carries(*root, task_of_level[level]);
    EXPECT_TRUE(carried) << group["path"] << " carries no " << task_of_level[level];
  }
}

TEST_F(ContentCheckTest, EveryHouseLevelCarriesItsParkingTask) {
  for (int house = 0; house < 5; ++house) {
    SCOPED_TRACE("house level " + std::to_string(house));
    // The index is static and so outlives each world. It is set before the scene is built, so that
    // loading and StarlLevel both see this house's number.
    MM_Manager::level_index = house;
    auto world = scene_world("HouseConstruction");
    GamePlay_Handler* handler = nullptr;
    world->scenes().for_each_component(
        engine::ComponentReach::all, [&](engine::Component& component) {
          // Keeps the first handler met, even if the callback is called again; it returns true
          // only while none has been found.
          handler = handler != nullptr ? handler : dynamic_cast<GamePlay_Handler*>(&component);
          return handler == nullptr;
        });
    ASSERT_NE(handler, nullptr);
    // The level as the opening cutscene starts it, from its template.
    handler->StarlLevel();
    const engine::Object* level = handler->current_level.get();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(carries(*level, "PlayerCollision")) << level->name();
  }
  // Puts the shared index back to 0, so that the last house's number does not carry over into
  // tests that run later in this process.
  MM_Manager::level_index = 0;
}

TEST_F(ContentCheckTest, EveryWalkthroughAndTheCampaignReadWhole) {
  std::size_t read = 0;
  for (const fs::path& file :
       json_files_under(content_tests::game_content_dir() / "walkthroughs")) {
    // Caught file by file, so one unreadable walkthrough is reported by name and the rest are
    // still read. Only WalkthroughError is handled; another kind of exception ends the test.
    try {
      app::read_walkthrough_file(file);
      ++read;
    } catch (const app::WalkthroughError& e) {
      ADD_FAILURE() << fs::relative(file, content_tests::game_content_dir()).generic_string()
                    << ": " << e.what();
    }
  }
  // `read` goes up only after a file was read without an error, so this needs at least 31 good
  // walkthroughs and also fails when the folder is nearly empty.
  EXPECT_GT(read, 30u);
  try {
    const app::Campaign campaign =
        app::read_campaign_file(content_tests::game_content_dir() / "campaign.json");
    EXPECT_EQ(campaign.stages.size(), 27u) << "20 road levels, 5 house levels, 2 unlocks";
  } catch (const app::WalkthroughError& e) {
    ADD_FAILURE() << "campaign.json: " << e.what();
  }
}

}  // namespace
