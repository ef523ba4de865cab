// A long session in the window's own input path: twenty minutes of play in
// fast steps, with taps of every kind on whatever the canvas shows (press and
// release in one frame, over several frames, double taps, a press held while
// Escape opens or closes a panel, taps on full-screen ads). After each tap
// exactly the button the finger met is clicked, once, when the finger lifts
// over it while it is still live; no other button is.

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/ui/ui_layout.h"
#include "window_game.h"

namespace {

using window_test::WindowGame;

std::uint64_t key_of(const engine::Button& b) {
  return (std::uint64_t{b.handle_id().index} << 32) | b.handle_id().generation;
}

class ClickLedger {
 public:
  /// Every button on the canvas now counts its clicks.
  void watch(const std::vector<render::UiElement>& ui) {
    for (const auto& e : ui) {
      engine::Button* button = e.button.get();
      if (button == nullptr || !watched_.insert(key_of(*button)).second) {
        continue;
      }
      const auto id = key_of(*button);
      button->on_click_event.add_listener([this, id] { ++clicks_[id]; });
      paths_[id] = button->object().path();
    }
  }
  std::map<std::uint64_t, int> take() { return std::exchange(clicks_, {}); }

 private:
  std::set<std::uint64_t> watched_;
  std::map<std::uint64_t, int> clicks_;

 public:
  std::map<std::uint64_t, std::string> paths_;
};

std::string scene_name(engine::World& world) {
  return world.scenes().active_scene() != nullptr ? world.scenes().active_scene()->name()
                                                  : std::string("no scene");
}

std::string where(engine::World& world, const engine::Button* button) {
  return scene_name(world) + " " +
         (button != nullptr ? button->object().path() : std::string("nothing"));
}

enum class Tap { one_frame, over_frames, double_tap, escape_while_held, count };
const char* tap_name(Tap t) {
  switch (t) {
    case Tap::one_frame:
      return "press and release in one frame";
    case Tap::over_frames:
      return "press and release over frames";
    case Tap::double_tap:
      return "double tap";
    case Tap::escape_while_held:
      return "Escape while held";
    case Tap::count:
      break;
  }
  return "?";
}

TEST(WindowClickSession, TwentyMinutesOfTapsEachActOnceWhereTheyLand) {
  WindowGame game;
  game.load("StartUp");
  std::mt19937 random(20270103);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  ClickLedger ledger;
  std::vector<std::string> faults;
  std::map<std::string, int> taps_by_scene;
  const long kFrames = 20L * 60L * 60L;
  long frame = 0;
  auto frames = [&](int n) {
    game.frames(n);
    frame += n;
  };
  auto window_point = [&](const render::UiRect& r, float& x, float& y) {
    // Somewhere inside the piece, not only at its centre.
    const float fx = std::uniform_real_distribution<float>(-0.35f, 0.35f)(random);
    const float fy = std::uniform_real_distribution<float>(-0.35f, 0.35f)(random);
    // Whole pixels, as SDL's mouse events carry them.
    x = std::floor(game.session().fit().to_window_x(r.x + fx * r.width));
    y = std::floor(game.session().fit().to_window_y(r.y + fy * r.height));
  };
  auto canvas_button = [&](float x, float y) {
    const auto& fit = game.session().fit();
    return render::button_at(game.session().ui(), fit.to_canvas_x(x), fit.to_canvas_y(y));
  };
  auto escape = [&] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    game.session().handle(e);
    e.type = SDL_KEYUP;
    e.key.type = SDL_KEYUP;
    game.session().handle(e);
  };

