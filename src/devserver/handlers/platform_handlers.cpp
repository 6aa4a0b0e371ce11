// The account binding's confirmation, the store-rating prompt and the free-form client values.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS client_values(player_id INTEGER NOT NULL, value_type TEXT NOT NULL,
    value TEXT NOT NULL, PRIMARY KEY(player_id, value_type));
)sql";

// The reward comes once: a second confirmation of the same account is refused.
nlohmann::json bindSuccess(DevCall& call) {
    DevPlayer& p = call.player();
    if (p.get("_binded") != 0) call.refuse(code::BAD_REQUEST);
    const long long coin = static_cast<long long>(call.tables().misc("binding_reward_coin").value_or(0));
    p.set("_binded", 1);
    p.add("crystal", coin);
    return nlohmann::json::object();
}

// The rating prompt is asked of a player of level 10 or more who has not rated, at most six times
// and three days apart; the client checks the same before it asks.
constexpr long long COMMENT_MIN_LEVEL = 10;
constexpr long long COMMENT_MAX_SHOWN = 5;
constexpr long long COMMENT_INTERVAL = 259200;

nlohmann::json showCommentTips(DevCall& call) {
    DevPlayer& p = call.player();
    if (p.get("lev", 1) < COMMENT_MIN_LEVEL) call.refuse(code::LEVEL_TOO_LOW);
    if (p.get("is_commented") == 1) call.refuse(code::ALREADY_CLAIMED);
    if (p.get("show_comment_times") > COMMENT_MAX_SHOWN) call.refuse(code::NO_USES_LEFT);
    if (call.now() < p.get("last_comment_time") + COMMENT_INTERVAL) call.refuse(code::BAD_REQUEST);
    p.add("show_comment_times", 1);
    p.set("last_comment_time", call.now());
    return {{"show_comment_times", p.get("show_comment_times")}, {"last_comment_time", call.now()}};
}

// Every player starts unasked.
void seedComment(DevCall& call, bool) {
    DevPlayer& p = call.player();
    p.set("is_commented", 0);
    p.set("show_comment_times", 0);
    p.set("last_comment_time", 0);
}

// A value kind is a short name; the value is kept as the client sent it.
nlohmann::json saveClientData(DevCall& call) {
    const nlohmann::json& params = call.params();
    if (!params.contains("value_type") || !params.contains("value")) call.refuse(code::BAD_REQUEST);
    const nlohmann::json& kind = params["value_type"];
    const std::string type = kind.is_string() ? kind.get<std::string>() : kind.dump();
    if (type.empty() || type.size() > 64) call.refuse(code::BAD_REQUEST);
    const std::string value = params["value"].dump();
    if (value.size() > 4096) call.refuse(code::BAD_REQUEST);
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO client_values(player_id, value_type, value) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, type).bind(3, value);
    st.run();
    return nlohmann::json::object();
}

}  // namespace

void registerPlatformHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::BIND_SUCCESS, bindSuccess);
    r.handle(mid::SAVE_CLIENT_DATA, saveClientData);
    r.handle(mid::SHOW_COMMENT_TIPS, showCommentTips);
    r.seed(seedComment);
}

}  // namespace ozu::dev
