#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/enum_value.h"
#include "app/core/enums/guide_id.h"
#include "app/core/enums/guide_story_type.h"
#include "app/core/enums/new_guide_version.h"

namespace ozu {

class FunctionOpenTable;
class NewGuideTable;
class StoryData;

// Guide step ids the city and the login read.
namespace guide {
// The old-style story guide.
inline constexpr std::int64_t STORY_GUIDE_START = wire(GuideStoryType::GUIDE_START);
inline constexpr std::int64_t STORY_CAMPAGIN_OVER = wire(GuideStoryType::GUIDE_CAMPAGIN_OVER);
inline constexpr std::int64_t STORY_CAMPAGIN_OVER_2 = wire(GuideStoryType::GUIDE_CAMPAGIN_OVER_2);
// The first step of the forced guide of version A, and the base of version B (in force).
inline constexpr std::int64_t GUIDE_ID_START = wire(GuideID::GUIDE_START);
inline constexpr std::int64_t NEW_GUIDE_BASE_ID = wire(newGuideBaseID::B);
}  // namespace guide

// The guide checks over the player's guide progress. While the progress is unknown (no player
// record has come) every check answers false, so a player whose record did not load is never
// put through the forced guide.
class GuideChecks {
public:
    GuideChecks(const StoryData& story, const NewGuideTable* newGuide, bool guideWindowsOff)
        : story_(story), newGuide_(newGuide), off_(guideWindowsOff) {}

    // The new forced guide is the one in force.
    static constexpr bool guideABTestisNew() { return true; }
    bool isDuringForceGuide() const;
    bool nowGuideLowerThan(std::int64_t id) const;
    bool nowGuideEqualTo(std::int64_t id) const;
    // The old-style check: false whenever the new guide is in force.
    bool nowGuideIdLowerThen(std::int64_t id) const;
    // True at the first positive entry above the story reached; not held by the guide switches.
    bool storyIDLowerThen(const std::vector<std::int64_t>& storyIDs) const;

private:
    const StoryData& story_;
    const NewGuideTable* newGuide_;
    bool off_;
};

// Which half of the two-way split the player is in: an even id; false without one.
bool ABTest(std::optional<long long> playerID);

// The local function-open test: the highest normal stage reached and the level meet the
// function's row (stage 0 and level 1 when the row sets none). VIP and energy are not consulted.
bool isFunctionOpen(const FunctionOpenTable& table, std::int64_t functionID, long long level,
                    long long normalCampaignID);

}  // namespace ozu
