#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "app/app_options.h"
#include "platform/render/frame_scene.h"
#include "platform/render/material_colors.h"
#include "platform/render/quality.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/ui/ui_drawer.h"
#include "platform/render/ui/ui_layout.h"

namespace engine {
class World;
}
namespace render {
class AdOverlay;
class SceneDrawer;
}  // namespace render

namespace app {

/// The game's window, its OpenGL context and what draws into it: the 3D
/// scene, then the canvas and the ads over it.
class GameWindow {
 public:
  /// Takes the window and its current context; needs ImGui's font atlas
  /// and the GL functions, so only after the context is current.
  GameWindow(SDL_Window* window, SDL_GLContext context);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  void drawable_size(int& width, int& height) const;
  /// The canvas mapping for the window as it is now.
  render::CanvasFit fit() const;
  /// Reads the world and draws one frame into the back buffer.
  void draw(engine::World& world, render::AdOverlay& ads);
  /// The same with the canvas as the caller collected it, and the buttons
  /// held now drawn pressed.
  void draw(engine::World& world, render::AdOverlay& ads, const std::vector<render::UiElement>& ui,
            const std::vector<const engine::Button*>& pressed);
  void present();
  /// The player's turn and zoom of the driving camera's view.
  render::CameraOrbit& orbit() { return frame_.orbit; }
  /// A picture preset over the device's own choice; nullopt follows the device.
  void set_quality(std::optional<render::Quality> quality);
  /// The preset the last frame was drawn with.
  render::Quality quality() const;
  /// The last frame's draw calls and instances, for the frame-rate report.
  render::DrawStats draw_stats() const;
  /// The UI as drawn last, for pointer hits.
  const std::vector<render::UiElement>& ui() const { return ui_; }

 private:
  void load_fonts(float scale);

  SDL_Window* window_;
  SDL_GLContext context_;
  float font_scale_ = 1.0f;
  std::unique_ptr<render::SceneDrawer> drawer_;
  render::MaterialColors colors_;
  render::FrameScene frame_;
  std::vector<render::UiElement> ui_;
};

/// A window of the options' size with an OpenGL 3.3 core context, shown or
/// hidden; nullptr, with one error line, when there is none to be had.
std::unique_ptr<GameWindow> open_window(const AppOptions& options, bool visible);

}  // namespace app
