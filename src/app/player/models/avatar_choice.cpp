/*
 * Works out which avatars and frames a player can choose from and which of them are owned, and how
 * far their list has to scroll. Both filters start with the base ids, which everyone owns, then
 * append further ids with a test for each, and finish in ownedFirst.
 */
#include "app/player/models/avatar_choice.h"

#include <algorithm>

#include "app/tables/avatar_table.h"

namespace ozu {

namespace {

constexpr std::size_t PER_ROW = 4;

void append(std::vector<std::int64_t>& listed, std::vector<std::int64_t>& owned, std::int64_t id, bool mine) {
    listed.push_back(id);
    if (mine) owned.push_back(id);
}

// Listed 1, 2, 3, 4 with 1 and 3 owned gives 1, 3, 2, 4. `owned` is moved out only at the end,
// because the loop still searches it.
AvatarList ownedFirst(const std::vector<std::int64_t>& listed, std::vector<std::int64_t> owned) {
    AvatarList out;
    out.ids = owned;
    for (std::int64_t id : listed)
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) out.ids.push_back(id);
    out.owned = std::move(owned);
    return out;
}

}  // namespace

bool AvatarList::isOwned(std::int64_t id) const {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

AvatarList filterAvaters(const AvatarTable& avatars, const AvatarOwnership& owner) {
    std::vector<std::int64_t> listed = avatars.baseAvatar();
    std::vector<std::int64_t> owned = listed;
    // An owner without the heroOfColor function owns none of these; the test also avoids calling
    // an empty std::function.
    for (const auto& [hero, id] : avatars.hero_avatar)
        append(listed, owned, id, owner.heroOfColor && owner.heroOfColor(hero, HERO_AVATAR_COLOR));
    for (const auto& [item, id] : avatars.item_avatar)
        append(listed, owned, id, owner.itemCount && owner.itemCount(item) > 0);
    return ownedFirst(listed, std::move(owned));
}

AvatarList filterFrames(const AvatarFrameTable& frames, const AvatarOwnership& owner) {
    std::vector<std::int64_t> listed = frames.baseAvatar();
    std::vector<std::int64_t> owned = listed;
    for (std::int64_t id : frames.awaken_avatar) {
        const double vip = frames.vip(id);
        // A frame whose VIP level isn't above 0 counts as not owned, even for a player with VIP 0.
        append(listed, owned, id, vip > 0 && static_cast<double>(owner.vip) >= vip);
    }
    for (std::int64_t id : frames.special_avatar)
        append(listed, owned, id, owner.itemCount && owner.itemCount(id) > 0);
    return ownedFirst(listed, std::move(owned));
}

double rowsToScroll(std::size_t count, std::size_t row) {
    // Rounds up, so a partly filled last row counts: 10 entries make 3 rows.
    const std::size_t rows = (count + PER_ROW - 1) / PER_ROW;
    // Lists of up to two rows, and the first two rows of longer ones, need no scrolling. With 20
    // entries in 5 rows, row 4 scrolls by 2 and row 5 by 2.3.
    if (rows < 3 || row <= 2) return 0;
    // The last row stops a little short, so the list does not run past its end.
    if (row == rows) return static_cast<double>(row) - 2.7;
    return static_cast<double>(row) - 2;
}

}  // namespace ozu
