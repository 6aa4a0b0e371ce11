/*
 * Keeps the session player's bag as one row per item, with the time of each stack in a second
 * table, and builds and pays out award lists. Items come in through addItem, which tests the stack
 * limit before it writes, and leave through takeItem. Lists are tested as a whole by grantsFit,
 * then grantAwards pays them entry by entry, sending items to the bag and amounts to the player.
 * The gift and drop functions just build lists; they add nothing to the bag.
 */
#include "devserver/dev_items.h"

#include <algorithm>
#include <map>
#include <random>

#include "devserver/dev_call.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

long long itemCount(DevCall& call, long long itemId) {
    auto st = call.store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
    st.bind(1, call.player().id()).bind(2, itemId);
    return st.step() ? st.integer(0) : 0;
}

bool grantsFit(DevCall& call, const nlohmann::json& grants) {
    // Sums repeated items before testing them: with 5 held and a stack of 10, two entries of 3
    // each fit alone, but together they make 11 and fail.
    std::map<long long, long long> wanted;
    for (const auto& grant : grants) {
        if (!grant.is_object()) continue;
        const long long id = grant.value(grant.contains("item_id") ? "item_id" : "table_id", 0LL);
        const long long num = grant.value("item_num", 0LL);
        if (id > 0 && num > 0) wanted[id] = call.plus(wanted[id], num);
    }
    const DevTable& items = call.tables().table("item");
    // An item the table lacks also reads as unlimited here and passes; addItem is where it is
    // refused.
    for (const auto& [id, num] : wanted) {
        // 0: the item stacks without a limit.
        const auto cap = static_cast<long long>(items.number(id, "stack").value_or(0));
        if (cap > 0 && call.plus(itemCount(call, id), num) > cap) return false;
    }
    return true;
}

void refuseUnlessFits(DevCall& call, const nlohmann::json& grants) {
    if (!grantsFit(call, grants)) call.refuse(code::BAG_FULL);
}

void addItem(DevCall& call, long long itemId, long long num) {
    const DevTable& items = call.tables().table("item");
    if (!items.has(itemId) || num < 0) call.refuse(code::BAD_REQUEST);
    // Comes after the checks, so a count of 0 still refuses an unknown item but leaves no empty
    // row and no time.
    if (num == 0) return;
    refuseUnlessFits(call, nlohmann::json::array({{{"item_id", itemId}, {"item_num", num}}}));
    // Read before the write, because it also decides below whether the stack is new.
    const long long have = itemCount(call, itemId);
    const long long total = call.plus(have, num);
    auto st = call.store().prepare(
        "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
    st.bind(1, call.player().id()).bind(2, itemId).bind(3, total);
    st.run();
    // takeItem leaves the old time behind when a stack runs out, so a stack that starts again has
    // to overwrite it.
    if (have == 0) {
        auto t = call.store().prepare(
            "INSERT INTO item_times(player_id, item_id, time) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET time = excluded.time");
        t.bind(1, call.player().id()).bind(2, itemId).bind(3, call.now());
        t.run();
    }
}

long long addUpToStack(DevCall& call, long long itemId, long long num) {
    const DevTable& items = call.tables().table("item");
    if (!items.has(itemId) || num < 0) call.refuse(code::BAD_REQUEST);
    // 0: the item stacks without a limit.
    const auto cap = static_cast<long long>(items.number(itemId, "stack").value_or(0));
    // With a stack of 99 and 95 held, a grant of 10 adds 4. A bag already over the limit gives a
    // negative difference, which becomes 0. The check of num above also keeps clamp's bounds in
    // order.
    const long long added = cap > 0 ? std::clamp(cap - itemCount(call, itemId), 0LL, num) : num;
    addItem(call, itemId, added);
    return added;
}

void spendCrystal(DevCall& call, long long price) {
    DevPlayer& p = call.player();
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -price);
}

