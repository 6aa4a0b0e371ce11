#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace battle {

// A copy of a list of ids to walk while the list itself may change; small lists are
// kept inline, so a frame's passes over the living lists allocate nothing.
class id_snapshot {
public:
    explicit id_snapshot(const std::vector<int>& ids) : id_snapshot(std::span<const int>(ids)) {}
    explicit id_snapshot(std::span<const int> ids) : n_(ids.size()) {
        if (n_ <= inline_.size()) {
            if (n_ > 0) std::memcpy(inline_.data(), ids.data(), n_ * sizeof(int));
            data_ = inline_.data();
        } else {
            heap_.assign(ids.begin(), ids.end());
            data_ = heap_.data();
        }
    }
    explicit id_snapshot(int id) : n_(1) {
        inline_[0] = id;
        data_ = inline_.data();
    }
    id_snapshot(const id_snapshot&) = delete;
    id_snapshot& operator=(const id_snapshot&) = delete;
    const int* begin() const { return data_; }
    const int* end() const { return data_ + n_; }
    size_t size() const { return n_; }
    int operator[](size_t i) const { return data_[i]; }

private:
    std::array<int, 48> inline_;
    std::vector<int> heap_;
    const int* data_ = nullptr;
    size_t n_ = 0;
};

}  // namespace battle
