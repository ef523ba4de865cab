// The words beside each task's progress, read against what they describe
// while the level is played: every road level's bar, the loads of the
// digging levels and a house level's checkpoints. At the end of every frame
// of the level's walkthrough the words show exactly while their bar (or
// panel) shows, and say what the bar's value or the scene's objects say;
// laid out, nothing is drawn over them.

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/protocol/command_table.h"
#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"
#include "app/window/layout_report.h"
#include "headless_game.h"
#include "platform/core/object.h"
#include "platform/core/world/frame_observer.h"
#include "platform/core/world/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

using Expected = std::function<std::string(engine::World&)>;

const engine::Object* find(engine::World& world, const std::string& path) {
  return world.scenes().find(path);
}

bool shows(engine::World& world, const std::string& path) {
  const engine::Object* object = find(world, path);
  return object != nullptr && object->active_in_hierarchy();
}

float bar_value(engine::World& world, const std::string& bar) {
  const engine::Object* object = find(world, bar);
  const auto* slider = object != nullptr ? object->get_component<engine::Slider>() : nullptr;
  return slider != nullptr ? slider->value() : -1.0f;
}

std::string printed(const char* format, long number) {
  char words[128];
  std::snprintf(words, sizeof words, format, number);
  return words;
}

/// A bar that fills by 2 a tile: `format` gets the tiles done.
Expected tiles_done(std::string bar, const char* format) {
  return [bar, format](engine::World& w) {
    return printed(format, std::lround(bar_value(w, bar) / 2.0f));
  };
}

/// A bar that runs down by 2 a tile from 26: `format` gets the tiles left.
Expected tiles_left(std::string bar, const char* format) {
  return [bar, format](engine::World& w) {
    return printed(format, 13 - std::lround((26.0f - bar_value(w, bar)) / 2.0f));
  };
}

/// The load of a digging level, from where the sand shows.
Expected load_words(std::string level, std::string truck) {
  return [level, truck](engine::World& w) -> std::string {
    if (shows(w, truck + "/Chassis/Hoist/DumpBody/Truck_Sand")) {
      return "Load: sand in the truck";
    }
    if (shows(w, level + "/Excavator/Upper/Boom/Arm/Bucket/Sand_Load") ||
        shows(w, level + "/Backhoe/Chassis/Swing/Boom/Stick/Bucket/Sand_Load")) {
      return "Load: sand in the bucket, empty it into the truck";
    }
    return "Load: the bucket is empty, scoop up sand";
  };
}

struct WordsCase {
  const char* walkthrough;
  std::string label;    // the words
  std::string follows;  // what they show with; empty: they never show
  Expected expected;
  std::size_t least_said = 2;  // different words seen while it plays
};

const std::string kL2 = "/Levels/Level_2/Crane/ControlPanel/Break_Slider";
const std::string kL3 = "/Levels/Level_3/DumpTruck/ControlPanel/Dumper_Control/Spread_Progress";
const std::string kL4 = "/Levels/Level_4/Parking_Slider";
const std::string kL7 = "/Levels/Level_7/Water_Slider";
const std::string kL9 = "/Levels/Level_9/Roller_Slider";
const std::string kL10 = "/Levels/Level_10/Roller_Slider";
const std::string kL14 = "/Levels/Level_14/Roller_Slider";
const std::string kL17 = "/Levels/Level_17/Roller_Slider";
const std::string kL19 = "/Levels/Level_19/Roller_Slider";

