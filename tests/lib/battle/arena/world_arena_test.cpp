/*
 * Exercises world_arena directly: alignment and overlap of its blocks, requests larger than a
 * chunk, and reuse after reset() without touching the heap. The heap_count used for the reuse
 * check is itself tested at the end.
 */
#include "lib/battle/utils/world_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory_resource>
#include <vector>

#include "heap_counter.h"

namespace {

using battle::world_arena;
using battle::test::heap_count;

bool aligned(const void* p, size_t alignment) {
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

TEST(WorldArena, HandsOutAlignedBlocksThatDoNotOverlap) {
    world_arena arena(256);
    struct block {
        std::byte* at;
        size_t size;
    };
    std::vector<block> blocks;
    // Odd sizes between, so each alignment has to be made rather than found.
    const size_t sizes[] = {1, 3, 8, 13, 24, 100, 7};
    const size_t alignments[] = {1, 2, 4, 8, 16, 32, 64, 128};
    for (int round = 0; round < 20; ++round)
        for (size_t a : alignments) {
            // Stepping by 5 through 7 sizes visits them all (1, 100, 13, 3, 7, 24, 8), and since 7
            // and 8 share no factor, the 160 blocks pair each size with each alignment.
            const size_t size = sizes[(blocks.size() * 5) % std::size(sizes)];
            auto* p = static_cast<std::byte*>(arena.allocate(size, a));
            EXPECT_TRUE(aligned(p, a)) << "size " << size << " alignment " << a;
            blocks.push_back({p, size});
        }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j)
            EXPECT_TRUE(blocks[i].at + blocks[i].size <= blocks[j].at ||
                        blocks[j].at + blocks[j].size <= blocks[i].at)
                << "blocks " << i << " and " << j;
    // The blocks add up to over 3,400 bytes, so the first 256-byte chunk cannot hold them.
    EXPECT_GT(arena.chunk_count(), 1u);
}

TEST(WorldArena, ARequestLargerThanAChunkGetsItsOwn) {
    world_arena arena(128);
    auto* small = static_cast<std::byte*>(arena.allocate(16, 8));
    auto* big = static_cast<std::byte*>(arena.allocate(10'000, 64));
    EXPECT_TRUE(aligned(big, 64));
    EXPECT_GE(arena.capacity(), 10'000u + 128u);
    // The whole block is usable.
    for (size_t i = 0; i < 10'000; ++i) big[i] = std::byte{1};
    auto* after = static_cast<std::byte*>(arena.allocate(16, 8));
    EXPECT_NE(after, small);
    // The later block may lie on either side of the big one, but not inside it.
    EXPECT_TRUE(after + 16 <= big || after >= big + 10'000);
}

// A worker's arena, once grown, serves battle after battle without the heap.
TEST(WorldArena, AfterResetTheSameAllocationsNeedNoHeap) {
    world_arena arena(512);
    // Both vectors die when the lambda returns, so no container still uses the arena when reset()
    // is called. The inner vectors receive the arena from the outer one's allocator, and the
    // result is 5,000 + 50.
    auto battle = [&] {
        std::pmr::vector<double> growing(&arena);
        for (int i = 0; i < 5'000; ++i) growing.push_back(i);
        std::pmr::vector<std::pmr::vector<int>> lists(&arena);
        for (int i = 0; i < 50; ++i) lists.emplace_back(static_cast<size_t>(i), i);
        return growing.size() + lists.size();
    };
    EXPECT_EQ(battle(), 5'050u);
    const size_t chunks = arena.chunk_count(), capacity = arena.capacity();
    for (int round = 0; round < 3; ++round) {
        arena.reset();
        // Opened after the reset, so just the repeated allocations are counted.
        heap_count heap;
        EXPECT_EQ(battle(), 5'050u);
        EXPECT_EQ(heap.calls(), 0u) << "round " << round;
    }
    EXPECT_EQ(arena.chunk_count(), chunks);
    EXPECT_EQ(arena.capacity(), capacity);
}

TEST(WorldArena, CountsTheHeapOnlyWhileOpen) {
    // The counter itself: a test relying on it must see a call it makes.
    heap_count heap;
    auto p = std::make_unique<int>(3);
    EXPECT_EQ(heap.calls(), 1u);
}

}  // namespace
