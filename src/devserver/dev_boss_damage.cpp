/*
 * Keeps one running total of damage and mana per player, day and boss, and ranks players from it.
 * addBossDamage feeds the rows; the board and the place are worked out anew from them at each
 * call.
 */
#include "devserver/dev_boss_damage.h"

#include "devserver/dev_store.h"

namespace ozu::dev {

const char* BOSS_DAMAGE_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS world_boss_damage(player_id INTEGER NOT NULL, day INTEGER NOT NULL,
    boss_index INTEGER NOT NULL, damage INTEGER NOT NULL, mana INTEGER NOT NULL,
    PRIMARY KEY(player_id, day, boss_index));
)sql";

// A player without a row has zeros, the same as one whose fights did nothing.
BossDamage bossDamageOf(DevStore& store, long long day, long long index, long long playerId) {
    auto st = store.prepare(
        "SELECT damage, mana FROM world_boss_damage WHERE player_id = ? AND day = ? AND boss_index = ?");
    st.bind(1, playerId).bind(2, day).bind(3, index);
    if (!st.step()) return {};
    return {st.integer(0), st.integer(1)};
}

void addBossDamage(DevStore& store, long long day, long long index, long long playerId, long long damage,
                   long long mana) {
    // The first fight of the day inserts the row and later ones add to it: 500 and then 300 leave
    // 800. An update keeps the rowid, which the board uses to order equal damage.
    auto st = store.prepare(
        "INSERT INTO world_boss_damage(player_id, day, boss_index, damage, mana) VALUES(?, ?, ?, ?, ?) "
        "ON CONFLICT(player_id, day, boss_index) DO UPDATE SET damage = damage + excluded.damage, "
        "mana = mana + excluded.mana");
    st.bind(1, playerId).bind(2, day).bind(3, index).bind(4, damage).bind(5, mana);
    st.run();
}

std::vector<std::pair<long long, long long>> bossDamageBoard(DevStore& store, long long day,
                                                             long long index) {
    std::vector<std::pair<long long, long long>> out;
    // Equal damage: who got there first keeps the higher place (the lower row came first).
    auto st = store.prepare(
        "SELECT player_id, damage FROM world_boss_damage WHERE day = ? AND boss_index = ? AND damage > 0 "
        "ORDER BY damage DESC, rowid");
    st.bind(1, day).bind(2, index);
    while (st.step()) out.emplace_back(st.integer(0), st.integer(1));
    return out;
}

// Searches the board itself so that place and board agree. Places are not shared: damages of 800,
// 800 and 500 stand at 1, 2 and 3. A row with no damage is not on the board and gives -1.
long long bossPlaceOf(DevStore& store, long long day, long long index, long long playerId) {
    const auto board = bossDamageBoard(store, day, index);
    for (std::size_t k = 0; k < board.size(); ++k)
        if (board[k].first == playerId) return static_cast<long long>(k) + 1;
    return -1;
}

}  // namespace ozu::dev
