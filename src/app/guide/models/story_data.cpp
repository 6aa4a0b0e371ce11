/*
 * Merges a player record into the stored progress field by field, and mirrors the pending function
 * ids into the local record.
 */
#include "app/guide/models/story_data.h"

#include "app/common/json_number.h"
#include "app/common/storage/story_guide_data.h"

namespace ozu {

void StoryData::onDataFromBackend(const nlohmann::json& record) {
    if (auto v = readWholeField(record, "story_id")) storyID_ = *v;
    if (auto v = readWholeField(record, "story_state")) storyState_ = *v;
    if (auto v = readWholeField(record, "guide_id")) guideID_ = *v;
}

void StoryData::setFuncIDs(const std::vector<long long>& ids, StoryGuideData* record) {
    funcIDs_ = ids;
    // Without a local record the ids live in memory only.
    if (!record) return;
    record->funcIDs.assign(ids.begin(), ids.end());
    record->persist();
}

}  // namespace ozu
