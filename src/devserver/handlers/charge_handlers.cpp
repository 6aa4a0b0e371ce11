// What the player bought of each charge, the gift bags on sale, and booking a paid one.
#include <algorithm>

#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_charges.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

// Booking a charge and listing the charges share one count per player and charge id. bookCharge
// checks the id against the tables, credits crystals and the charge total, derives the VIP level
// from that total, extends a month card, then raises the count and pushes the new balances. The
// count decides both the first-purchase bonus and whether a gift bag is still listed, so it is
// read before it is raised. chargeData answers the client from the same counts.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS charges(player_id INTEGER NOT NULL, charge_id INTEGER NOT NULL, count INTEGER NOT NULL,
    PRIMARY KEY(player_id, charge_id));
)sql";

constexpr long long DAY = 86400;
constexpr long long MONTH_CARD_DAYS = 30;

// A charge never bought has no row and counts as 0.
long long boughtCount(DevCall& call, long long chargeId) {
    auto st = call.store().prepare("SELECT count FROM charges WHERE player_id = ? AND charge_id = ?");
    st.bind(1, call.player().id()).bind(2, chargeId);
    return st.step() ? st.integer(0) : 0;
}

// A gift bag is on sale while its row is open ("is_open" 0, as the client lists them) and the
// player has not bought it: each bag sells once.
bool giftbagOnOffer(DevCall& call, long long chargeId) {
    // A row without "is_open" also counts as open, since the missing cell falls back to 0.
    const DevTable& bags = call.tables().table("giftbag");
    return bags.has(chargeId) && bags.number(chargeId, "is_open").value_or(0) == 0 &&
           boughtCount(call, chargeId) == 0;
}

nlohmann::json chargeData(DevCall& call) {
    nlohmann::json charges = nlohmann::json::array();
    const DevTable& table = call.tables().table("charge");
    for (const std::string& id : table.ids()) {
        long long chargeId = std::stoll(id);
        charges.push_back({{"charge_id", chargeId}, {"charge_count", boughtCount(call, chargeId)}});
    }
    // No shipped bag has an end; 0 says so.
    nlohmann::json giftbags = nlohmann::json::array();
    for (const std::string& id : call.tables().table("giftbag").ids()) {
        long long chargeId = std::stoll(id);
        if (giftbagOnOffer(call, chargeId)) giftbags.push_back({{"charge_id", chargeId}, {"end_time", 0}});
    }
    return {{"charges", charges}, {"giftbags", giftbags}};
}

}  // namespace

// Rounds a begun day up: 1 second left gives 1 day, 86401 seconds give 2. A card that has ended or
// was never bought gives 0.
long long monthCardDaysLeft(const DevPlayer& player, long long now) {
    long long left = player.get("_month_card_end") - now;
    return left > 0 ? (left + DAY - 1) / DAY : 0;
}

void bookCharge(DevCall& call, long long chargeId) {
    // An id found in the charge table is booked as a pack; otherwise its cells come from the
    // giftbag table.
    const bool isPack = call.tables().table("charge").has(chargeId);
    if (!isPack && !runningBagOnSale(call, chargeId) && !giftbagOnOffer(call, chargeId))
        call.refuse(code::BAD_REQUEST);
    const DevTable& table = call.tables().table(isPack ? "charge" : "giftbag");
    DevPlayer& p = call.player();
    long long bought = boughtCount(call, chargeId);
    auto cell = [&](const char* column) {
        return static_cast<long long>(table.number(chargeId, column).value_or(0));
    };
    // A gift bag brings its crystals alone: no bag has a bonus or a month card.
    long long delta = cell("diamond");
    if (isPack) delta += bought == 0 ? cell("first_extra_diamond") : cell("extra_diamond");
    long long oldVip = p.get("vip");
    p.add("crystal", delta);
    p.add("charge", cell("charge"));
    // Must follow the addition above, because the level is worked out from the new total.
    p.set("vip", call.rules().vipFor(oldVip, p.get("charge")));
    // A running card is extended from its end, an expired one from now: with 10 days left the
    // player gets 40, with none left 30.
    if (isPack && cell("month_card") == 1)
        p.set("_month_card_end", std::max(p.get("_month_card_end"), call.now()) + MONTH_CARD_DAYS * DAY);
    auto st = call.store().prepare(
        "INSERT INTO charges(player_id, charge_id, count) VALUES(?, ?, 1) "
        "ON CONFLICT(player_id, charge_id) DO UPDATE SET count = count + 1");
    st.bind(1, p.id()).bind(2, chargeId);
    st.run();
    // The activity is told the base diamonds only, while the two notes after it get the sum with
    // the bonus.
    noteActivityCharge(call, chargeId, cell("diamond"));
    noteKiteCharge(call, delta);
    noteLuckyPacketCharge(call, delta);

    nlohmann::json economy = {
        {"crystal", p.get("crystal")}, {"charge", p.get("charge")}, {"vip", p.get("vip")}};
    call.push(p.id(), mid::RECHARGE,
              {{"params",
                {{"delta", delta},
                 {"total", p.get("crystal")},
                 {"vip", p.get("vip")},
                 {"charge", p.get("charge")},
                 {"left_card_day", monthCardDaysLeft(p, call.now())},
                 {"economy", economy}}}});
    call.server().log("devserver: player " + std::to_string(p.id()) + " paid for charge " +
                      std::to_string(chargeId));
}

void registerChargeHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::QUERY_CHARGE_DATA, chargeData);
}

}  // namespace ozu::dev
