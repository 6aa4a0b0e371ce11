#include "lib/battle/utils/world_arena.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace battle {

namespace {

std::byte* align_up(std::byte* p, size_t alignment) {
    const auto at = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<std::byte*>((at + alignment - 1) & ~(uintptr_t{alignment} - 1));
}

}  // namespace

void world_arena::reset() {
    if (chunks_.empty()) return;
    use(0);
}

size_t world_arena::capacity() const {
    size_t n = 0;
    for (const auto& c : chunks_) n += c.size;
    return n;
}

bool world_arena::holds(const void* p) const {
    const auto* at = static_cast<const std::byte*>(p);
    // Compared as addresses: the pointer need not come from any chunk.
    const std::less<const std::byte*> before;
    return std::any_of(chunks_.begin(), chunks_.end(), [&](const chunk& c) {
        return !before(at, c.data.get()) && before(at, c.data.get() + c.size);
    });
}

void world_arena::use(size_t chunk) {
    current_ = chunk;
    next_ = chunks_[chunk].data.get();
    end_ = next_ + chunks_[chunk].size;
}

void* world_arena::do_allocate(size_t bytes, size_t alignment) {
    if (next_) {
        std::byte* at = align_up(next_, alignment);
        if (at <= end_ && static_cast<size_t>(end_ - at) >= bytes) {
            next_ = at + bytes;
            return at;
        }
    }
    return allocate_slow(bytes, alignment);
}

void* world_arena::allocate_slow(size_t bytes, size_t alignment) {
    // Room for the worst start within a chunk: new[] aligns only to the default.
    const size_t need = bytes + (alignment > alignof(std::max_align_t) ? alignment : 0);
    for (size_t i = next_ ? current_ + 1 : 0; i < chunks_.size(); ++i)
        if (chunks_[i].size >= need) {
            use(i);
            return do_allocate(bytes, alignment);
        }
    // A request larger than a chunk gets a chunk of its own; the chunks grow geometrically
    // so a battle needs few of them.
    const size_t size = std::max(need, next_chunk_);
    next_chunk_ *= 2;
    chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
    use(chunks_.size() - 1);
    return do_allocate(bytes, alignment);
}

}  // namespace battle
