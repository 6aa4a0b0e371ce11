#include "devserver/dev_items.h"

#include <algorithm>

#include "devserver/dev_call.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

long long itemCount(DevCall& call, long long itemId) {
    auto st = call.store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
    st.bind(1, call.player().id()).bind(2, itemId);
    return st.step() ? st.integer(0) : 0;
}

void addItem(DevCall& call, long long itemId, long long num) {
    const DevTable& items = call.tables().table("item");
    if (!items.has(itemId) || num < 0) call.refuse(code::BAD_REQUEST);
    if (num == 0) return;
    long long have = itemCount(call, itemId);
    long long cap = static_cast<long long>(items.number(itemId, "stack").value_or(0));
    long long total = have + num;
    if (cap > 0 && total > cap) total = std::max(cap, have);
    auto st = call.store().prepare(
        "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
    st.bind(1, call.player().id()).bind(2, itemId).bind(3, total);
    st.run();
    if (have == 0) {
        auto t = call.store().prepare(
            "INSERT INTO item_times(player_id, item_id, time) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET time = excluded.time");
        t.bind(1, call.player().id()).bind(2, itemId).bind(3, call.now());
        t.run();
    }
}

void takeItem(DevCall& call, long long itemId, long long num) {
    if (num < 1) call.refuse(code::BAD_REQUEST);
    long long have = itemCount(call, itemId);
    if (have < num) call.refuse(code::NOT_ENOUGH_ITEMS);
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

}  // namespace ozu::dev
