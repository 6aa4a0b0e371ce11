/*
 * Answers where the player stands in the forced guide and the story, and whether a function is
 * unlocked. The checks against a given guide step ask isDuringForceGuide first, so outside the
 * forced guide they answer false whatever the step.
 */
#include "app/model/guide_checks.h"

#include "app/model/story_data.h"
#include "app/tables/function_open_table.h"
#include "app/tables/new_guide_table.h"

namespace ozu {

bool GuideChecks::isDuringForceGuide() const {
    if (off_ || !story_.isLoaded()) return false;
    std::int64_t id = story_.getGuideID();
    if (id == 0) return true;
    std::optional<std::int64_t> last = newGuide_ ? newGuide_->getLastID() : std::nullopt;
    // Both ends are excluded, so the guide is over once the last id is reached; without a last id
    // only id 0 counts.
    return last && id > guide::NEW_GUIDE_BASE_ID && id < *last;
}

bool GuideChecks::nowGuideLowerThan(std::int64_t id) const {
    return isDuringForceGuide() && story_.getGuideID() < id;
}

bool GuideChecks::nowGuideEqualTo(std::int64_t id) const {
    return isDuringForceGuide() && story_.getGuideID() == id;
}

bool GuideChecks::nowGuideIdLowerThen(std::int64_t) const {
    // The new guide is in force, so the old-style progress never holds anything back.
    return false;
}

bool GuideChecks::storyIDLowerThen(const std::vector<std::int64_t>& storyIDs) const {
    const long long current = story_.getStoryID();
    for (std::int64_t id : storyIDs) {
        // With story 5 reached, {0, 3, 7} gives true at 7 and {0, 5} gives false.
        if (id > 0 && id > current) return true;
    }
    return false;
}

bool ABTest(std::optional<long long> playerID) {
    return playerID && *playerID % 2 == 0;
}

bool isFunctionOpen(const FunctionOpenTable& table, std::int64_t functionID, long long level,
                    long long normalCampaignID) {
    return normalCampaignID >= table.stage(functionID) && level >= table.level(functionID);
}

}  // namespace ozu
