/*
 * Builds a gift's reward row in two stages: giftEntries flattens the gift table's parallel lists
 * into entries, and layGiftRow draws a square with a count label for each entry. Currencies share
 * the list under negative ids, so they need no drawing path of their own: the sign picks the
 * count's format, and the id goes to the same picture helper as an item's.
 */
#include "app/charge/nodes/gift_row.h"

#include "app/core/number_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/pictures/borders.h"
#include "app/tables/gift_table.h"
#include "app/tables/item_table.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/nodes/label.h"

namespace ozu {

std::vector<GiftEntry> giftEntries(const GiftTable& gifts, const ItemTable& items, std::int64_t giftId) {
    std::vector<GiftEntry> out;
    if (!gifts.hasGift(giftId)) return out;
    const std::vector<double>& ids = gifts.items(giftId);
    const std::vector<double>& nums = gifts.itemNum(giftId);
    const bool none = ids.size() == 1 && ids[0] == 0;
    for (std::size_t i = 0; !none && i < ids.size(); ++i) {
        const auto id = static_cast<std::int64_t>(ids[i]);
        if (id <= 0) continue;
        // The two lists are matched by index. An id beyond the end of the counts gets 0, and an id
        // without a known type is treated as an ordinary item.
        out.push_back({id, i < nums.size() ? nums[i] : 0, items.type(id).value_or(0) == -1});
    }
    if (double c = gifts.crystal(giftId); c > 0) out.push_back({-1, c, false});
    if (double m = gifts.mana(giftId); m > 0) out.push_back({-2, m, false});
    return out;
}

std::string giftCountText(const GiftEntry& entry) {
    if (entry.currency()) return "x" + getRoughDisplayNumber(entry.count);
    return "x" + std::to_string(static_cast<long long>(entry.count));
}

// The step is 1.25 sides, a square and its gap: with a side of 80, slot 2 starts at 2 * 1.25 * 80
// = 200.
float giftSlotX(int k, float side) {
    return static_cast<float>(k) * 1.25f * side;
}

void layGiftRow(const engine::NodePtr& container, const std::vector<GiftEntry>& entries,
                const GiftRowStyle& style) {
    if (!container) return;
    const float side = container->getContentSize().height;
    const PictureSources sources = installedPictureSources();
    // A first slot above 0 leaves that many places free at the left, for squares the caller places
    // itself.
    int slot = style.firstSlot;
    for (const GiftEntry& e : entries) {
        auto square = engine::Node::create();
        square->setContentSize({side, side});
        square->setPosition({giftSlotX(slot++, side), 0});
        container->addChild(square);
        if (e.hero) {
            AvatarBorderParams avatar;
            avatar.container = square;
            avatar.hero = static_cast<int>(e.itemId);
            avatar.color = 1;
            avatar.star = style.heroStars;
            avatar.showLevel = false;
            setAvatarBorderWithTips(avatar, sources);
        } else {
            setItemAndAddTips(square, e.itemId);
        }
        auto label = engine::Label::createWithTTF("", {}, style.labelSize);
        label->setName("count");
        setStringByType(*label, giftCountText(e), style.fontType);
        if (style.countInside) {
            // Anchored at its lower right corner, so a longer count grows leftwards from there.
            label->setAnchorPoint({1, 0});
            label->setPosition({side - 3, 3});
        } else {
            label->setAnchorPoint({0.5f, 1});
            label->setPosition({side / 2, -2});
        }
        square->addChild(label, 10);
    }
}

}  // namespace ozu
