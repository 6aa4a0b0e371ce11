// The bag: loading it, selling, using, composing and feeding items, and the smaller collections.
#include <algorithm>
#include <set>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS item_times(player_id INTEGER NOT NULL, item_id INTEGER NOT NULL, time INTEGER NOT NULL,
    PRIMARY KEY(player_id, item_id));
)sql";

// The item table's number for an item; a refusal for an item the table lacks.
long long column(DevCall& call, long long itemId, std::string_view name) {
    const DevTable& items = call.tables().table("item");
    if (!items.has(itemId)) call.refuse(code::BAD_REQUEST);
    return static_cast<long long>(items.number(itemId, name).value_or(0));
}

// The {item_id, item_num} pairs of a request: its own fields, or its `items` list.
std::vector<std::pair<long long, long long>> itemsOf(DevCall& call) {
    std::vector<std::pair<long long, long long>> out;
    if (!call.params().contains("items")) {
        out.emplace_back(call.whole("item_id", range::ID), call.whole("item_num", range::COUNT));
    } else {
        const nlohmann::json& list = call.list("items");
        if (list.empty()) call.refuse(code::BAD_REQUEST);
        for (const auto& r : list) {
            DevCall one(call.server(), call.mid(), r, call.now());
            out.emplace_back(one.whole("item_id", range::ID), one.whole("item_num", range::COUNT));
        }
    }
    for (const auto& [id, num] : out) column(call, id, "type");
    return out;
}

nlohmann::json loadBackpack(DevCall& call) {
    return {{"list", bagList(call)}, {"sort_type", call.player().get("_bag_sort_type")}};
}

// Items sell for their mana; one that has no price cannot be sold.
nlohmann::json sell(DevCall& call) {
    for (const auto& [id, num] : itemsOf(call)) {
        long long price = column(call, id, "mana");
        if (price <= 0) call.refuse(code::BAD_REQUEST);
        takeItem(call, id, num);
        call.player().add("mana", call.times(price, num));
    }
    return nlohmann::json::object();
}

// Magic items are used up for their effect elsewhere; only items of the table are taken.
nlohmann::json useMagicItems(DevCall& call) {
    for (const auto& [id, num] : itemsOf(call)) takeItem(call, id, num);
    return nlohmann::json::object();
}

// Energy items add their energy, as long as the energy stays within the game's limit.
nlohmann::json useEnergyItem(DevCall& call) {
    auto items = itemsOf(call);
    DevPlayer& p = call.player();
    long long limit = static_cast<long long>(call.tables().misc("energy_max_limit").value_or(0));
    for (const auto& [id, num] : items) {
        long long energy = column(call, id, "energy");
        if (energy <= 0) call.refuse(code::BAD_REQUEST);
        const long long gain = call.times(energy, num);
        if (limit > 0 && call.plus(p.get("energy"), gain) > limit) call.refuse(code::BAD_REQUEST);
        takeItem(call, id, num);
        p.add("energy", gain);
    }
    return nlohmann::json::object();
}

// Making an item takes its recipe and its mana for each one made.
nlohmann::json compose(DevCall& call) {
    long long product = call.whole("item_id", range::ID);
    long long made = call.optionalWhole("item_num", range::COUNT).value_or(1);
    const DevTable& items = call.tables().table("item");
    if (!items.has(product)) call.refuse(code::BAD_REQUEST);
    std::vector<long long> mats = splitNumbers(items.text(std::to_string(product), "compose").value_or(""));
    std::vector<long long> nums =
        splitNumbers(items.text(std::to_string(product), "compose_num").value_or(""));
    if (mats.empty() || mats[0] <= 0 || mats.size() != nums.size()) call.refuse(code::BAD_REQUEST);
    refuseUnlessFits(call, nlohmann::json::array({{{"item_id", product}, {"item_num", made}}}));
    DevPlayer& p = call.player();
    long long mana = call.times(column(call, product, "compose_mana"), made);
    if (p.get("mana") < mana) call.refuse(code::NOT_ENOUGH_MANA);
    for (std::size_t i = 0; i < mats.size(); ++i) takeItem(call, mats[i], call.times(nums[i], made));
    p.add("mana", -mana);
    addItem(call, product, made);
    return nlohmann::json::object();
}

// Experience items go to one of the player's own heroes, in the order listed and only as many as
// its level cap leaves room for: a piece past the cap would be taken for nothing. The answer names
// what was taken.
nlohmann::json useExpItems(DevCall& call) {
    long long hero = call.whole("partner_id", range::ID);
    auto items = itemsOf(call);
    nlohmann::json record = ownHero(call, hero);
    const std::vector<long long> expItems =
        splitNumbers(call.tables().table("misc").text("exp_items", "value").value_or(""));
    if (heroAtCap(call, record)) call.refuse(code::HERO_LEVEL_CAP);
    const long long room = heroExpRoom(call, record);
    long long gained = 0;
    nlohmann::json taken = nlohmann::json::array();
    for (const auto& [id, num] : items) {
        if (std::find(expItems.begin(), expItems.end(), id) == expItems.end()) call.refuse(code::BAD_REQUEST);
        long long exp = column(call, id, "exp");
        if (exp <= 0) call.refuse(code::BAD_REQUEST);
        // The request may list no more than the bag holds, whatever of it is needed.
        if (itemCount(call, id) < num) call.refuse(code::NOT_ENOUGH_ITEMS);
        const long long needed = gained < room ? (room - gained + exp - 1) / exp : 0;
        const long long used = std::min(num, needed);
        if (used == 0) continue;
        takeItem(call, id, used);
        gained = call.plus(gained, call.times(exp, used));
        taken.push_back({{"item_id", id}, {"item_num", used}});
    }
    gainHeroExp(call, record, gained);
    storeHero(call, hero, record);
    return {{"partner_id", hero}, {"lev", record["lev"]}, {"exp", record["exp"]}, {"items", taken}};
}

