#pragma once

#include <cstdint>

namespace ozu {

class NewGuideTable;
class StoryData;

// Guide step ids the city and the login read.
namespace guide {
// The old-style story guide.
inline constexpr std::int64_t STORY_GUIDE_START = 100101;
inline constexpr std::int64_t STORY_CAMPAGIN_OVER_2 = 100127;
// The first step of the forced guide of version A, and the base of version B (in force).
inline constexpr std::int64_t GUIDE_ID_START = 200101;
inline constexpr std::int64_t NEW_GUIDE_BASE_ID = 300000;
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

private:
    const StoryData& story_;
    const NewGuideTable* newGuide_;
    bool off_;
};

}  // namespace ozu
