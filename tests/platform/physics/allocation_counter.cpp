/*
 * Swaps Bullet's allocator for one that notes each allocation in the shared test counter. Frees
 * are not counted, and null pointers bring back Bullet's defaults, which also use malloc and free.
 */
#include "allocation_counter.h"

#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "support/allocation_counter.h"

namespace {

void* counting_bullet_alloc(std::size_t size) {
  testing_support::note_allocation();
  return std::malloc(size);
}

void bullet_free(void* p) {
  std::free(p);
}

}  // namespace

namespace physics_testing {

void count_bullet_allocations(bool on) {
  if (on) {
    btAlignedAllocSetCustom(counting_bullet_alloc, bullet_free);
  } else {
    btAlignedAllocSetCustom(nullptr, nullptr);
  }
}

}  // namespace physics_testing
