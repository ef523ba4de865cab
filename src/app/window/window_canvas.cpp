/*
 * Owns the window's drawing, from opening it to swapping its buffers. open_window makes the SDL
 * window and the context and hands both to a GameWindow, which then frees them. A frame goes
 * through in a fixed order: the 3D scene, a check of the font scale, the Dear ImGui frame with the
 * canvas and the ads, and last, by a separate call, the swap. Sizes are taken afresh from the
 * drawable for each frame, so a resize needs no event here.
 */
#include "app/window/window_canvas.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/ads_sdk/ad_network.h"
#include "platform/core/world/world.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/gl_api.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/ui/ui_font.h"

namespace app {

GameWindow::GameWindow(SDL_Window* window, SDL_GLContext context)
    : window_(window), context_(context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
  // Needs the ImGui context made above, as the atlas belongs to it, and window_, which fit() asks
  // for its size.
  load_fonts(fit().scale);
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init(render::gl::kImGuiGlslVersion);
  drawer_ = std::make_unique<render::SceneDrawer>();
}

GameWindow::~GameWindow() {
  // Dropped by hand while the context still exists: left to the member's own destruction, it would
  // go after this body, when the context is already deleted.
  drawer_.reset();
  // The back ends go before the ImGui context they are attached to, and the GL one before the GL
  // context.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void GameWindow::load_fonts(float scale) {
  // The game's typeface rasterised at the window's scale, so that words
  // are sharp at every size: the regular face for most, the bold one for
  // titles. Without the font files, Dear ImGui's own font (one error line,
  // from the layout's measuring).
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // Emptying the atlas lets this run again on a change of scale without piling up old faces.
  atlas.Clear();
  const auto regular = render::UiFont::regular_file();
  const auto bold = render::UiFont::bold_file();
  ImFont* body = nullptr;
  if (!regular.empty()) {
    body = atlas.AddFontFromFileTTF(regular.c_str(), std::round(render::kBodyText * scale));
  }
  // Reached when there is no regular file and also when it could not be loaded. Either way the
  // body face is added first, and Dear ImGui takes the first font as its default.
  if (body == nullptr) {
    ImFontConfig config;
    config.SizePixels = std::round(render::kBodyText * scale);
    atlas.AddFontDefault(&config);
  }
  if (!bold.empty()) {
    atlas.AddFontFromFileTTF(bold.c_str(), std::round(render::kTitleText * scale));
  }
  font_scale_ = scale;
}

void GameWindow::drawable_size(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

render::CanvasFit GameWindow::fit() const {
  int w = 0;
  int h = 0;
  drawable_size(w, h);
  return render::CanvasFit::of(static_cast<float>(w), static_cast<float>(h));
}

void GameWindow::draw(engine::World& world, render::AdOverlay& ads) {
  render::UiScreen screen = fit().screen();
  if (const auto* network = world.find_service<ads_sdk::AdNetwork>()) {
    screen.add_banners(network->state());
  }
  render::collect_ui(world, screen, ui_);
  draw(world, ads, ui_, {});
}

void GameWindow::draw(engine::World& world, render::AdOverlay& ads,
                      const std::vector<render::UiElement>& ui,
                      const std::vector<const engine::Button*>& pressed) {
  int width = 0;
  int height = 0;
  drawable_size(width, height);
  render::collect_frame(world, colors_, frame_);
  // The veil's colour goes to the scene drawer with the frame, and draw_ui is told below that
  // there was one. Fully transparent black stands for no veil.
  const std::optional<engine::Color> veil = render::opening_veil(ui);
  frame_.veil = veil.value_or(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  drawer_->draw(frame_, width, height);
  // Fonts are rasterised again only when the scale moved by more than 2%: from 1.0, a change to
  // 1.01 keeps them and one to 1.05 rebuilds them. It must happen before ImGui::NewFrame, which
  // locks the atlas until the frame ends. The old texture is destroyed first, and the new one is
  // made from the refilled atlas.
  if (const float scale = fit().scale; std::abs(scale - font_scale_) > 0.02f * font_scale_) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    load_fonts(scale);
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The canvas is drawn in the drawable's pixels. On a high-density screen
  // (a phone's browser) SDL's window size, which the back end takes for the
  // display, is smaller: everything would be scaled up and cut off.
  ImGuiIO& io = ImGui::GetIO();
  // Set after the SDL back end's NewFrame, which writes its own size here, and before
  // ImGui::NewFrame, which reads it.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  ImGui::NewFrame();
  const render::CanvasFit canvas =
      render::CanvasFit::of(static_cast<float>(width), static_cast<float>(height));
  // The background list needs no ImGui window. Canvas and ads share it, and what is added later
  // lies on top, so the ads come second.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  render::draw_ui(list, ui, canvas, pressed, veil.has_value());
  ads.draw(list, canvas);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GameWindow::set_quality(std::optional<render::Quality> quality) {
  drawer_->set_quality(quality);
}

render::Quality GameWindow::quality() const {
  return drawer_->quality();
}

render::DrawStats GameWindow::draw_stats() const {
  return drawer_->stats();
}

void GameWindow::present() {
  // After the swap the back buffer's contents are undefined, so a screenshot has to be read
  // between draw and this call.
  SDL_GL_SwapWindow(window_);
}

std::unique_ptr<GameWindow> open_window(const AppOptions& options, bool visible) {
  // SDL reads these attributes when it creates the window and the context, so they come before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With the high-density flag the drawable may have more pixels than the window has points, so
  // the two sizes are not interchangeable.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* window = SDL_CreateWindow("Roadworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (window == nullptr) {
    std::fprintf(stderr, "roadworks: cannot open a window: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    std::fprintf(stderr, "roadworks: no OpenGL 3.3 core context: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  try {
    return std::make_unique<GameWindow>(window, context);
  } catch (const std::exception& e) {
    // A constructor that throws runs no destructor, so the window and the context still belong to
    // this function and are freed here.
    std::fprintf(stderr, "roadworks: cannot draw: %s\n", e.what());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return nullptr;
  }
}

}  // namespace app
