/*
 * Recycles coroutine frames through free lists, one set per thread, so no locking is needed. Sizes
 * are rounded up to a class; allocation first pops a frame of that class, and freeing pushes it
 * back until the class is full. Sizes outside the classes go straight to the heap.
 */
#include "platform/sequence/frame_pool.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KB are kept
constexpr std::size_t kKeptPerClass = 64;

// 1 to 64 bytes give class 1 and 65 give class 2. The largest class kept is 31, which ends at 1984
// bytes.
std::size_t class_of(std::size_t size) {
  return (size + kGrain - 1) / kGrain;  // 1 .. ; 0 only for size 0
}

/// The free frames of one thread; returned to the heap when it ends.
class FreeFrames {
 public:
  FreeFrames() = default;
  FreeFrames(const FreeFrames&) = delete;
  FreeFrames& operator=(const FreeFrames&) = delete;
  ~FreeFrames() {
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (Block* block = heads_[c]) {
        heads_[c] = block->next;
        ::operator delete(block);
      }
    }
  }

  void* take(std::size_t size_class) {
    Block* block = heads_[size_class];
    if (block == nullptr) {
      return nullptr;
    }
    heads_[size_class] = block->next;
    --counts_[size_class];
    return block;
  }

  bool keep(void* frame, std::size_t size_class) {
    if (counts_[size_class] >= kKeptPerClass) {
      return false;
    }
    // The link is written into the freed frame itself, so keeping it needs no extra memory.
    auto* block = static_cast<Block*>(frame);
    block->next = heads_[size_class];
    heads_[size_class] = block;
    ++counts_[size_class];
    return true;
  }

 private:
  struct Block {
    Block* next;
  };
  std::array<Block*, kClasses> heads_{};
  std::array<std::size_t, kClasses> counts_{};
};

FreeFrames& free_frames() {
  thread_local FreeFrames frames;
  return frames;
}

}  // namespace

void* allocate_sequence_frame(std::size_t size) {
  const std::size_t size_class = class_of(size);
  if (size_class == 0 || size_class >= kClasses) {
    return ::operator new(size);
  }
  if (void* frame = free_frames().take(size_class)) {
    return frame;
  }
  // Allocates the full class size, since the frame may later serve a larger request of the same
  // class.
  return ::operator new(size_class* kGrain);
}

void free_sequence_frame(void* frame, std::size_t size) noexcept {
  if (frame == nullptr) {
    return;
  }
  // `size` must match the allocation's, or the frame lands in the wrong class.
  const std::size_t size_class = class_of(size);
  if (size_class == 0 || size_class >= kClasses) {
    ::operator delete(frame);
    return;
  }
  if (!free_frames().keep(frame, size_class)) {
    ::operator delete(frame);
  }
}

}  // namespace engine
