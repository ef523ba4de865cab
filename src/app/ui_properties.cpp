/*
 * Answers UI names at two levels. `ui_component_of` takes an object and the name of a component
 * and gives a handle; `ui_property` takes a component, finds out whether it is a button, slider or
 * text, and asks the function for that type about the property. In both, nullopt means the name is
 * not handled here.
 */
#include "app/engine_properties.h"

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace app {

namespace {

// Settable places are given one of these types along with the value; read-only places are made
// from the value alone.
const engine::TypeDesc kBool{engine::ValueKind::boolean, {}, {}};
const engine::TypeDesc kReal{engine::ValueKind::real, {}, {}};
const engine::TypeDesc kString{engine::ValueKind::string, {}, {}};
const engine::TypeDesc kColor{engine::ValueKind::color, {}, {}};

// Stores the result as a handle to the base `Component`, so buttons, sliders and texts share one
// kind of value. `ui_property` recovers the actual type with a cast.
template <class T>
engine::Value handle_of(const engine::Object& object) {
  return engine::Ref<engine::Component>(object.get_component<T>());
}

std::optional<Place> button_property(engine::Button& button, std::string_view name) {
  if (name == "interactable") {
    return settable(button.interactable(), kBool,
                    [ref = engine::Ref<engine::Button>(button)](const engine::Value& v) {
                      ref->set_interactable(value_as<bool>(v));
                    });
  }
  return std::nullopt;
}

std::optional<Place> slider_property(engine::Slider& slider, std::string_view name) {
  if (name == "value") {
    // Through set_value, so the value is clamped and rounded as the slider says.
    return settable(slider.value(), kReal,
                    [ref = engine::Ref<engine::Slider>(slider)](const engine::Value& v) {
                      ref->set_value(value_as<float>(v));
                    });
  }
  if (name == "min") {
    // The limits and the rounding rule can be read but not set by path; of the slider's
    // properties, only `value` takes writes.
    return read_only(slider.min_value());
  }
  if (name == "max") {
    return read_only(slider.max_value());
  }
  if (name == "wholeNumbers") {
    return read_only(slider.whole_numbers());
  }
  return std::nullopt;
}

std::optional<Place> text_property(engine::Text& text, std::string_view name) {
  // One handle is copied into both setters.
  const engine::Ref<engine::Text> ref(text);
  if (name == "text") {
    return settable(text.text(), kString,
                    [ref](const engine::Value& v) { ref->set_text(value_as<std::string>(v)); });
  }
  if (name == "color") {
    return settable(text.color(), kColor,
                    [ref](const engine::Value& v) { ref->set_color(value_as<engine::Color>(v)); });
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Value> ui_component_of(const engine::Object& object, std::string_view name) {
  if (name == "button") {
    return handle_of<engine::Button>(object);
  }
  if (name == "slider") {
    return handle_of<engine::Slider>(object);
  }
  if (name == "text") {
    return handle_of<engine::Text>(object);
  }
  return std::nullopt;
}

std::optional<Place> ui_property(engine::Component& component, std::string_view name) {
  // The cast gives null for another type. Once a type matches, its answer is final: `value` on a
  // button returns nullopt without trying the slider.
  if (auto* button = dynamic_cast<engine::Button*>(&component)) {
    return button_property(*button, name);
  }
  if (auto* slider = dynamic_cast<engine::Slider*>(&component)) {
    return slider_property(*slider, name);
  }
  if (auto* text = dynamic_cast<engine::Text*>(&component)) {
    return text_property(*text, name);
  }
  return std::nullopt;
}

}  // namespace app
