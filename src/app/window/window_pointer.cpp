#include "app/window/window_pointer.h"

namespace app {

void Pointers::down(engine::World& world, const std::vector<render::UiElement>& ui, std::int64_t id,
                    float x, float y) {
  if (auto old = held_.find(id); old != held_.end()) {
    // A press whose release never came (it was lifted outside the window):
    // it ends now, without a click.
    let_go(world, old->second);
    held_.erase(old);
  }
  Held held;
  held.button = render::button_at(ui, x, y);
  if (!held.button) {
    if (const render::UiElement* wheel = render::wheel_at(ui, x, y)) {
      held.wheel = wheel->controls;
      held.wheel_from_x = x;
      held.wheel_from_angle = wheel->angle;
    }
  }
  if (held.button) {
    // Delivered now, not at the next frame: the press acts on the canvas the
    // player touched, and a release in the same frame finds it pressed.
    world.deliver_pointer_event(*held.button, engine::PointerKind::down);
  }
  if (held.button || held.wheel) {
    held_[id] = held;
  }
}

void Pointers::move(std::int64_t id, float x) {
  const auto it = held_.find(id);
  if (it == held_.end()) {
    return;
  }
  if (engine::DrivingControls* controls = it->second.wheel.get()) {
    const float dx = x - it->second.wheel_from_x;
    controls->set_wheel_angle(it->second.wheel_from_angle + dx / kWheelDragWidth * 90.0f);
  }
}

void Pointers::up(engine::World& world, const std::vector<render::UiElement>& ui, std::int64_t id,
                  float x, float y) {
  const auto it = held_.find(id);
  if (it == held_.end()) {
    return;  // a release without its press (the press went to an ad)
  }
  Held held = it->second;
  held_.erase(it);
  if (engine::DrivingControls* controls = held.wheel.get()) {
    controls->set_wheel_angle(0.0f);  // let go, the wheel turns back
  }
  engine::Button* button = held.button.get();
  if (button == nullptr) {
    return;
  }
  const auto over = render::button_at(ui, x, y);
  world.deliver_pointer_event(*button, engine::PointerKind::up);
  if (over.get() == button && button->is_live()) {
    world.deliver_pointer_event(*button, engine::PointerKind::click);
  }
}

void Pointers::let_go(engine::World& world, Held& held) {
  if (engine::DrivingControls* controls = held.wheel.get()) {
    controls->set_wheel_angle(0.0f);
  }
  if (engine::Button* button = held.button.get()) {
    world.deliver_pointer_event(*button, engine::PointerKind::up);
  }
}

void Pointers::cancel(engine::World& world, std::int64_t id) {
  const auto it = held_.find(id);
  if (it == held_.end()) {
    return;
  }
  Held held = it->second;
  held_.erase(it);
  let_go(world, held);
}

void Pointers::cancel_all(engine::World& world) {
  auto held = std::move(held_);
  held_.clear();
  for (auto& [id, h] : held) {
    let_go(world, h);
  }
}

std::vector<const engine::Button*> Pointers::pressed() const {
  std::vector<const engine::Button*> out;
  for (const auto& [id, h] : held_) {
    if (const engine::Button* b = h.button.get()) {
      out.push_back(b);
    }
  }
  return out;
}

}  // namespace app
