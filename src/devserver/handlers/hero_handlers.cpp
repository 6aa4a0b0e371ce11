// The player's heroes: locking, dismissing, the representative hero (and the friends' ones), star
// evolution, wearing one piece and the one-click equipment and advance, each checked against the
// hero, the bag and the tables.
#include <array>
#include <map>
#include <set>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_battle_tables.h"
#include "devserver/dev_call.h"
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
constexpr long long ADVANCE_ITEMS_MISSING = 30016;
constexpr long long NOT_THIS_SLOT = 30019;
constexpr Range SLOT{1, 6};
// Recipes nest a few deep; a longer chain is a table mistake, not a recipe.
constexpr int MOST_COMPOSE_DEPTH = 8;
constexpr std::size_t SLOTS = 6;
// The hero table's equipment list of each colour, colour 1 first.
constexpr std::array<const char*, 11> COLOR_COLUMNS = {"white",   "green",   "green1", "blue",
                                                       "blue1",   "blue2",   "purple", "purple1",
                                                       "purple2", "purple3", "purple4"};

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

std::array<long long, SLOTS> flags(const nlohmann::json& record, const char* key) {
    std::array<long long, SLOTS> out{};
    auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < SLOTS && i < it->size(); ++i)
        out[i] = (*it)[i].is_number_integer() ? (*it)[i].get<long long>() : 0;
    return out;
}

std::vector<long long> colourItems(DevCall& call, const nlohmann::json& record) {
    const long long color = record.value("color", 1LL);
    if (color < 1 || color > static_cast<long long>(COLOR_COLUMNS.size())) call.refuse(code::BAD_REQUEST);
    return splitNumbers(call.tables()
                            .table("battle_partner")
                            .text(std::to_string(record.value("table_id", 0LL)), COLOR_COLUMNS[color - 1])
                            .value_or(""));
}

long long itemLevel(DevCall& call, long long item) {
    return static_cast<long long>(call.tables().table("item").number(item, "level").value_or(0));
}

// The slots of the hero's colour that are not worn but can be: the bag holds the item and the hero
// has its level. Slots with an item that can be neither count as `missing`.
struct Wearable {
    std::vector<std::size_t> slots;
    std::vector<long long> items;
    std::size_t missing = 0;
};

Wearable wearable(DevCall& call, const nlohmann::json& record) {
    Wearable out;
    std::vector<long long> items = colourItems(call, record);
    const std::array<long long, SLOTS> worn = flags(record, "equips");
    for (std::size_t i = 0; i < SLOTS; ++i) {
        if (worn[i] != 0) continue;
        const long long item = i < items.size() ? items[i] : 0;
        if (item <= 0) continue;
        if (itemCount(call, item) > 0 && record.value("lev", 1LL) >= itemLevel(call, item)) {
            out.slots.push_back(i);
            out.items.push_back(item);
        } else {
            ++out.missing;
        }
    }
    return out;
}

// What a request takes from the bag, {item id: count}, as the answer reports it.
nlohmann::json usedList(const std::map<long long, long long>& used) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [id, num] : used)
        if (num > 0) out[std::to_string(id)] = num;
    return out;
}

void wear(DevCall& call, nlohmann::json& record, const Wearable& w, std::map<long long, long long>& used) {
    std::array<long long, SLOTS> worn = flags(record, "equips");
    for (std::size_t k = 0; k < w.slots.size(); ++k) {
        takeItem(call, w.items[k], 1);
        ++used[w.items[k]];
        worn[w.slots[k]] = 1;
    }
    record["equips"] = worn;
}

// The hero's record with the slot lists the client reads after a wear.
nlohmann::json wornRecord(nlohmann::json record) {
    for (const char* key : {"equips", "fumos", "fumo_levels"}) record[key] = flags(record, key);
    return record;
}

