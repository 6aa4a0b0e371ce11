/*
 * Stores a callable of any type behind one untyped pointer, with two plain functions made for that
 * type: one calls it, the other destroys it and returns its memory. Ownership is single: moves
 * hand the pointer over and copying is disabled. The memory resource must outlive the callback.
 */
#pragma once

#include <memory>
#include <memory_resource>
#include <type_traits>
#include <utility>

namespace battle {

// A callback the world runs at a later frame, its captures kept in the memory it is given
// (the world's): a std::function would put any capture larger than two pointers on the heap.
class timer_callback {
public:
    timer_callback() = default;
    // The constraint keeps a timer_callback from being wrapped in another one.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, timer_callback>)
        timer_callback(std::pmr::memory_resource* mem, F&& f)
        : mem_(mem) {
        using fn = std::decay_t<F>;
        std::pmr::polymorphic_allocator<fn> alloc(mem);
        fn* kept = alloc.allocate(1);
        alloc.construct(kept, std::forward<F>(f));
        kept_ = kept;
        call_ = [](void* k) { (*static_cast<fn*>(k))(); };
        drop_ = [](void* k, std::pmr::memory_resource* m) {
            std::pmr::polymorphic_allocator<fn> a(m);
            std::destroy_at(static_cast<fn*>(k));
            a.deallocate(static_cast<fn*>(k), 1);
        };
    }
    // Only the pointer changes hands, the callable stays where it is; the source is left empty and
    // its destructor frees nothing.
    timer_callback(timer_callback&& other) noexcept
        : mem_(other.mem_),
          kept_(std::exchange(other.kept_, nullptr)),
          call_(other.call_),
          drop_(other.drop_) {}
    timer_callback& operator=(timer_callback&& other) noexcept {
        if (this != &other) {
            // Must come first: the old callable has to go back through its own drop_ and mem_,
            // which the next lines overwrite.
            reset();
            mem_ = other.mem_;
            kept_ = std::exchange(other.kept_, nullptr);
            call_ = other.call_;
            drop_ = other.drop_;
        }
        return *this;
    }
    timer_callback(const timer_callback&) = delete;
    timer_callback& operator=(const timer_callback&) = delete;
    ~timer_callback() { reset(); }

    // Needs a held callable: call_ is null after default construction.
    void operator()() { call_(kept_); }
    explicit operator bool() const { return kept_ != nullptr; }

private:
    void reset() {
        if (kept_) drop_(kept_, mem_);
        kept_ = nullptr;
    }
    std::pmr::memory_resource* mem_ = nullptr;
    void* kept_ = nullptr;
    void (*call_)(void*) = nullptr;
    void (*drop_)(void*, std::pmr::memory_resource*) = nullptr;
};

}  // namespace battle
