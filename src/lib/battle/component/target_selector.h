#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace battle {

// A targeting cell: one letter and, for the single-pick letters, a selector number.
struct targeting_code {
    char letter = 0;
    std::optional<int> number;
};
targeting_code parseTargetingCode(std::string_view code);

// What a selector reads of one candidate.
struct target_candidate {
    int id = 0;
    double x = 0, y = 0;
    double hp = 0, hp_limit = 0, mp = 0;
    double intellect = 0;               // in battle, buffs and auras included
    double model_ad = 0, model_ap = 0;  // the model's own values
};

// Scans the candidates in order and keeps one; 0 when none qualifies or the selector is
// unknown. Distances are measured from (from_x, from_y). Selector 3 calls `uniform` once
// per candidate.
int pickBySelector(int selector, std::span<const target_candidate> candidates, double from_x, double from_y,
                   const std::function<double()>& uniform);

}  // namespace battle
