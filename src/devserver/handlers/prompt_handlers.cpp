// The rating prompt's showings and the sampled button clicks.
#include "app/common/network/message_ids.h"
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

// The same rule the client asks by: from level 10, six showings at most, three days apart.
constexpr long long COMMENT_LEVEL = 10;
constexpr long long COMMENT_MAX_SHOWN = 5;
constexpr long long COMMENT_GAP = 3 * 86400;
// A minute of taps cannot be more than this.
constexpr std::size_t MAX_CLICKS = 1000;

nlohmann::json showCommentTips(DevCall& call) {
    DevPlayer& p = call.player();
    if (p.get("lev", 1) < COMMENT_LEVEL || p.get("is_commented", 1) == 1 ||
        p.get("show_comment_times") > COMMENT_MAX_SHOWN ||
        call.now() < p.get("last_comment_time") + COMMENT_GAP)
        call.refuse(code::BAD_REQUEST);
    p.add("show_comment_times", 1);
    p.set("last_comment_time", call.now());
    return {{"show_comment_times", p.get("show_comment_times")}, {"last_comment_time", call.now()}};
}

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

// A new player has not answered the prompt yet.
void seedPrompt(DevCall& call, bool) {
    DevPlayer& p = call.player();
    p.set("is_commented", 0);
    p.set("show_comment_times", 0);
    p.set("last_comment_time", 0);
}

}  // namespace

void registerPromptHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::SHOW_COMMENT_TIPS, showCommentTips);
    r.handle(mid::FUNCTION_CLICK, functionClick);
    r.seed(seedPrompt);
}

}  // namespace ozu::dev
