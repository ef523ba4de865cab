#pragma once

#include <cstddef>

namespace engine {

/// Where the frames of timed sequences live. Freed frames are kept per
/// thread, by size rounded up to 64 bytes, and handed out again: a game
/// that starts a sequence every physics step (a trigger's stay handler
/// does) then allocates nothing once the first frames are back.
void* allocate_sequence_frame(std::size_t size);
void free_sequence_frame(void* frame, std::size_t size) noexcept;

}  // namespace engine
