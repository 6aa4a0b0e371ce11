// Purchases priced by the day's use count (refresh_cost) and kept against the player's amounts.
#include <algorithm>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_missions.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

constexpr long long ENERGY_PER_PURCHASE = 120;

// Skill points are bought back up to the VIP level's cap, for crystals, where the VIP level allows.
nlohmann::json buySkillPoint(DevCall& call) {
    DevPlayer& p = call.player();
    const DevTable& vip = call.tables().table("vip");
    long long level = p.get("vip");
    auto cap = call.rules().skillCap(level);
    if (!cap || vip.number(level, "skill_buy").value_or(0) != 1) call.refuse(code::BAD_REQUEST);
    if (p.get("skill_point") >= *cap) call.refuse(code::BAD_REQUEST);
    long long times = p.get("buy_skill_times");
    auto price = usePrice(call.tables(), "buy_skill_cost", times + 1);
    if (!price) call.refuse(code::BAD_REQUEST);
    if (p.get("crystal") < *price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -*price);
    p.set("buy_skill_times", times + 1);
    p.set("skill_point", *cap);
    p.set("skill_time", 0);
    return {{"buy_skill_times", times + 1}, {"skill_point", *cap}, {"skill_time", 0}};
}

// Energy is bought as often a day as the VIP level allows, each time at the day's next price.
nlohmann::json addEnergy(DevCall& call) {
    DevPlayer& p = call.player();
    const long long times = p.get("buy_energy_times");
    const auto allowed =
        static_cast<long long>(call.tables().table("vip").number(p.get("vip"), "num_energy").value_or(0));
    if (times >= allowed) call.refuse(code::NO_USES_LEFT);
    auto price = usePrice(call.tables(), "buy_energy_cost", times + 1);
    if (!price) call.refuse(code::BAD_REQUEST);
    if (p.get("crystal") < *price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -*price);
    p.set("buy_energy_times", times + 1);
    p.add("energy", ENERGY_PER_PURCHASE);
    // At or past the cap the energy stops growing back by time.
    if (p.get("energy") >= call.rules().energyCap(p.get("lev", 1))) p.set("energy_time", 0);
    countMissions(call, task::BUY_ENERGY);
    return {{"buy_energy_times", times + 1}};
}

}  // namespace

void registerEconomyHandlers(DevRegistry& r) {
    r.handle(mid::BUY_SKILL_POINT, buySkillPoint);
    r.handle(mid::ADD_ENERGY, addEnergy);
}

}  // namespace ozu::dev
