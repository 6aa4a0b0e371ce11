/*
 * Builds the recharge grid from the charge and gift bag tables. shownGiftbags first filters the
 * server's bags down to ids, and rechargeTiles then places those between the first charge row and
 * the rest; it does not filter them again.
 */
#include "app/shop/models/recharge_tiles.h"

#include "app/core/json_number.h"
#include "app/tables/charge_tables.h"

namespace ozu {

namespace {

RechargeTile chargeTile(const ChargeTable& charges, long long id,
                        const std::map<long long, long long>& bought, long long monthCardDays) {
    RechargeTile t;
    t.chargeId = id;
    t.icon = charges.iconUrl(id);
    t.monthCard = charges.monthCard(id) == 1;
    t.monthCardDays = monthCardDays;
    auto count = bought.find(id);
    // A recorded count of 0 is treated like no record, so that row still shows its first-time
    // bonus.
    const bool before = count != bought.end() && count->second > 0;
    t.extraDiamond =
        static_cast<long long>(before ? charges.extraDiamond(id) : charges.firstExtraDiamond(id));
    t.diamond = static_cast<long long>(charges.diamond(id));
    t.price = static_cast<long long>(charges.charge(id));
    return t;
}

// Month card and bonus fields keep their defaults, as a bag has neither here.
RechargeTile bagTile(const GiftbagTable& bags, long long id) {
    RechargeTile t;
    t.chargeId = id;
    t.icon = bags.icon(id);
    t.giftbag = true;
    t.diamond = static_cast<long long>(bags.diamond(id));
    t.price = static_cast<long long>(bags.charge(id));
    return t;
}

}  // namespace

std::vector<long long> shownGiftbags(const GiftbagTable& bags, const nlohmann::json& giftbags) {
    std::vector<long long> shown;
    if (!giftbags.is_array()) return shown;
    for (const nlohmann::json& bag : giftbags) {
        auto id = readWholeField(bag, "charge_id");
        // Entries without a readable charge_id are dropped too.
        if (id && bags.chargeView(*id) != 0) shown.push_back(*id);
    }
    return shown;
}

std::vector<RechargeTile> rechargeTiles(const ChargeTable& charges, const GiftbagTable& bags,
                                        const std::map<long long, long long>& bought,
                                        const std::vector<long long>& giftbags, long long monthCardDays) {
    std::vector<RechargeTile> tiles;
    const std::vector<int64_t>& ids = charges.getChargeIds();
    if (!ids.empty()) tiles.push_back(chargeTile(charges, ids.front(), bought, monthCardDays));
    for (long long id : giftbags) tiles.push_back(bagTile(bags, id));
    // Starts at 1 because the first row is already placed: rows 1, 2, 3 with bags 50, 51 give 1,
    // 50, 51, 2, 3.
    for (std::size_t i = 1; i < ids.size(); ++i)
        tiles.push_back(chargeTile(charges, ids[i], bought, monthCardDays));
    return tiles;
}

}  // namespace ozu
