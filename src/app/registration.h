#pragma once

namespace app {

/// Registers every engine and game component type, once per process.
void register_all_types();

}  // namespace app
