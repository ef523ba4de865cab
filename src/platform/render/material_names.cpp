/*
 * Tells whether a material name is in the colour table, discarding the colour.
 */
#include "platform/render/material_names.h"

#include "platform/render/material_colors.h"

namespace render {

bool is_known_material(std::string_view name) {
  engine::Color ignored;
  return MaterialColors::known(name, ignored);
}

}  // namespace render
