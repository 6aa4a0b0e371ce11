#pragma once

#include <optional>
#include <vector>

#include "app/core/enums/school_story_unlock_condition_types.h"

namespace ozu {

// The affinity feature's tables. None ships with this client: a caller that has them installs
// them in the model, which reads nothing of them otherwise.
class LibraryTables {
public:
    // One unlock condition of a school-story talk.
    struct TalkCondition {
        SchoolStoryUnlockConditionTypes kind{};
        long long hero = 0;
        long long param = 0;
    };
    struct CardPosition {
        float x = 0, y = 0;
    };

    virtual ~LibraryTables() = default;

    // School-story talks: a talk's conditions, the number of stories, the talks of one story.
    virtual std::vector<TalkCondition> talkConditions(long long talkID) const = 0;
    virtual int storyCount() const = 0;
    virtual std::vector<long long> storyTalkIDs(int story) const = 0;
    // Partner missions: the player level that opens one, and its difficulty (1 to 3).
    virtual long long missionOpenLevel(long long missionID) const = 0;
    virtual int missionDifficulty(long long missionID) const = 0;
    // Gifts: an item's like type; the liked and disliked types of a hero's first table id.
    virtual int giftLikeType(long long itemID) const = 0;
    virtual int likedGiftType(long long heroTableID) const = 0;
    virtual int dislikedGiftType(long long heroTableID) const = 0;
    // Awakening links of a hero table id.
    virtual std::optional<long long> awakenedForm(long long tableID) const = 0;
    virtual std::optional<long long> beforeAwakening(long long tableID) const = 0;
    // Where the home card of a hero or skin id stands.
    virtual std::optional<CardPosition> cardPosition(long long id) const = 0;
};

}  // namespace ozu
