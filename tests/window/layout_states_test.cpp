// The real content laid out at every size the game supports: the menu's
// panels, every road level's start, play view, pause and result panels, and
// a house level. On each, no two pieces that take input overlap, none lies
// outside the screen or under a banner, and every caption reads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/app_world.h"
#include "app/default_paths.h"
#include "app/protocol/command_request.h"
#include "app/protocol/command_table.h"
#include "app/window/layout_report.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace {

struct Size {
  int width;
  int height;
};
// Three landscape sizes of the same 16:9 shape, and one portrait size that swaps the sides of the
// first.
constexpr Size kSizes[] = {{960, 540}, {1280, 720}, {1920, 1080}, {540, 960}};

// Runs the real world headless and gathers layout problems as a test moves through its states.
// `check` only records them; the destructor turns them into failures, so one bad layout doesn't
// hide the states after it.
class LayoutStates : public ::testing::Test {
 protected:
  LayoutStates() {
    engine::log().set_echo(nullptr);
    app::AppOptions options;
    options.headless = true;
    options.content_dir = app::default_content_dir();
    options.data_dir = data_.path();
    world_ = app::make_app_world(options);
    session_ = std::make_unique<app::Session>(app::Session{*world_});
  }
  // The fixture is destroyed while its test is still the current one, so these failures count
  // against it. This also runs when a fatal assertion ended the body early, so problems found up
  // to then are still reported.
  ~LayoutStates() override {
    for (const std::string& problem : problems_) {
      ADD_FAILURE() << problem;
    }
  }

  engine::World& world() { return *world_; }
  // A fatal assertion in a helper returns from the helper only. An unknown command marks the test
  // as failed, but the test body carries on with its next line; the same holds for `load`.
  void run(const char* command, const nlohmann::json& body) {
    const app::Command* c = table_.find(command);
    ASSERT_NE(c, nullptr) << command;
    (*c)(*session_, app::Request(body));
  }
  void click(const std::string& path) { run("click", {{"path", path}}); }
  // Counts 60 world steps to the second. Adding 0.5 before the cast rounds to the nearest step, so
  // 2.5 s gives 150.5 and runs 150 steps.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
      world_->step();
    }
  }
  // A missing object counts as not active, so this can be asked before a scene has the path. An
  // object under a hidden parent is not active either.
  bool active(const std::string& path) {
    const engine::Object* o = world_->scenes().find(path);
    return o != nullptr && o->active_in_hierarchy();
  }
  /// Steps until `path` is active, for at most `most` seconds.
  bool wait_for(const std::string& path, double most) {
    // The path is tested before each step, so one that is already active costs no time. Waiting 8
    // s allows 480 steps, and the test after the loop covers the last of them.
    for (int i = 0; i < static_cast<int>(most * 60.0); ++i) {
      if (active(path)) {
        return true;
      }
      world_->step();
    }
    return active(path);
  }
  void set_pref(const char* key, int value) {
    world_->service<engine::Preferences>().set_int(key, value);
  }
  void load(const std::string& scene) { ASSERT_TRUE(world_->scenes().load_now(scene)) << scene; }
  /// Lays the canvas out at every size and keeps what is wrong.
  void check(const std::string& state) {
    ++states_;
    for (const Size& size : kSizes) {
      const nlohmann::json report = app::layout_report(*world_, size.width, size.height);
      for (const auto& problem : report["problems"]) {
        // The state and size lead each message, as in "menu /Canvas/Exit_Panel at 960x540: ...",
        // because by the time it is reported the world has moved on.
        problems_.push_back(state + " at " + std::to_string(size.width) + "x" +
                            std::to_string(size.height) + ": " + problem.get<std::string>());
      }
    }
  }
  // `others` may include `panel` itself, as the menu test's list does. That is why hiding comes
  // first: the other way round, the panel would end up hidden. All the paths must exist in the
  // loaded scene, since the results of `find` are used unchecked.
  void show_only(const std::string& panel, const std::vector<std::string>& others) {
    for (const std::string& p : others) {
      world_->scenes().find(p)->set_active(false);
    }
    world_->scenes().find(panel)->set_active(true);
    world_->step();
  }

  int states_ = 0;

 private:
  // The order of these members matters. They are destroyed in reverse, so the session goes before
  // the world it was made from, and the world before the folder its data path points to.
  testing_support::TempDir data_;
  std::unique_ptr<engine::World> world_;
  app::CommandTable table_ = app::make_command_table();
  std::unique_ptr<app::Session> session_;
  std::vector<std::string> problems_;
};

TEST_F(LayoutStates, TheMenusPanels) {
  load("MainMenu");
  seconds(3.0);  // the banners have loaded
  // Serves both as the panels to visit and as the panels to hide, so a panel left out of it could
  // stay visible behind the one being checked.
  const std::vector<std::string> panels = {
      "/Canvas/Main_Menu_Panel",   "/Canvas/Mode_Selection",    "/Canvas/Level_Selection_1",
      "/Canvas/Level_Selection_2", "/Canvas/Level_Selection_3", "/Canvas/Exit_Panel",
      "/Canvas/Loading_Panel",     "/Canvas/Ad_Loading_Panel",  "/Canvas/Settings_Panel"};
  for (const std::string& panel : panels) {
    show_only(panel, panels);
    check("menu " + panel);
  }
  // With the watch-ad buttons and some levels open.
  set_pref("LevelsUnlocked", 3);
  set_pref("LevelsUnlocked_1", 13);
  set_pref("House_Levels", 2);
  for (const char* panel : {"/Canvas/Level_Selection_1", "/Canvas/Level_Selection_2"}) {
    show_only(panel, panels);
    check(std::string("menu (some open) ") + panel);
  }
}

