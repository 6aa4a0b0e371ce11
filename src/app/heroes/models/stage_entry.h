#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/model/self_player.h"

namespace ozu {

class CampaignTable;

// The player's campaign progress as a sources list copies it when it opens.
struct StageProgress {
    long long normalChapter = 0, normalStage = 0, superChapter = 0, superStage = 0;
    std::map<long long, StageRecord> records;

    static StageProgress of(const SelfPlayer& self);
    // Fights left today on a stage: the record's, or the full three.
    long long dailyLeft(long long stage) const;
};

// Why the player may not go to a stage from a sources list: the toast's key, or nothing.
std::optional<std::string> stageEntryRefusal(long long stage, const StageProgress& progress,
                                             const CampaignTable& campaigns);

}  // namespace ozu
