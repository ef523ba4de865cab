// The picture quality row: a button for each preset sets the player's
// choice, which the listener (the window) is told of once per change; the
// preset in use shows in its button's own colour and the others dimmed,
// whoever changed it.

#include "platform/ui/quality_control.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/picture_quality.h"
#include "support/engine_fixture.h"

namespace {

constexpr engine::Color kUntinted{1.0f, 1.0f, 1.0f, 1.0f};

class QualityControlTest : public testing_support::EngineTest {
 protected:
  engine::QualityControl& control() {
    engine::Object& row = world().create_object("Quality_Row");
    row.set_active(false);
    auto& made = row.add_component<engine::QualityControl>();
    for (const char* preset : {"low", "medium", "high"}) {
      engine::Object& button = world().create_object(preset);
      images_.push_back(&button.add_component<engine::Image>());
      set_field(made, preset, engine::Value(engine::Ref<engine::Component>(*images_.back())));
    }
    row.set_active(true);
    step();
    return made;
  }
  /// Which buttons show untinted: "l", "m", "h" for each, "-" for a dimmed one.
  std::string lit() const {
    std::string shown;
    const char* letters = "lmh";
    for (std::size_t i = 0; i < images_.size(); ++i) {
      shown += images_[i]->color() == kUntinted ? letters[i] : '-';
    }
    return shown;
  }
  engine::PictureQuality& setting() { return world().service<engine::PictureQuality>(); }

  std::vector<engine::Image*> images_;
};

TEST_F(QualityControlTest, AButtonChoosesItsPresetAndShowsItAsTheOneInUse) {
  std::vector<std::string> told;
  setting().set_listener([&](const std::string& quality) { told.push_back(quality); });
  auto& row = control();
  EXPECT_EQ(lit(), "---") << "nothing in use is known yet";

  row.high();
  EXPECT_EQ(setting().quality(), "high");
  EXPECT_EQ(lit(), "--h");
  row.high();  // the same again: no change to tell
  row.low();
  EXPECT_EQ(lit(), "l--");
  EXPECT_EQ(told, (std::vector<std::string>{"high", "low"}));

  // The window draws with another preset (the device's own choice), or
  // the other panel's row chose one: shown by the next frame, nothing told.
  setting().show_in_use("medium");
  step();
  EXPECT_EQ(lit(), "-m-");
  EXPECT_EQ(row.quality(), "medium");
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(QualityControlTest, AnUnknownPresetIsOneErrorLineAndChangesNothing) {
  std::vector<std::string> told;
  setting().set_listener([&](const std::string& quality) { told.push_back(quality); });
  auto& row = control();
  row.medium();
  row.choose("ultra");
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("\"ultra\" is not \"low\", \"medium\" or \"high\"; it stays \"medium\""));
  EXPECT_EQ(setting().quality(), "medium");
  EXPECT_EQ(lit(), "-m-");
  EXPECT_EQ(told, (std::vector<std::string>{"medium"}));
  setting().show_in_use("");  // not a preset: the one in use stays
  EXPECT_EQ(setting().quality(), "medium");
}

}  // namespace
