/*
 * Reads, removes from and replaces the build IDs kept in the database's story guide record.
 * Without a database or record, reads come back empty and changes are dropped.
 */
#include <algorithm>

#include "app/model/self_player.h"
#include "app/storage/database.h"
#include "app/storage/story_guide_data.h"

namespace ozu {

std::vector<long long> SelfPlayer::openBuildIDs() const {
    Database* db = context().db();
    StoryGuideData* record = db ? db->storyGuideData() : nullptr;
    if (!record) return {};
    return {record->buildIDs.begin(), record->buildIDs.end()};
}

bool SelfPlayer::removeBuildID(long long id) {
    Database* db = context().db();
    StoryGuideData* record = db ? db->storyGuideData() : nullptr;
    if (!record) return false;
    auto it = std::find(record->buildIDs.begin(), record->buildIDs.end(), id);
    if (it == record->buildIDs.end()) return false;
    // One match goes, so an id listed twice stays once; persist runs only after a real removal.
    record->buildIDs.erase(it);
    record->persist();
    return true;
}

void SelfPlayer::setBuildIDs(const std::vector<long long>& ids) {
    Database* db = context().db();
    StoryGuideData* record = db ? db->storyGuideData() : nullptr;
    if (!record) return;
    record->buildIDs.assign(ids.begin(), ids.end());
    record->persist();
}

}  // namespace ozu
