// The two long opening cinematics: levels 10 and 11.

#include "platform/sequence/sequence.h"
#include "road_levels/game_manager.h"
#include "state/scene_objects.h"

using engine::wait;
using scene_objects::hide;
using scene_objects::show;

// Runs 26 seconds in all: shots of 9 and 14 seconds, separated and framed by three one-second cuts
// to black. Each cut covers the screen while objects are switched.
engine::Sequence GameManager::Level_11_Start_Animation__() {
  hide_driving_view();
  cover();
  co_await wait(1.0f);

  uncover();
  // Offered from the first shot until the closing cut. It stays up through the middle cut, so a
  // skip can arrive while the screen is covered.
  show(Skip_Btn, "Skip_Btn");
  show(Level_11_Start_Animation, "Level_11_Start_Animation");
  show(Level_11_Camera_Animation, "Level_11_Camera_Animation");
  voice(0).play();
  show(caption(0));
  co_await wait(9.0f);

  hide(caption(0));
  hide(Level_11_Camera_Animation, "Level_11_Camera_Animation");
  cover();
  co_await wait(1.0f);

  uncover();
  show(caption(1));
  show(Level_11_Helicopter_Animation, "Level_11_Helicopter_Animation");
  voice(1).play();
  voice(2).play();
  co_await wait(14.0f);

  voice(1).pause();
  hide(caption(1));
  hide(Level_11_Start_Animation, "Level_11_Start_Animation");
  hide(Skip_Btn, "Skip_Btn");
  cover();
  co_await wait(1.0f);

  uncover();
  // The closing state from here on is repeated in skip_cinematic for level 10; a change to one
  // needs the same change in the other.
  voice(28).play();
  music(1).play();
  show_driving_view();
}

// Runs 63.5 seconds unless skipped. shot(0) stays on from the first shot to the closing cut while
// the other shots change around it.
engine::Sequence GameManager::Level_12_Start_Animation__() {
  hide_driving_view();
  hide(env(0));
  cover();
  co_await wait(1.0f);

  uncover();
  show(Skip_Btn, "Skip_Btn");
  show(shot(0));
  show(shot(1));
  hide(shot(3));
  voice(6).play();
  co_await wait(5.0f);

  show(caption(3));
  voice(7).play();
  co_await wait(7.0f);

  hide(caption(3));
  voice(8).play();
  co_await wait(10.0f);

  hide(shot(1));
  cover();
  co_await wait(1.0f);

  uncover();
  show(shot(2));
  voice(9).play();
  show(caption(4));
  co_await wait(5.0f);

  hide(caption(4));
  voice(10).play();
  co_await wait(17.5f);

  hide(shot(2));
  cover();
  co_await wait(1.0f);

  uncover();
  show(shot(4));
  // Hidden at the start and left on when the cinematic ends; skip_cinematic also ends level 11
  // with it shown.
  show(shot(3));
  voice(1).play();
  voice(12).play();
  show(caption(5));
  co_await wait(7.0f);

  hide(shot(5));
  co_await wait(8.0f);

  voice(1).pause();
  hide(caption(5));
  hide(shot(0));
  hide(Skip_Btn, "Skip_Btn");
  cover();
  co_await wait(1.0f);

  uncover();
  show(Drill_lvl_12, "Drill_lvl_12");
  show_driving_view();
  // Brings back what the first lines of the sequence hid.
  show(env(0));
  show(Con_Box, "Con_Box");
  music(1).play();
  scene_objects::set_kinematic(Con_Box, "Con_Box", true);
  voice(26).play();
}
