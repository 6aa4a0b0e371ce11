// The rating prompt's award: paid once, for an answer of either kind.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

// The thanks for an answer, good or bad alike.
constexpr long long AWARD_CRYSTAL = 50;
constexpr long long GOOD = 1;
constexpr long long COMPLAINT = 2;

nlohmann::json commentAward(DevCall& call) {
    call.whole("comment_type", {GOOD, COMPLAINT});
    DevPlayer& p = call.player();
    if (p.get("is_commented") == 1) call.refuse(code::ALREADY_CLAIMED);
    p.set("is_commented", 1);
    const nlohmann::json awards = {
        {{"table_id", -1}, {"item_num", AWARD_CRYSTAL}, {"crystal", AWARD_CRYSTAL}}};
    grantAwards(call, awards);
    return {{"awards", awards}};
}

}  // namespace

void registerCommentHandlers(DevRegistry& r) {
    r.handle(mid::GET_COMMENT_AWARD, commentAward);
}

}  // namespace ozu::dev
