/*
 * Turns cells of the shipped tables into answers about a player: which functions are open, how far
 * experience or charges reach, and how much a counter has grown. The methods hold no state beyond
 * the tables; raiseLevel, recover and bringUpToDate write their results into the DevPlayer handed
 * in. bringUpToDate does the part driven by time and leaves saving to its caller.
 */
#include "devserver/dev_rules.h"

#include <algorithm>
#include <cstdlib>

#include "devserver/dev_player.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Plain division rounds towards zero, which would put -1 / 86400 in period 0; this gives -1.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// 75600 (21:00 UTC) gives 86400 / 86400 = day 1, and one second earlier gives day 0.
long long DevRules::dayOf(long long now) {
    return floorDiv(now + ZONE_OFFSET - DAILY_RESET_SECOND, 86400);
}

// The "level" cell is the kind of condition and its value: 1, 6 and 7 a level, 2 a stage, 3 a VIP level.
bool DevRules::isFuncOpen(const DevPlayer& player, const std::string& funcId) const {
    // A cell "1|30" asks for level 30. A missing cell or one without a bar keeps the function
    // closed, and an unknown kind leaves have at -1, below any value from 0 up.
    std::string cell = tables_.table("function").text(funcId, "level").value_or("");
    std::size_t bar = cell.find('|');
    if (bar == std::string::npos) return false;
    long long kind = std::atoll(cell.substr(0, bar).c_str());
    long long value = std::atoll(cell.substr(bar + 1).c_str());
    long long have = kind == 2                               ? player.get("normal_campaign_id", 0)
                     : kind == 3                             ? player.get("vip", 0)
                     : (kind == 1 || kind == 6 || kind == 7) ? player.get("lev", 1)
                                                             : -1;
    return have >= value;
}

std::vector<long long> DevRules::openFunctions(const DevPlayer& player) const {
    std::vector<long long> ids;
    for (const std::string& id : tables_.table("function").ids())
        if (isFuncOpen(player, id)) ids.push_back(std::stoll(id));
    return ids;
}

long long DevRules::energyCap(long long lev) const {
    return static_cast<long long>(tables_.table("player").number(lev, "energy").value_or(0));
}

long long DevRules::energyPeriod() const {
    return static_cast<long long>(tables_.misc("energy_incr_time").value_or(300));
}

std::optional<long long> DevRules::skillCap(long long vip) const {
    auto cap = tables_.table("vip").number(vip, "skill_max");
    if (!cap) return std::nullopt;
    return static_cast<long long>(*cap);
}

long long DevRules::skillPeriod() const {
    return static_cast<long long>(tables_.misc("skill_point_duration").value_or(300));
}

std::optional<long long> DevRules::totalExp(long long lev) const {
    auto total = tables_.table("player").number(lev, "total_exp");
    if (!total) return std::nullopt;
    return static_cast<long long>(*total);
}

// With total_exp 100, 300 and 600 for levels 1 to 3, 350 experience takes level 1 to 3 and stops
// there.
long long DevRules::levelFor(long long lev, long long exp, long long maxLev) const {
    while (lev < maxLev) {
        auto needed = totalExp(lev);
        if (!needed || exp < *needed || !totalExp(lev + 1)) break;
        ++lev;
    }
    return lev;
}

bool DevRules::raiseLevel(DevPlayer& player, long long now) const {
    const long long from = player.get("lev", 1);
    // A max_lev of 0 or none stands for MAX_TEAM_LEV.
    const long long cap = player.get("max_lev", 0) > 0 ? player.get("max_lev", 0) : MAX_TEAM_LEV;
    const long long to = levelFor(from, player.get("exp", 0), cap);
    if (to <= from) return false;
    long long energy = player.get("energy", 0);
    // Each level left pays its own row: 5 to 7 adds those of 5 and 6. The sum may pass the cap.
    for (long long lev = from; lev < to; ++lev)
        energy += static_cast<long long>(tables_.table("player").number(lev, "award_energy").value_or(0));
    player.set("lev", to);
    player.set("energy", energy);
    // A store that was full had its clock stopped; below the new cap it runs again.
    if (energy < energyCap(to) && player.get("energy_time", 0) == 0) player.set("energy_time", now);
    return true;
}

long long DevRules::vipFor(long long vip, long long charge) const {
    const DevTable& table = tables_.table("vip");
    while (vip < MAX_VIP) {
        auto needed = table.number(vip + 1, "charge_req");
        if (!needed || charge < *needed) break;
        ++vip;
    }
    return vip;
}

// With a period of 300, a clock at 1000 and now at 1950, 3 is added and the clock moves to 1900,
// keeping the 50 seconds left over.
void DevRules::recover(DevPlayer& player, std::string_view value, std::string_view last, long long period,
                       long long cap, long long now) {
    long long since = player.get(last, 0);
    if (since <= 0 || period <= 0) return;
    long long v = player.get(value, 0);
    long long n = std::max(0LL, floorDiv(now - since, period));
    // A value already over the cap is left as it is, not cut down.
    if (v + n > cap) n = std::max(0LL, cap - v);
    since += n * period;
    v += n;
    player.set(value, v);
    player.set(last, v >= cap ? 0 : since);
}

bool DevRules::bringUpToDate(DevPlayer& player, long long now) const {
    recover(player, "energy", "energy_time", energyPeriod(), energyCap(player.get("lev", 1)), now);
    if (auto cap = skillCap(player.get("vip", 0)))
        recover(player, "skill_point", "skill_time", skillPeriod(), *cap, now);
    long long today = dayOf(now);
    // A record without a day counts as today's, so its first request resets nothing.
    if (player.get("_reset_day", today) >= today) {
        player.set("_reset_day", today);
        return false;
    }
    player.set("_reset_day", today);
    for (const char* key : {"buy_mana_times", "buy_energy_times", "buy_skill_times"}) player.set(key, 0);
    return true;
}

}  // namespace ozu::dev
