// The game-master operations of the client's developer commands, served only when the server runs
// with --gm, at its game-master address on this machine. Each changes the store of the player it
// names and answers through the usual reply, so the economy block tells the client what moved.
// The operations this server does not carry are refused.
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

// How far one command may move an amount either way.
constexpr Range GM_DELTA{-100'000'000, 100'000'000};
constexpr long long FIRST_GM_OPERATION = 0x9000;
constexpr long long LAST_GM_OPERATION = 0x904D;

DevHandler amount(const char* key) {
    return [key](DevCall& call) {
        const long long delta = call.whole("delta", GM_DELTA);
        DevPlayer& player = call.player();
        const long long now = player.get(key);
        const long long after = call.plus(now, delta);
        if (after < 0) call.refuse(code::BAD_REQUEST);
        player.set(key, after);
        return nlohmann::json::object();
    };
}

nlohmann::json gmItem(DevCall& call) {
    const long long item = call.whole("table_id", range::ID);
    const long long num = call.whole("num", range::COUNT);
    addItem(call, item, num);
    return nlohmann::json::object();
}

nlohmann::json gmHero(DevCall& call) {
    const long long hero = call.whole("table_id", range::ID);
    if (ownsHeroOf(call, hero)) call.refuse(code::BAD_REQUEST);
    return createHero(call, hero);
}

nlohmann::json gmClearBackpack(DevCall& call) {
    auto st = call.store().prepare("DELETE FROM items WHERE player_id = ?");
    st.bind(1, call.player().id());
    st.run();
    return nlohmann::json::object();
}

nlohmann::json gmOpen(DevCall& call) {
    // Functions open by level, stage and VIP here: a forced opening has nothing to keep. The ids
    // are still read, so a bad list is refused like any other.
    const nlohmann::json& ids = call.list("ids");
    for (const nlohmann::json& id : ids) call.wholeOf(id, range::ID);
    return nlohmann::json::object();
}

}  // namespace

void registerGmOperationHandlers(DevRegistry& r) {
    for (long long id = FIRST_GM_OPERATION; id <= LAST_GM_OPERATION; ++id)
        r.handle(static_cast<int>(id),
                 [](DevCall& call) -> nlohmann::json { call.refuse(code::BAD_REQUEST); });
    r.handle(mid::GM_MANA, amount("mana"));
    r.handle(mid::GM_CRYSTAL, amount("crystal"));
    r.handle(mid::GM_EXP, amount("exp"));
    r.handle(mid::GM_TILI, amount("energy"));
    r.handle(mid::GM_ITEM, gmItem);
    r.handle(mid::GM_PARTNER, gmHero);
    r.handle(mid::GM_HERO, gmHero);
    r.handle(mid::GM_OPEN, gmOpen);
    r.handle(mid::GM_CLEAR_BACKPACK, gmClearBackpack);
}

}  // namespace ozu::dev
