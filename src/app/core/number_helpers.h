#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/utils/random.h"

namespace ozu {

// The text of n with "," between groups of three digits of its whole part: 1234567 "1,234,567",
// -1234.5 "-1,234.5".
std::string getDisplayNumber(double n);

// As getDisplayNumber below 100000 in size, else shortened with K, M, B, T or P and one
// decimal cut off (not rounded): 123456 "123.4K", 1250000 "1.2M", -150000 "-150K".
std::string getRoughDisplayNumber(double num);

// A position (from 1) in `weights`, drawn in proportion to its weight; nothing for an empty list.
std::optional<int> weightedChoise(const std::vector<double>& weights, battle::Random& random);

// Merges t2 into t1 in place, objects level by level; other values of t2 replace t1's.
void tableMerge(nlohmann::json& t1, const nlohmann::json& t2);

}  // namespace ozu
