// The city's zombie counters (kept out of the player record): the day's zombie rewards and the
// zombies counted at the last refresh, and the tap on a glowing zombie.
#include <algorithm>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_random.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

// No table gives a zombie's reward; see docs/PROTOCOL.md.
constexpr long long ZOMBIE_MANA = 2000;
constexpr long long ZOMBIE_CRYSTAL = 5;
constexpr long long NO_ZOMBIES_LEFT = 37200;
constexpr long long NO_ZOMBIE_WAITING = 37201;

nlohmann::json zombieInfo(DevCall& call) {
    const DevPlayer& p = call.player();
    return {{"last_refresh_time", p.get("_zombie_refresh_time")},
            {"daily_crystal_zombie", p.get("_daily_crystal_zombie")},
            {"daily_mana_zombie", p.get("_daily_mana_zombie")},
            {"zombie_num", p.get("_zombie_num")}};
}

long long miscWholeOr0(const DevCall& call, const char* key) {
    return static_cast<long long>(call.tables().misc(key).value_or(0));
}

// The client's count of glowing zombies, on the server's clock: those waiting at the last refresh
// plus one per period since, never more than the rewards left.
nlohmann::json clickZombie(DevCall& call) {
    DevPlayer& p = call.player();
    const long long manaDaily = miscWholeOr0(call, "click_js_par1");
    const long long crystalDaily = miscWholeOr0(call, "click_js_par3");
    const long long periodSeconds = miscWholeOr0(call, "click_js_par6") * 60;
    const long long mana = p.get("_daily_mana_zombie");
    const long long crystal = p.get("_daily_crystal_zombie");
    const long long remain = manaDaily + crystalDaily - mana - crystal;
    if (remain <= 0) call.refuse(NO_ZOMBIES_LEFT);
    const long long last = p.get("_zombie_refresh_time");
    const long long elapsed = std::max(0LL, call.now() - last);
    const long long grown = periodSeconds > 0 ? elapsed / periodSeconds : 0;
    const long long waiting = std::min(remain, p.get("_zombie_num") + grown);
    if (waiting <= 0) call.refuse(NO_ZOMBIE_WAITING);

    const long long manaLeft = std::max(0LL, manaDaily - mana);
    const long long crystalLeft = std::max(0LL, crystalDaily - crystal);
    // Either kind by its share of what is left today.
    const bool giveMana =
        crystalLeft == 0 ||
        (manaLeft > 0 && call.server().random().next() * static_cast<double>(manaLeft + crystalLeft) <
                             static_cast<double>(manaLeft));
    if (giveMana) {
        p.add("mana", ZOMBIE_MANA);
        p.set("_daily_mana_zombie", mana + 1);
    } else {
        p.add("crystal", ZOMBIE_CRYSTAL);
        p.set("_daily_crystal_zombie", crystal + 1);
    }
    // The part of a period already run keeps counting towards the next zombie.
    p.set("_zombie_refresh_time", periodSeconds > 0 ? call.now() - elapsed % periodSeconds : call.now());
    p.set("_zombie_num", waiting - 1);
    return {{"award",
             {{"item", giveMana ? "mana" : "crystal"}, {"num", giveMana ? ZOMBIE_MANA : ZOMBIE_CRYSTAL}}},
            {"zombie_info", zombieInfo(call)}};
}

}  // namespace

void registerZombieHandlers(DevRegistry& r) {
    r.handle(mid::ZOMBIE_INFO, zombieInfo);
    r.handle(mid::ZOMBIE_CLICK, clickZombie);
    r.seed([](DevCall& call, bool) {
        DevPlayer& p = call.player();
        p.set("_zombie_refresh_time", call.now());
        p.set("_zombie_num", 0);
        p.set("_daily_crystal_zombie", 0);
        p.set("_daily_mana_zombie", 0);
    });
    // The day's rewards start again each game day.
    r.dayTurn([](DevCall& call) {
        call.player().set("_daily_crystal_zombie", 0);
        call.player().set("_daily_mana_zombie", 0);
    });
    r.startUp(mid::ZOMBIE_INFO);
}

}  // namespace ozu::dev
