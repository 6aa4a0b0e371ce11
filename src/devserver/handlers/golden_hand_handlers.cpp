// The golden hand: crystals for mana, priced by the day's use count (refresh_cost), as often a day as
// the VIP level allows and never past the last priced use.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_missions.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

// Both lists arrive as whole numbers and are widened to double here, because drawCrit compares the
// weights with a fractional roll.
std::vector<double> miscNumbers(const DevTables& tables, const char* key) {
    std::vector<double> out;
    for (long long n : splitNumbers(tables.table("misc").text(key, "value").value_or(""))) out.push_back(n);
    return out;
}

// The multiplier of the misc table's crit kinds, drawn by their weights; 1 when the table has none.
long long drawCrit(const DevTables& tables, DevRandom& random) {
    // Kinds and weights pair by position, and entries beyond the shorter list are ignored. With
    // weights 70, 20, 10 a draw of 0.75 gives a roll of 75: it passes the 70, leaves 5, and 5 is
    // below 20, so the second kind is taken.
    const std::vector<double> kinds = miscNumbers(tables, "midas_crit_type");
    const std::vector<double> weights = miscNumbers(tables, "midas_crit_rate");
    double total = 0;
    for (std::size_t i = 0; i < kinds.size() && i < weights.size(); ++i) total += weights[i];
    if (total <= 0) return 1;
    double roll = random.next() * total;
    for (std::size_t i = 0; i < kinds.size() && i < weights.size(); ++i) {
        if (roll < weights[i]) return static_cast<long long>(kinds[i]);
        roll -= weights[i];
    }
    // Reached when the roll is still not below the last paired weight. The positive total proves
    // there is at least one pair, so the subtraction cannot wrap.
    return static_cast<long long>(kinds[std::min(kinds.size(), weights.size()) - 1]);
}

nlohmann::json useGoldenHand(DevCall& call) {
    DevPlayer& p = call.player();
    const DevTables& tables = call.tables();
    // The use being bought, one past the stored count: after 3 uses, row 4 prices this one.
    const long long use = p.get("buy_mana_times") + 1;
    const auto allowed =
        static_cast<long long>(tables.table("vip").number(p.get("vip"), "num_midas").value_or(0));
    const DevTable& costs = tables.table("refresh_cost");
    const std::optional<double> price = costs.number(use, "buy_mana_cost");
    const std::optional<double> ratio = costs.number(use, "buy_mana_ratio");
    // Must stand before the two optionals are read: a use without a price or ratio row ends here.
    if (use > allowed || !price || !ratio) call.refuse(code::NO_USES_LEFT);
    const auto cost = static_cast<long long>(*price);
    if (p.get("crystal") < cost) call.refuse(code::NOT_ENOUGH_CRYSTAL);

    DevRandom& random = call.server().random();
    const double down = tables.misc("midas_float_down").value_or(0);
    const double up = tables.misc("midas_float_up").value_or(0);
    const double spread = down + random.next() * (up - down);
    const double base = tables.misc("midas_base").value_or(0) +
                        p.get("lev", 1) * tables.misc("midas_lv_increase").value_or(0);
    const long long crit = drawCrit(tables, random);
    // Rounding up comes before the crit. A base of 1003, ratio 1.5 and spread 0.25 give 1880.625,
    // so 1881, and a crit of 3 pays 5643 rather than 5642.
    const long long mana = static_cast<long long>(std::ceil(base * *ratio * (1 + spread))) * crit;

    p.add("crystal", -cost);
    p.add("mana", mana);
    p.set("buy_mana_times", use);
    countMissions(call, task::GOLDEN_HAND);
    return {{"mana", mana}, {"crit", crit}, {"cost", cost}, {"buy_mana_times", use}};
}

}  // namespace

void registerGoldenHandHandlers(DevRegistry& r) {
    r.handle(mid::USE_GOLDEN_HAND, useGoldenHand);
}

}  // namespace ozu::dev
