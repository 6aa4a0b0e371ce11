#include "lib/battle/entity/timer_callback.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <memory_resource>
#include <utility>

namespace {

using battle::timer_callback;

// Counts what passes through it to the heap.
class counting_resource final : public std::pmr::memory_resource {
public:
    int allocations = 0, deallocations = 0;

private:
    void* do_allocate(size_t bytes, size_t alignment) override {
        ++allocations;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        ++deallocations;
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

// Captures are kept in the given memory, run where the callback ends up after moves, and
// released exactly once: a leaked capture would keep a unit or a pawn alive for ever.
TEST(TimerCallback, KeepsItsCapturesInTheGivenMemoryAndReleasesThemOnce) {
    counting_resource mem;
    auto held = std::make_shared<int>(0);
    {
        timer_callback first(
            &mem, [held, pad = std::array<double, 4>{}] { *held += 1 + static_cast<int>(pad[0]); });
        EXPECT_EQ(mem.allocations, 1);
        EXPECT_EQ(held.use_count(), 2);

        timer_callback second(std::move(first));
        EXPECT_FALSE(first);
        second();
        timer_callback third;
        third = std::move(second);
        third();
        EXPECT_EQ(*held, 2);
        EXPECT_EQ(held.use_count(), 2) << "moving copied the capture";

        // Assigning over a live callback releases what it held.
        third = timer_callback(&mem, [] {});
        EXPECT_EQ(held.use_count(), 1);
        EXPECT_EQ(mem.deallocations, 1);
    }
    EXPECT_EQ(mem.deallocations, mem.allocations);
}

}  // namespace