void takeItem(DevCall& call, long long itemId, long long num) {
    // A negative count would pass the test against the held number and make the stack grow.
    if (num < 1) call.refuse(code::BAD_REQUEST);
    long long have = itemCount(call, itemId);
    if (have < num) call.refuse(code::NOT_ENOUGH_ITEMS);
    // Deleting the row, rather than storing 0, keeps empty stacks out of the table.
    if (have == num) {
        auto st = call.store().prepare("DELETE FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, call.player().id()).bind(2, itemId);
        st.run();
        return;
    }
    auto st = call.store().prepare("UPDATE items SET num = ? WHERE player_id = ? AND item_id = ?");
    st.bind(1, have - num).bind(2, call.player().id()).bind(3, itemId);
    st.run();
}

nlohmann::json bagList(DevCall& call) {
    nlohmann::json list = nlohmann::json::array();
    // The left join keeps a stack that has no time row and lists it with time 0.
    auto st = call.store().prepare(
        "SELECT i.item_id, i.num, COALESCE(t.time, 0) FROM items i LEFT JOIN item_times t "
        "ON t.player_id = i.player_id AND t.item_id = i.item_id WHERE i.player_id = ? AND i.num > 0 "
        "ORDER BY i.item_id");
    st.bind(1, call.player().id());
    while (st.step())
        list.push_back({{"table_id", st.integer(0)}, {"item_num", st.integer(1)}, {"time", st.integer(2)}});
    return list;
}

void grantAwards(DevCall& call, const nlohmann::json& awards) {
    // Tests the entire list ahead of the loop, so an item too many at its end is found before
    // earlier entries are paid. Ids below 1 other than the three handled below are passed over.
    refuseUnlessFits(call, awards);
    DevPlayer& p = call.player();
    for (const auto& award : awards) {
        long long id = award.value("table_id", 0LL);
        long long num = award.value("item_num", 0LL);
        if (num <= 0) continue;
        if (id > 0)
            addItem(call, id, num);
        else if (id == -1)
            p.add("crystal", num);
        else if (id == -2)
            p.add("mana", num);
        else if (id == -7)
            p.add("energy", num);
    }
}

long long heroStone(DevCall& call, long long hero) {
    return static_cast<long long>(call.tables().table("partner").number(hero, "honor_id").value_or(0));
}

namespace {

// Takes two lookups: the hero's base star from battle_partner picks the row of the star table, and
// the column is read there. A gap in either gives 0.
long long starColumn(DevCall& call, long long hero, const char* column) {
    const auto star =
        static_cast<long long>(call.tables().table("battle_partner").number(hero, "star").value_or(0));
    return static_cast<long long>(call.tables().table("star").number(star, column).value_or(0));
}

}  // namespace

long long stonesToSummon(DevCall& call, long long hero) {
    return starColumn(call, hero, "summon_num");
}

long long summonPrice(DevCall& call, long long hero) {
    return starColumn(call, hero, "summon_price");
}

// A chest's gift of the gift table: its items, crystals and mana.
nlohmann::json giftAwards(DevCall& call, long long giftId) {
    const DevTable& gifts = call.tables().table("gift");
    std::string key = std::to_string(giftId);
    nlohmann::json awards = nlohmann::json::array();
    std::vector<long long> items = splitNumbers(gifts.text(key, "items").value_or(""));
    std::vector<long long> nums = splitNumbers(gifts.text(key, "item_nums").value_or(""));
    // The two lists are paired by position, and the surplus of the longer one is dropped. Items
    // 11, 12, 13 with counts 2, 0 give just two of item 11.
    for (std::size_t i = 0; i < items.size() && i < nums.size(); ++i) {
        if (items[i] > 0 && nums[i] > 0) awards.push_back({{"table_id", items[i]}, {"item_num", nums[i]}});
    }
    if (long long crystal = static_cast<long long>(gifts.number(key, "crystal").value_or(0)); crystal > 0)
        awards.push_back({{"table_id", -1}, {"item_num", crystal}, {"crystal", crystal}});
    if (long long mana = static_cast<long long>(gifts.number(key, "mana").value_or(0)); mana > 0)
        awards.push_back({{"table_id", -2}, {"item_num", mana}});
    return awards;
}

// The stage's drops, decided here: the first-pass box until the stage is passed, then the usual
// box.
nlohmann::json rollStageDrops(DevCall& call, long long campaignId, bool passed, unsigned long long salt) {
    // A stage without a box in the chosen column passes 0 on, for which rollDropbox returns an
    // empty list.
    const DevTable& stages = call.tables().table("campaign");
    return rollDropbox(
        call,
        static_cast<long long>(stages.number(campaignId, passed ? "dropbox" : "init_dropbox").value_or(0)),
        salt);
}

nlohmann::json rollDropbox(DevCall& call, long long box, unsigned long long salt) {
    nlohmann::json items = nlohmann::json::array();
    if (box <= 0) return items;
    // The seed depends on the time, the player and the salt alone, so two rolls of one box at the
    // same time need different salts to differ.
    std::mt19937_64 random(static_cast<unsigned long long>(call.now()) * 1000003ULL +
                           static_cast<unsigned long long>(call.player().id()) + salt * 7919ULL);
    std::uniform_int_distribution<long long> roll(0, 9999);
    const DevTable& drops = call.tables().table("campaign_dropbox");
    for (const std::string& id : drops.ids()) {
        if (static_cast<long long>(drops.number(id, "dropbox_id").value_or(0)) != box) continue;
        long long rate = static_cast<long long>(drops.number(id, "increase_rate").value_or(0));
        // Rolls run from 0 to 9999, so a rate of 2500 lets 0 to 2499 through, a quarter of them; 0
        // drops nothing and 10000 drops every time.
        if (roll(random) >= rate) continue;
        long long item = static_cast<long long>(drops.number(id, "item_id").value_or(0));
        if (item > 0) items.push_back({{"item_id", item}, {"item_num", 1}});
    }
    return items;
}

}  // namespace ozu::dev
