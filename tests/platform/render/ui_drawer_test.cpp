#include "platform/render/ui/ui_drawer.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using render::UiElement;
using render::UiKind;

UiElement element(UiKind kind, engine::Color color = {}) {
  UiElement e;
  e.kind = kind;
  e.color = color;
  e.rect = render::UiRect{0.0f, 0.0f, 100.0f, 60.0f};
  return e;
}

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kFaint{0.2f, 0.2f, 0.2f, 0.3f};
// The game's own veil for an untinted panel.
constexpr engine::Color kGameVeil{0.06f, 0.08f, 0.12f, 0.82f};

struct VeilCase {
  std::string name;
  std::vector<UiElement> elements;
  std::optional<engine::Color> veil;
};

// The scene lays the canvas's veil only when nothing of the canvas would lie
// under it: laid under a heads-up display it would dim the buttons too.
TEST(OpeningVeil, IsTheFirstDrawnPanelAndOnlyWhenNothingLiesUnderIt) {
  const std::vector<VeilCase> cases = {
      {"NoElements", {}, std::nullopt},
      {"HeadsUpOnly", {element(UiKind::button), element(UiKind::text)}, std::nullopt},
      {"PanelFirst", {element(UiKind::panel, kDim), element(UiKind::button)}, kDim},
      {"UntintedPanelIsTheGamesVeil", {element(UiKind::panel), element(UiKind::text)}, kGameVeil},
      {"FaintPanelOverTheHeadsUp",
       {element(UiKind::button), element(UiKind::panel, kFaint), element(UiKind::text)},
       std::nullopt},
      {"DarkPanelHidesTheHeadsUpUnderIt",
       {element(UiKind::button), element(UiKind::panel, kDim), element(UiKind::button)},
       kDim},
      {"TheLastHidingPanelWins",
       {element(UiKind::panel, kDim), element(UiKind::button), element(UiKind::panel),
        element(UiKind::text)},
       kGameVeil},
      {"FaintPanelFirst", {element(UiKind::panel, kFaint), element(UiKind::button)}, kFaint},
  };
  for (const VeilCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<engine::Color> veil = render::opening_veil(c.elements);
    ASSERT_EQ(veil.has_value(), c.veil.has_value());
    if (veil) {
      EXPECT_EQ(*veil, *c.veil);
    }
  }
}

class UiDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the test is written beside it
    io.DisplaySize = ImVec2(1280.0f, 720.0f);
    io.Fonts->Build();
    // A frame under way: the shared data's curve tessellation is set up.
    ImGui::NewFrame();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext(context_);
  }

  /// The vertices that drawing `elements` puts on a fresh draw list.
  static int vertices_drawn(const std::vector<UiElement>& elements, bool veil_laid) {
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    render::draw_ui(list, elements, render::CanvasFit::of(1280.0f, 720.0f), {}, veil_laid);
    return list.VtxBuffer.Size;
  }

 private:
  ImGuiContext* context_ = nullptr;
};

TEST_F(UiDrawerTest, AVeilLaidByTheSceneIsNotDrawnAgain) {
  const std::vector<UiElement> veil_only = {element(UiKind::panel, kDim)};
  EXPECT_GT(vertices_drawn(veil_only, false), 0);
  EXPECT_EQ(vertices_drawn(veil_only, true), 0);
}

TEST_F(UiDrawerTest, OnlyTheOpeningVeilIsLeftOut) {
  // A second panel over the first (a faint one over a result) is the canvas's own.
  const std::vector<UiElement> two = {element(UiKind::panel, kDim), element(UiKind::panel, kFaint)};
  const std::vector<UiElement> one = {element(UiKind::panel, kFaint)};
  EXPECT_EQ(vertices_drawn(two, true), vertices_drawn(one, false));
  // Without an opening veil, nothing is left out.
  const std::vector<UiElement> under = {element(UiKind::button), element(UiKind::panel, kFaint)};
  EXPECT_EQ(vertices_drawn(under, true), vertices_drawn(under, false));
}

}  // namespace
