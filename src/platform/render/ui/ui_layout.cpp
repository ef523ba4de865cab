#include "platform/render/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/world/world.h"
#include "platform/render/ui/ui_font.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_controls.h"

namespace render {

namespace {

// Sizes by kind, in layout units. A button is at least a 48x48 target.
constexpr float kButtonWidth = 96.0f;
constexpr float kButtonHeight = 48.0f;
constexpr float kWidestButton = 220.0f;
constexpr float kPadButtonWidth = 92.0f;
constexpr float kPadButtonHeight = 64.0f;
constexpr float kIconSize = 56.0f;
constexpr float kBadgeSize = 20.0f;
constexpr float kTileWidth = 130.0f;
constexpr float kTileHeight = 100.0f;
constexpr float kSliderWidth = 320.0f;
constexpr float kSliderHeight = 18.0f;
// Subtitles run between the two pads at the bottom, in up to three lines.
constexpr float kCaptionWidth = 520.0f;
constexpr float kCaptionHeight = 72.0f;
constexpr float kColumnStep = 60.0f;
constexpr float kGap = 8.0f;
constexpr float kTextPadding = 20.0f;
constexpr float kWheelSize = 160.0f;

enum class Anchor {
  none,
  centre,
  top,
  bottom,
  left,
  right,
  top_left,
  top_right,
  bottom_left,
  bottom_right,
  fill
};

Anchor parse_anchor(const std::string& name) {
  static const std::pair<const char*, Anchor> kNames[] = {{"centre", Anchor::centre},
                                                          {"top", Anchor::top},
                                                          {"bottom", Anchor::bottom},
                                                          {"left", Anchor::left},
                                                          {"right", Anchor::right},
                                                          {"top_left", Anchor::top_left},
                                                          {"top_right", Anchor::top_right},
                                                          {"bottom_left", Anchor::bottom_left},
                                                          {"bottom_right", Anchor::bottom_right},
                                                          {"fill", Anchor::fill}};
  for (const auto& [n, a] : kNames) {
    if (name == n) {
      return a;
    }
  }
  return Anchor::none;
}

bool at_top(Anchor a) {
  return a == Anchor::top || a == Anchor::top_left || a == Anchor::top_right;
}
bool at_bottom(Anchor a) {
  return a == Anchor::bottom || a == Anchor::bottom_left || a == Anchor::bottom_right;
}
bool at_left(Anchor a) {
  return a == Anchor::left || a == Anchor::top_left || a == Anchor::bottom_left;
}
bool at_right(Anchor a) {
  return a == Anchor::right || a == Anchor::top_right || a == Anchor::bottom_right;
}

/// A box of `w` x `h` at an anchor of `area`, moved by `offset` (+Y up).
UiRect place(Anchor a, const UiRect& area, float w, float h, engine::Vec3 offset) {
  UiRect r{area.x + offset.x, area.y + offset.y, w, h};
  if (at_left(a)) {
    r.x = area.left() + w / 2 + offset.x;
  } else if (at_right(a)) {
    r.x = area.right() - w / 2 + offset.x;
  }
  if (at_top(a)) {
    r.y = area.top() - h / 2 + offset.y;
  } else if (at_bottom(a)) {
    r.y = area.bottom() + h / 2 + offset.y;
  }
  return r;
}

struct UiParts {
  const engine::Image* image = nullptr;
  const engine::Button* button = nullptr;
  const engine::Text* text = nullptr;
  const engine::Slider* slider = nullptr;
  const engine::Layout* layout = nullptr;
  bool any() const {
    return image != nullptr || button != nullptr || text != nullptr || slider != nullptr;
  }
};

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
    } else if (const auto* layout = dynamic_cast<const engine::Layout*>(c)) {
      parts.layout = layout;
    }
  }
  return parts;
}

template <class T>
const engine::Object* child_with(const engine::Object& object) {
  for (const auto& child : object.children()) {
    if (child->get_component<T>() != nullptr) {
      return child.get();
    }
  }
  return nullptr;
}

bool on_a_button(const engine::Object& object) {
  return object.parent() != nullptr && object.parent()->get_component<engine::Button>() != nullptr;
}

