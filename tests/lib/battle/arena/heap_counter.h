#pragma once

#include <cstddef>

namespace battle::test {

// Calls into the global operator new made on this thread while a heap_count is alive.
class heap_count {
public:
    heap_count();
    ~heap_count();
    heap_count(const heap_count&) = delete;
    heap_count& operator=(const heap_count&) = delete;
    size_t calls() const;

private:
    size_t start_;
};

}  // namespace battle::test
