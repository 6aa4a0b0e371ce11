#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

class ChargeTable;
class GiftbagTable;

// One tile of the recharge grid: a row of the charge table or a gift bag on offer.
struct RechargeTile {
    long long chargeId = 0;
    std::string icon;
    bool giftbag = false;
    bool monthCard = false;
    long long monthCardDays = 0;
    // The bonus crystals shown beside the pack's own; 0 for none.
    long long extraDiamond = 0;
    // What the tile offers: the row's own crystals and price (a gift bag's from its giftbag row).
    long long diamond = 0;
    long long price = 0;
};

// The server's gift bags in their order, kept where their giftbag row may show here.
std::vector<long long> shownGiftbags(const GiftbagTable& bags, const nlohmann::json& giftbags);

// The grid's tiles in order: the first charge row, the shown gift bags, then the other charge rows.
// A row never bought shows its first-time bonus, a bought one its later bonus.
std::vector<RechargeTile> rechargeTiles(const ChargeTable& charges, const GiftbagTable& bags,
                                        const std::map<long long, long long>& bought,
                                        const std::vector<long long>& giftbags, long long monthCardDays);

}  // namespace ozu