TEST_F(LayoutStates, EveryRoadLevelsStartPlayPauseAndResult) {
  // The stored level counts from 0 while names and object paths count from 1, so level 0 is
  // reported as "road level 1" and uses Objective_Panel_1.
  for (int level = 0; level < 20; ++level) {
    const std::string name = "road level " + std::to_string(level + 1);
    // Each level is loaded afresh for each result. The views before the result are the same both
    // times, so they are checked on the "Complete" pass only.
    for (const char* result : {"Complete", "Failed"}) {
      set_pref("level", level);
      load("GamePlay");
      seconds(2.5);  // the top-right banner comes 2 s after the start
      const std::string objective =
          "/Canvas/Objective_Panels/Objective_Panel_" + std::to_string(level + 1);
      // The first ten levels open with an objective panel that has to be dismissed; the later ones
      // open with a cinematic that has to run out.
      if (level < 10) {
        ASSERT_TRUE(active(objective)) << name;
        if (std::string(result) == "Complete") {
          check(name + ", objective");
        }
        click(objective + "/OK");
        seconds(0.5);
      } else {
        if (std::string(result) == "Complete") {
          check(name + ", opening cinematic");
        }
        // The driving camera's own active flag marks the end of the cinematic. The wait is bounded
        // at 40 s, or 2400 steps, and the camera must exist in the scene.
        for (int i = 0;
             i < 40 * 60 && !world().scenes().find("/Cameras/Driving_Camera")->active_self(); ++i) {
          world().step();
        }
        seconds(0.5);
      }
      if (std::string(result) == "Complete") {
        check(name + ", play view");
        click("/Canvas/Pause_Btn");
        world().step();
        ASSERT_TRUE(active("/Canvas/Pause_Panel")) << name;
        check(name + ", pause");
        // The pause is left before the help panel or the result is brought up, so each panel is
        // laid out without the pause panel over it.
        click("/Canvas/Pause_Panel/Resume");
        world().step();
        if (level == 0) {
          click("/Canvas/Question_Btn");
          world().step();
          ASSERT_TRUE(active("/Canvas/Ques_Panel"));
          check(name + ", help");
          click("/Canvas/Ques_Panel/Close");
          world().step();
        }
        // Calls the manager's method directly, so the result panel is reached without playing the
        // level through.
        run("call", {{"path", "/Result_Screens:GP_Manager"}, {"method", "CompleteFun"}});
      } else {
        run("call", {{"path", "/Result_Screens:GP_Manager"}, {"method", "FailFun"}});
      }
      seconds(1.0);
      const std::string panel = std::string("/Canvas/") + result + "_Panel";
      // The panel's name comes from the result, such as "/Canvas/Failed_Panel". It may take up to
      // 8 s more to appear, and the half second after that lets it settle before the layout is
      // read.
      ASSERT_TRUE(wait_for(panel, 8.0)) << name << " " << panel;
      seconds(0.5);
      check(name + ", " + result + " panel");
      if (std::string(result) == "Complete") {
        // The panel says what the win paid, from the store's change.
        const auto* earned = world().scenes().find("/Canvas/Complete_Panel/Earned");
        ASSERT_NE(earned, nullptr);
        // The same amount is expected for all twenty levels, so paying by level would need this
        // check changed.
        EXPECT_EQ(earned->get_component<engine::Text>()->text(), "You earned 1000 cash") << name;
      }
    }
  }
}

TEST_F(LayoutStates, AHouseLevelPlayedAndWon) {
  // Set before the menu loads, so the menu comes up with this progress already stored when the
  // house is chosen.
  set_pref("House_Levels", 4);
  load("MainMenu");
  seconds(0.5);
  // The house is reached by clicking through the menu as a player would, unlike the road levels,
  // which are loaded directly.
  click("/Canvas/Main_Menu_Panel/Play");
  ASSERT_TRUE(wait_for("/Canvas/Mode_Selection", 5.0));
  click("/Canvas/Mode_Selection/Mode_3");
  click("/Canvas/Level_Selection_3/Houses/House_2");
  seconds(4.0);
  ASSERT_TRUE(wait_for("/Canvas", 5.0));
  // The opening cutscene, then on foot or in the machine.
  ASSERT_TRUE(wait_for("/Canvas/Pause_Btn", 30.0));
  seconds(1.0);
  check("house level 2, playing");
  click("/Canvas/Pause_Btn");
  world().step();
  ASSERT_TRUE(active("/Canvas/Pause_Panel"));
  check("house level 2, pause");
  click("/Canvas/Pause_Panel/Resume");
  world().step();
  // Ends the level through its handler; the panel is then given up to 10 s to appear and one more
  // second before it is checked.
  run("call", {{"path", "/House_Handler:GamePlay_Handler"}, {"method", "Level_Completed"}});
  ASSERT_TRUE(wait_for("/Canvas/LevelComplete_Panel", 10.0));
  seconds(1.0);
  check("house level 2, complete");
}

}  // namespace
