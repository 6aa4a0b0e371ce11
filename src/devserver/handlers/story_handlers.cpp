// The player's story and guide progress. The client only moves it forward, so a step that goes
// back or that the guide table lacks is refused and nothing of the request is kept.
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// The guide version the client runs.
constexpr const char* GUIDE_TABLE = "new_guide1";
// The step after whose story the client shows this award; the server pays it as the guide passes.
constexpr long long AWARD_STEP = 300167;
constexpr long long AWARD_ITEM = 40001004;
constexpr long long AWARD_NUM = 10;
// With them come, unshown, the fragments of the hero the guide then has the player summon, as many
// as make it, and the gold the summon takes: nothing else gives them during the guide, and the
// guided summon would stop every new account. The answer carries all of it for the client's bag.
constexpr long long AWARD_HERO = 10001004;
constexpr long long MANA_AWARD = -2;

nlohmann::json saveStory(DevCall& call) {
    DevPlayer& p = call.player();
    const long long guide = call.whole("guide_id", range::ID_OR_NONE);
    const long long story = call.whole("story_id", range::ID_OR_NONE);
    const long long state = call.optionalWhole("story_state", range::INDEX).value_or(0);
    const long long storedGuide = p.get("guide_id");
    // The same step again is a story save; a new step must be a later row of the table.
    if (guide != storedGuide && (guide < storedGuide || !call.tables().table(GUIDE_TABLE).has(guide)))
        call.refuse(code::BAD_REQUEST);
    const long long storedStory = p.get("story_id");
    if (story < storedStory) call.refuse(code::BAD_REQUEST);
    if (story > storedStory || state > p.get("story_state")) p.set("story_state", state);
    p.set("story_id", story);
    p.set("guide_id", guide);
    nlohmann::json answer = {{"guide_id", guide}, {"story_id", story}, {"story_state", p.get("story_state")}};
    // The guide only moves forward, so this is paid once. A skip of the whole guide from before
    // the step never reached its story and is not paid.
    const auto& steps = call.tables().table(GUIDE_TABLE).ids();
    const long long lastStep = steps.empty() ? 0 : std::stoll(steps.back());
    const bool skipped = guide == lastStep && storedGuide < AWARD_STEP;
    if (storedGuide <= AWARD_STEP && guide > AWARD_STEP && !skipped) {
        nlohmann::json award = nlohmann::json::array({{{"table_id", AWARD_ITEM}, {"item_num", AWARD_NUM}}});
        const long long stone = heroStone(call, AWARD_HERO);
        const long long stones = stonesToSummon(call, AWARD_HERO);
        if (stone > 0 && stones > 0) award.push_back({{"table_id", stone}, {"item_num", stones}});
        if (const long long price = summonPrice(call, AWARD_HERO); price > 0)
            award.push_back({{"table_id", MANA_AWARD}, {"item_num", price}});
        grantAwards(call, award);
        answer["award"] = award;
    }
    return answer;
}

}  // namespace

void registerStoryHandlers(DevRegistry& r) {
    r.handle(mid::SAVE_STORY, saveStory);
}

}  // namespace ozu::dev
