#pragma once

namespace engine {

class Registry;

/// Registers Button, Slider, Text, Image, Layout and QualityControl.
void register_ui_types(Registry& registry);

}  // namespace engine
