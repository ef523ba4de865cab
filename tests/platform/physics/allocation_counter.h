#pragma once

namespace physics_testing {

/// Routes Bullet's own allocations through the test allocation counter (and
/// back to Bullet's default).
void count_bullet_allocations(bool on);

}  // namespace physics_testing
