// The hint guides the player has been offered: one step id per kind, kept in the server's own part
// of the player record (the login answer reports them only under the old story guide).
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// The shipped hint guides have four kinds, each step id being kind × 1000 + step.
constexpr Range KIND{1, 4};
constexpr Range STEP_ID{1001, 4999};

nlohmann::json setGuide(DevCall& call) {
    const long long id = call.whole("id", STEP_ID);
    const long long kind = call.whole("type", KIND);
    if (id / 1000 != kind) call.refuse(code::BAD_REQUEST);
    // Only a step the guide table lists: the login answer hands the id back to the client's guide.
    if (!call.tables().table("guide_not_force").has(id)) call.refuse(code::BAD_REQUEST);
    DevPlayer& p = call.player();
    nlohmann::json info =
        p.has("_nf_guides") && p.at("_nf_guides").is_object() ? p.at("_nf_guides") : nlohmann::json::object();
    info[std::to_string(kind)] = id;
    p.set("_nf_guides", info);
    return nlohmann::json::object();
}

}  // namespace

void registerHintGuideHandlers(DevRegistry& r) {
    r.handle(mid::NFGUIDE_SET, setGuide);
}

}  // namespace ozu::dev
