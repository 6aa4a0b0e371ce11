#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

class StoryGuideData;

// The story and guide progress of the logged-in player, as the player record brings it. Unknown
// (nothing) until a record has come.
class StoryData {
public:
    // Takes story_id, story_state and guide_id of a player record; keys it lacks leave the values.
    void onDataFromBackend(const nlohmann::json& record);

    // The stored guide id, 0 when none.
    long long getGuideID() const { return guideID_.value_or(0); }
    bool isLoaded() const { return guideID_.has_value(); }
    std::optional<long long> storyID() const { return storyID_; }
    std::optional<long long> storyState() const { return storyState_; }

    // The functions the function-open guide still has to introduce; kept in the local record.
    void setFuncIDs(const std::vector<long long>& ids, StoryGuideData* record);
    const std::vector<long long>& funcIDs() const { return funcIDs_; }

private:
    std::optional<long long> storyID_;
    std::optional<long long> storyState_;
    std::optional<long long> guideID_;
    std::vector<long long> funcIDs_;
};

}  // namespace ozu
