#pragma once

namespace engine {
class Registry;
}

/// Registers every task component of the road levels: excavation and
/// haulage, stone and demolition, and road surfacing.
void register_tasks_types(engine::Registry& r);
