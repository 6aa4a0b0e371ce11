/*
 * Stores a finished fight for one player: a JSON record that lists show, and the battle reports as
 * rows of their own. The two are tied by the report key, which stands in the record and in each
 * report row. The record's id is worked out from the records already stored, so it has to be read
 * before the new row goes in.
 */
#include "devserver/dev_fight_records.h"

#include <nlohmann/json.hpp>

#include "devserver/dev_call.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

long long nextFightRecordId(DevCall& call, long long playerId, long long kind) {
    // The aggregate gives a row even when nothing matches, and COALESCE turns its null into 0, so
    // the first record gets id 1. Ids count separately for each player and kind; with 1, 2 and 5
    // stored the next is 6.
    auto st = call.store().prepare(
        "SELECT COALESCE(MAX(json_extract(record, '$.id')), 0) + 1 FROM arena_records "
        "WHERE player_id = ? AND kind = ?");
    st.bind(1, playerId).bind(2, kind);
    st.step();
    return st.integer(0);
}

void keepFightRecord(DevCall& call, long long playerId, long long kind, bool attacked, bool won,
                     long long diff, const FightSide& attacker, const FightSide& defender,
                     const std::string& key, const std::vector<std::string>& reports) {
    const nlohmann::json record = {{"id", nextFightRecordId(call, playerId, kind)},
                                   {"time", call.now()},
                                   {"is_attack", attacked ? 1 : 0},
                                   {"win", won ? 1 : 0},
                                   {"rank_diff", diff},
                                   {"attacker_name", attacker.name},
                                   {"attacker_lev", attacker.lev},
                                   {"attacker_avatar", attacker.avatar},
                                   {"attacker_avatar_frame", attacker.frame},
                                   {"defencer_name", defender.name},
                                   {"defencer_lev", defender.lev},
                                   {"defencer_avatar", defender.avatar},
                                   {"defencer_avatar_frame", defender.frame},
                                   {"report_key", key}};
    auto st =
        call.store().prepare("INSERT INTO arena_records(player_id, kind, time, record) VALUES(?, ?, ?, ?)");
    st.bind(1, playerId).bind(2, kind).bind(3, call.now()).bind(4, record.dump());
    st.run();
    for (std::size_t k = 0; k < reports.size(); ++k) {
        // Places count from 1 in the order of the vector. The kind is not part of these rows, so a
        // key has to tell a player's fights apart across kinds.
        auto kept = call.store().prepare(
            "INSERT OR REPLACE INTO arena_reports(player_id, report_key, place, content) VALUES(?, ?, ?, ?)");
        kept.bind(1, playerId).bind(2, key).bind(3, static_cast<long long>(k) + 1).bind(4, reports[k]);
        kept.run();
    }
}

}  // namespace ozu::dev
