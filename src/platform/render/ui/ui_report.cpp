/*
 * Measures a laid-out UI and turns the findings into readable complaints. report_ui takes the
 * elements in drawing order, later ones on top, and works out what hides a piece's centre, whether
 * its button can be reached there and whether its words fit. layout_problems then reads those
 * reports, first piece by piece and then in pairs. The reports point into the element vector, so
 * it must stay alive and unmoved until layout_problems has run.
 */
#include "platform/render/ui/ui_report.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/render/ui/ui_font.h"
#include "platform/ui/button.h"

namespace render {

namespace {

// Words smaller than this many window pixels do not read.
constexpr float kSmallestTextPixels = 10.0f;
constexpr float kSmallestTarget = 48.0f;

// An object counts as within itself. A null object or null ancestor gives false, so elements
// without an object are treated as unrelated.
bool within(const engine::Object* object, const engine::Object* ancestor) {
  for (const engine::Object* o = object; o != nullptr; o = o->parent()) {
    if (o == ancestor) {
      return true;
    }
  }
  return false;
}

/// Whether `over` hides what lies under it from a finger and an eye.
bool blocks(const UiElement& over) {
  if (is_pointer_hint(over)) {
    return false;
  }
  switch (over.kind) {
    case UiKind::text:
      return false;
    case UiKind::panel:
      // A panel with alpha 0.05 or less leaves the pieces beneath it visible and pressable.
      return over.color.a > 0.05f;
    default:
      return true;
  }
}

std::string words_of(const UiElement& e) {
  return e.text;
}

/// The room the words of `e` have on one line, in layout units; 0: they
/// wrap in their box.
float room_for(const UiElement& e) {
  // Ten units are kept off the width, so a button 84 wide leaves 74 for its words.
  if (e.kind == UiKind::button) {
    return e.rect.width - 10.0f;
  }
  if (e.on_button) {
    return e.rect.width - 10.0f;
  }
  return 0.0f;
}

std::string name_of(const UiElement& e) {
  const engine::Object* o = e.object.get();
  return o != nullptr ? o->path() : std::string(kind_name(e.kind));
}

}  // namespace

// Goes from centre-based, +Y-up units to pixels from the window's top left, hence the subtraction
// for top. On a 960x540 screen at scale 2, a centred 84x44 rectangle gives left (-42 + 480) * 2 =
// 876 and top (270 - 22) * 2 = 496.
PixelRect to_pixels(const UiRect& rect, const UiScreen& screen) {
  const float s = screen.scale;
  const float left = (rect.left() + screen.width / 2) * s;
  const float top = (screen.height / 2 - rect.top()) * s;
  return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
          static_cast<int>(std::lround(rect.width * s)),
          static_cast<int>(std::lround(rect.height * s))};
}

