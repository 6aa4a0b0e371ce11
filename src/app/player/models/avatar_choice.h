#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ozu {

class AvatarTable;
class AvatarFrameTable;

// What decides which avatars and frames the player owns.
struct AvatarOwnership {
    // The roster holds a hero of this table id at this colour or above.
    std::function<bool(std::int64_t heroTableId, int color)> heroOfColor;
    std::function<long long(std::int64_t itemId)> itemCount;
    long long vip = 0;
};

// One tab's ids: the owned ones in the order collected, then the rest in listed order.
struct AvatarList {
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> owned;
    bool isOwned(std::int64_t id) const;
};

// A hero's portrait is earned at this colour.
inline constexpr int HERO_AVATAR_COLOR = 7;

AvatarList filterAvaters(const AvatarTable& avatars, const AvatarOwnership& owner);
AvatarList filterFrames(const AvatarFrameTable& frames, const AvatarOwnership& owner);

// Rows of four the list scrolls by so that row `row` (from 1) of `count` entries is in view.
double rowsToScroll(std::size_t count, std::size_t row);

}  // namespace ozu
