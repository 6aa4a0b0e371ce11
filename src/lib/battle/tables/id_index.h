#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace battle {

// A read-only look-up from id to row, built once after a table is read. Battles look
// rows up many times a frame; a probe here is a multiply and a compare or two, where a
// node map walks a tree or divides by its bucket count.
template <class Row>
class id_index {
public:
    id_index() = default;
    // The rows belong to the table that built the index: a copy would point into it.
    id_index(const id_index&) = delete;
    id_index& operator=(const id_index&) = delete;
    id_index(id_index&&) = default;
    id_index& operator=(id_index&&) = default;

    // `rows`: a map from id to Row whose elements stay where they are.
    template <class Map>
    void build(const Map& rows) {
        size_t n = 16;
        while (n < rows.size() * 2) n *= 2;
        slots_.assign(n, slot{});
        mask_ = n - 1;
        for (const auto& [id, row] : rows) {
            size_t k = home(id);
            while (slots_[k].row) k = (k + 1) & mask_;
            slots_[k] = {static_cast<int64_t>(id), &row};
        }
    }
    const Row* find(int64_t id) const {
        if (slots_.empty()) return nullptr;
        for (size_t k = home(id);; k = (k + 1) & mask_) {
            const slot& s = slots_[k];
            if (!s.row) return nullptr;
            if (s.id == id) return s.row;
        }
    }

private:
    struct slot {
        int64_t id = 0;
        const Row* row = nullptr;
    };
    size_t home(int64_t id) const {
        return static_cast<size_t>((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    std::vector<slot> slots_;
    size_t mask_ = 0;
};

}  // namespace battle
