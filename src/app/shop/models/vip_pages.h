#pragma once

#include <optional>
#include <string_view>

namespace ozu {

class VipTable;

inline constexpr long long MAX_VIP_LEVEL = 15;

// The progress line over both views: what is still to charge for the next level, and the bar
// against the next level's cumulative requirement (at the top level, against its own).
struct VipProgress {
    bool atTop = false;
    long long need = 0;
    long long total = 0;
    long long target = 0;
    // 0 to 100, full at or past the target.
    float percent = 0;
};

VipProgress vipProgress(const VipTable& vip, long long level, long long charge);

// One privilege page: its level, whether the player holds its privileges, and the label over it
// (nothing for a page below the player's level).
struct VipPage {
    long long level = 1;
    bool held = false;
    std::optional<std::string_view> label;
};

// The two facing pages for a page level, and which arrows show.
struct VipPages {
    VipPage left, right;
    bool showLast = false;
    bool showNext = false;
};

// The left page's level kept to the pages that exist: 1 to 14.
long long clampPageLevel(long long pageLevel);
VipPages vipPages(long long pageLevel, long long playerLevel);
// One step of the arrows; nothing when it would leave 1 to 15.
std::optional<long long> stepPageLevel(long long pageLevel, int step);

}  // namespace ozu
