// Screenshots of the menu, of level 1 being played and of level 11's opening
// cinematic, taken by the real binary in a virtual X server, and checked for
// both layers: the 3D scene (sky at the top, a machine near the centre) and
// the canvas (a known button's colour in its place, the subtitle box).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/material_colors.h"
#include "platform/render/ui/ui_drawer.h"
#include "screenshot_run.h"
#include "support/temp_dir.h"

namespace {

using window_test::Picture;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kShotTimeoutSeconds = 240;

bool near(Picture::Pixel p, engine::Color c, int tolerance) {
  const auto close = [&](int v, float want) {
    return std::abs(v - static_cast<int>(want * 255.0f + 0.5f)) <= tolerance;
  };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

/// True when `p` lies within `tolerance` (0..255 per channel) of the line
/// of colours from `from` to `to`.
bool on_gradient(Picture::Pixel p, engine::Color from, engine::Color to, int tolerance) {
  const float px[3] = {static_cast<float>(p.r) / 255.0f, static_cast<float>(p.g) / 255.0f,
                       static_cast<float>(p.b) / 255.0f};
  const float a[3] = {from.r, from.g, from.b};
  const float d[3] = {to.r - from.r, to.g - from.g, to.b - from.b};
  float along = 0.0f;
  float length = 0.0f;
  for (int k = 0; k < 3; ++k) {
    along += (px[k] - a[k]) * d[k];
    length += d[k] * d[k];
  }
  const float t = length > 0.0f ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(px[k] - (a[k] + d[k] * t)) * 255.0f > static_cast<float>(tolerance)) {
      return false;
    }
  }
  return true;
}

/// A box of the reference canvas, in the window's pixels.
struct Box {
  int x0, y0, x1, y1;
};
Box window_box(float cx, float cy, float w, float h) {
  const auto fit = render::CanvasFit::of(kWidth, kHeight);
  return {
      static_cast<int>(fit.to_window_x(cx - w / 2)), static_cast<int>(fit.to_window_y(cy + h / 2)),
      static_cast<int>(fit.to_window_x(cx + w / 2)), static_cast<int>(fit.to_window_y(cy - h / 2))};
}

template <class Test>
double share(const Picture& picture, Box box, Test&& test) {
  int hits = 0;
  int total = 0;
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, picture.height); ++y) {
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, picture.width); ++x) {
      ++total;
      hits += test(picture.at(x, y)) ? 1 : 0;
    }
  }
  return total == 0 ? 0.0 : static_cast<double>(hits) / total;
}

struct ShotCase {
  const char* name;
  /// A walkthrough to play before the frames; empty: start at build index 0.
  const char* walkthrough;
  int frames;
  /// A button that the content places: its centre on the reference canvas,
  /// and whether it is an orange one (a menu button, a held pad button) or
  /// a machine's dark pad button.
  float button_x, button_y;
  bool orange;
  bool machine_near_centre;
  bool caption_at_bottom;
  /// The camera looks at the horizon, so the top rows are sky (a machine's
  /// working view looks down on it, past the buildings).
  bool sky_at_top;
};

void PrintTo(const ShotCase& shot, std::ostream* out) {
  *out << shot.name;
}

const ShotCase kCases[] = {
    // From the splash through consent to the menu, as a player starting the game.
    // Play, the first of the main menu's column.
    {"menu", "", 480, 0.0f, 34.0f, true, true, false, true},
    {"level_1_played",
     R"({"scene": "GamePlay", "prefs": {"level": 0},
         "steps": [{"do": "click", "path": "/Canvas/Objective_Panels/Objective_Panel_1/OK"},
                   {"do": "press", "path": "/Levels/Level_1/Backhoe/ControlPanel/SwingRight"},
                   {"do": "wait", "seconds": 0.5}],
         "result": {"path": "GameManager.m_startTimer", "equals": true}, "max_seconds": 1})",
     // The backhoe's Swing right: in the arm pad on the right, second row.
     30, 422.0f, -10.0f, false, true, false, false},
    {"level_11_cinematic",
     R"({"scene": "GamePlay", "prefs": {"level": 10},
         "steps": [{"do": "wait", "seconds": 4}],
         "result": {"path": "/Cinematics/Level_11_Start_Animation.activeInHierarchy",
                    "equals": true}, "max_seconds": 1})",
     // The dump truck's HoistRaise, in its pad above the pedals.
     5, 422.0f, -154.0f, false, false, true, true},
};

