#include "app/guide/guide_checks.h"

#include "app/common/tables/new_guide_table.h"
#include "app/guide/models/story_data.h"

namespace ozu {

bool GuideChecks::isDuringForceGuide() const {
    if (off_ || !story_.isLoaded()) return false;
    std::int64_t id = story_.getGuideID();
    if (id == 0) return true;
    std::optional<std::int64_t> last = newGuide_ ? newGuide_->getLastID() : std::nullopt;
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

}  // namespace ozu
