#pragma once

namespace testing_support {

/// Counts heap allocations between arm() and disarm(). The replaced operator
/// new (in allocation_counter.cpp) is linked only into test programs that use
/// these functions, and counts only while armed.
void arm_allocation_counter();
/// Stops counting and returns the allocations since arm.
long disarm_allocation_counter();
/// Counts one allocation made by another allocator (a library's own).
void note_allocation();

}  // namespace testing_support