UiKind kind_of(const engine::Object& object, const UiParts& parts) {
  if (parts.layout != nullptr && parts.layout->anchor() == "fill" && parts.image != nullptr &&
      parts.button == nullptr) {
    return UiKind::panel;
  }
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
    return child_with<engine::Text>(object) != nullptr &&
                   child_with<engine::Button>(object) == nullptr
               ? UiKind::caption
               : UiKind::image;
  }
  return UiKind::text;
}

/// "Pause_Btn" -> "Pause", "Change_Control_Btn" -> "Change Control".
std::string caption_from_name(std::string name) {
  for (const char* suffix : {"_Btn", "_btn", "_Button"}) {
    const std::string s(suffix);
    if (name.size() > s.size() && name.ends_with(s)) {
      name.resize(name.size() - s.size());
    }
  }
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

/// The words a button shows: its label's, its layout's caption, or its name.
std::string button_words(const engine::Object& object, const UiParts& parts, bool& from_name) {
  from_name = false;
  if (const engine::Object* label = child_with<engine::Text>(object)) {
    if (label->active_in_hierarchy()) {
      return {};  // the label draws itself
    }
  }
  if (parts.layout != nullptr && !parts.layout->caption().empty()) {
    return parts.layout->caption();
  }
  if (parts.text != nullptr) {
    return {};
  }
  from_name = true;
  return caption_from_name(object.name());
}

bool is_title(const engine::Object& object, const UiParts& parts) {
  if (parts.layout != nullptr && at_top(parse_anchor(parts.layout->anchor()))) {
    return true;
  }
  return object.name() == "Title";
}

/// The size a piece takes when its layout does not say.
engine::Vec3 size_by_kind(UiKind kind, const engine::Object& object, const UiParts& parts,
                          const UiScreen& screen) {
  const UiFont& font = UiFont::shared();
  switch (kind) {
    case UiKind::panel:
      return {screen.width, screen.height, 0};
    case UiKind::button: {
      if (parts.layout != nullptr && !parts.layout->icon().empty()) {
        return {kPadButtonWidth, kPadButtonHeight, 0};
      }
      // Wide enough for its words at their full size.
      std::string words;
      if (const engine::Object* label = child_with<engine::Text>(object)) {
        words = label->get_component<engine::Text>()->text();
      } else {
        bool from_name = false;
        words = button_words(object, parts, from_name);
      }
      const float w = font.width(words, kButtonText) + kTextPadding;
      return {std::clamp(w, kButtonWidth, kWidestButton), kButtonHeight, 0};
    }
    case UiKind::slider:
      return {kSliderWidth, kSliderHeight, 0};
    case UiKind::caption:
      return {std::min(kCaptionWidth, screen.width - 2 * UiScreen::kMargin), kCaptionHeight, 0};
    case UiKind::text: {
      const bool title = is_title(object, parts);
      const float size = title ? kTitleText : kBodyText;
      const std::string& text = parts.text != nullptr ? parts.text->text() : std::string();
      const float wrap = std::min(700.0f, screen.width - 2 * UiScreen::kMargin);
      const float w = font.width(text, size, title) + 8.0f;
      const float lines = std::ceil(w / wrap);
      return {std::min(w, wrap), font.line_height(size) * std::max(1.0f, lines) + 6.0f, 0};
    }
    case UiKind::image:
      if (!object.children().empty()) {
        return {kTileWidth, kTileHeight, 0};  // a cover over a tile (a lock over a mode)
      }
      if (on_a_button(object) && object.local_position() == engine::Vec3{0.0f}) {
        return {kBadgeSize, kBadgeSize, 0};  // a badge in the button's corner
      }
      return {kIconSize, kIconSize, 0};
    case UiKind::wheel:
      return {kWheelSize, kWheelSize, 0};
  }
  return {};
}

Anchor anchor_by_kind(UiKind kind, const engine::Object& object, bool screen_level) {
  if (!screen_level || object.local_position() != engine::Vec3{0.0f}) {
    return Anchor::none;
  }
  switch (kind) {
    case UiKind::caption:
      return Anchor::bottom;  // subtitles run along the bottom
    case UiKind::slider:
      return Anchor::top_right;  // a task's progress, under the timer, clear of the tools
    case UiKind::wheel:
      return Anchor::bottom_left;
    default:
      return Anchor::none;
  }
}

/// Where unplaced pieces of a holder go, without a layout of their own. In
/// a panel: a centred column, words above buttons. Elsewhere: words across
/// the top, buttons down the right-hand edge.
class Column {
 public:
  Column(bool in_panel, int buttons) : in_panel_(in_panel), button_count_(buttons) {}

  engine::Vec3 place(UiKind kind) {
    if (in_panel_) {
      if (kind == UiKind::button) {
        const float first =
            std::max(-20.0f, -40.0f + kColumnStep / 2 * static_cast<float>(button_count_ - 1));
        return {0.0f, first - kColumnStep * static_cast<float>(buttons_++), 0.0f};
      }
      return {0.0f, 120.0f - 40.0f * static_cast<float>(words_++), 0.0f};
    }
    if (kind == UiKind::button) {
      return {400.0f, 190.0f - kColumnStep * static_cast<float>(buttons_++), 0.0f};
    }
    return {0.0f, 240.0f - 36.0f * static_cast<float>(words_++), 0.0f};
  }

 private:
  bool in_panel_;
  int button_count_;
  int buttons_ = 0;
  int words_ = 0;
};

/// Where a piece's own children are measured from.
struct Frame {
  UiRect area;        // what anchors refer to
  engine::Vec3 at{};  // the centre that plain offsets start from
  bool screen = false;
  bool in_panel = false;
  /// Whose edges pieces stack along: the screen's (nullptr) or a panel's,
  /// which starts afresh over what it covers.
  const engine::Object* stack_owner = nullptr;
};

class Collector {
 public:
  Collector(const UiScreen& screen, std::vector<UiElement>* out)
      : screen_(screen), safe_(screen.safe()), out_(out) {}

  /// Only lays out groups (their places are kept for the real pass).
  void set_output(std::vector<UiElement>* out) { out_ = out; }

  void visit_root(const engine::Object& root) {
    if (!root.active_in_hierarchy()) {
      return;
    }
    if (root.name() == "Canvas") {
      // The canvas root itself is the screen, wherever it is.
      visit_children(root, screen_frame(false));
      return;
    }
    visit(root, nullptr);
  }

 private:
  Frame screen_frame(bool in_panel) const { return {safe_, engine::Vec3{0.0f}, true, in_panel}; }

  /// `frame`: nullptr for an object in the 3D world.
  void visit(const engine::Object& object, const Frame* frame,
             const engine::Vec3* column_at = nullptr, const UiRect* grouped = nullptr) {
    if (!object.active_in_hierarchy()) {
      return;
    }
    const UiParts parts = parts_of(object);
    if (!parts.any()) {
      if (frame == nullptr) {
        // In the 3D world; a group of its pieces (a machine's pad) stands
        // on the screen.
        place_groups(object, screen_frame(false));
        for (const auto& child : object.children()) {
          const auto place = group_places_.find(child.get());
          visit(*child, nullptr, nullptr, place != group_places_.end() ? &place->second : nullptr);
        }
        return;
      }
      // A holder of pieces: its children start from its place.
      Frame inner = *frame;
      inner.at = frame->at + (column_at != nullptr ? *column_at : object.local_position());
      if (!frame->screen) {
        inner.area.x = inner.at.x;
        inner.area.y = inner.at.y;
      }
      visit_children(object, inner);
      return;
    }
    // A piece whose parent is in the 3D world sits on the screen itself.
    const Frame where = frame != nullptr ? *frame : screen_frame(false);
    UiElement element;
    element.kind = kind_of(object, parts);
    element.object = engine::Ref<engine::Object>(const_cast<engine::Object&>(object));
    const bool panel = element.kind == UiKind::panel;
    engine::Vec3 size = size_by_kind(element.kind, object, parts, screen_);
    if (parts.layout != nullptr) {
      size.x = parts.layout->width() > 0.0f ? parts.layout->width() : size.x;
      size.y = parts.layout->height() > 0.0f ? parts.layout->height() : size.y;
      element.icon = parts.layout->icon();
    }
    if (element.kind == UiKind::button) {
      size.x = std::max(size.x, kButtonHeight);
      size.y = std::max(size.y, kButtonHeight);
    }
    Anchor anchor = parts.layout != nullptr ? parse_anchor(parts.layout->anchor()) : Anchor::none;
    if (anchor == Anchor::none) {
      anchor = anchor_by_kind(element.kind, object, where.screen);
    }
    if (frame == nullptr && element.kind == UiKind::text && anchor == Anchor::none) {
      anchor =
          Anchor::bottom;  // a lone label in the 3D world (a cinematic's caption) is a subtitle
    }
    if (panel) {
      element.rect = screen_.whole();  // a panel covers the whole screen wherever it hangs
    } else if (grouped != nullptr) {
      element.rect = *grouped;
    } else if (anchor == Anchor::centre) {
      element.rect = place(anchor, where.area, size.x, size.y, object.local_position());
    } else if (anchor != Anchor::none) {
      // At an edge or a corner the anchor alone decides: an offset from the
      // middle of a 960-wide screen means nothing at the edge of a wider one.
      // On the screen, pieces at the top or bottom stand clear of those
      // placed there before them, as groups do.
      const auto known = single_places_.find(&object);
      if (known != single_places_.end()) {
        element.rect = known->second;
      } else if (out_ == nullptr) {
        // The first pass places groups only; pieces of their own come after
        // every group, in drawing order.
        element.rect = place(anchor, where.area, size.x, size.y, engine::Vec3{0.0f});
      } else {
        engine::Vec3 offset{0.0f};
        if (where.screen && (at_top(anchor) || at_bottom(anchor))) {
          float& stack = stacks_[{static_cast<int>(anchor), where.stack_owner}];
          float start = stack;
          if (anchor == Anchor::top || anchor == Anchor::bottom) {
            // Too wide to pass between what stands in the two corners: above
            // (or below) them.
            const bool top = anchor == Anchor::top;
            const Anchor left = top ? Anchor::top_left : Anchor::bottom_left;
            const Anchor right = top ? Anchor::top_right : Anchor::bottom_right;
            const float corners = std::max(widths_[{static_cast<int>(left), where.stack_owner}],
                                           widths_[{static_cast<int>(right), where.stack_owner}]);
            if (size.x > where.area.width - 2 * (corners + kGap)) {
              start = std::max({start, stacks_[{static_cast<int>(left), where.stack_owner}],
                                stacks_[{static_cast<int>(right), where.stack_owner}]});
            }
            float& reach = reaches_[{static_cast<int>(anchor), where.stack_owner}];
            reach = std::max(reach, size.x / 2);
          } else {
            // In a corner, below (or above) the middle's pieces that reach
            // into its column: words placed there first would be drawn over.
            const Anchor middle = at_top(anchor) ? Anchor::top : Anchor::bottom;
            if (reaches_[{static_cast<int>(middle), where.stack_owner}] >
                where.area.width / 2 - size.x - kGap) {
              start = std::max(start, stacks_[{static_cast<int>(middle), where.stack_owner}]);
            }
          }
          offset.y = at_top(anchor) ? -start : start;
          stack = start + size.y + kGap;
        }
        if (where.screen && anchor != Anchor::top && anchor != Anchor::bottom) {
          float& widest = widths_[{static_cast<int>(anchor), where.stack_owner}];
          widest = std::max(widest, size.x);
        }
        element.rect = place(anchor, where.area, size.x, size.y, offset);
        single_places_[&object] = element.rect;
      }
    } else {
      const engine::Vec3 at =
          where.at + (column_at != nullptr ? *column_at : object.local_position());
      element.rect = {at.x, at.y, size.x, size.y};
      if (element.kind == UiKind::image && on_a_button(object) &&
          object.local_position() == engine::Vec3{0.0f} && object.children().empty()) {
        // A badge in the button's corner (a lock on a level button).
        element.rect.x += where.area.width / 2 - kBadgeSize / 2;
        element.rect.y += where.area.height / 2 - kBadgeSize / 2;
      }
    }
    if (parts.image != nullptr) {
      element.color = parts.image->color();
      element.fill = parts.image->fill_amount();
      element.sprite = parts.image->sprite();
      element.cover = element.kind == UiKind::image && !object.children().empty();
    }
    if (parts.button == nullptr && on_a_button(object)) {
      element.owner =
          engine::Ref<engine::Button>(*object.parent()->get_component<engine::Button>());
    }
    if (element.kind == UiKind::text) {
      element.title = is_title(object, parts);
      element.text_size = element.title ? kTitleText : kBodyText;
      if (parts.layout != nullptr && parts.layout->height() > 0.0f) {
        // Words as tall as their layout says (the splash's name).
        element.text_size = parts.layout->height() * 0.75f;
        element.title = true;
        element.rect.width =
            std::max(element.rect.width,
                     UiFont::shared().width(parts.text != nullptr ? parts.text->text() : "",
                                            element.text_size, true) +
                         8.0f);
      }
      if (object.parent() != nullptr && !on_a_button(object) &&
          object.local_position() == engine::Vec3{0.0f} && !where.screen &&
          object.parent()->get_component<engine::Image>() != nullptr) {
        element.rect = where.area;  // the words of a subtitle box wrap inside it
      }
      if (on_a_button(object) && object.local_position() == engine::Vec3{0.0f}) {
        element.on_button = true;
        element.rect = where.area;  // the button's own words fill it
        const auto* layout = object.parent()->get_component<engine::Layout>();
        element.text_size = layout != nullptr && !layout->icon().empty() ? kPadText : kButtonText;
      } else if (on_a_button(object)) {
        element.on_button = true;  // words placed on a button have its width
        element.text_size = kButtonText;
        element.rect.width = where.area.width;
        element.rect.height = UiFont::shared().line_height(kButtonText) + 6.0f;
      }
    }
    if (parts.text != nullptr) {
      element.text = parts.text->text();
      if (element.kind == UiKind::text) {
        element.color = parts.text->color();
      }
    }
    if (parts.slider != nullptr) {
      const float span = parts.slider->max_value() - parts.slider->min_value();
      element.fill =
          span > 0.0f ? (parts.slider->value() - parts.slider->min_value()) / span : 0.0f;
    }
    if (parts.button != nullptr) {
      element.button = engine::Ref<engine::Button>(const_cast<engine::Button&>(*parts.button));
      element.interactable = parts.button->interactable();
      element.text = button_words(object, parts, element.caption_from_name);
      element.text_size = element.icon.empty() ? kButtonText : kPadText;
    }
    if (element.kind == UiKind::wheel) {
      auto* controls = object.parent()->get_component<engine::DrivingControls>();
      element.controls = engine::Ref<engine::DrivingControls>(*controls);
      element.angle = controls->wheel_angle();
    }
    const UiRect rect = element.rect;
    const engine::Color element_color = element.color;
    if (out_ != nullptr) {
      out_->push_back(std::move(element));
    }
    Frame inner;
    if (panel) {
      inner = screen_frame(true);
      if (hides_what_it_covers(element_color)) {
        inner.stack_owner = &object;  // nothing under it shows: its edges are its own
      }
    } else {
      inner = {rect, {rect.x, rect.y, 0.0f}, false, false};
    }
    visit_children(object, inner);
  }

  void visit_children(const engine::Object& object, const Frame& frame) {
    place_groups(object, frame);
    // Children left at the centre, two or more of them, are set out in a column.
    int unplaced = 0;
    int buttons = 0;
    for (const auto& child : object.children()) {
      if (unplaced_piece(*child)) {
        ++unplaced;
        buttons += child->get_component<engine::Button>() != nullptr ? 1 : 0;
      }
    }
    if (object.get_component<engine::Button>() != nullptr || !frame.screen) {
      unplaced = 0;  // a piece's own parts sit on it
    }
    Column column(frame.in_panel, buttons);
    for (const auto& child : object.children()) {
      const auto grouped = group_places_.find(child.get());
      if (grouped != group_places_.end()) {
        visit(*child, &frame, nullptr, &grouped->second);
      } else if (unplaced > 1 && unplaced_piece(*child)) {
        const engine::Vec3 at = column.place(kind_of(*child, parts_of(*child)));
        visit(*child, &frame, &at);
      } else {
        visit(*child, &frame);
      }
    }
  }

  /// Buttons and words at their holder's centre with no layout of their own.
  static bool unplaced_piece(const engine::Object& child) {
    if (!child.active_in_hierarchy() || child.local_position() != engine::Vec3{0.0f}) {
      return false;
    }
    const UiParts parts = parts_of(child);
    if (!parts.any() || parts.layout != nullptr) {
      return false;
    }
    const UiKind kind = kind_of(child, parts);
    return kind == UiKind::button || kind == UiKind::text;
  }

  /// Sets out each group of `parent`'s children as a grid at the group's
  /// anchor. Groups on the screen stand clear of the groups laid out before
  /// them at the same anchor (the canvas's own first: the driving pedals
  /// stay at the bottom, a machine's pads go above them).
  void place_groups(const engine::Object& parent, const Frame& frame) {
    std::map<std::string, std::vector<const engine::Object*>> groups;
    std::vector<std::string> order;
    for (const auto& child : parent.children()) {
      if (!child->active_in_hierarchy()) {
        continue;
      }
      const auto* layout = child->get_component<engine::Layout>();
      if (layout == nullptr || layout->group().empty()) {
        continue;
      }
      auto& members = groups[layout->group()];
      if (members.empty()) {
        order.push_back(layout->group());
      }
      members.push_back(child.get());
    }
    for (const std::string& name : order) {
      const auto& members = groups[name];
      const auto known = group_blocks_.find({&parent, name});
      if (known != group_blocks_.end() && known->second.members == members.size()) {
        continue;  // placed in the first pass
      }
      float cell_w = 0.0f;
      float cell_h = 0.0f;
      for (const engine::Object* m : members) {
        const UiParts parts = parts_of(*m);
        engine::Vec3 size = size_by_kind(kind_of(*m, parts), *m, parts, screen_);
        if (parts.layout->width() > 0.0f) {
          size.x = parts.layout->width();
        }
        if (parts.layout->height() > 0.0f) {
          size.y = parts.layout->height();
        }
        cell_w = std::max(cell_w, size.x);
        cell_h = std::max(cell_h, size.y);
      }
      const auto* first = members.front()->get_component<engine::Layout>();
      Anchor anchor = parse_anchor(first->anchor());
      if (anchor == Anchor::none) {
        anchor = Anchor::centre;
      }
      const int n = static_cast<int>(members.size());
      int columns = first->columns();
      if (columns <= 0) {
        columns = (anchor == Anchor::left || anchor == Anchor::right || at_left(anchor) ||
                   at_right(anchor)) &&
                          anchor != Anchor::top_left && anchor != Anchor::top_right
                      ? 2
                      : n;
      }
      // Never wider than the space there is: the row wraps.
      const int fit = std::max(1, static_cast<int>((frame.area.width + kGap) / (cell_w + kGap)));
      columns = std::clamp(columns, 1, std::min(n, fit));
      const int rows = (n + columns - 1) / columns;
      const float block_w =
          static_cast<float>(columns) * cell_w + static_cast<float>(columns - 1) * kGap;
      const float block_h = static_cast<float>(rows) * cell_h + static_cast<float>(rows - 1) * kGap;
      // A group stands at its anchor: its members' own offsets do not count.
      engine::Vec3 offset{0.0f};
      float& stack = stacks_[{static_cast<int>(anchor), frame.stack_owner}];
      if (frame.screen && (at_top(anchor) || at_bottom(anchor))) {
        offset.y += at_top(anchor) ? -stack : stack;
        stack += block_h + kGap;
      }
      if (frame.screen) {
        float& widest = widths_[{static_cast<int>(anchor), frame.stack_owner}];
        widest = std::max(widest, block_w);
      }
      const UiRect block = place(anchor, frame.area, block_w, block_h, offset);
      group_blocks_[{&parent, name}] = {members.size()};
      for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int col = i % columns;
        // The last row, when short, is centred under the others.
        const int in_row = std::min(columns, n - row * columns);
        const float row_w =
            static_cast<float>(in_row) * cell_w + static_cast<float>(in_row - 1) * kGap;
        const float x0 = at_left(anchor)    ? block.left()
                         : at_right(anchor) ? block.right() - row_w
                                            : block.x - row_w / 2;
        const float x = x0 + cell_w / 2 + static_cast<float>(col) * (cell_w + kGap);
        const float y = block.top() - cell_h / 2 - static_cast<float>(row) * (cell_h + kGap);
        const UiParts parts = parts_of(*members[static_cast<std::size_t>(i)]);
        engine::Vec3 size = size_by_kind(kind_of(*members[static_cast<std::size_t>(i)], parts),
                                         *members[static_cast<std::size_t>(i)], parts, screen_);
        const float w = parts.layout->width() > 0.0f ? parts.layout->width() : cell_w;
        const float h = parts.layout->height() > 0.0f ? parts.layout->height() : cell_h;
        (void)size;
        group_places_[members[static_cast<std::size_t>(i)]] = {x, y, w, h};
      }
    }
  }

  struct Block {
    std::size_t members = 0;
  };

  const UiScreen& screen_;
  UiRect safe_;
  std::vector<UiElement>* out_;
  std::map<std::pair<const engine::Object*, std::string>, Block> group_blocks_;
  std::map<const engine::Object*, UiRect> group_places_;
  std::map<const engine::Object*, UiRect> single_places_;
  // Per anchor and stack owner: how far pieces reach in from the edge, and
  // the widest of them.
  std::map<std::pair<int, const engine::Object*>, float> stacks_;
  std::map<std::pair<int, const engine::Object*>, float> widths_;
  // Per top or bottom middle and stack owner: half the width of its widest
  // piece placed so far.
  std::map<std::pair<int, const engine::Object*>, float> reaches_;
};

}  // namespace