// Wears the current colour's piece of one slot.
nlohmann::json setEquip(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    const long long slot = call.whole("equip_index", SLOT);
    nlohmann::json record = ownHero(call, hero);
    const std::vector<long long> items = colourItems(call, record);
    const auto at = static_cast<std::size_t>(slot - 1);
    std::array<long long, SLOTS> worn = flags(record, "equips");
    const long long item = at < items.size() ? items[at] : 0;
    if (item <= 0 || worn[at] != 0) call.refuse(NOT_THIS_SLOT);
    if (itemCount(call, item) < 1) call.refuse(code::NOT_ENOUGH_ITEMS);
    if (record.value("lev", 1LL) < itemLevel(call, item)) call.refuse(code::LEVEL_TOO_LOW);
    takeItem(call, item, 1);
    worn[at] = 1;
    record["equips"] = worn;
    record = wornRecord(std::move(record));
    storeHero(call, hero, record);
    return record;
}

// Wears every slot the bag can fill.
nlohmann::json oneClickEquip(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    nlohmann::json record = ownHero(call, hero);
    Wearable w = wearable(call, record);
    if (w.slots.empty()) call.refuse(code::NOT_ENOUGH_ITEMS);
    std::map<long long, long long> used;
    wear(call, record, w, used);
    record = wornRecord(std::move(record));
    storeHero(call, hero, record);
    record["used_items"] = usedList(used);
    return record;
}

// Reserves one unit of an item from the bag's counts, making it from its recipe when none is left.
// The recipe's mana adds to `mana`. False when neither the bag nor the recipe gives it.
class Composer {
public:
    explicit Composer(DevCall& call) : call_(call), items_(call.tables().table("item")) {}

    bool reserve(long long id, int depth = 0) {
        if (left(id) > 0) {
            --left(id);
            ++used[id];
            return true;
        }
        const std::vector<long long> parts =
            splitNumbers(items_.text(std::to_string(id), "compose").value_or(""));
        const std::vector<long long> nums =
            splitNumbers(items_.text(std::to_string(id), "compose_num").value_or(""));
        if (parts.empty() || parts.front() <= 0 || depth >= MOST_COMPOSE_DEPTH || making_.count(id))
            return false;
        making_.insert(id);
        mana += static_cast<long long>(items_.number(id, "compose_mana").value_or(0));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const long long n = i < nums.size() ? nums[i] : 0;
            for (long long k = 0; k < n; ++k)
                if (!reserve(parts[i], depth + 1)) return false;
        }
        making_.erase(id);
        return true;
    }

    std::map<long long, long long> used;
    long long mana = 0;

private:
    long long& left(long long id) {
        auto it = left_.find(id);
        if (it == left_.end()) it = left_.emplace(id, itemCount(call_, id)).first;
        return it->second;
    }
    DevCall& call_;
    const DevTable& items_;
    std::map<long long, long long> left_;
    std::set<long long> making_;
};

// Fills every slot, making a missing piece the bag can compose (its materials and mana paid),
// then raises the colour while the player's cap allows: the new colour starts with nothing worn
// and no enchantment.
nlohmann::json oneClickAdvance(DevCall& call) {
    const long long hero = call.whole("partner_id", range::ID);
    nlohmann::json record = ownHero(call, hero);
    const std::vector<long long> items = colourItems(call, record);
    std::array<long long, SLOTS> worn = flags(record, "equips");
    Composer composer(call);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        const long long item = i < items.size() ? items[i] : 0;
        if (worn[i] != 0 || item <= 0) continue;
        if (record.value("lev", 1LL) < itemLevel(call, item)) call.refuse(code::LEVEL_TOO_LOW);
        if (!composer.reserve(item)) call.refuse(ADVANCE_ITEMS_MISSING);
        worn[i] = 1;
    }
    DevPlayer& p = call.player();
    if (p.get("mana") < composer.mana) call.refuse(code::NOT_ENOUGH_MANA);
    p.add("mana", -composer.mana);
    for (const auto& [id, num] : composer.used) takeItem(call, id, num);
    record["equips"] = worn;
    const long long color = record.value("color", 1LL);
    if (color < p.get("max_color", 1) && color < static_cast<long long>(COLOR_COLUMNS.size())) {
        record["color"] = color + 1;
        const std::array<long long, SLOTS> none{};
        record["equips"] = none;
        record["fumos"] = none;
        record["fumo_levels"] = none;
    }
    record = wornRecord(std::move(record));
    storeHero(call, hero, record);
    record["used_items"] = usedList(composer.used);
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
