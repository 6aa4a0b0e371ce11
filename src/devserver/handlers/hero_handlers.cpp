// Locking and dismissing the player's heroes.
#include "app/common/network/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

nlohmann::json setLock(DevCall& call) {
    const long long hero = call.whole("partner_id");
    const long long lock = call.whole("is_lock");
    if (lock != 0 && lock != 1) call.refuse(code::BAD_REQUEST);
    nlohmann::json record = ownHero(call, hero);
    record["is_lock"] = lock;
    storeHero(call, hero, record);
    return record;
}

// A locked hero stays; a dismissed one leaves the saved formations too.
nlohmann::json dismiss(DevCall& call) {
    const long long hero = call.whole("partner_id");
    nlohmann::json record = ownHero(call, hero);
    if (record.value("is_lock", 0LL) != 0) call.refuse(code::BAD_REQUEST);
    auto del = call.store().prepare("DELETE FROM heroes WHERE player_id = ? AND partner_id = ?");
    del.bind(1, call.player().id()).bind(2, hero);
    del.run();
    auto st = call.store().prepare("SELECT type, list FROM formations WHERE player_id = ?");
    st.bind(1, call.player().id());
    std::vector<std::pair<long long, nlohmann::json>> changed;
    while (st.step()) {
        nlohmann::json list = nlohmann::json::parse(st.text(1), nullptr, false);
        if (!list.is_array()) continue;
        bool hit = false;
        for (auto& id : list) {
            if (id == hero) {
                id = -1;
                hit = true;
            }
        }
        if (hit) changed.emplace_back(st.integer(0), std::move(list));
    }
    for (const auto& [type, list] : changed) {
        auto up = call.store().prepare("UPDATE formations SET list = ? WHERE player_id = ? AND type = ?");
        up.bind(1, list.dump()).bind(2, call.player().id()).bind(3, type);
        up.run();
    }
    return nlohmann::json::object();
}

}  // namespace

void registerHeroHandlers(DevRegistry& r) {
    r.handle(mid::SET_LOCK_HERO, setLock);
    r.handle(mid::DISMISS_HERO, dismiss);
}

}  // namespace ozu::dev
