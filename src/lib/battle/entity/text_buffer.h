#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace battle {

// Text written through a raw cursor. Unlike a std::string, growing it does not clear the
// new room first, and clearing it keeps the room: a batch worker writes one answer after
// another into the same memory, the commands of a battle straight in as they are recorded.
class text_buffer {
public:
    text_buffer() = default;
    text_buffer(text_buffer&& o) noexcept
        : data_(std::move(o.data_)),
          capacity_(std::exchange(o.capacity_, 0)),
          size_(std::exchange(o.size_, 0)) {}
    text_buffer& operator=(text_buffer&& o) noexcept {
        data_ = std::move(o.data_);
        capacity_ = std::exchange(o.capacity_, 0);
        size_ = std::exchange(o.size_, 0);
        return *this;
    }

    // Room for at least k more bytes; returns where they go. set_end marks what was written.
    char* room(size_t k) {
        if (size_ + k > capacity_) [[unlikely]]
            grow(k);
        return data_.get() + size_;
    }
    void set_end(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }

    void append(std::string_view s) {
        char* p = room(s.size());
        if (!s.empty()) std::memcpy(p, s.data(), s.size());
        size_ += s.size();
    }
    void push_back(char c) {
        *room(1) = c;
        ++size_;
    }
    // Cuts the text back to its first n bytes (n <= size()).
    void cut(size_t n) { size_ = n; }
    void clear() { size_ = 0; }

    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_.get(), size_}; }
    std::string str() const { return std::string(view()); }

private:
    // Out of line, so the usual room() is a compare and an add where it is called. At
    // first room for the text of a usual five-against-five battle (some 110 kB), so a
    // recording is not copied while it grows.
    [[gnu::noinline]] void grow(size_t k) {
        const size_t want = std::max({size_ + k, capacity_ * 2, size_t{1} << 17});
        auto bigger = std::make_unique_for_overwrite<char[]>(want);
        if (size_) std::memcpy(bigger.get(), data_.get(), size_);
        data_ = std::move(bigger);
        capacity_ = want;
    }

    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
    size_t size_ = 0;
};

}  // namespace battle
