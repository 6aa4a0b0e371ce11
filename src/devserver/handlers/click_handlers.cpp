// The button clicks of the sampled players.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

// Adds one to a stored count per player and button for each id in a request; the first click on a
// button creates its row at 1.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS button_clicks(player_id INTEGER NOT NULL, button_id INTEGER NOT NULL,
    count INTEGER NOT NULL, PRIMARY KEY(player_id, button_id));
)sql";

nlohmann::json functionClick(DevCall& call) {
    const nlohmann::json& clicks = call.list("click_infos");
    if (clicks.empty()) call.refuse(code::BAD_REQUEST);
    // An id listed twice counts twice, since each entry runs its own insert: 5 and 5 from a new
    // player leave a count of 2 for button 5.
    for (const auto& entry : clicks) {
        const long long id = call.wholeOf(entry, range::ID);
        auto st = call.store().prepare(
            "INSERT INTO button_clicks(player_id, button_id, count) VALUES(?, ?, 1) "
            "ON CONFLICT(player_id, button_id) DO UPDATE SET count = count + 1");
        st.bind(1, call.player().id()).bind(2, id);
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
