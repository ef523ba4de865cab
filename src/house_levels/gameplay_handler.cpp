#include "house_levels/gameplay_handler.h"

#include "platform/core/registry.h"

void GamePlay_Handler::on_started() {
  // Unlike the road scene's controllers, the house handler always takes the
  // field over, even from a live handler.
  instance = this;
}

void register_gameplay_handler(engine::Registry& r) {
  using G = GamePlay_Handler;
  r.component<G>("GamePlay_Handler")
      .field("m_startTimer", &G::m_startTimer)
      .static_field("instance", &G::instance);
}