bool hides_what_it_covers(const engine::Color& panel_color) {
  return panel_color == engine::Color{} || panel_color.a >= 0.5f;
}

bool is_pointer_hint(const UiElement& element) {
  return element.kind == UiKind::image && element.sprite.starts_with("hint_");
}

const char* kind_name(UiKind kind) {
  switch (kind) {
    case UiKind::panel:
      return "panel";
    case UiKind::image:
      return "image";
    case UiKind::caption:
      return "caption";
    case UiKind::button:
      return "button";
    case UiKind::text:
      return "text";
    case UiKind::slider:
      return "slider";
    case UiKind::wheel:
      return "wheel";
  }
  return "?";
}

void collect_ui(engine::World& world, const UiScreen& screen, std::vector<UiElement>& out) {
  out.clear();
  Collector collector(screen, nullptr);
  // First the screen's own pieces (the canvases), so that their groups take
  // the edges first; nothing is output yet.
  for (engine::Scene* scene : world.scenes().loaded_scenes()) {
    for (const auto& root : scene->roots()) {
      if (root->name() == "Canvas") {
        collector.visit_root(*root);
      }
    }
  }
  // Then everything in drawing order: the pieces that hang on objects of
  // the 3D world (a machine's pads, a cutscene's words) first, the canvases
  // over them, so that a canvas panel covers them as it covers the scene.
  collector.set_output(&out);
  for (const bool canvas : {false, true}) {
    for (const auto& root : world.scenes().survivors().roots()) {
      if ((root->name() == "Canvas") == canvas) {
        collector.visit_root(*root);
      }
    }
    for (engine::Scene* scene : world.scenes().loaded_scenes()) {
      for (const auto& root : scene->roots()) {
        if ((root->name() == "Canvas") == canvas) {
          collector.visit_root(*root);
        }
      }
    }
  }
}