// The counts kept as items of one kind: scrolls, essences, hero pieces, by item id.
nlohmann::json countsOfType(DevCall& call, long long type) {
    nlohmann::json out = nlohmann::json::object();
    const DevTable& items = call.tables().table("item");
    for (const auto& stack : bagList(call)) {
        long long id = stack["table_id"];
        if (static_cast<long long>(items.number(id, "type").value_or(0)) == type)
            out[std::to_string(id)] = stack["item_num"];
    }
    return out;
}

nlohmann::json collectedHeros(DevCall& call) {
    std::set<long long> kinds;
    auto st = call.store().prepare("SELECT table_id FROM heroes WHERE player_id = ?");
    st.bind(1, call.player().id());
    while (st.step()) kinds.insert(st.integer(0));
    return {{"list", nlohmann::json(kinds)}};
}

// A select box gives the gift the player chose among its own, once for each box opened.
nlohmann::json selectBoxAward(DevCall& call) {
    const long long box = call.whole("item_id", range::ID);
    const long long gift = call.whole("gift_id", range::ID);
    const long long num = call.whole("num", range::COUNT);
    column(call, box, "type");
    const std::vector<long long> gifts =
        splitNumbers(call.tables().table("item").text(std::to_string(box), "gifts").value_or(""));
    if (std::find(gifts.begin(), gifts.end(), gift) == gifts.end() || gift <= 0)
        call.refuse(code::BAD_REQUEST);
    const DevTable& giftTable = call.tables().table("gift");
    if (!giftTable.has(gift)) call.refuse(code::BAD_REQUEST);
    takeItem(call, box, num);

    nlohmann::json awards = nlohmann::json::array();
    const std::string row = std::to_string(gift);
    const std::vector<long long> ids = splitNumbers(giftTable.text(row, "items").value_or(""));
    const std::vector<long long> nums = splitNumbers(giftTable.text(row, "item_nums").value_or(""));
    for (std::size_t i = 0; i < ids.size() && i < nums.size(); ++i)
        if (ids[i] > 0 && nums[i] > 0)
            awards.push_back({{"table_id", ids[i]}, {"item_num", call.times(nums[i], num)}});
    const std::pair<const char*, long long> currencies[] = {{"crystal", -1}, {"mana", -2}, {"energy", -7}};
    for (const auto& [name, id] : currencies) {
        const long long amount =
            call.times(static_cast<long long>(giftTable.number(gift, name).value_or(0)), num);
        if (amount > 0) awards.push_back({{"table_id", id}, {"item_num", amount}, {name, amount}});
    }
    grantAwards(call, awards);
    return {{"awards", awards}};
}

// The highest sort choice a list offers.
constexpr long long MAX_SORT_TYPE = 10;

// Item kinds of the item table's type column.
constexpr long long SCROLL = 8;
constexpr long long ESSENCE = 10;

}  // namespace

void registerItemHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_BACKPACK, loadBackpack);
    // The sort choices the bag and hero lists answer with.
    for (auto [message, key] : {std::pair{mid::BACKPACK_SORT_TYPE, "_bag_sort_type"},
                                std::pair{mid::SAVA_SORT_TYPE, "_sort_type"}}) {
        r.handle(message, [key](DevCall& call) {
            const long long type = call.whole("sort_type", {0, MAX_SORT_TYPE});
            call.player().set(key, type);
            return nlohmann::json::object();
        });
    }
    r.handle(mid::SELL_ITEM, sell);
    r.handle(mid::SELL_ITEMS, sell);
    r.handle(mid::USE_MAGIC_ITEMS, useMagicItems);
    r.handle(mid::USE_ENERGY_ITEM, useEnergyItem);
    r.handle(mid::COMPOSE_ITEM, compose);
    r.handle(mid::USE_EXP_ITEM, useExpItems);
    r.handle(mid::USE_EXP_ITEMS, useExpItems);
    r.handle(mid::LOAD_SCROLLS, [](DevCall& call) { return countsOfType(call, SCROLL); });
    r.handle(mid::LOAD_ESSENCES, [](DevCall& call) { return countsOfType(call, ESSENCE); });
    // The store keeps no hero pieces yet: nobody has any.
    r.handle(mid::LOAD_HERO_PIECES, [](DevCall& call) {
        (void)call.player();
        return nlohmann::json::object();
    });
    r.handle(mid::LOAD_COLLECTED_HEROS, collectedHeros);
    r.handle(mid::SELECT_BOX_ITEM_AWARD, selectBoxAward);
    r.startUp(mid::LOAD_BACKPACK);
}

}  // namespace ozu::dev
