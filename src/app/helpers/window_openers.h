#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/drop_slot.h"
#include "app/ui/base_window.h"
#include "config.h"

namespace ozu {

// The window layer the scene-change effect lives on, above every layer the window rows use.
inline constexpr int SCENE_EFFECT_LAYER = 10;
inline constexpr float SCENE_EFFECT_CALLBACK_DELAY = 0.5f;

// The atlases the openers fetch first, by platform.
std::vector<std::string> chapterAtlasFiles(PlatformId platform);
std::vector<std::string> trasherAtlasFiles(PlatformId platform);
std::vector<std::string> marchAtlasFiles();

// Plays the scene-change effect over a layer that swallows every touch until the effect ends;
// the callback runs 0.5 s after the start.
void showChangeSceneEffect(std::function<void()> callback = {});
// The team selection, once the skeletons of every hero of the player are present.
void openSelectTeamWindowAsync(nlohmann::json params, std::optional<bool> mercenary = std::nullopt);
// A stage panel of the modal layer, which lies over the team window's and takes every touch while
// it shows, hides under the team window and shows again when that closes (after a battle it is
// still there to refresh or to close). `watching` keeps one listener per window.
void giveWayToTeamWindow(BaseWindow& window, bool& watching);
// The campaign map behind the scene-change effect (its atlas fetched first past chapter 1).
void openChapterWindowAsync(nlohmann::json params, std::function<void()> callback = {});
void loadTrasherImageAsync(std::function<void()> callback = {});
void openMarchWindowAsync();

// Appends the hero's summoned creatures (entries above 0) to the list.
void pushSummonMonsterID(std::vector<long long>& list, int heroID);
// The battle and the shown monsters of a campaign stage for the guide version in force.
std::int64_t getFightID(std::int64_t stageID);
std::vector<std::int64_t> getMonsterDisplay(std::int64_t stageID);
// What the choice of a drop's place reads of a campaign stage: its fight's groups and weights, its
// shown items and boss entries.
DropStage getDropStage(std::int64_t stageID);

}  // namespace ozu
