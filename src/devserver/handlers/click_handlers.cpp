// The button clicks of the sampled players.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS button_clicks(player_id INTEGER NOT NULL, button_id INTEGER NOT NULL,
    count INTEGER NOT NULL, PRIMARY KEY(player_id, button_id));
)sql";

// A minute of taps cannot be more than this.
constexpr std::size_t MAX_CLICKS = 1000;

nlohmann::json functionClick(DevCall& call) {
    const nlohmann::json& params = call.params();
    const nlohmann::json& clicks = params.contains("click_infos") ? params["click_infos"] : nlohmann::json();
    if (!clicks.is_array() || clicks.empty() || clicks.size() > MAX_CLICKS) call.refuse(code::BAD_REQUEST);
    for (const auto& id : clicks) {
        if (!id.is_number_integer() || id.get<long long>() <= 0) call.refuse(code::BAD_REQUEST);
        auto st = call.store().prepare(
            "INSERT INTO button_clicks(player_id, button_id, count) VALUES(?, ?, 1) "
            "ON CONFLICT(player_id, button_id) DO UPDATE SET count = count + 1");
        st.bind(1, call.player().id()).bind(2, id.get<long long>());
        st.run();
    }
    return nlohmann::json::object();
}

}  // namespace

void registerClickHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::FUNCTION_CLICK, functionClick);
}

}  // namespace ozu::dev
