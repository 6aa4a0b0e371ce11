// Puts the client's forced guide on a step as a player reaching it would have it, whatever the
// step's origin point: the guide restarts from nothing and jumps forward to the step.
#pragma once

#include "app/model/story_data.h"

namespace ozu::test {

inline bool standAtGuideStep(StoryData& story, long long step) {
    story.onDataFromBackend(
        {{"guide_id", 0}, {"story_id", story.getStoryID()}, {"story_state", story.getStoryState()}});
    return story.setGuideID_(step) && story.getGuideID() == step;
}

}  // namespace ozu::test
