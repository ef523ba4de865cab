#pragma once

namespace engine {

class Registry;

/// Registers Button, Slider, Text and Image.
void register_ui_types(Registry& registry);

}  // namespace engine
