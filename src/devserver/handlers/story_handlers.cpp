// The player's story and guide progress. The client only moves it forward, so a step that goes
// back or that the guide table lacks is refused and nothing of the request is kept.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// The guide version the client runs.
constexpr const char* GUIDE_TABLE = "new_guide1";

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
    return {{"guide_id", guide}, {"story_id", story}, {"story_state", p.get("story_state")}};
}

}  // namespace

void registerStoryHandlers(DevRegistry& r) {
    r.handle(mid::SAVE_STORY, saveStory);
}

}  // namespace ozu::dev
