/*
 * Turns a world's canvas into JSON, and offers the same report as a protocol command. The elements
 * are laid out for a screen of the given size, examined as pieces, and converted to window pixels
 * on the way out. No window is needed, as the size comes from the caller. The command checks its
 * size and then calls the same function as the text dump, so both agree for the same world and
 * size.
 */
#include <cstdio>

#include "app/protocol/command_table.h"
#include "app/window/layout_report.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/core/world/world.h"
#include "platform/render/ui/ui_layout.h"
#include "platform/render/ui/ui_report.h"

namespace app {

nlohmann::json layout_report(engine::World& world, int width, int height) {
  render::UiScreen screen =
      render::UiScreen::of(static_cast<float>(width), static_cast<float>(height));
  // The banners go into the screen before the canvas is collected, because the collecting is given
  // that screen.
  if (const auto* network = world.find_service<ads_sdk::AdNetwork>()) {
    screen.add_banners(network->state());
  }
  std::vector<render::UiElement> elements;
  render::collect_ui(world, screen, elements);
  const auto pieces = render::report_ui(elements, screen);
  nlohmann::json out;
  out["size"] = {width, height};
  // Made an array at once, so that with no banners the report holds an empty list and not null.
  nlohmann::json banners = nlohmann::json::array();
  for (const auto& banner : screen.banners) {
    const auto r = render::to_pixels(banner, screen);
    banners.push_back({r.x, r.y, r.width, r.height});
  }
  out["banners"] = banners;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : pieces) {
    const auto r = render::to_pixels(p.element->rect, screen);
    nlohmann::json piece = {{"path", p.path},
                            {"kind", render::kind_name(p.element->kind)},
                            {"rect", {r.x, r.y, r.width, r.height}},
                            {"input", p.takes_input}};
    if (!p.caption.empty()) {
      piece["caption"] = p.caption;
    }
    if (!p.element->icon.empty()) {
      piece["icon"] = p.element->icon;
    }
    piece["covered_by"] = p.covered_by.empty() ? nlohmann::json() : nlohmann::json(p.covered_by);
    list.push_back(std::move(piece));
  }
  out["pieces"] = list;
  // Judged from the pieces and the screen, not from the pixel rectangles written above.
  out["problems"] = render::layout_problems(pieces, screen);
  return out;
}

namespace {

nlohmann::json layout_command(Session& session, const Request& request) {
  int width = 960;
  int height = 540;
  if (request.has("size")) {
    const std::string size = request.string("size");
    // The extra %c catches trailing text: "800x600" reads two values and passes, "800x600px" reads
    // three and "800" one, and both are refused.
    char tail = 0;
    if (std::sscanf(size.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 64 ||
        height < 64 || width > 8192 || height > 8192) {
      throw CommandError("\"size\" must be WxH, 64 to 8192 pixels each");
    }
  }
  return layout_report(session.world, width, height);
}

}  // namespace

void add_layout_command(CommandTable& table) {
  table.add("layout", layout_command);
}

}  // namespace app
