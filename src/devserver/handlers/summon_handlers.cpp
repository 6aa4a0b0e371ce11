// Summons: pulls of the summon table's kinds paid in mana, crystals or tickets (or free once the
// kind's period has passed), drawn from the drop pools with the server's random source, and a
// hero made from its fragments.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_missions.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

constexpr long long HAVE_HERO = 30014;
constexpr long long NOT_ENOUGH_STONES = 30013;

// Summon kinds (rows of the summon table) and their currencies.
constexpr long long MANA_KIND = 1;
constexpr long long FREE_CRYSTAL_KIND = 3;
constexpr long long STONE_KIND = 4;
constexpr long long MANA_COST = 1;
constexpr long long CRYSTAL_COST = 2;
constexpr long long TICKET_COST = 8;
// The kinds a player pulls through this message; the others belong to their own features.
constexpr long long PULL_KINDS[] = {1, 2, 3, 4, 6, 7, 8};
// No table gives the day's free mana pulls.
constexpr long long FREE_MANA_PULLS = 5;

long long number(const DevTable& t, long long id, const char* column) {
    return static_cast<long long>(t.number(id, column).value_or(0));
}

std::vector<long long> numbers(const DevTable& t, long long id, const char* column) {
    return splitNumbers(t.text(std::to_string(id), column).value_or(""));
}

// The day's free mana pulls left, counted from the first pull of the game day.
long long freeManaLeft(DevCall& call) {
    DevPlayer& p = call.player();
    if (p.get("_mana_free_day") != DevRules::dayOf(call.now())) return FREE_MANA_PULLS;
    return std::max(0LL, FREE_MANA_PULLS - p.get("_mana_free_used"));
}

nlohmann::json summonState(DevCall& call) {
    DevPlayer& p = call.player();
    return {{"mana_free_time", p.get("_mana_free_time")},
            {"crystal_free_time", p.get("_crystal_free_time")},
            {"mana_free_num", freeManaLeft(call)}};
}

long long period(DevCall& call, const char* key, long long fallback) {
    return static_cast<long long>(call.tables().misc(key).value_or(static_cast<double>(fallback)));
}

// The stone pool of the game day: the stone kind's pools take turns.
long long stonePool(DevCall& call) {
    std::vector<long long> pools = numbers(call.tables().table("summon"), STONE_KIND, "dropbox");
    if (pools.empty()) return 0;
    return pools[static_cast<std::size_t>(DevRules::dayOf(call.now())) % pools.size()];
}

struct Drop {
    long long item = 0;
    long long num = 0;
    long long rate = 0;
};

std::vector<Drop> poolOf(DevCall& call, long long pool) {
    std::vector<Drop> out;
    const DevTable& drops = call.tables().table("dropbox");
    for (const std::string& id : drops.ids()) {
        if (static_cast<long long>(drops.number(id, "dropbox_id").value_or(0)) != pool) continue;
        out.push_back({static_cast<long long>(drops.number(id, "item_id").value_or(0)),
                       static_cast<long long>(drops.number(id, "item_num").value_or(1)),
                       static_cast<long long>(drops.number(id, "drop_rate").value_or(0))});
    }
    return out;
}

// One entry of the pool by its rates.
Drop draw(const std::vector<Drop>& pool, std::mt19937_64& random) {
    long long total = 0;
    for (const Drop& d : pool) total += std::max(0LL, d.rate);
    if (total <= 0) return {};
    long long at = std::uniform_int_distribution<long long>(0, total - 1)(random);
    for (const Drop& d : pool) {
        at -= std::max(0LL, d.rate);
        if (at < 0) return d;
    }
    return pool.back();
}

// The hero the fragment item makes, 0 for any other item.
long long heroOfStone(DevCall& call, long long item) {
    return number(call.tables().table("item"), item, "partner_id");
}

