/*
 * Sets up and tears down a world: the sequence host is built before the scheduler that needs it,
 * and scenes are unloaded before members are destroyed.
 */
#include "platform/core/world/world.h"

#include "platform/core/world/delayed_calls.h"
#include "platform/core/world/world_sequence_host.h"
#include "platform/sequence/scheduler.h"

namespace engine {

World::World()
    : sequence_host_(std::make_unique<WorldSequenceHost>(time_)),
      sequences_(std::make_unique<SequenceScheduler>(*sequence_host_)),
      delayed_calls_(std::make_unique<DelayedCalls>(*this)),
      scenes_(*this) {}

World::~World() {
  scenes_.unload_everything();
}

std::size_t World::frame_hook_count() const {
  // Removed components leave holes, which must not be counted.
  return frame_list_.entries.size() - frame_list_.holes;
}

}  // namespace engine
