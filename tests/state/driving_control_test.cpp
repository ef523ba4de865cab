/*
 * Checks that driving_control::switch_control flips the MobileControlSelector found below the
 * given canvas and keeps the choice in Preferences. One test presses three times and compares
 * selector and stored number after each press. The other passes an unset reference, then a canvas
 * with no selector, and reads the text of the exception.
 */
#include "state/driving_control.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/prefs/preferences.h"
#include "platform/vehicle/mobile_control_selector.h"
#include "state/progress_keys.h"
#include "support/engine_fixture.h"

namespace {

using engine::MobileControlSelector;
using engine::Object;
using engine::Ref;

class DrivingControlTest : public testing_support::EngineTest {
 protected:
  int stored() {
    return world().service<engine::Preferences>().get_int(progress_keys::ChangeControl);
  }
};

TEST_F(DrivingControlTest, PressesAlternateFromTouchButtonsOnAFreshInstall) {
  Object& canvas = world().create_object("RCC_Canvas");
  Object& mobile = world().create_object("Mobile", &canvas);
  mobile.set_active(false);  // found even while its object is hidden
  auto& selector = mobile.add_component<MobileControlSelector>();
  // The wheel agrees with an unwritten store: that reads 0, the number that goes with the wheel
  // below, so the first press must give touch buttons and 1.
  selector.select(MobileControlSelector::kSteeringWheel);

  const struct {
    int selected;
    int stored_after;
  } presses[] = {{MobileControlSelector::kTouchButtons, 1},
                 {MobileControlSelector::kSteeringWheel, 0},
                 {MobileControlSelector::kTouchButtons, 1}};
  for (const auto& press : presses) {
    driving_control::switch_control(world(), Ref<Object>(canvas), "rcc_canvs");
    EXPECT_EQ(selector.selected(), press.selected);
    EXPECT_EQ(stored(), press.stored_after);
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(DrivingControlTest, MissingControlsOrSelectorAreNamedAndTheStoreIsLeft) {
  Object& canvas = world().create_object("Canvas_Without_Selector");
  try {
    driving_control::switch_control(world(), Ref<Object>(), "Rcc_Canvas");
    // ADD_FAILURE records the failure and carries on, so the second case still runs when the first
    // one does not throw.
    ADD_FAILURE() << "an unset field passed";
  } catch (const engine::MissingReference& e) {
    EXPECT_STREQ(e.what(), "Rcc_Canvas is not set");
  }
  try {
    driving_control::switch_control(world(), Ref<Object>(canvas), "Rcc_Canvas");
    ADD_FAILURE() << "controls without a selector passed";
  } catch (const engine::MissingReference& e) {
    EXPECT_STREQ(e.what(), "/Canvas_Without_Selector has no MobileControlSelector");
  }
  EXPECT_EQ(stored(), 0) << "nothing switched, nothing stored";
}

}  // namespace
