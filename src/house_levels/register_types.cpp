#include "house_levels/register_types.h"

#include "house_levels/gameplay_handler.h"

void register_house_levels_types(engine::Registry& r) {
  register_gameplay_handler(r);
}
