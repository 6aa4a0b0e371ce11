#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/self_player.h"
#include "app/ui/base_window.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

// The preset list's and the chooser's shared looks.
inline constexpr float PRESET_ROW_H = 136;
inline constexpr float PRESET_ROW_GAP = 6;
inline constexpr float PRESET_AVATAR = 90;
inline constexpr engine::Color3B PRESET_TAB_CHOSEN{255, 220, 90};
inline constexpr engine::Color3B PRESET_TAB_PLAIN{235, 225, 210};

inline constexpr int PRESET_GROUPS = 4;

// The group tabs ("tab_N" with "tab_text_N") of both preset windows: named, and a tap on another
// tab than the shown group's handed to `show` with its sound.
void setUpPresetTabs(BaseWindow& window, std::function<long long()> shown,
                     std::function<void(long long)> show);
// Lights the shown group's tab and answers the group's saved teams in group order.
std::vector<SavedTeam> showPresetGroup(const BaseWindow& window, const SelfPlayer* self, long long group);

// The hero ids of a saved team's string, in team order; pieces that are no id are skipped.
std::vector<long long> presetHeroIds(const std::string& team);

// One saved team as the preset list and the chooser show it: its name and the avatars of the
// heroes the player still owns, in team order (cells of 90, 95 apart), each named "avatar_" and
// its place among the shown ones.
struct PresetRow {
    engine::LayerColorPtr item;
    std::vector<HeroPtr> heroes;
    std::vector<engine::NodePtr> avatars;
};
PresetRow makePresetRow(const SavedTeam& preset, const SelfPlayer* self, float width, float height);

// Empties the list and sizes it for `rows` rows, scrolling only from `scrollFrom` rows; the inner
// height, from whose top the rows stand.
float layoutPresetList(engine::ScrollView& list, std::size_t rows, std::size_t scrollFrom);
// The row made for the group's preset at 1-based `index` (in group order), put in the list's place
// for it: newest first, so the group's last preset stands at the top.
PresetRow addPresetRow(engine::ScrollView& list, float height, const std::vector<SavedTeam>& presets,
                       std::size_t index, const SelfPlayer* self);

// A labelled button of a preset row, `right` from the row's right edge.
engine::LayerColorPtr addPresetButton(const engine::NodePtr& row, const std::string& name,
                                      const std::string& text, float right);

}  // namespace ozu
