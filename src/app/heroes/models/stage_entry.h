#pragma once

#include <optional>
#include <string>

#include "app/heroes/models/item_sources.h"

namespace ozu {

class CampaignTable;

// Why the player may not go to a stage from a sources list: the toast's key, or nothing.
std::optional<std::string> stageEntryRefusal(long long stage, const StageProgress& progress,
                                             const CampaignTable& campaigns);

}  // namespace ozu
