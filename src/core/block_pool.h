#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Equal-sized blocks for objects that come and go by the thousand, such as
// the particles of a fight. Blocks are carved from chunks of
// `blocks_per_chunk` and recycled through a free list, so once the pool has
// grown to the busiest moment's size, taking and giving back a block touches
// neither the heap nor any other block. Chunks are kept until the pool is
// destroyed; a quiet menu after a big fight keeps the fight's room for the
// next one.
//
// Not thread-safe: like the object lists, a pool belongs to the game's
// one thread.
//
// In the sanitizer build a free block is poisoned, so touching an object
// after it has gone is still reported although its memory stays ours.
class TBlockPool {
public:
  // `block_size` is rounded up so that every block is aligned for any
  // fundamental type.
  TBlockPool(std::size_t block_size, std::size_t blocks_per_chunk);
  TBlockPool(const TBlockPool&) = delete;
  TBlockPool& operator=(const TBlockPool&) = delete;
  ~TBlockPool();

  // An uninitialised block of BlockSize() bytes; grows by one chunk when no
  // block is free. Throws std::bad_alloc like operator new.
  void* Take();
  // Returns a block that Take handed out.
  void Give(void* block);

  std::size_t BlockSize() const { return block_size_; }
  std::size_t Capacity() const { return chunks_.size() * blocks_per_chunk_; }
  std::size_t InUse() const { return in_use_; }
  std::size_t Chunks() const { return chunks_.size(); }

private:
  struct FreeBlock {
    FreeBlock* next;
  };

  void Grow();

  std::size_t block_size_;
  std::size_t blocks_per_chunk_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  FreeBlock* free_ = nullptr;
  std::size_t in_use_ = 0;
};
