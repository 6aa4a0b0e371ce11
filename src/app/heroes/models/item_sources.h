#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "app/model/self_player.h"

namespace ozu {

class CampaignTable;

// How far the player has come, as a sources list judges a stage: taken when the list's window
// opens and again each time the stage detail closes.
struct StageProgress {
    bool known = false;  // a normal chapter id has come from the server
    long long normalChapter = 0, normalCampaign = 0, superChapter = 0, superCampaign = 0;
    std::map<long long, StageRecord> stages;
    static StageProgress of(const SelfPlayer& self);
    long long stars(long long stage) const;
    // The fights left today on a stage; 3 without a record of it.
    long long dailyLeft(long long stage) const;
};

enum class StageEntryCheck { NONE, LOCKED, NOT_PASS_NORMAL, OPEN };

// Whether a tap on stage `stage` may open it; `forceGo` skips the lock checks.
StageEntryCheck checkStageEntry(long long stage, const StageProgress& progress, const CampaignTable& stages,
                                bool forceGo);
// The toast of a refused entry.
std::string_view stageEntryToast(StageEntryCheck check);

// The campaign entry of a sources list, from the tap to the stage detail over the campaign map.
// A second tap while one is under way does nothing; every end of an entry clears the mark.
class StageEntry {
public:
    struct Hooks {
        // Loads the world map when it is not loaded yet; calls back with success.
        std::function<void(std::function<void(bool ok)>)> loadWorldMap;
        std::function<StageProgress()> progress;
        std::function<void(std::string_view key)> toast;
        // Opens the campaign map of a kind; `opened` runs once it is open.
        std::function<void(int kind, std::function<void()> opened)> openMap;
        std::function<void(long long stage)> goToStage;
        // The seconds on the window's clock; an entry older than ENTRY_TIMEOUT counts as ended.
        std::function<double()> now;
    };
    static constexpr double ENTRY_TIMEOUT = 8;

    StageEntry(const CampaignTable& stages, Hooks hooks, bool forceGo)
        : stages_(stages), hooks_(std::move(hooks)), forceGo_(forceGo) {}

    void enter(long long stage);
    bool underWay() const;
    void takeProgress() { progress_ = hooks_.progress ? hooks_.progress() : StageProgress{}; }
    const StageProgress& progress() const { return progress_; }

private:
    void go(long long stage);

    const CampaignTable& stages_;
    Hooks hooks_;
    bool forceGo_;
    StageProgress progress_;
    bool underWay_ = false;
    double since_ = 0;
    long long serial_ = 0;
};

}  // namespace ozu