void collect_ui(engine::World& world, std::vector<UiElement>& out) {
  collect_ui(world, UiScreen::of(kReferenceWidth, kReferenceHeight), out);
}

engine::Ref<engine::Button> button_at(const std::vector<UiElement>& elements, float x, float y) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const UiElement& e = *it;
    if (!e.rect.contains(x, y)) {
      continue;
    }
    if (e.owner) {
      const engine::Button* owner = e.owner.get();
      return owner->interactable() ? e.owner : engine::Ref<engine::Button>();
    }
    if (is_pointer_hint(e)) {
      continue;  // a hint points at what is under it
    }
    switch (e.kind) {
      case UiKind::button:
        return e.interactable ? e.button : engine::Ref<engine::Button>();
      case UiKind::text:
        continue;  // words let the tap through
      case UiKind::panel:
        if (e.color.a <= 0.05f) {
          continue;  // an invisible holder of other pieces
        }
        return {};
      case UiKind::image:
      case UiKind::caption:
      case UiKind::slider:
      case UiKind::wheel:
        return {};
    }
  }
  return {};
}

const UiElement* wheel_at(const std::vector<UiElement>& elements, float x, float y) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->kind == UiKind::wheel && it->rect.contains(x, y)) {
      return &*it;
    }
  }
  return nullptr;
}

}  // namespace render