class WindowScreenshot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(WindowScreenshot, DrawsTheSceneAndItsCanvas) {
  const ShotCase& shot = GetParam();
  if (!window_test::have_xvfb_run()) {
    GTEST_SKIP()
        << "xvfb-run is not installed (Debian package xvfb), so no X server can be started";
  }
  testing_support::TempDir dir;
  std::vector<std::string> args = {
      "--frames",   std::to_string(shot.frames),
      "--size",     std::to_string(kWidth) + "x" + std::to_string(kHeight),
      "--data-dir", (dir.path() / "data").string()};
  if (*shot.walkthrough != '\0') {
    const auto file = dir.path() / "walk.json";
    std::ofstream(file) << shot.walkthrough;
    args.push_back("--walkthrough");
    args.push_back(file.string());
  }
  const auto png = dir.path() / "shot.png";
  const window_test::ShotRun run =
      window_test::run_screenshot(png, args, dir.path() / "run.log", kShotTimeoutSeconds);
  if (run.no_x_server) {
    GTEST_SKIP() << "no X server could be started here: " << run.output;
  }
  ASSERT_FALSE(run.timed_out) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  const Picture picture = window_test::read_png(png);
  ASSERT_EQ(picture.width, kWidth) << run.output;
  ASSERT_EQ(picture.height, kHeight);

  // Not blank: no single colour covers most of the picture.
  const Picture::Pixel corner = picture.at(0, picture.height - 1);
  EXPECT_LT(share(picture, {0, 0, kWidth, kHeight},
                  [&](Picture::Pixel p) {
                    return p.r == corner.r && p.g == corner.g && p.b == corner.b;
                  }),
            0.6);

  // The scene covers the whole window: the clear colour (black) shows
  // nowhere in its upper half, where the canvas leaves most of it bare.
  EXPECT_LT(share(picture, {0, 0, kWidth, kHeight / 2},
                  [](Picture::Pixel p) { return p.r == 0 && p.g == 0 && p.b == 0; }),
            0.02)
      << "the scene is not drawn over the whole window";

  if (shot.sky_at_top) {
    // The sky along the top rows (some of them may be covered by the
    // canvas): a colour on the sky's gradient from its horizon up to its top.
    double sky = 0.0;
    for (const char* material : {"Sky_Clear_Day", "Sky_Overcast", "Sky_City"}) {
      const render::SkyColors colors = render::sky_colors_of(material);
      sky = std::max(sky, share(picture, {0, 0, kWidth, 3}, [&](Picture::Pixel p) {
                       return on_gradient(p, colors.horizon, colors.top, 16);
                     }));
    }
    EXPECT_GT(sky, 0.3) << "the top rows are not sky";
  }

  if (shot.machine_near_centre) {
    // The yellow of a machine (lit or shaded) in the middle of the picture.
    const double yellow = share(
        picture, {kWidth / 4, kHeight / 5, kWidth * 3 / 4, kHeight * 4 / 5}, [](Picture::Pixel p) {
          return p.r > 150 && p.g > 100 && p.g < 225 && p.b < 90 && p.r - p.b > 100;
        });
    EXPECT_GT(yellow, 0.005) << "no machine colour near the centre";
  }

  // The button's colour on its left edge, clear of its caption and icon.
  const Box button = window_box(shot.button_x - 34.0f, shot.button_y, 10.0f, 30.0f);
  const engine::Color colour = shot.orange ? engine::Color{0.96f, 0.58f, 0.12f, 1.0f}
                                           : engine::Color{0.16f, 0.19f, 0.24f, 1.0f};
  EXPECT_GT(share(picture, button, [&](Picture::Pixel p) { return near(p, colour, 30); }), 0.8)
      << "the button is not drawn at its place";

  if (shot.caption_at_bottom) {
    // The subtitle's dark box along the bottom, left of its words.
    const Box caption = window_box(-230.0f, -222.0f, 40.0f, 40.0f);
    EXPECT_GT(share(picture, caption,
                    [](Picture::Pixel p) {
                      return std::max({p.r, p.g, p.b}) < 100;
                    }),
              0.9)
        << "no subtitle box at the bottom";
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, WindowScreenshot, ::testing::ValuesIn(kCases),
                         [](const auto& shot_info) { return std::string(shot_info.param.name); });

}  // namespace
