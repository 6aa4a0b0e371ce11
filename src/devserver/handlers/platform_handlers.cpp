// The account binding's confirmation and the free-form client values.
#include "app/common/network/message_ids.h"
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
}

}  // namespace ozu::dev
