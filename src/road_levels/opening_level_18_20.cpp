// Opening cinematics of levels 17 and 19, and the city cut CutOne.

#include "platform/sequence/sequence.h"
#include "road_levels/game_manager.h"
#include "state/scene_objects.h"

using engine::wait;
using scene_objects::hide;
using scene_objects::show;

// Runs 18.5 seconds. The caption and the background sound end after 12.5 seconds, while the
// starting animation stays up for another 4 under a second voice line.
engine::Sequence GameManager::Level_18_Start_aniamtion___() {
  hide_driving_view();
  cover();
  co_await wait(1.0f);

  uncover();
  show(Skip_Btn, "Skip_Btn");
  voice(1).play();
  voice(23).play();
  show(caption(15));
  show(Level_18_Starting_Animation, "Level_18_Starting_Animation");
  co_await wait(12.5f);

  voice(23).stop();
  hide(caption(15));
  voice(1).stop();
  voice(24).play();
  co_await wait(4.0f);

  voice(24).pause();
  hide(Level_18_Starting_Animation, "Level_18_Starting_Animation");
  show(lvl18(3));
  hide(Skip_Btn, "Skip_Btn");
  cover();
  co_await wait(1.0f);

  uncover();
  show_driving_view();
  // The lvl18 entries change over for play: 1 goes off, 0 and 2 come on. skip_cinematic applies
  // the same set, so the two must agree.
  hide(lvl18(1));
  show(lvl18(0));
  show(lvl18(2));
  music(1).play();
}

// Runs 13 seconds. lvl20(0) is seen only during the shot, and lvl20(1) takes its place before the
// closing cut and stays on for play.
engine::Sequence GameManager::Level_20_Start_aniamtion___() {
  hide_driving_view();
  cover();
  co_await wait(1.0f);

  uncover();
  show(Skip_Btn, "Skip_Btn");
  show(lvl20(0));
  hide(lvl20(1));
  voice(1).play();
  voice(25).play();
  show(caption(16));
  co_await wait(11.0f);

  hide(lvl20(0));
  show(lvl20(1));
  voice(1).stop();
  hide(caption(16));
  hide(Skip_Btn, "Skip_Btn");
  cover();
  co_await wait(1.0f);

  uncover();
  show_driving_view();
  music(1).play();
}

// Unlike the openings above, this makes no cut to black and shows no skip button; the objective
// panel follows after a flat 25 seconds.
engine::Sequence GameManager::CutOne() {
  hide(rcc_canvs, "rcc_canvs");
  show(CutScene_C, "CutScene_C");
  hide(rcc_c, "rcc_c");
  co_await wait(25.0f);

  show(scene_objects::entry(Objective_Panel, 0, "Objective_Panel"));
}
