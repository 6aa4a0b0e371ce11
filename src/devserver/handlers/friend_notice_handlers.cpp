// Friend notices: a denied request leaves the asker a notice, which he reads once.
//
// Tables:
//   friend_notices  one notice for a player, from the player it names, until it is read.
#include <algorithm>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_friends.h"
#include "devserver/dev_numbers.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace friend_notices {

// Lets a player turn down friend requests and lets the askers read about it. Denying deletes the
// request row and adds an unread notice for the asker; reading marks that notice and answers with
// the ones still unread. Both paths meet in friend_notices, where player_id is the reader and
// from_id the player who denied. Rows stay after reading, so is_read alone decides what is listed.
const char* NOTICE_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS friend_notices(notice_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL, from_id INTEGER NOT NULL, type INTEGER NOT NULL,
    time INTEGER NOT NULL, is_read INTEGER NOT NULL DEFAULT 0);
)sql";

constexpr long long NO_REQUEST = 33011;
constexpr long long NO_NOTICE = 33015;
// The notice of a request the other player denied.
constexpr long long DENIED = 1;

// Checks the whole list before changing a row, so one id without a pending request refuses the
// call and leaves the other requests in place. This relies on refuse not returning.
nlohmann::json denyFriendRequest(DevCall& call) {
    const long long me = call.player().id();
    const std::vector<long long> from = friends_store::requestIds(call);
    if (from.empty()) call.refuse(code::BAD_REQUEST);
    for (long long id : from)
        if (!friends_store::hasRequest(call, id, me)) call.refuse(NO_REQUEST);
    for (long long id : from) {
        auto del = call.store().prepare("DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?");
        del.bind(1, id).bind(2, me);
        del.run();
        auto add = call.store().prepare(
            "INSERT INTO friend_notices(player_id, from_id, type, time) VALUES(?, ?, ?, ?)");
        // is_read is left to its default of 0, so the new notice starts unread.
        add.bind(1, id).bind(2, me).bind(3, DENIED).bind(4, call.now());
        add.run();
        friends_store::flagFor(call, id, "friend_notice");
    }
    return nlohmann::json::object();
}

nlohmann::json readNotice(DevCall& call) {
    const long long id = call.whole("notice_id", range::ID);
    // Matching player_id keeps a player from reading someone else's notice, and is_read = 0
    // refuses a second read. The update below can then go by notice_id alone.
    auto st = call.store().prepare(
        "SELECT 1 FROM friend_notices WHERE notice_id = ? AND player_id = ? AND is_read = 0");
    st.bind(1, id).bind(2, call.player().id());
    if (!st.step()) call.refuse(NO_NOTICE);
    auto up = call.store().prepare("UPDATE friend_notices SET is_read = 1 WHERE notice_id = ?");
    up.bind(1, id);
    up.run();
    return {{"notice_list", friendNotices(call)}};
}

}  // namespace friend_notices

nlohmann::json friendNotices(DevCall& call) {
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT notice_id, from_id, type, time FROM friend_notices WHERE player_id = ? AND is_read = 0 "
        "ORDER BY notice_id");
    st.bind(1, call.player().id());
    // Rows are gathered first, so the select has run to its end before playerRecord is called for
    // the names.
    std::vector<nlohmann::json> rows;
    while (st.step())
        rows.push_back({{"notice_id", st.integer(0)},
                        {"player_id", st.integer(1)},
                        {"type", st.integer(2)},
                        {"time", st.integer(3)}});
    for (nlohmann::json& row : rows) {
        // The answer's player_id is the sender, taken from from_id, not the reader. A sender
        // without a record gets an empty name.
        const std::optional<nlohmann::json> from =
            friends_store::playerRecord(call, row["player_id"].get<long long>());
        row["player_name"] = from ? (*from)["player_name"] : nlohmann::json("");
        out.push_back(std::move(row));
    }
    return out;
}

void registerFriendNoticeHandlers(DevRegistry& r) {
    using namespace friend_notices;
    r.schema(NOTICE_SCHEMA);
    r.handle(mid::DENY_FRIEND_REQUEST, denyFriendRequest);
    r.handle(mid::READ_NOTICE, readNotice);
}

}  // namespace ozu::dev
