// The city's zombie counters (kept out of the player record): the day's zombie rewards and the
// zombies counted at the last refresh.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

nlohmann::json zombieInfo(DevCall& call) {
    const DevPlayer& p = call.player();
    return {{"last_refresh_time", p.get("_zombie_refresh_time")},
            {"daily_crystal_zombie", p.get("_daily_crystal_zombie")},
            {"daily_mana_zombie", p.get("_daily_mana_zombie")},
            {"zombie_num", p.get("_zombie_num")}};
}

}  // namespace

void registerZombieHandlers(DevRegistry& r) {
    r.handle(mid::ZOMBIE_INFO, zombieInfo);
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
