/*
 * Flattens the scene's object trees into a list of UI elements on the 960x540 canvas and answers
 * which button or wheel lies under a point. collect_ui hands each root to a Collector, which walks
 * depth first, adds up positions through the parents and writes an element before its children.
 * That order is the drawing order, so the lookups read the list backwards to meet the topmost
 * piece first. Where several siblings were left at their parent's centre, a Column gives them
 * separate places.
 */
#include "platform/render/ui_layout.h"

#include <algorithm>

#include "platform/core/world/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_controls.h"

namespace render {

namespace {

// Machine control buttons stand 90 reference pixels apart.
constexpr float kButtonWidth = 84.0f;
constexpr float kButtonHeight = 44.0f;
constexpr float kIconSize = 56.0f;
constexpr float kBadgeSize = 20.0f;
constexpr float kTileWidth = 130.0f;
constexpr float kTileHeight = 100.0f;
constexpr float kSliderWidth = 320.0f;
constexpr float kSliderHeight = 18.0f;
constexpr float kColumnStep = 60.0f;
constexpr float kSubtitleY = -238.0f;
constexpr float kCaptionY = -205.0f;
constexpr float kSliderY = 200.0f;
// The wheel sits where the left and right buttons would be.
constexpr float kWheelX = -320.0f;
constexpr float kWheelY = -150.0f;
constexpr float kWheelSize = 160.0f;

// Borrowed pointers to an object's components, valid while the object keeps them.
struct UiParts {
  const engine::Image* image = nullptr;
  const engine::Button* button = nullptr;
  const engine::Text* text = nullptr;
  const engine::Slider* slider = nullptr;
  bool any() const {
    return image != nullptr || button != nullptr || text != nullptr || slider != nullptr;
  }
};

// Components that are not live are skipped, so an object with nothing else counts as having no UI.
// If two of one type are live, the later one wins.
UiParts parts_of(const engine::Object& object) {
  UiParts parts;
  for (const auto& component : object.components()) {
    if (!component->is_live()) {
      continue;
    }
    const engine::Component* c = component.get();
    if (const auto* image = dynamic_cast<const engine::Image*>(c)) {
      parts.image = image;
    } else if (const auto* button = dynamic_cast<const engine::Button*>(c)) {
      parts.button = button;
    } else if (const auto* text = dynamic_cast<const engine::Text*>(c)) {
      parts.text = text;
    } else if (const auto* slider = dynamic_cast<const engine::Slider*>(c)) {
      parts.slider = slider;
    }
  }
  return parts;
}

template <class T>
bool has_child_with(const engine::Object& object) {
  // Looks at direct children and not deeper, without asking whether they are active.
  for (const auto& child : object.children()) {
    if (child->get_component<T>() != nullptr) {
      return true;
    }
  }
  return false;
}

bool has_child_text(const engine::Object& object) {
  return has_child_with<engine::Text>(object);
}

bool on_a_button(const engine::Object& object) {
  return object.parent() != nullptr && object.parent()->get_component<engine::Button>() != nullptr;
}

// The order of the tests decides mixed objects: a button with an image is one button, and a slider
// with an image is a slider. Text is what remains, so ask parts.any() first, or an object without
// UI would come out as text.
UiKind kind_of(const engine::Object& object, const UiParts& parts) {
  if (parts.button != nullptr) {
    return UiKind::button;
  }
  if (parts.slider != nullptr) {
    return UiKind::slider;
  }
  if (parts.image != nullptr) {
    if (object.children().empty() && object.parent() != nullptr &&
        object.parent()->get_component<engine::DrivingControls>() != nullptr) {
      return UiKind::wheel;  // the one picture the driving controls own
    }
    if (parts.image->sprite().empty()) {
      return UiKind::panel;
    }
    // A picture with words and nothing to press: a subtitle.
    return has_child_text(object) && !has_child_with<engine::Button>(object) ? UiKind::caption
                                                                             : UiKind::image;
  }
  return UiKind::text;
}

/// "Pause_Btn" -> "Pause", "Change_Control_Btn" -> "Change Control".
std::string caption_from_name(std::string name) {
  // The size test keeps a name that is nothing but a suffix from becoming empty. The loop goes on
  // after a match, so "X_btn_Btn" loses both endings and becomes "X".
  for (const char* suffix : {"_Btn", "_btn", "_Button"}) {
    const std::string s(suffix);
    if (name.size() > s.size() && name.ends_with(s)) {
      name.resize(name.size() - s.size());
    }
  }
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// Gives the default size for a kind; visit() overwrites the centre and may then adjust the size
// for tiles, badges and labels on buttons.
UiRect size_for(UiKind kind) {
  switch (kind) {
    case UiKind::panel:
      return {0, 0, kReferenceWidth, kReferenceHeight};
    case UiKind::button:
      return {0, 0, kButtonWidth, kButtonHeight};
    case UiKind::slider:
      return {0, 0, kSliderWidth, kSliderHeight};
    case UiKind::caption:
      return {0, 0, 820.0f, 64.0f};
    case UiKind::text:
      return {0, 0, 700.0f, 28.0f};
    case UiKind::image:
      return {0, 0, kIconSize, kIconSize};
    case UiKind::wheel:
      return {kWheelX, kWheelY, kWheelSize, kWheelSize};
  }
  return {};
}

/// Where an unplaced piece goes. In a panel: a centred column, words above
/// buttons. Elsewhere (the screen itself): labels and bars across the top,
/// buttons down the right-hand edge, captions along the bottom.
class Column {
 public:
  /// `buttons`: how many buttons the column will hold.
  Column(bool in_panel, int buttons) : in_panel_(in_panel), button_count_(buttons) {}

  // Hands out the next free place and advances a counter, so call it once per piece, in the order
  // the pieces should appear.
  engine::Vec3 place(UiKind kind) {
    if (in_panel_) {
      // The column stays centred on -40 from two buttons up: three start at -40 + 30 * 2 = 20 and
      // go on to -40 and -100. A single button is held at -20.
      if (kind == UiKind::button) {
        // Centred a little below the middle, the words above them.
        const float first =
            std::max(-20.0f, -40.0f + kColumnStep / 2 * static_cast<float>(button_count_ - 1));
        return {0.0f, first - kColumnStep * static_cast<float>(buttons_++), 0.0f};
      }
      return {0.0f, 120.0f - 40.0f * static_cast<float>(words_++), 0.0f};
    }
    // On the screen itself buttons go to 190, 130, 70 and so on, while labels, bars and pictures
    // share one counter and go to 240, 204, 168.
    switch (kind) {
      case UiKind::button:
        return {400.0f, 190.0f - kColumnStep * static_cast<float>(buttons_++), 0.0f};
      case UiKind::caption:
        return {0.0f, kCaptionY, 0.0f};
      case UiKind::panel:
        return {0.0f, 0.0f, 0.0f};
      default:
        return {0.0f, 240.0f - 36.0f * static_cast<float>(words_++), 0.0f};
    }
  }

 private:
  bool in_panel_;
  int button_count_;
  int buttons_ = 0;
  int words_ = 0;
};

// Walks object trees and appends to a vector it does not own, which must outlive it. visit()
// handles one object and visit_children() its children; the two call each other down the tree.
class Collector {
 public:
  explicit Collector(std::vector<UiElement>& out) : out_(out) {}

  /// `origin`: the UI position of the parent when the parent is on the
  /// canvas; nullptr for an object in the 3D world.
  void visit(const engine::Object& object, const engine::Vec3* origin, bool placed_by_parent,
             engine::Vec3 placed_at, bool parent_panel) {
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!object.active_in_hierarchy()) {
      return;
    }
    const UiParts parts = parts_of(object);
    // Below a canvas parent, an object without UI of its own still counts, so that its offset
    // reaches its children.
    const bool on_canvas = origin != nullptr || parts.any();
    engine::Vec3 at{0.0f};
    if (on_canvas) {
      const engine::Vec3 base = origin != nullptr ? *origin : engine::Vec3{0.0f};
      at = base + (placed_by_parent ? placed_at : object.local_position());
      if (origin == nullptr && parts.text != nullptr && parts.image == nullptr &&
          parts.button == nullptr) {
        // A lone label in the 3D world (a cinematic's caption) reads as a subtitle.
        at = {0.0f, kSubtitleY, 0.0f};
      }
    }
    bool panel = false;
    if (parts.any()) {
      UiElement element;
      element.kind = kind_of(object, parts);
      panel = element.kind == UiKind::panel;
      if (panel) {
        // Resetting the position also makes the panel's children measure from the middle of the
        // screen.
        at = engine::Vec3{0.0f};  // a panel covers the whole screen wherever it hangs
      } else if (element.kind == UiKind::caption && object.local_position() == engine::Vec3{0.0f}) {
        at = {0.0f, kCaptionY, 0.0f};  // subtitles run along the bottom
      } else if (element.kind == UiKind::slider && !placed_by_parent &&
                 object.local_position() == engine::Vec3{0.0f}) {
        at = {0.0f, kSliderY, 0.0f};  // a task's progress bar, clear of the machine
      }
      element.rect = size_for(element.kind);
      if (element.kind == UiKind::image && !object.children().empty()) {
        element.rect.width = kTileWidth;  // a cover over a tile (a lock over a mode)
        element.rect.height = kTileHeight;
      } else if (element.kind == UiKind::image && on_a_button(object) &&
                 object.local_position() == engine::Vec3{0.0f}) {
        // A badge in the button's corner (a lock on a level button).
        element.rect.width = element.rect.height = kBadgeSize;
        // Moves the badge from the button's centre to its upper right corner: 42 - 10 = 32 across
        // and 22 - 10 = 12 up.
        at +=
            engine::Vec3{kButtonWidth / 2 - kBadgeSize / 2, kButtonHeight / 2 - kBadgeSize / 2, 0};
      }
      if (element.kind == UiKind::wheel) {
        if (object.local_position() == engine::Vec3{0.0f}) {
          at = {kWheelX, kWheelY, 0.0f};
        }
        // The parent and its controls need no null test, because kind_of() answers wheel just when
        // both exist.
        auto* controls = object.parent()->get_component<engine::DrivingControls>();
        element.controls = engine::Ref<engine::DrivingControls>(*controls);
        element.angle = controls->wheel_angle();
      }
      // Written after the moves above, since size_for() has put its own centre into the rectangle.
      element.rect.x = at.x;
      element.rect.y = at.y;
      if (parts.image != nullptr) {
        element.color = parts.image->color();
        element.fill = parts.image->fill_amount();
      }
      if (element.kind == UiKind::text && on_a_button(object)) {
        element.on_button = true;
        element.rect.width = kButtonWidth;
      }
      if (parts.text != nullptr) {
        element.text = parts.text->text();
        // A button or caption with text on the same object keeps its image's colour, as that tints
        // the box; a plain label takes the text's own colour.
        if (element.kind == UiKind::text) {
          element.color = parts.text->color();
        }
      }
      // Comes after the image so that a slider's value replaces the image's fill amount. A range
      // of 20 to 60 at 30 gives 10 / 40 = 0.25; an empty or reversed range gives 0 and avoids
      // dividing by zero.
      if (parts.slider != nullptr) {
        const float span = parts.slider->max_value() - parts.slider->min_value();
        element.fill =
            span > 0.0f ? (parts.slider->value() - parts.slider->min_value()) / span : 0.0f;
      }
      if (parts.button != nullptr) {
        // The tree is walked as const, but the element's handle refers to a mutable button, hence
        // the cast.
        element.button = engine::Ref<engine::Button>(const_cast<engine::Button&>(*parts.button));
        element.interactable = parts.button->interactable();
        // The object's name serves as caption when neither the button nor a direct child has text;
        // otherwise the words would be drawn twice.
        if (!has_child_text(object) && parts.text == nullptr) {
          element.text = caption_from_name(object.name());
        }
      }
      // The element goes in before the children are visited, which puts a parent beneath its
      // children in drawing order.
      out_.push_back(std::move(element));
    }
    // Being in a panel passes down through objects without UI and stops at the first piece that is
    // not a panel. The pointer to the local position stays valid because the children are visited
    // before this call returns.
    visit_children(object, on_canvas ? &at : nullptr, panel || (parent_panel && !parts.any()));
  }

  void visit_root(const engine::Object& root) {
    const engine::Vec3 centre{0.0f};
    // The canvas root itself sits at the middle of the screen, wherever it is.
    if (root.name() == "Canvas") {
      // The root's own components yield no element; just its children are collected, measured from
      // the centre.
      if (root.active_in_hierarchy()) {
        visit_children(root, &centre, false);
      }
      return;
    }
    visit(root, nullptr, false, {}, false);
  }

 private:
  void visit_children(const engine::Object& object, const engine::Vec3* origin, bool in_panel) {
    // Below an object in the 3D world each child starts afresh and joins the canvas when it has UI
    // itself.
    if (origin == nullptr) {
      for (const auto& child : object.children()) {
        visit(*child, nullptr, false, {}, false);
      }
      return;
    }
    // Children left at the centre, two or more of them, are set out in a column.
    int unplaced = 0;
    // Counted before anything is placed, because the column needs the number of buttons to find
    // where the first one goes.
    int buttons = 0;
    for (const auto& child : object.children()) {
      if (unplaced_piece(*child)) {
        ++unplaced;
        buttons += child->get_component<engine::Button>() != nullptr ? 1 : 0;
      }
    }
    if (object.get_component<engine::Button>() != nullptr) {
      unplaced = 0;  // a button's own pieces sit on it
    }
    Column column(in_panel, buttons);
    for (const auto& child : object.children()) {
      // A lone unplaced piece stays at the centre. The test is the same as in the count above, so
      // the column hands out as many button places as were counted.
      if (unplaced > 1 && unplaced_piece(*child)) {
        const UiParts parts = parts_of(*child);
        visit(*child, origin, true, column.place(kind_of(*child, parts)), in_panel);
      } else {
        visit(*child, origin, false, {}, in_panel);
      }
    }
  }

  // Zero is read as not placed, so a piece meant for the exact centre is also moved once it has an
  // unplaced sibling. Panels are left out, as they cover the whole screen anyway.
  static bool unplaced_piece(const engine::Object& child) {
    if (!child.active_in_hierarchy() || child.local_position() != engine::Vec3{0.0f}) {
      return false;
    }
    const UiParts parts = parts_of(child);
    return parts.any() && kind_of(child, parts) != UiKind::panel;
  }

  std::vector<UiElement>& out_;
};

}  // namespace

void collect_ui(engine::World& world, std::vector<UiElement>& out) {
  out.clear();
  Collector collector(out);
  // Surviving objects are collected first, so pieces of the loaded scenes are drawn over them and
  // found before them.
  for (const auto& root : world.scenes().survivors().roots()) {
    collector.visit_root(*root);
  }
  for (engine::Scene* scene : world.scenes().loaded_scenes()) {
    for (const auto& root : scene->roots()) {
      collector.visit_root(*root);
    }
  }
}

// Images, labels and sliders let the point through to a button below, while a panel with alpha
// above 0.05 stops the search. A button that is not interactable is returned as well, so callers
// have to check that themselves.
engine::Ref<engine::Button> button_at(const std::vector<UiElement>& elements, float x, float y) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->rect.contains(x, y)) {
      continue;
    }
    if (it->kind == UiKind::button) {
      return it->button;
    }
    if (it->kind == UiKind::panel && it->color.a > 0.05f) {
      return {};
    }
  }
  return {};
}

// Tests wheels alone, whatever is drawn above them. The result points into the vector and is
// invalid once collect_ui fills it again.
const UiElement* wheel_at(const std::vector<UiElement>& elements, float x, float y) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->kind == UiKind::wheel && it->rect.contains(x, y)) {
      return &*it;
    }
  }
  return nullptr;
}

}  // namespace render
