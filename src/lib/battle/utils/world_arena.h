#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

namespace battle {

// The memory of one battle's objects: handed out by bumping a pointer through chunks the
// arena owns, never given back one by one. reset() drops everything at once and keeps the
// chunks, so an arena reused for battle after battle stops calling the heap once it has
// grown to a battle's size. Not thread-safe: one arena serves one world at a time.
class world_arena final : public std::pmr::memory_resource {
public:
    explicit world_arena(size_t first_chunk = 16 * 1024) : next_chunk_(first_chunk) {}
    world_arena(const world_arena&) = delete;
    world_arena& operator=(const world_arena&) = delete;

    // Everything handed out is dropped; nothing may use it afterwards.
    void reset();
    // Bytes held in chunks, and how many chunks hold them.
    size_t capacity() const;
    size_t chunk_count() const { return chunks_.size(); }
    // Whether p lies in one of the chunks.
    bool holds(const void* p) const;

private:
    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
    // Moves to the next kept chunk that fits, or makes one.
    void* allocate_slow(size_t bytes, size_t alignment);
    void use(size_t chunk);

    struct chunk {
        std::unique_ptr<std::byte[]> data;
        size_t size = 0;
    };
    std::vector<chunk> chunks_;
    size_t current_ = 0;  // the chunk being bumped through, when there is one
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    size_t next_chunk_;  // the size of the next chunk made; doubles each time
};

}  // namespace battle
