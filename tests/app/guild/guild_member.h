// dev made a plain member of his region's first seeded guild, whose fourth member (a robot) posts two
// heroes for hire, and the ids of dev's own heroes.
#pragma once

#include <vector>

#include "devserver/dev_player.h"
#include "devserver/dev_store.h"

namespace ozu::test {

inline long long joinFirstSeededGuild(dev::DevStore& store, long long player, long long lev, long long joinTime) {
    auto p = dev::DevPlayer::load(store, player);
    auto g = store.prepare("SELECT min(guild_id) FROM guilds WHERE region = ?");
    g.bind(1, p->get("region"));
    if (!g.step()) return 0;
    const long long guild = g.integer(0);
    auto add = store.prepare(
        "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, ?, 0, ?, "
        "?)");
    add.bind(1, player).bind(2, guild).bind(3, joinTime).bind(4, joinTime);
    add.run();
    p->set("lev", lev);
    p->set("guild_id", guild);
    p->save(store);
    return guild;
}

inline std::vector<long long> ownHeroIds(dev::DevStore& store, long long player) {
    auto st = store.prepare("SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id");
    st.bind(1, player);
    std::vector<long long> ids;
    while (st.step()) ids.push_back(st.integer(0));
    return ids;
}

}  // namespace ozu::test
