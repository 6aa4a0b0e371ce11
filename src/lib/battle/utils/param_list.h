#pragma once

#include <cstddef>
#include <vector>

namespace battle {

// Element i of a parameter list; a missing one reads 0.
inline double at(const std::vector<double>& v, size_t i) {
    return i < v.size() ? v[i] : 0;
}

}  // namespace battle
