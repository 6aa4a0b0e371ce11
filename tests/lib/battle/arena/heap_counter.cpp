/*
 * Replaces the global operator new and delete so that allocations can be counted per thread. The
 * new forms all end in take(), which adds to a running total while a count is open; heap_count
 * remembers the total at its start and reports the difference.
 */
#include "heap_counter.h"

#include <cstdlib>
#include <new>

// This program's every operator new comes here, so a test can see whether code under it
// touches the heap. Only the calls of a thread with a count open are counted.
namespace {

// A depth rather than a flag, so closing an inner count leaves an outer one running.
thread_local int open_counts = 0;
thread_local size_t calls_seen = 0;

void* take(size_t bytes, size_t alignment = 0) {
    if (open_counts > 0) ++calls_seen;
    // malloc(0) may return null, which would be mistaken for a failure below.
    if (bytes == 0) bytes = 1;
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment)
                  : std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace battle::test {

heap_count::heap_count() : start_(calls_seen) {
    ++open_counts;
}
heap_count::~heap_count() {
    --open_counts;
}
size_t heap_count::calls() const {
    return calls_seen - start_;
}

}  // namespace battle::test

void* operator new(size_t bytes) {
    return take(bytes);
}
void* operator new[](size_t bytes) {
    return take(bytes);
}
void* operator new(size_t bytes, std::align_val_t a) {
    return take(bytes, static_cast<size_t>(a));
}
void* operator new[](size_t bytes, std::align_val_t a) {
    return take(bytes, static_cast<size_t>(a));
}
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return take(bytes);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t bytes, const std::nothrow_t& t) noexcept {
    return operator new(bytes, t);
}
// Memory from malloc and aligned_alloc alike is released by free, so every delete form can do the
// same.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