  while (frame < kFrames && faults.size() < 10) {
    frames(pick(10) == 0 ? 60 + pick(240) : pick(20));
    if (game.ads().covering()) {
      // Close the full-screen ad as a player would (sometimes after a while).
      const render::UiRect close = render::AdOverlay::close_button(game.session().screen());
      float x = 0;
      float y = 0;
      window_point(close, x, y);
      game.press(x, y);
      game.release(x, y);
      continue;
    }
    std::vector<const render::UiElement*> buttons;
    for (const auto& e : game.session().ui()) {
      const engine::Button* b = e.button.get();
      if (e.kind == render::UiKind::button && b != nullptr && e.interactable &&
          b->object().name() != "Yes") {  // the quit dialog's Yes ends the app
        buttons.push_back(&e);
      }
    }
    if (buttons.empty()) {
      continue;
    }
    ledger.watch(game.session().ui());
    std::set<std::uint64_t> escape_buttons;
    for (const auto& e : game.session().ui()) {
      if (const engine::Button* b = e.button.get();
          b != nullptr && (b->object().name() == "Pause_Btn" || b->object().name() == "Resume")) {
        escape_buttons.insert(key_of(*b));
      }
    }
    const render::UiElement& target =
        *buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))];
    float x = 0;
    float y = 0;
    window_point(target.rect, x, y);
    const auto tap = static_cast<Tap>(pick(static_cast<int>(Tap::count)));
    const std::string scene_before = scene_name(game.world());
    ++taps_by_scene[scene_before];

    // What a player expects: the button under the finger now, clicked once
    // if it is still there, live, when the finger lifts.
    std::map<std::uint64_t, int> expected;
    std::ostringstream detail;
    auto one_tap = [&](int held_frames, bool escape_between) {
      const bool banner =
          game.ads().banner_at(game.session().screen(), game.session().fit().to_canvas_x(x),
                               game.session().fit().to_canvas_y(y));
      const engine::Ref<engine::Button> met =
          banner ? engine::Ref<engine::Button>() : canvas_button(x, y);
      game.press(x, y);
      if (escape_between) {
        escape();
      }
      if (held_frames > 0) {
        frames(held_frames);
      }
      engine::Button* b = met.get();
      const bool lifts_over = b != nullptr && b->is_live() && b->interactable() &&
                              canvas_button(x, y).get() == b && !game.ads().covering();
      const std::string scene_at_release = scene_name(game.world());
      const auto under = canvas_button(x, y);
      detail << " [tap at " << x << "," << y << " banner " << banner << ": met "
             << (b ? b->object().path() : "nothing") << " held " << held_frames << " live "
             << (b && b->is_live()) << " under "
             << (under.get() ? under.get()->object().path() : "nothing") << " covering "
             << game.ads().covering() << "]";
      game.release(x, y);
      if (lifts_over && scene_at_release == scene_before) {
        ++expected[key_of(*b)];
      }
      return met;
    };
    engine::Ref<engine::Button> met;
    switch (tap) {
      case Tap::one_frame:
        met = one_tap(0, false);
        break;
      case Tap::over_frames:
        met = one_tap(1 + pick(30), false);
        break;
      case Tap::double_tap:
        met = one_tap(0, false);
        ledger.watch(game.session().ui());
        one_tap(pick(2) == 0 ? 0 : 1 + pick(8), false);
        break;
      case Tap::escape_while_held:
        met = one_tap(pick(3), true);
        break;
      case Tap::count:
        break;
    }
    if (tap == Tap::escape_while_held) {
      frames(1);  // Escape's own click on Pause or Resume comes with the next frame
    }
    auto got = ledger.take();
    if (tap == Tap::escape_while_held) {
      // Escape clicks Pause or Resume itself, and the finger may have
      // clicked the same one first: those two buttons are left out.
      for (const std::uint64_t id : escape_buttons) {
        got.erase(id);
        expected.erase(id);
      }
    }
    // A click handler may load a scene; the ledger keeps counting buttons
    // clicked by the scene's own code (none click another), so any
    // difference is the input's fault.
    if (got != expected) {
      std::ostringstream line;
      line << "frame " << frame << ", " << tap_name(tap) << " on " << where(game.world(), met.get())
           << " (in " << scene_before << "): expected";
      for (const auto& [id, n] : expected) {
        line << " " << n << "x" << ledger.paths_[id];
      }
      line << ", clicked";
      for (const auto& [id, n] : got) {
        line << " " << n << "x" << ledger.paths_[id];
      }
      faults.push_back(line.str() + detail.str());
    }
  }
  for (const std::string& fault : faults) {
    ADD_FAILURE() << fault;
  }
  // The session went through the menu, road levels and house levels.
  for (const char* scene : {"MainMenu", "GamePlay", "HouseConstruction"}) {
    EXPECT_GT(taps_by_scene[scene], 0) << "no tap in " << scene;
  }
  EXPECT_GE(frame, kFrames) << "stopped early";
}

}  // namespace