const std::vector<WordsCase>& cases() {
  static const std::vector<WordsCase> kCases = {
      {"road_00.json", "/Levels/Level_1/Load_Words/Load_Count",
       "/Levels/Level_1/Backhoe/ControlPanel",
       load_words("/Levels/Level_1", "/Levels/Level_1/DumpTruck")},
      {"road_01.json", "/Levels/Level_2/Crane/ControlPanel/Break_Count", kL2,
       tiles_done(kL2, "Slabs broken: %ld of 13")},
      {"road_02.json", "/Levels/Level_3/DumpTruck/ControlPanel/Dumper_Control/Spread_Count", kL3,
       tiles_left(kL3, "Gravel still to spread: %ld of 13 tiles")},
      {"road_03.json", "/Levels/Level_4/Parking_Count", kL4,
       [](engine::World& w) {
         return printed("Parking: %ld%% straight in the bay",
                        std::lround(bar_value(w, kL4)) * 100 / 50);
       }},
      {"road_03.json", "/Levels/Level_4/Load_Words/Load_Count",
       "/Levels/Level_4/Excavator/ControlPanel",
       load_words("/Levels/Level_4", "/Levels/Level_4/DumpTruck")},
      {"road_05.json", "/Canvas/Mud_Count", "/Canvas/Mud_Slider",
       tiles_done("/Canvas/Mud_Slider", "Mud cleared: %ld of 13 patches")},
      {"road_06.json", "/Levels/Level_7/Water_Count", kL7,
       tiles_done(kL7, "Road wetted: %ld of 13 tiles")},
      {"road_07.json", "/Canvas/Mixer_Count", "/Canvas/Mixer_Slider",
       tiles_done("/Canvas/Mixer_Slider", "Concrete poured: %ld of 13 tiles")},
      {"road_08.json", "/Levels/Level_9/Roller_Count", kL9,
       tiles_done(kL9, "Black top rolled: %ld of 13 patches")},
      {"road_09.json", "/Levels/Level_10/Roller_Count", kL10,
       tiles_done(kL10, "Black top rolled: %ld of 13 tiles")},
      {"road_12.json", "/Levels/Level_13/Load_Words/Load_Count",
       "/Levels/Level_13/Excavator/ControlPanel",
       load_words("/Levels/Level_13", "/Levels/Level_13/DumpTruck")},
      {"road_13.json", "/Levels/Level_14/Roller_Count", kL14,
       tiles_left(kL14, "Road still to roll: %ld of 13 tiles")},
      // These three stop two tiles short of the bar's end, and the words count
      // to where the level is won.
      {"road_14.json", "/Canvas/Water_Count", "/Canvas/Mud_Slider_1",
       tiles_done("/Canvas/Mud_Slider_1", "Road wetted: %ld of 11 tiles")},
      {"road_15.json", "/Canvas/Mixer_Count", "/Canvas/Mixer_Slider",
       tiles_done("/Canvas/Mixer_Slider", "Concrete poured: %ld of 11 tiles")},
      {"road_16.json", "/Levels/Level_17/Roller_Count", kL17,
       tiles_done(kL17, "Road rolled: %ld of 11 tiles")},
      // The level shows the mixer's bar beside the roller's without using it:
      // no words say it is to be filled.
      {"road_16.json", "/Canvas/Mixer_Count", "", nullptr, 0},
      {"road_17.json", "/Levels/Level_18/Load_Words/Load_Count",
       "/Levels/Level_18/Excavator/ControlPanel",
       load_words("/Levels/Level_18", "/Levels/Level_18/Lvl_18_0/DumpTruck")},
      {"road_18.json", "/Levels/Level_19/Roller_Count", kL19,
       tiles_done(kL19, "Road rolled: %ld of 1 patch"),
       1},  // the bar shows with the one patch rolled
      {"house_0.json", "/Level1/Checkpoint_Words/Checkpoint_Count", "/Level1/Checkpoint_Words",
       [](engine::World& w) {
         long passed = 0;
         for (const char* c :
              {"/Level1/CheckPoint_1", "/Level1/CheckPoint_2", "/Level1/CheckPoint_3"}) {
           passed += find(w, c) != nullptr && !find(w, c)->active_self() ? 1 : 0;
         }
         return printed("Checkpoints: %ld of 3", passed);
       }},
  };
  return kCases;
}

/// Reads the words against what they describe at the end of every frame.
struct WordsWatch : engine::FrameObserver {
  explicit WordsWatch(const WordsCase& of) : c(of) {}
  void frame_begins(engine::World& /*world*/) override {}
  void frame_ended(engine::World& world) override {
    ++frame;
    const engine::Object* label = find(world, c.label);
    if (!shows(world, c.follows)) {
      if (label != nullptr && label->active_in_hierarchy() && wrong++ < 3) {
        ADD_FAILURE() << "words without what they describe at frame " << frame;
      }
      return;
    }
    const std::string expected = c.expected(world);
    const bool beside = label != nullptr && label->active_in_hierarchy();
    const std::string words = beside ? label->get_component<engine::Text>()->text() : "";
    if ((!beside || words != expected) && wrong++ < 3) {
      ADD_FAILURE() << "at frame " << frame << (beside ? "" : " no words show;")
                    << " the words are \"" << words << "\", expected \"" << expected << "\"";
    }
    said.insert(words);
    ++shown_frames;
    // Now and then, the words laid out with everything else on the screen:
    // nothing may be drawn over them at any size the game supports.
    if (beside && !words.empty() && shown_frames % 30 == 1) {
      for (const auto& [width, height] :
           {std::pair{960, 540}, {1280, 720}, {1920, 1080}, {540, 960}}) {
        const nlohmann::json report = app::layout_report(world, width, height);
        for (const auto& problem : report["problems"]) {
          const std::string text = problem.get<std::string>();
          if (text.find(c.label) != std::string::npos && wrong++ < 3) {
            ADD_FAILURE() << "at frame " << frame << ", " << width << "x" << height << ": " << text;
          }
        }
      }
    }
  }
  const WordsCase& c;
  long frame = 0;
  int wrong = 0;  // the first few faults tell the story
  long shown_frames = 0;
  std::set<std::string> said;
};

TEST(ProgressWords, EveryTasksWordsFollowItsBarWhileTheLevelIsPlayed) {
  for (const WordsCase& c : cases()) {
    SCOPED_TRACE(std::string(c.walkthrough) + ", " + c.label);
    window_test::HeadlessGame game;
    const app::AppOptions& options = game.options;
    auto& world = game.world;
    app::Session session{*world};
    app::WalkthroughPlayer player(session);
    const app::Walkthrough walk =
        app::read_walkthrough_file(options.content_dir / "walkthroughs" / c.walkthrough);

    WordsWatch watch(c);
    world->set_frame_observer(&watch);
    const app::WalkthroughOutcome outcome = player.play(walk, [](const app::StepReport&) {});
    world->set_frame_observer(nullptr);
    EXPECT_TRUE(outcome.passed) << outcome.result << " at step " << outcome.step << ": "
                                << outcome.reason;
    if (c.least_said > 0) {
      EXPECT_GT(watch.shown_frames, 0) << "the words never showed";
    }
    EXPECT_GE(watch.said.size(), c.least_said) << "the words never moved as the task went on";
  }
}

}  // namespace
