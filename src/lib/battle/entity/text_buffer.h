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
          end_(std::exchange(o.end_, nullptr)),
          limit_(std::exchange(o.limit_, nullptr)) {}
    text_buffer& operator=(text_buffer&& o) noexcept {
        data_ = std::move(o.data_);
        end_ = std::exchange(o.end_, nullptr);
        limit_ = std::exchange(o.limit_, nullptr);
        return *this;
    }

    // Room for at least k more bytes; returns where they go. set_end marks what was written.
    // The end and the room's end are kept as pointers: a command of a recording asks for room
    // and marks its end once each, and neither then needs the start.
    char* room(size_t k) {
        if (static_cast<size_t>(limit_ - end_) < k) [[unlikely]]
            grow(k);
        return end_;
    }
    void set_end(char* end) { end_ = end; }

    void append(std::string_view s) {
        char* p = room(s.size());
        if (!s.empty()) std::memcpy(p, s.data(), s.size());
        end_ += s.size();
    }
    void push_back(char c) {
        *room(1) = c;
        ++end_;
    }
    // Cuts the text back to its first n bytes (n <= size()).
    void cut(size_t n) { end_ = data_.get() + n; }
    void clear() { end_ = data_.get(); }

    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    size_t size() const { return static_cast<size_t>(end_ - data_.get()); }
    size_t capacity() const { return static_cast<size_t>(limit_ - data_.get()); }
    bool empty() const { return end_ == data_.get(); }
    std::string_view view() const { return {data_.get(), size()}; }
    std::string str() const { return std::string(view()); }

private:
    // Out of line, so the usual room() is a compare and an add where it is called. At
    // first room for the text of a usual five-against-five battle (some 110 kB), so a
    // recording is not copied while it grows.
    [[gnu::noinline]] void grow(size_t k) {
        const size_t size = this->size();
        const size_t want = std::max({size + k, capacity() * 2, size_t{1} << 17});
        auto bigger = std::make_unique_for_overwrite<char[]>(want);
        if (size) std::memcpy(bigger.get(), data_.get(), size);
        data_ = std::move(bigger);
        end_ = data_.get() + size;
        limit_ = data_.get() + want;
    }

    std::unique_ptr<char[]> data_;
    char* end_ = nullptr;
    char* limit_ = nullptr;
};

}  // namespace battle