// A drawn entry as the pull's answer lists it: a new hero, the fragments of one already owned, or
// an item; each goes to the player here.
nlohmann::json grant(DevCall& call, const Drop& drop) {
    if (call.tables().table("battle_partner").has(drop.item)) {
        if (!ownsHeroOf(call, drop.item)) {
            nlohmann::json hero = createHero(call, drop.item);
            hero["is_partner"] = true;
            hero["item_num"] = 1;
            return hero;
        }
        const long long stone = heroStone(call, drop.item);
        const long long num = stonesToSummon(call, drop.item);
        addItem(call, stone, num);
        return {{"table_id", stone}, {"item_num", num}, {"to_stone", true}, {"is_partner", false}};
    }
    addItem(call, drop.item, drop.num);
    return {{"table_id", drop.item}, {"item_num", drop.num}, {"is_partner", false}};
}

// What of a pull's cards goes into the bag, as grant hands them out: items, the fragments of a hero
// owned already (or drawn twice), and the kind's bonus item for each card.
nlohmann::json bagShare(DevCall& call, const std::vector<Drop>& drops, long long bonus, long long cards) {
    nlohmann::json items = nlohmann::json::array();
    std::set<long long> newHeroes;
    for (const Drop& drop : drops) {
        if (!call.tables().table("battle_partner").has(drop.item))
            items.push_back({{"item_id", drop.item}, {"item_num", drop.num}});
        else if (ownsHeroOf(call, drop.item) || !newHeroes.insert(drop.item).second)
            items.push_back(
                {{"item_id", heroStone(call, drop.item)}, {"item_num", stonesToSummon(call, drop.item)}});
    }
    if (bonus > 0) items.push_back({{"item_id", bonus}, {"item_num", cards}});
    return items;
}

// Charges the pull, or refuses it; whether it was a free one.
void pay(DevCall& call, long long kind, long long index, long long price) {
    DevPlayer& p = call.player();
    const DevTable& summon = call.tables().table("summon");
    const long long currency = number(summon, kind, "cost_type");
    if (price == 0) {
        // Only the free rows cost nothing, each on its own clock.
        if (kind == MANA_KIND && index == 1) {
            const long long last = p.get("_mana_free_time");
            if (freeManaLeft(call) <= 0 ||
                (last > 0 && call.now() < last + period(call, "summon_mana_free_period", 600)))
                call.refuse(code::NO_USES_LEFT);
            const long long used =
                p.get("_mana_free_day") == DevRules::dayOf(call.now()) ? p.get("_mana_free_used") : 0;
            p.set("_mana_free_day", DevRules::dayOf(call.now()));
            p.set("_mana_free_used", used + 1);
            p.set("_mana_free_time", call.now());
        } else if (kind == FREE_CRYSTAL_KIND) {
            const long long last = p.get("_crystal_free_time");
            if (last > 0 && call.now() < last + period(call, "summon_crystal_free_period", 172800))
                call.refuse(code::NO_USES_LEFT);
            p.set("_crystal_free_time", call.now());
        } else {
            call.refuse(code::BAD_REQUEST);
        }
        return;
    }
    if (currency == MANA_COST) {
        if (p.get("mana") < price) call.refuse(code::NOT_ENOUGH_MANA);
        p.add("mana", -price);
    } else if (currency == CRYSTAL_COST) {
        if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
        p.add("crystal", -price);
    } else if (currency == TICKET_COST) {
        takeItem(call, number(summon, kind, "summon_item"), price);
    } else {
        call.refuse(code::BAD_REQUEST);
    }
}

// The special pool the table names for a kind's n-th summon, 0 for none.
long long specialPool(DevCall& call, long long kind, long long count) {
    const DevTable& summon = call.tables().table("summon");
    std::vector<long long> at = numbers(summon, kind, "summon_special");
    std::vector<long long> special = numbers(summon, kind, "special_dropbox");
    for (std::size_t k = 0; k < at.size() && k < special.size(); ++k) {
        if (at[k] == count && special[k] > 0) return special[k];
    }
    return 0;
}

// Rates of the second pool are given in hundred-thousandths.
constexpr double RATE_SCALE = 100000;

