/*
 * Answers the sequence scheduler's questions from the world's state: the time and frame number
 * come from the shared clock, and an owner is alive as long as its key still resolves to a
 * component.
 */
#include "platform/core/world/world_sequence_host.h"

#include "platform/core/error_boundary.h"
#include "platform/core/time.h"

namespace engine {

namespace {
// Reverses sequence_key_of(): key 0x0000000300000007 gives index 7 and generation 3. A key whose
// component is gone yields null.
Component* owner_of(SequenceOwnerKey key) {
  const HandleId id{static_cast<std::uint32_t>(key & 0xffffffffu),
                    static_cast<std::uint32_t>(key >> 32)};
  return component_handles().get(id);
}
}  // namespace

double WorldSequenceHost::now() const {
  return time_.time();
}

std::int64_t WorldSequenceHost::frame() const {
  return time_.frame_count();
}

bool WorldSequenceHost::owner_alive(SequenceOwnerKey owner) const {
  return owner_of(owner) != nullptr;
}

// The owner may already be gone, in which case the report is made with a null component.
void WorldSequenceHost::report_failure(SequenceOwnerKey owner, std::string_view sequence,
                                       std::string_view reason) {
  report_callback_error(owner_of(owner), sequence, reason);
}

}  // namespace engine
