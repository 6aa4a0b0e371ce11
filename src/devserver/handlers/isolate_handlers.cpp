// The quarantine room: one infected hero, 72 hours from the room's start to cure it in three stages
// (one cure item each, the doctor owned) and to release it, once.
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

constexpr long long ISOLATE_SECONDS = 72 * 3600;
constexpr long long ISOLATE_STAGES = 3;

long long isolateMiscId(DevCall& call, const char* key) {
    return static_cast<long long>(call.tables().misc(key).value_or(0));
}

// A room never started (start 0) has no time left either.
bool isolateExpired(DevCall& call) {
    const long long start = call.player().get("_isolate_start");
    return start <= 0 || call.now() >= start + ISOLATE_SECONDS;
}

nlohmann::json isolateInfo(DevCall& call) {
    DevPlayer& p = call.player();
    return {{"start_time", p.get("_isolate_start")},
            {"stage", p.get("_isolate_stage")},
            {"is_released", p.get("_isolate_released")}};
}

nlohmann::json isolateCure(DevCall& call) {
    const long long stage = call.whole("stage", range::INDEX);
    DevPlayer& p = call.player();
    if (isolateExpired(call) || p.get("_isolate_released") != 0) call.refuse(code::NOT_REACHED);
    if (!ownsHeroOf(call, isolateMiscId(call, "isolate_room_doctor"))) call.refuse(code::NO_SUCH_HERO);
    if (stage != p.get("_isolate_stage") + 1) call.refuse(code::BAD_REQUEST);
    const std::vector<long long> items =
        splitNumbers(call.tables().table("misc").text("isolate_room_items", "value").value_or(""));
    const auto at = static_cast<std::size_t>(stage - 1);
    if (at >= items.size() || itemCount(call, items[at]) < 1) call.refuse(code::NOT_ENOUGH_ITEMS);
    takeItem(call, items[at], 1);
    p.set("_isolate_stage", stage);
    return {{"stage", stage}};
}

// A hero the player owns already comes as its fragments, as many as a summon of its star takes.
nlohmann::json isolateRelease(DevCall& call) {
    DevPlayer& p = call.player();
    if (p.get("_isolate_released") != 0) call.refuse(code::ALREADY_CLAIMED);
    if (p.get("_isolate_stage") < ISOLATE_STAGES || isolateExpired(call)) call.refuse(code::NOT_REACHED);
    const long long hero = isolateMiscId(call, "isolate_room_partner");
    nlohmann::json awards = nlohmann::json::array();
    if (ownsHeroOf(call, hero)) {
        const DevTables& t = call.tables();
        const auto stone = static_cast<long long>(t.table("partner").number(hero, "honor_id").value_or(0));
        const auto star = static_cast<long long>(t.table("battle_partner").number(hero, "star").value_or(1));
        const auto num = static_cast<long long>(t.table("star").number(star, "summon_num").value_or(0));
        if (stone <= 0 || num <= 0) call.refuse(code::UNKNOWN);
        addItem(call, stone, num);
        awards.push_back({{"table_id", stone}, {"item_num", num}});
    } else {
        nlohmann::json record = createHero(call, hero);
        record["is_partner"] = true;
        awards.push_back(std::move(record));
    }
    p.set("_isolate_released", 1);
    return {{"awards", awards}};
}

// The room starts with the account: its 72 hours run from the first login, the forced guide's time
// among them, so the login's start-up answer already holds the start the chat bar counts down to.
void startRoom(DevCall& call, bool) {
    call.player().set("_isolate_start", call.now());
}

}  // namespace

void registerIsolateHandlers(DevRegistry& r) {
    r.seed(startRoom);
    r.handle(mid::ISOLATE_ROOM_INFO, isolateInfo);
    r.handle(mid::ISOLATE_ROOM_CURE, isolateCure);
    r.handle(mid::ISOLATE_ROOM_RELEASE, isolateRelease);
    r.startUp(mid::ISOLATE_ROOM_INFO);
}

}  // namespace ozu::dev