// A uniform number in [0, 1) from the pull's own random source, the same on every library.
double unit(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// The kind's cards drawn from its main pool since its last card from the second pool, as the
// store keeps them; a kind that resets starts each game day at 0.
struct Misses {
    long long count = 0;
    long long day = 0;
};

Misses missesOf(DevCall& call, long long kind) {
    DevPlayer& p = call.player();
    const std::string key = std::to_string(kind);
    Misses m;
    if (p.has("_summon_misses") && p.at("_summon_misses").is_object() &&
        p.at("_summon_misses").contains(key)) {
        const nlohmann::json& rec = p.at("_summon_misses")[key];
        m.count = rec.value("count", 0LL);
        m.day = rec.value("day", 0LL);
    }
    const bool resets = number(call.tables().table("summon"), kind, "is_reset") == 1;
    if (resets && m.day != DevRules::dayOf(call.now())) m.count = 0;
    m.day = DevRules::dayOf(call.now());
    return m;
}

void keepMisses(DevCall& call, long long kind, const Misses& m) {
    DevPlayer& p = call.player();
    nlohmann::json all = p.has("_summon_misses") && p.at("_summon_misses").is_object()
                             ? p.at("_summon_misses")
                             : nlohmann::json::object();
    all[std::to_string(kind)] = {{"count", m.count}, {"day", m.day}};
    p.set("_summon_misses", all);
}

// Whether a card comes from the kind's second pool: its chance is rate_bottom plus rate_step for
// each miss; max_num misses (when above 0) make it certain, and a pull of several cards holds at
// least one.
bool fromSecondPool(DevCall& call, long long kind, const Misses& m, bool lastOfSeveral, bool pullHasOne,
                    std::mt19937_64& random) {
    const DevTable& summon = call.tables().table("summon");
    const double bottom = summon.number(kind, "rate_bottom").value_or(0);
    const double step = summon.number(kind, "rate_step").value_or(0);
    const long long cap = number(summon, kind, "max_num");
    const double chance = (bottom + static_cast<double>(m.count) * step) / RATE_SCALE;
    const bool rolled = unit(random) < chance;
    return rolled || (cap > 0 && m.count >= cap) || (lastOfSeveral && !pullHasOne);
}

nlohmann::json summonHero(DevCall& call) {
    const long long kind = call.whole("summon_type", range::INDEX);
    const long long index = call.whole("summon_index", range::INDEX);
    if (std::find(std::begin(PULL_KINDS), std::end(PULL_KINDS), kind) == std::end(PULL_KINDS))
        call.refuse(code::BAD_REQUEST);
    const DevTable& summon = call.tables().table("summon");
    std::vector<long long> prices = numbers(summon, kind, "summon_cost");
    std::vector<long long> cards = numbers(summon, kind, "summon_num");
    if (index < 1 || index > static_cast<long long>(prices.size()) ||
        index > static_cast<long long>(cards.size()))
        call.refuse(code::BAD_REQUEST);
    // The soul casket opens with the VIP levels whose row offers it.
    if (kind == STONE_KIND && number(call.tables().table("vip"), call.player().get("vip"), "soul_box") != 1)
        call.refuse(code::LEVEL_TOO_LOW);
    const auto at = static_cast<std::size_t>(index - 1);

    DevPlayer& p = call.player();
    // The random source: seeded by the time, the player and the player's running pull count, so a
    // pull is repeatable on a fixed clock and two pulls in one second still differ.
    const long long pulls = p.get("_summon_pulls") + 1;
    p.set("_summon_pulls", pulls);
    std::mt19937_64 random(static_cast<std::uint64_t>(call.now()) * 1000003ULL +
                           static_cast<std::uint64_t>(p.id()) * 7919ULL + static_cast<std::uint64_t>(pulls));
    nlohmann::json counts = p.has("_summon_counts") && p.at("_summon_counts").is_object()
                                ? p.at("_summon_counts")
                                : nlohmann::json::object();
    const std::string key = std::to_string(kind);
    long long count = counts.value(key, 0LL);
    nlohmann::json result = nlohmann::json::array();
    const long long second = number(summon, kind, "super_dropbox");
    std::vector<long long> mainPools = numbers(summon, kind, "dropbox");
    const long long mainPool =
        kind == STONE_KIND ? stonePool(call) : (mainPools.empty() ? 0 : mainPools.front());
    Misses misses = missesOf(call, kind);
    bool pullHasOne = false;
    std::vector<Drop> drops;
    for (long long n = 0; n < cards[at]; ++n) {
        ++count;
        long long pool = specialPool(call, kind, count);
        if (pool == 0 && kind != STONE_KIND && second > 0) {
            const bool last = cards[at] > 1 && n == cards[at] - 1;
            if (fromSecondPool(call, kind, misses, last, pullHasOne, random)) {
                pool = second;
                pullHasOne = true;
                misses.count = 0;
            } else {
                ++misses.count;
            }
        }
        if (pool == 0) pool = mainPool;
        Drop drop = draw(poolOf(call, pool), random);
        if (drop.item <= 0) call.refuse(code::UNKNOWN);
        drops.push_back(drop);
    }
    // The cards are known before the pull is paid for: what the bag cannot hold refuses it.
    const long long bonus = number(summon, kind, "summon_reward");
    refuseUnlessFits(call, bagShare(call, drops, bonus, cards[at]));
    pay(call, kind, index, prices[at]);
    for (const Drop& drop : drops) result.push_back(grant(call, drop));
    keepMisses(call, kind, misses);
    counts[key] = count;
    p.set("_summon_counts", counts);

    nlohmann::json answer = {{"result", result}, {"summon_info", summonState(call)}};
    if (bonus > 0) {
        addItem(call, bonus, cards[at]);
        answer["reward"] = {{"item_id", bonus}, {"item_num", cards[at]}};
    }
    countMissions(call, task::SUMMON);
    return answer;
}

// The heroes a stone pool features: the six most likely are its main heroes, the rest the others.
nlohmann::json summonInfo(DevCall& call) {
    nlohmann::json answer = summonState(call);
    std::vector<Drop> pool = poolOf(call, stonePool(call));
    std::stable_sort(pool.begin(), pool.end(), [](const Drop& a, const Drop& b) { return a.rate > b.rate; });
    nlohmann::json main = nlohmann::json::array(), second = nlohmann::json::array();
    for (const Drop& d : pool) {
        const long long hero = heroOfStone(call, d.item);
        if (hero > 0) (main.size() < 6 ? main : second).push_back(hero);
    }
    const DevTable& summon = call.tables().table("summon");
    auto featured = [&](long long kind) {
        std::vector<Drop> better = poolOf(call, number(summon, kind, "super_dropbox"));
        return better.empty() ? 0 : better.front().item;
    };
    answer["main_ids"] = main;
    answer["second_ids"] = second;
    answer["mana_id"] = featured(MANA_KIND);
    answer["crystal_id"] = featured(2);
    answer["pet_id"] = 0;
    return answer;
}

// A hero from its fragments: the count its base star takes and that star's mana.
nlohmann::json stoneSummon(DevCall& call) {
    const long long hero = call.whole("table_id", range::ID);
    const long long stone = call.whole("stone", range::ID);
    const long long num = call.whole("stone_num", range::COUNT);
    if (!call.tables().table("battle_partner").has(hero) || heroStone(call, hero) != stone)
        call.refuse(code::BAD_REQUEST);
    if (num != stonesToSummon(call, hero) || num <= 0) call.refuse(code::BAD_REQUEST);
    if (ownsHeroOf(call, hero)) call.refuse(HAVE_HERO);
    if (itemCount(call, stone) < num) call.refuse(NOT_ENOUGH_STONES);
    const long long price = summonPrice(call, hero);
    DevPlayer& p = call.player();
    if (p.get("mana") < price) call.refuse(code::NOT_ENOUGH_MANA);
    p.add("mana", -price);
    takeItem(call, stone, num);
    return createHero(call, hero);
}

}  // namespace

void registerSummonHandlers(DevRegistry& r) {
    r.handle(mid::SUMMON_HERO, summonHero);
    r.handle(mid::LOAD_SUMMON_INFO, summonInfo);
    r.handle(mid::STONE_SUMMON_HERO, stoneSummon);
    r.startUp(mid::LOAD_SUMMON_INFO);
}

}  // namespace ozu::dev
