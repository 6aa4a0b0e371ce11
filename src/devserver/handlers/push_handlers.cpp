// The player's reminder switches.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

// Stores a player's reminder switches as rows of message_pushes: a row means the kind is on, no
// row means off. Requests to add or remove a kind pass through knownKind before they touch the
// table, while seeding writes the starting rows straight from the message_push table.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS message_pushes(player_id INTEGER NOT NULL, message_type INTEGER NOT NULL,
    PRIMARY KEY(player_id, message_type));
)sql";

// Only the kinds of the message_push table can be switched.
long long knownKind(DevCall& call) {
    long long kind = call.whole("message_type", range::ID);
    if (!call.tables().table("message_push").has(kind)) call.refuse(code::BAD_REQUEST);
    return kind;
}

nlohmann::json add(DevCall& call) {
    long long kind = knownKind(call);
    // The primary key on player and kind makes a repeated add collide, and OR IGNORE turns that
    // into a no-op, so switching on twice still succeeds.
    auto st =
        call.store().prepare("INSERT OR IGNORE INTO message_pushes(player_id, message_type) VALUES(?, ?)");
    st.bind(1, call.player().id()).bind(2, kind);
    st.run();
    return nlohmann::json::object();
}

nlohmann::json remove(DevCall& call) {
    long long kind = knownKind(call);
    auto st = call.store().prepare("DELETE FROM message_pushes WHERE player_id = ? AND message_type = ?");
    st.bind(1, call.player().id()).bind(2, kind);
    // Deleting a row that is not there changes nothing, so switching off twice gets the same empty
    // reply.
    st.run();
    return nlohmann::json::object();
}

// Every kind the settings page lists starts switched on.
void seedPushes(DevCall& call, bool) {
    const DevTable& kinds = call.tables().table("message_push");
    for (const std::string& id : kinds.ids()) {
        // A kind without a "show" value reads as 0 and starts off.
        if (kinds.number(id, "show").value_or(0) != 1) continue;
        auto st = call.store().prepare(
            "INSERT OR IGNORE INTO message_pushes(player_id, message_type) VALUES(?, ?)");
        st.bind(1, call.player().id()).bind(2, std::stoll(id));
        st.run();
    }
}

}  // namespace

void registerPushHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::MESSAGE_PUSH_ADD, add);
    r.handle(mid::MESSAGE_PUSH_REMOVE, remove);
    r.seed(seedPushes);
}

}  // namespace ozu::dev
