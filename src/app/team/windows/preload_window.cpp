/*
 * Shows the saved presets of one group at a time and lets the player add, adjust or delete them.
 * showGroup is the centre: it stores the group, reloads presets_, then refreshes the count and
 * rebuilds the rows. Opening, a tab tap, a delete reply and a save into the shown group all lead
 * to it. The row buttons carry 1-based positions in presets_, so the rows have to be rebuilt
 * whenever that vector is replaced. Adding and adjusting go on in the team window, and presetSaved
 * brings the result back.
 */
#include "app/team/windows/preload_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/text_format.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_manager.h"
#include "app/tables/misc_table.h"
#include "app/team/models/preload.h"
#include "app/team/nodes/preset_row.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

namespace {

constexpr engine::Color4B PRESET_FULL_COLOUR{230, 60, 50, 255};
constexpr engine::Color4B PRESET_COUNT_COLOUR{255, 255, 255, 255};

}  // namespace

void PreloadWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) {
        selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        model_ = app().models().load<Preload>(ModelType::PRELOAD);
    }
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("title")->setString(tr("TITLE_PRELOAD"));
    require<engine::Label>("add_text")->setString(tr("ADD_NEW_PRESET"));
    // The tabs get a function that reads group_ and not its present value, so they can ask for the
    // group again after a switch.
    setUpPresetTabs(
        *this, [this] { return group_; }, [this](long long group) { showGroup(group); });
    onRelease(require("add_btn"), [this] {
        manager().hooks().playButtonSound();
        addPreset();
    });
    onRelease(require("close"), [this] {
        manager().hooks().playExitButtonSound();
        manager().closeWindow(this);
    });
    // Comes after the models are loaded, because the rows and the count are read from selfPlayer_.
    showGroup(1);
}

// Gives 0 without an app, a misc table or the setting, and 0 counts as full, so addPreset then
// refuses. A negative setting is raised to 0 before the cast, as converting a negative double to
// an unsigned type is undefined.
std::size_t PreloadWindow::limit() const {
    if (!hasApp() || !app().tables().misc) return 0;
    return static_cast<std::size_t>(
        std::max(0.0, app().tables().misc->getNumber("preteam_number_limit").value_or(0)));
}

void PreloadWindow::showGroup(long long group) {
    group_ = group;
    // presets_ has to be replaced before buildList, which makes one row for each entry.
    presets_ = showPresetGroup(*this, selfPlayer_, group);
    refreshCount();
    buildList();
}

void PreloadWindow::refreshCount() {
    // Counts over the whole saveTeam and not just the shown group, as the limit is compared with
    // that total.
    const std::size_t count = selfPlayer_ ? Preload::countTeams(selfPlayer_->saveTeam) : 0;
    auto label = require<engine::Label>("team_num_text");
    label->setString(manager().hooks().translate("TEAM_NUM") + ":" + std::to_string(count) + "/" +
                     std::to_string(limit()));
    // The colour changes on reaching the limit, not on passing it: with a limit of 10, a count of
    // 9 is white and 10 is red.
    label->setTextColor(count >= limit() ? PRESET_FULL_COLOUR : PRESET_COUNT_COLOUR);
}

void PreloadWindow::buildList() {
    auto list = require<engine::ScrollView>("preset_list");
    const float height = layoutPresetList(*list, presets_.size(), SCROLL_FROM);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // Runs from the last preset to the first, which puts the newest on top. The index is unsigned
    // but 1-based, so the loop ends at 0 without wrapping and an empty group makes no rows.
    for (std::size_t index = presets_.size(); index >= 1; --index) {
        PresetRow preset = addPresetRow(*list, height, presets_, index, selfPlayer_);
        onRelease(addPresetButton(preset.item, "delete_btn", tr("DELETE"), 20), [this, index] {
            manager().hooks().playButtonSound();
            deletePreset(index);
        });
        onRelease(addPresetButton(preset.item, "adjust_btn", tr("ADJUST"), 180), [this, index] {
            manager().hooks().playButtonSound();
            adjustPreset(index);
        });
    }
    list->jumpToTop();
}

void PreloadWindow::addPreset() {
    const std::size_t count = selfPlayer_ ? Preload::countTeams(selfPlayer_->saveTeam) : 0;
    // Uses the same count and limit as the label, so the toast appears exactly when the number is
    // red.
    if (count >= limit()) {
        ToastWindow::open(manager(), manager().hooks().translate("PRESET_TEAM_FULL"));
        return;
    }
    openSelectTeamWindowAsync(
        {{"type", wire(SelectTeamType::PRELOAD_NEW)}, {"formationData", nlohmann::json::array()}}, false);
}

void PreloadWindow::adjustPreset(std::size_t index) {
    // Index 0 must be turned away before the subtraction, which would wrap round for an unsigned
    // value.
    if (index < 1 || index > presets_.size()) return;
    const SavedTeam& preset = presets_[index - 1];
    nlohmann::json ids = nlohmann::json::array();
    for (long long id : presetHeroIds(preset.team_str)) ids.push_back(id);
    // formationData is a list of teams, so the ids are wrapped once more: heroes 11 and 12 give
    // [[11, 12]]. The keys in preloadInfomation are the ones PreloadSaveWindow::willOpen reads.
    openSelectTeamWindowAsync({{"type", wire(SelectTeamType::PRELOAD_ADJUST)},
                               {"formationData", nlohmann::json::array({ids})},
                               {"preloadInfomation",
                                {{"team_name_str", preset.team_name_str.value_or("")},
                                 {"team_index", index},
                                 {"team_type", group_}}}},
                              false);
}

void PreloadWindow::deletePreset(std::size_t index) {
    if (index < 1 || index > presets_.size() || !model_) return;
    // The name and the group are copied before the question opens, because presets_ and group_ can
    // change while it waits for an answer.
    const std::string name = presets_[index - 1].team_name_str.value_or("");
    const long long group = group_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(
        manager(), AlertType::YES_NO,
        {formatText(manager().hooks().translate("DETERMINE_DELETE_PRESET"), name)},
        [this, alive, index, group](std::optional<bool> yes) {
            // An alert that ends without an answer counts as no.
            if (!yes.value_or(false) || alive.expired() || !model_) return;
            model_->deletePreloadTeam(
                {{"team_type", group}, {"team_index", index}, {"team_str", ""}, {"team_name_str", ""}},
                [this, alive](error, const nlohmann::json&) {
                    if (alive.expired()) return;
                    // Redraws the group shown now, which need not be the one the preset was
                    // deleted from; the count is refreshed either way.
                    showGroup(group_);
                });
        });
}

// A save into another group leaves the rows alone, but the total still changes, so the count is
// refreshed.
void PreloadWindow::presetSaved(long long group) {
    if (group == group_)
        showGroup(group_);
    else
        refreshCount();
}

}  // namespace ozu
