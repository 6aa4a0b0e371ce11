#pragma once

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::hero_test {

// The stored record of one of the player's heroes; null when the player has none of it.
inline nlohmann::json storedHero(test::DevServerHost& server, long long player, long long table) {
    auto st =
        server.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND table_id = ?");
    st.bind(1, player).bind(2, table);
    return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
}

// Puts `num` of an item in the player's stored bag, whatever was there.
inline void plantItem(test::DevServerHost& server, long long player, long long item, long long num) {
    auto st = server.server().store().prepare(
        "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
    st.bind(1, player).bind(2, item).bind(3, num);
    st.run();
}

}  // namespace ozu::hero_test
