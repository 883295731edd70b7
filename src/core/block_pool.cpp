#include "core/block_pool.h"

// Where the compiler has no sanitizers (MinGW) the pool marks nothing.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t kBlockAlign = alignof(std::max_align_t);

std::size_t RoundedBlockSize(std::size_t size) {
  size = std::max(size, sizeof(void*));
  return (size + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
}

}  // namespace

TBlockPool::TBlockPool(std::size_t block_size, std::size_t blocks_per_chunk)
    : block_size_(RoundedBlockSize(block_size)),
      blocks_per_chunk_(std::max<std::size_t>(blocks_per_chunk, 1)) {}

TBlockPool::~TBlockPool() {
  for (auto& chunk : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(chunk.get(), block_size_ * blocks_per_chunk_);
  }
}

void* TBlockPool::Take() {
  if (!free_) Grow();
  FreeBlock* block = free_;
  ASAN_UNPOISON_MEMORY_REGION(block, block_size_);
  free_ = block->next;
  ++in_use_;
  return block;
}

void TBlockPool::Give(void* block) {
  auto* b = ::new (block) FreeBlock{free_};
  free_ = b;
  --in_use_;
  ASAN_POISON_MEMORY_REGION(block, block_size_);
}

void TBlockPool::Grow() {
  // operator new[] aligns for any fundamental type, and every block size is a
  // multiple of that alignment.
  static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kBlockAlign);
  // Kept before its blocks are linked: nothing may throw once they are free.
  chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(block_size_ * blocks_per_chunk_));
  std::byte* chunk = chunks_.back().get();
  // Linked back to front, so the chunk is handed out in address order.
  for (std::size_t i = blocks_per_chunk_; i-- > 0;) {
    std::byte* block = chunk + i * block_size_;
    free_ = ::new (block) FreeBlock{free_};
    ASAN_POISON_MEMORY_REGION(block, block_size_);
  }
}
