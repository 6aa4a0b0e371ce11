// The rating prompt: when the player may be asked, and the award for answering it once.
#include "app/common/network/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

// The client's own rule for asking: from this level, at most this often, this far apart.
constexpr long long LEAST_LEVEL = 10;
constexpr long long MOST_PROMPTS = 5;
constexpr long long SECONDS_APART = 259200;
// The thanks for an answer, good or bad alike.
constexpr long long AWARD_CRYSTAL = 50;
constexpr long long GOOD = 1;
constexpr long long COMPLAINT = 2;

nlohmann::json showCommentTips(DevCall& call) {
    DevPlayer& p = call.player();
    if (p.get("lev") < LEAST_LEVEL) call.refuse(code::LEVEL_TOO_LOW);
    if (p.get("is_commented") == 1 || p.get("show_comment_times") > MOST_PROMPTS ||
        call.now() - p.get("last_comment_time") < SECONDS_APART)
        call.refuse(code::NOT_REACHED);
    p.add("show_comment_times", 1);
    p.set("last_comment_time", call.now());
    return {{"show_comment_times", p.get("show_comment_times")},
            {"last_comment_time", p.get("last_comment_time")}};
}

nlohmann::json commentAward(DevCall& call) {
    const long long kind = call.whole("comment_type");
    if (kind != GOOD && kind != COMPLAINT) call.refuse(code::BAD_REQUEST);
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
    r.handle(mid::SHOW_COMMENT_TIPS, showCommentTips);
    r.handle(mid::GET_COMMENT_AWARD, commentAward);
    r.seed([](DevCall& call, bool) {
        DevPlayer& p = call.player();
        p.set("is_commented", 0);
        p.set("show_comment_times", 0);
        p.set("last_comment_time", 0);
    });
}

}  // namespace ozu::dev
