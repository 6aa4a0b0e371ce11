#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

class NewGuideTable;
class StoryGuideData;

// What moving the guide reaches beyond the record: the guide table, the local record, the
// server, the overlay and the running scene.
class StoryHost {
public:
    virtual ~StoryHost() = default;
    virtual const NewGuideTable* newGuideTable() const = 0;
    virtual bool guideWindowsOff() const = 0;
    // Null when no local database is open.
    virtual StoryGuideData* storyRecord() const = 0;
    // SAVE_STORY, without a loading overlay and without a callback.
    virtual void sendStory(const nlohmann::json& params) = 0;
    // Closes the overlay "guide" when it is open.
    virtual void closeGuideWindow() = 0;
    virtual void hideGuideShelter() = 0;
    // NEW_GUIDE_OVER on the global dispatcher.
    virtual void dispatchGuideOver() = 0;
};

// What the merge's fix-up asks of the player's records.
struct StoryFixFacts {
    // A star above 0 on that campaign stage.
    std::function<bool(long long stage)> stagePassed;
    std::function<bool(long long tableID)> ownsHero;
};

// The story and guide progress of the logged-in player, as the player record brings it. Unknown
// (nothing) until a record has come. Without a host it is a plain record: it takes the server's
// guide id as it comes and never moves.
class StoryData {
public:
    StoryData() = default;
    explicit StoryData(StoryHost& host) : host_(&host) {}

    // Takes story_id, story_state and guide_id of a player record; keys it lacks leave the values.
    // The guide resumes from the origin point of the server's step, and an id of the first guide
    // version is moved onto the same step of the one in force.
    void onDataFromBackend(const nlohmann::json& record);

    // The city's merge of the local record, reread just before: a higher story id, the flag and
    // every non-empty list; the guide id stays the server's, and the fix-up runs.
    void updateDataFromStorage(const StoryFixFacts& facts);
    // While the guide runs, a stage already won (or the hero already owned) moves the current id
    // to the origin point of its step; nothing is saved.
    void fixGuideIDIfNessary(const StoryFixFacts& facts);
    // Story progress moves forward only (or anyway when forced); not saved.
    void setStoryID(long long id, long long state, bool force = false);
    // Every field back to its initial value: the next player inherits nothing.
    void reset();

    // The stored guide id, 0 when none.
    long long getGuideID() const { return guideID_.value_or(0); }
    // The highest guide id known to be saved on the server.
    long long backendGuideID() const { return backendGuideID_; }
    bool isLoaded() const { return guideID_.has_value(); }
    long long getStoryID() const { return storyID_.value_or(0); }
    long long getStoryState() const { return storyState_.value_or(0); }

    // While the forced guide runs: the next step of the guide table (its first from 0). False,
    // changing nothing, when it does not run.
    bool setNextGuideID();
    // While the forced guide runs: jumps forward to `id`; never moves back.
    bool setGuideID_(long long id);
    // While the forced guide runs: goes back to an earlier step, as a login goes back to a step's
    // origin point; nothing is saved (the server keeps the higher step). False, changing nothing,
    // when the guide does not run or `id` is not below the current step.
    bool returnToGuideID(long long id);
    // Skips the rest of the forced guide.
    void setGuideOver();
    // A stage id kept beside the progress; it only rises.
    void setStageID(long long id) { stageID_ = std::max(stageID_, id); }
    long long getStageID() const { return stageID_; }
    // The setter of the earlier story guide: the new guide is always in force, so it does nothing.
    bool setGuideID(long long, bool) { return false; }
    // SAVE_STORY with the current values, and the local record saved.
    void persist();

    bool isIsolateShow() const { return isIsolateDiaglogShow_ != 0; }
    void setIsolateDialogShow(long long show);

    // The functions of the latest new-function block; the local record takes them with its next
    // save.
    void setFuncIDs(const std::vector<long long>& ids, StoryGuideData* record);
    const std::vector<long long>& getFuncIDs() const { return funcIDs_; }
    void setFuncIDs(const std::vector<long long>& ids) { setFuncIDs(ids, record()); }
    void removeFuncID(long long id);
    // Buildings the city still marks as newly opened.
    void setBuildIDs(const std::vector<long long>& ids);
    const std::vector<long long>& getBuildIDs() const { return buildIDs_; }
    // Every occurrence; true when there was one.
    bool removeBuildID(long long id);
    // The running steps of the not-forced guide; saved at once.
    void setGnfGuideIDs(const std::vector<long long>& ids);
    const std::vector<long long>& getGnfGuideIDs() const { return gnfGuideIDs_; }

private:
    bool running() const;
    StoryGuideData* record() const;
    // The new id as the server's, in the record and sent.
    void save(long long id);

    StoryHost* host_ = nullptr;
    std::optional<long long> storyID_;
    std::optional<long long> storyState_;
    std::optional<long long> guideID_;
    long long backendGuideID_ = 0;
    long long isIsolateDiaglogShow_ = 0;
    long long stageID_ = 0;
    std::vector<long long> funcIDs_;
    std::vector<long long> buildIDs_;
    std::vector<long long> gnfGuideIDs_;
};

}  // namespace ozu
