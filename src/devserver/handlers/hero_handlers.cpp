// The player's heroes: locking, dismissing, the representative hero (and the friends' ones), star
// evolution, wearing one piece and the one-click equipment and advance, each checked against the
// hero, the bag and the tables.
#include <array>
#include <map>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_battle_tables.h"
#include "devserver/dev_call.h"
#include "devserver/dev_hero_advance.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu::dev {

namespace {

constexpr long long NOT_ENOUGH_STONES = 30013;
constexpr long long STAR_FULL = 30015;
constexpr long long NOT_THIS_SLOT = 30019;
constexpr Range SLOT{1, 6};
constexpr long long MAX_COLOR = 10;
// The skill slot (1 to 4) a colour opens: green at 2, blue at 4, purple at 7.
const std::map<long long, std::size_t> OPENED_SKILL = {{2, 2}, {4, 3}, {7, 4}};

nlohmann::json setLock(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    const long long lock = call.whole("is_lock", range::FLAG);
    nlohmann::json record = ownHero(call, hero);
    record["is_lock"] = lock;
    storeHero(call, hero, record);
    return record;
}

// A locked hero stays; a dismissed one leaves the saved formations too.
nlohmann::json dismiss(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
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

// One hero stands for the player; the mark moves to it from any other.
nlohmann::json setRep(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    nlohmann::json record = ownHero(call, hero);
    auto st = call.store().prepare("SELECT partner_id, record FROM heroes WHERE player_id = ?");
    st.bind(1, call.player().id());
    std::vector<std::pair<long long, nlohmann::json>> marked;
    while (st.step()) {
        nlohmann::json other = nlohmann::json::parse(st.text(1), nullptr, false);
        if (st.integer(0) != hero && other.is_object() && other.value("is_rep", 0LL) != 0)
            marked.emplace_back(st.integer(0), std::move(other));
    }
    for (auto& [id, other] : marked) {
        other["is_rep"] = 0;
        storeHero(call, id, other);
    }
    record["is_rep"] = 1;
    storeHero(call, hero, record);
    call.player().set("rep_hero", hero);
    return record;
}

// The battle library's score of a hero; 0 for one the tables cannot build.
long long heroPower(const battle::tables_ptr& tables, const nlohmann::json& hero) {
    if (!tables) return 0;
    try {
        battle::pawn_model model(*tables, hero);
        return model.getAttrScore();
    } catch (const std::exception&) {
        return 0;
    }
}

// Each friend's representative hero as the store holds it, with the owner's name and the hero's
// power as its point; a friend who chose none stands in no entry.
nlohmann::json friendRepHeros(DevCall& call) {
    const battle::tables_ptr tables = battleTables(call.tables().dir());
    nlohmann::json list = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT f.friend_id, h.partner_id, h.record FROM friendships f JOIN players p ON p.player_id = "
        "f.friend_id "
        "JOIN heroes h ON h.player_id = f.friend_id AND h.partner_id = json_extract(p.record, '$.rep_hero') "
        "WHERE f.player_id = ? ORDER BY f.since, f.friend_id");
    st.bind(1, call.player().id());
    while (st.step()) {
        nlohmann::json hero = nlohmann::json::parse(st.text(2), nullptr, false);
        const std::optional<DevPlayer> owner = DevPlayer::load(call.store(), st.integer(0));
        if (!hero.is_object() || !owner) continue;
        hero["partner_id"] = st.integer(1);
        hero["player_id"] = owner->id();
        hero["player_name"] = owner->text("player_name");
        hero["point"] = heroPower(tables, hero);
        list.push_back(std::move(hero));
    }
    // An answer is a map here; the client reads the list bare as well.
    return {{"list", std::move(list)}};
}

// The next star takes the star table's fragments of the hero and its mana.
nlohmann::json evolve(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    nlohmann::json record = ownHero(call, hero);
    const long long table = record.value("table_id", 0LL);
    const long long next = record.value("star", 1LL) + 1;
    const DevTable& stars = call.tables().table("star");
    if (!stars.has(next)) call.refuse(STAR_FULL);
    const long long stone =
        static_cast<long long>(call.tables().table("partner").number(table, "honor_id").value_or(0));
    const long long need = static_cast<long long>(stars.number(next, "evolve_num").value_or(0));
    const long long price = static_cast<long long>(stars.number(next, "evolve_price").value_or(0));
    if (stone <= 0 || itemCount(call, stone) < need) call.refuse(NOT_ENOUGH_STONES);
    DevPlayer& p = call.player();
    if (p.get("mana") < price) call.refuse(code::NOT_ENOUGH_MANA);
    p.add("mana", -price);
    takeItem(call, stone, need);
    record["star"] = next;
    storeHero(call, hero, record);
    return record;
}

// The hero's record with the slot lists the client reads after a wear.
nlohmann::json wornRecord(nlohmann::json record) {
    for (const char* key : {"equips", "fumos", "fumo_levels"}) record[key] = slotFlags(record, key);
    return record;
}

// Wears the current colour's piece of one slot.
nlohmann::json setEquip(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    const long long slot = call.whole("equip_index", SLOT);
    nlohmann::json record = ownHero(call, hero);
    const std::vector<long long> items = colourPieces(call, record);
    const auto at = static_cast<std::size_t>(slot - 1);
    std::array<long long, HERO_SLOTS> worn = slotFlags(record, "equips");
    const long long item = at < items.size() ? items[at] : 0;
    if (item <= 0 || worn[at] != 0) call.refuse(NOT_THIS_SLOT);
    if (itemCount(call, item) < 1) call.refuse(code::NOT_ENOUGH_ITEMS);
    if (record.value("lev", 1LL) < pieceLevel(call, item)) call.refuse(code::LEVEL_TOO_LOW);
    takeItem(call, item, 1);
    worn[at] = 1;
    record["equips"] = worn;
    record = wornRecord(std::move(record));
    storeHero(call, hero, record);
    return record;
}

// Wears every slot that can be filled now, each with its own pieces or materials, the experience
// items lifting the hero to the highest level a worn piece asks.
nlohmann::json oneClickEquip(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    nlohmann::json record = ownHero(call, hero);
    const HeroAdvanceCost cost = wearCost(call, record);
    payHeroAdvance(call, record, cost);
    record = wornRecord(std::move(record));
    storeHero(call, hero, record);
    return record;
}

// Fills every slot as a wear does, then raises the colour while the player's cap allows: the new
// colour starts with nothing worn and no enchantment, and the skill slot it opens at its first
// level.
nlohmann::json oneClickAdvance(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    nlohmann::json record = ownHero(call, hero);
    const HeroAdvanceCost cost = advanceCost(call, record);
    payHeroAdvance(call, record, cost);
    const long long color = record.value("color", 1LL);
    if (color < call.player().get("max_color", 1) && color < MAX_COLOR) {
        record["color"] = color + 1;
        const std::array<long long, HERO_SLOTS> none{};
        record["equips"] = none;
        record["fumos"] = none;
        record["fumo_levels"] = none;
        if (const auto opened = OPENED_SKILL.find(color + 1); opened != OPENED_SKILL.end()) {
            nlohmann::json& skills = record["skills"];
            // A record without levels reads 10 in every slot.
            if (!skills.is_array()) skills = nlohmann::json::array({10, 10, 10, 10});
            while (skills.size() < opened->second) skills.push_back(10);
            skills[opened->second - 1] = 1;
        }
    }
    record = wornRecord(std::move(record));
    storeHero(call, hero, record);
    // Nothing comes back from an advance here: no enchantment material is returned.
    record["restore_items"] = nlohmann::json::object();
    return record;
}

// A hero grows by experience items, advances, stars and skills; no table prices a power-up besides
// them, so one for an owned hero is refused as not reached and for another as no such hero, with
// nothing changed.
nlohmann::json powerup(DevCall& call) {
    ownHero(call, call.whole("partner_id", range::ID));
    call.refuse(code::NOT_REACHED);
}

}  // namespace

void registerHeroHandlers(DevRegistry& r) {
    r.handle(mid::SET_LOCK_HERO, setLock);
    r.handle(mid::DISMISS_HERO, dismiss);
    r.handle(mid::SET_REP_HERO, setRep);
    r.handle(mid::LOAD_FRIEND_REP_HEROS, friendRepHeros);
    r.handle(mid::EVOLVE_HERO, evolve);
    r.handle(mid::ONE_CLICK_EQUIP, oneClickEquip);
    r.handle(mid::ONE_CLICK_JINJIE, oneClickAdvance);
    r.handle(mid::SET_HERO_EQUIP, setEquip);
    r.handle(mid::POWERUP_HERO, powerup);
    // No table gives a number of hero slots or a price for more, and no summon stops at a slot
    // count here: there is nothing to sell, and a silent success would give the client free slots.
    r.handle(mid::EXPAND_HERO_SLOTS, [](DevCall& call) -> nlohmann::json { call.refuse(code::BAD_REQUEST); });
}

}  // namespace ozu::dev
