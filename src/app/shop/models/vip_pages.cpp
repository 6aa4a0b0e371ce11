/*
 * Works out the VIP progress bar and the pair of facing privilege pages from plain numbers,
 * without keeping state.
 */
#include "app/shop/models/vip_pages.h"

#include <algorithm>

#include "app/tables/vip_table.h"

namespace ozu {

namespace {

VipPage page(long long level, long long playerLevel) {
    VipPage p;
    p.level = level;
    p.held = level <= playerLevel;
    // The player's own level reads NOW_AWARD, and each higher one NEXT_AWARD.
    if (level >= playerLevel) p.label = level == playerLevel ? "NOW_AWARD" : "NEXT_AWARD";
    return p;
}

}  // namespace

VipProgress vipProgress(const VipTable& vip, long long level, long long charge) {
    VipProgress p;
    p.atTop = level >= MAX_VIP_LEVEL;
    p.total = charge;
    p.target = static_cast<long long>(vip.chargeReq(p.atTop ? MAX_VIP_LEVEL : level + 1));
    // With a target of 500 and 200 charged, need is 300 and percent 40. A target of 0 or less
    // counts as full, which also avoids dividing by zero.
    p.need = std::max(0LL, p.target - charge);
    p.percent = p.target <= 0
                    ? 100.f
                    : std::min(100.f, 100.f * static_cast<float>(charge) / static_cast<float>(p.target));
    return p;
}

long long clampPageLevel(long long pageLevel) {
    return std::clamp(pageLevel, 1LL, MAX_VIP_LEVEL - 1);
}

VipPages vipPages(long long pageLevel, long long playerLevel) {
    VipPages pages;
    pages.left = page(clampPageLevel(pageLevel), playerLevel);
    // Both sides are clamped separately: page level 15 shows 14 and 15, and 0 shows 1 and 2.
    pages.right = page(std::clamp(pageLevel + 1, 2LL, MAX_VIP_LEVEL), playerLevel);
    pages.showLast = pages.left.level > 1;
    pages.showNext = pages.right.level < MAX_VIP_LEVEL;
    return pages;
}

std::optional<long long> stepPageLevel(long long pageLevel, int step) {
    const long long next = pageLevel + step;
    if (next < 1 || next > MAX_VIP_LEVEL) return std::nullopt;
    return next;
}

}  // namespace ozu
