/*
 * Registers the layout fields and refuses bad values as they are written. The anchor, size and
 * column setters test a value first and throw FieldError, with the rule in its text, before
 * touching the member, so a refused write leaves the old value in place. Group, caption and icon
 * are registered without a setter and have no check here.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/registry/field_traits.h"
#include "platform/core/registry/registry.h"

namespace engine {

namespace {

// The empty entry makes "lay out by kind" a valid anchor; anchor_list() leaves it out of the error
// text.
constexpr std::array<std::string_view, 11> kAnchors = {
    "",         "centre",    "top",         "bottom",       "left", "right",
    "top_left", "top_right", "bottom_left", "bottom_right", "fill"};

std::string anchor_list() {
  std::string out;
  for (std::string_view a : kAnchors) {
    if (!a.empty()) {
      out += out.empty() ? "" : ", ";
      out += a;
    }
  }
  return out;
}

}  // namespace

bool Layout::known_anchor(std::string_view anchor) {
  return std::find(kAnchors.begin(), kAnchors.end(), anchor) != kAnchors.end();
}

void register_layout(Registry& registry) {
  registry.component<Layout>("Layout")
      .field(
          "anchor", &Layout::anchor_,
          [](Layout& layout, std::string anchor) {
            if (!Layout::known_anchor(anchor)) {
              throw FieldError("unknown anchor \"" + anchor + "\" (one of " + anchor_list() + ")");
            }
            layout.anchor_ = std::move(anchor);
          })
      .field("width", &Layout::width_,
             [](Layout& layout, float v) {
               // Written as a negated >= so that NaN, which is never >= 0, is refused along with
               // negatives.
               if (!(v >= 0.0f)) {
                 throw FieldError("a width is 0 (by kind) or more");
               }
               layout.width_ = v;
             })
      .field("height", &Layout::height_,
             [](Layout& layout, float v) {
               if (!(v >= 0.0f)) {
                 throw FieldError("a height is 0 (by kind) or more");
               }
               layout.height_ = v;
             })
      .field("group", &Layout::group_)
      .field("columns", &Layout::columns_,
             [](Layout& layout, int v) {
               if (v < 0) {
                 throw FieldError("columns are 0 (by anchor) or more");
               }
               layout.columns_ = v;
             })
      .field("caption", &Layout::caption_)
      .field("icon", &Layout::icon_);
}

}  // namespace engine