std::vector<UiPieceReport> report_ui(const std::vector<UiElement>& elements,
                                     const UiScreen& screen) {
  std::vector<UiPieceReport> out;
  out.reserve(elements.size());
  const UiFont& font = UiFont::shared();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    UiPieceReport r;
    r.element = &e;
    r.path = name_of(e);
    r.caption = words_of(e);
    if (e.kind != UiKind::panel) {
      const engine::Object* self = e.object.get();
      // Runs from the topmost element down to i + 1, so the first hit is the uppermost cover; with
      // five elements and i = 2 it visits 4, then 3. Decrementing inside the test keeps the
      // unsigned index from wrapping.
      for (std::size_t j = elements.size(); j-- > i + 1;) {
        const UiElement& over = elements[j];
        if (!blocks(over) || !over.rect.contains(e.rect.x, e.rect.y)) {
          continue;
        }
        if (self != nullptr && within(over.object.get(), self)) {
          continue;  // its own parts
        }
        if (e.owner && over.object.get() == e.owner->object().parent()) {
          continue;
        }
        r.covered_by = name_of(over);
        break;
      }
      if (r.covered_by.empty()) {
        // Banners are tried when no element covers the centre, and here any overlap counts, not
        // just one at the centre.
        for (const UiRect& banner : screen.banners) {
          if (banner.overlap(e.rect) > 0.0f) {
            r.covered_by = "banner";
            break;
          }
        }
      }
    }
    if (e.kind == UiKind::button && e.interactable && r.covered_by.empty()) {
      r.takes_input = button_at(elements, e.rect.x, e.rect.y).get() == e.button.get();
    }
    if (!r.caption.empty()) {
      r.text_size = e.text_size;
      const float room = room_for(e);
      const bool bold = e.title;
      if (room > 0.0f) {
        const float width = font.width(r.caption, e.text_size, bold);
        if (width > room) {
          // Scales the letters by room over width: size 14 with words 100 wide in a room of 74
          // gives 10.36, unless kSmallestText is larger. At that floor the words may still be too
          // wide, so they are measured again below.
          r.text_size = std::max(e.text_size * room / width, kSmallestText);
        }
        r.text_fits = font.width(r.caption, r.text_size, bold) <= room + 0.5f;
      } else {
        // Wrapped words: each word on its own fits the box.
        std::size_t start = 0;
        while (start < r.caption.size()) {
          std::size_t end = r.caption.find(' ', start);
          if (end == std::string::npos) {
            end = r.caption.size();
          }
          // Wrapped words are not shrunk, so one word more than 2 units wider than the box fails
          // the whole caption.
          if (font.width(r.caption.substr(start, end - start), e.text_size, bold) >
              e.rect.width + 2.0f) {
            r.text_fits = false;
          }
          start = end + 1;
        }
      }
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<std::string> layout_problems(const std::vector<UiPieceReport>& pieces,
                                         const UiScreen& screen) {
  std::vector<std::string> problems;
  const UiRect whole = screen.whole();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const UiPieceReport& p = pieces[i];
    const UiElement& e = *p.element;
    if (e.kind == UiKind::panel) {
      continue;
    }
    const bool seen = p.covered_by.empty();
    if (p.covered_by == "banner") {
      problems.push_back(p.path + " lies under a banner");
    }
    if (!seen) {
      continue;
    }
    if (!e.rect.inside(whole)) {
      problems.push_back(p.path + " reaches outside the screen");
    }
    if (!p.caption.empty()) {
      if (!p.text_fits) {
        problems.push_back(p.path + ": \"" + p.caption + "\" is cut off");
      }
      // Size times scale gives window pixels: 14 units at scale 0.5 are 7 pixels, below the limit
      // of 10.
      if (p.text_size * screen.scale < kSmallestTextPixels) {
        problems.push_back(p.path + ": \"" + p.caption + "\" is too small to read");
      }
    }
    if (p.takes_input) {
      if (e.rect.width < kSmallestTarget - 0.01f || e.rect.height < kSmallestTarget - 0.01f) {
        problems.push_back(p.path + " is smaller than a finger (48x48)");
      }
      if (e.caption_from_name && e.icon.empty()) {
        problems.push_back(p.path + " is captioned with its object's name \"" + p.caption + "\"");
      }
    }
    // Starting after i takes each pair once and makes f the one drawn later, so f can cover e but
    // not the reverse.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const UiPieceReport& q = pieces[j];
      const UiElement& f = *q.element;
      if (!q.covered_by.empty() || f.kind == UiKind::panel || e.rect.overlap(f.rect) <= 1.0f) {
        continue;
      }
      if (p.takes_input && q.takes_input) {
        problems.push_back(p.path + " and " + q.path + " overlap");
      } else if (p.takes_input && blocks(f) && !within(f.object.get(), e.object.get()) &&
                 !is_pointer_hint(f)) {
        problems.push_back(q.path + " covers part of " + p.path);
      }
      // Labels on buttons are left out, as they belong there. The tests below try both orders
      // because either the words or the control may come first in the list.
      const bool e_words = e.kind == UiKind::text && !e.on_button;
      const bool f_words = f.kind == UiKind::text && !f.on_button;
      if (e_words && f_words) {
        problems.push_back("\"" + p.caption + "\" and \"" + q.caption +
                           "\" are drawn over each other");
      } else if ((e_words && q.takes_input && !within(e.object.get(), f.object.get())) ||
                 (f_words && p.takes_input && !within(f.object.get(), e.object.get())) ||
                 (e_words && f.kind == UiKind::slider && !within(e.object.get(), f.object.get())) ||
                 (f_words && e.kind == UiKind::slider && !within(f.object.get(), e.object.get()))) {
        // Words over a button or a bar: one of them cannot be read.
        problems.push_back(p.path + " and " + q.path + " are drawn over each other");
      }
    }
  }
  return problems;
}

}  // namespace render
