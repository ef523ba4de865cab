#pragma once

namespace engine {
class Registry;
}

/// Registers the cinematic presentation types: TypeWriter as a component and
/// the subtitle track and clip as timeline types. A second call does nothing.
void register_presentation_types(engine::Registry& r);
