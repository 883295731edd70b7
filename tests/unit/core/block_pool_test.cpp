#include "core/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VENDRAL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VENDRAL_ASAN 1
#endif
#endif
#ifdef VENDRAL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Fills every block with its own byte and reads them all back: blocks that
// overlapped or ran past their chunk would clobber one another.
void ExpectDisjoint(const std::vector<void*>& blocks, std::size_t size) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::memset(blocks[i], static_cast<int>(i & 0xff), size);
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto* b = static_cast<const unsigned char*>(blocks[i]);
    EXPECT_TRUE(std::all_of(b, b + size, [&](unsigned char c) { return c == (i & 0xff); }))
        << "block " << i;
  }
}

TEST(BlockPool, HandsOutDistinctAlignedBlocksAndGrowsAChunkAtATime) {
  TBlockPool pool(20, 4);
  EXPECT_GE(pool.BlockSize(), 20u);
  EXPECT_EQ(pool.BlockSize() % alignof(std::max_align_t), 0u);
  EXPECT_EQ(pool.Capacity(), 0u);

  struct Step {
    std::size_t taken, chunks;
  };
  std::vector<void*> blocks;
  for (const Step s : {Step{1, 1}, Step{4, 1}, Step{5, 2}, Step{9, 3}}) {
    while (blocks.size() < s.taken) blocks.push_back(pool.Take());
    SCOPED_TRACE(s.taken);
    EXPECT_EQ(pool.Chunks(), s.chunks);
    EXPECT_EQ(pool.Capacity(), 4 * s.chunks);
    EXPECT_EQ(pool.InUse(), s.taken);
  }
  for (void* b : blocks) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
  }
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
  ExpectDisjoint(blocks, pool.BlockSize());
  for (void* b : blocks) pool.Give(b);
  EXPECT_EQ(pool.InUse(), 0u);
}

// Blocks given back are handed out again, in any mix with blocks still in
// use, before the pool asks the heap for another chunk.
TEST(BlockPool, GivenBackBlocksAreReusedBeforeThePoolGrows) {
  TBlockPool pool(48, 8);
  std::vector<void*> blocks;
  for (int i = 0; i < 16; ++i) blocks.push_back(pool.Take());
  ASSERT_EQ(pool.Chunks(), 2u);

  std::set<void*> given;
  for (int i : {1, 2, 7, 8, 15}) {
    pool.Give(blocks[i]);
    given.insert(blocks[i]);
  }
  EXPECT_EQ(pool.InUse(), 11u);
  std::set<void*> again;
  for (int i = 0; i < 5; ++i) again.insert(pool.Take());
  EXPECT_EQ(again, given);
  EXPECT_EQ(pool.Chunks(), 2u);
  EXPECT_EQ(pool.InUse(), 16u);

  pool.Take();
  EXPECT_EQ(pool.Chunks(), 3u);
}

// In the sanitizer build an object used after it went back to the pool is
// reported, as it would be after a plain delete.
TEST(BlockPool, AFreeBlockIsPoisonedForTheSanitizer) {
#ifdef VENDRAL_ASAN
  TBlockPool pool(32, 4);
  void* a = pool.Take();
  void* b = pool.Take();
  EXPECT_EQ(__asan_region_is_poisoned(a, pool.BlockSize()), nullptr);
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(b) + pool.BlockSize()))
      << "the untaken rest of the chunk";
  pool.Give(a);
  EXPECT_TRUE(__asan_address_is_poisoned(a));
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(a) + pool.BlockSize() - 1));
  EXPECT_EQ(__asan_region_is_poisoned(b, pool.BlockSize()), nullptr);
  EXPECT_EQ(pool.Take(), a);
  EXPECT_EQ(__asan_region_is_poisoned(a, pool.BlockSize()), nullptr);
  pool.Give(a);
  pool.Give(b);
#else
  GTEST_SKIP() << "only the sanitizer build poisons";
#endif
}

}  // namespace
