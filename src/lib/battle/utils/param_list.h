#pragma once

#include <cstddef>
#include <span>

namespace battle {

// Element i of a parameter list; a missing one reads 0.
inline double at(std::span<const double> v, size_t i) {
    return i < v.size() ? v[i] : 0;
}

}  // namespace battle
