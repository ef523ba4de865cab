#include "state/level_steps_text.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/ui/text.h"
#include "state/level_in_play.h"
#include "support/engine_fixture.h"

namespace {

class LevelStepsTextTest : public testing_support::EngineTest {
 protected:
  void register_types() override {
    EngineTest::register_types();
    static bool done = false;
    if (!done) {
      done = true;
      register_level_steps_text(engine::registry());
    }
  }
  void SetUp() override {
    EngineTest::SetUp();
    label_ = &world().create_object("Steps").add_component<engine::Text>();
    panel_ = &world().create_object("Help_Panel");
    steps_ = &panel_->add_component<LevelStepsText>();
    set_field(*steps_, "label", engine::Ref<engine::Component>(engine::Ref<engine::Text>(label_)));
    set_field(*steps_, "general", "Hold a button to move a part.");
    // Levels 0 and 2 have steps of their own; level 1's entry is left empty.
    set_field(*steps_, "steps", engine::Value::List{"Backhoe: dig.", "", "Truck: spread."});
    panel_->set_active(false);
    step();
  }
  /// Opens the panel while road level `level` is in play, and reads its steps.
  std::string open_at(int level) {
    levelno_ = level;
    level_in_play::set(engine::Ref<engine::Component>(engine::Ref<engine::Text>(label_)), levelno_);
    panel_->set_active(true);
    const std::string shown = label_->text();
    panel_->set_active(false);
    return shown;
  }

  engine::Text* label_ = nullptr;
  engine::Object* panel_ = nullptr;
  LevelStepsText* steps_ = nullptr;
  int levelno_ = 0;
};

TEST_F(LevelStepsTextTest, ShowsTheLevelsOwnStepsAndTheGeneralOnesWhereItHasNone) {
  struct Case {
    int level;
    const char* shown;
  };
  const Case cases[] = {
      {0, "Backhoe: dig."},
      {2, "Truck: spread."},
      {1, "Hold a button to move a part."},   // an empty entry
      {3, "Hold a button to move a part."},   // past the list
      {-1, "Hold a button to move a part."},  // not a level
      {0, "Backhoe: dig."},                   // opened again, it rewrites
  };
  for (const Case& c : cases) {
    EXPECT_EQ(open_at(c.level), c.shown) << "level " << c.level;
  }
}

}  // namespace
