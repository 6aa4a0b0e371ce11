/*
 * Lets the player pick a saved team and hands it to the open team window. willOpen reads which
 * kind of team is being built and who is in it, then showGroup copies the group's presets and
 * buildList draws them with ticks and death marks. A tap on a row's button leads to use, which
 * refuses a team that clashes with another peak team or holds a dead hero, and otherwise passes
 * the team string on and closes the window.
 */
#include "app/team/windows/preload_choose_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/march/models/march.h"
#include "app/march/nodes/march_bars.h"
#include "app/model/model_manager.h"
#include "app/team/nodes/preset_row.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

namespace {

// A peak team as the team window hands it: hero ids, or hero records carrying them.
std::vector<long long> peakTeamIds(const nlohmann::json& team) {
    std::vector<long long> ids;
    if (!team.is_array()) return ids;
    for (const auto& entry : team) {
        // An entry is tried as a plain id first, then as a record with "partner_id"; entries that
        // give neither are skipped.
        if (auto id = wholeNumber(entry))
            ids.push_back(*id);
        else if (entry.is_object())
            if (auto recorded = wholeNumber(entry.value("partner_id", nlohmann::json())))
                ids.push_back(*recorded);
    }
    return ids;
}

}  // namespace

void PreloadChooseWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // Read before showGroup, because buildList needs the team for its ticks and the type for its
    // death marks. Missing values fall back to type 0, no heroes and team number 1.
    if (p.is_object()) {
        selectType_ = static_cast<int>(wholeNumber(p.value("selectType", nlohmann::json())).value_or(0));
        team_ = presetHeroIds(p.value("team", std::string()));
        preSelectTeams_ = p.value("preSelectTeams", nlohmann::json::array());
        nowTeamNumber_ = wholeNumber(p.value("nowTeamNumber", nlohmann::json())).value_or(1);
    }
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    setUpPresetTabs(
        *this, [this] { return group_; }, [this](long long group) { showGroup(group); });
    // Called directly, since the tab handler ignores a tap on the group already shown.
    showGroup(1);
}

void PreloadChooseWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // A tap beside the controls closes the window without applying anything.
    addBlockLayer();
}

void PreloadChooseWindow::showGroup(long long group) {
    // The row buttons carry indexes into presets_, so the list is rebuilt whenever presets_ is
    // replaced.
    group_ = group;
    presets_ = showPresetGroup(*this, selfPlayer_, group);
    buildList();
}

// Newest first: the group's last preset stands at the top.
void PreloadChooseWindow::buildList() {
    auto list = require<engine::ScrollView>("preset_list");
    const float height = layoutPresetList(*list, presets_.size(), SCROLL_FROM);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // The index is unsigned and counts down to 1, so the loop ends at 0 without wrapping, and an
    // empty group draws no row.
    for (std::size_t index = presets_.size(); index >= 1; --index) {
        PresetRow preset = addPresetRow(*list, height, presets_, index, selfPlayer_);
        onRelease(addPresetButton(preset.item, "use_btn", tr("USE"), 20), [this, index] {
            manager().hooks().playButtonSound();
            this->use(index);
        });
        // Each id of the team ticks one avatar at most.
        std::vector<long long> ticks = team_;
        for (std::size_t k = 0; k < preset.heroes.size(); ++k) {
            auto tick = std::find(ticks.begin(), ticks.end(), preset.heroes[k]->getHeroID());
            if (tick == ticks.end()) continue;
            // Uses the id up: if the team holds hero 5 once and the preset shows it twice, only
            // the first avatar gets a tick.
            ticks.erase(tick);
            auto mark = engine::LayerColor::create({80, 190, 80, 255}, 24, 24);
            mark->setName("tick");
            mark->setPosition({PRESET_AVATAR - 28, 4});
            preset.avatars[k]->addChild(mark, 5);
        }
        // A loop of its own, because the one above skips unticked heroes and those can be dead
        // too. Order 6 draws this mark over the tick.
        for (std::size_t k = 0; k < preset.heroes.size(); ++k)
            if (isDeadInMarch(*preset.heroes[k]))
                preset.avatars[k]->addChild(makeMarchDeadMark(PRESET_AVATAR, tr("ALREADY_DIE")), 6);
    }
    list->jumpToTop();
}

// A hero the running march counts as dead (no status: unhurt); only a march team window asks.
bool PreloadChooseWindow::isDeadInMarch(const Hero& hero) const {
    if (selectType_ != wire(SelectTeamType::MARCH) || !hasApp()) return false;
    auto* march = dynamic_cast<March*>(app().models().loadModel(ModelType::MARCH));
    return march && march->selfStatusOf(hero.getHeroID()).isDead();
}

bool PreloadChooseWindow::inOtherPeakTeam(const std::vector<long long>& ids) const {
    if (!preSelectTeams_.is_array()) return false;
    for (std::size_t t = 0; t < preSelectTeams_.size(); ++t) {
        // Teams are numbered from 1, so with nowTeamNumber_ 2 the entry at index 1 is passed over:
        // sharing heroes with the team being replaced is no clash.
        if (static_cast<long long>(t) + 1 == nowTeamNumber_) continue;
        for (long long id : peakTeamIds(preSelectTeams_[t]))
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
    }
    return false;
}

void PreloadChooseWindow::use(std::size_t index) {
    if (index < 1 || index > presets_.size()) return;
    const std::string team = presets_[index - 1].team_str;
    const bool peak = selectType_ == wire(SelectTeamType::PEAK_ARENA_DEFENSE) ||
                      selectType_ == wire(SelectTeamType::PEAK_ARENA);
    // Compares the ids as saved, owned or not, while the check for dead heroes below sees only
    // those the player still has. Either refusal shows a toast and leaves this window open for
    // another choice.
    if (peak && inOtherPeakTeam(presetHeroIds(team))) {
        ToastWindow::open(manager(), manager().hooks().translate("EXIST_OTHER_TEAM"));
        return;
    }
    if (selfPlayer_) {
        nlohmann::json ids = nlohmann::json::array();
        for (long long id : presetHeroIds(team)) ids.push_back(id);
        const std::vector<HeroPtr> heroes = selfPlayer_->getHerosByHeroIDs(ids);
        if (std::any_of(heroes.begin(), heroes.end(),
                        [this](const HeroPtr& h) { return isDeadInMarch(*h); })) {
            ToastWindow::open(manager(), manager().hooks().translate("EXIST_DIE_HERO"));
            return;
        }
    }
    // The plain team window goes first, and the mercenary one is looked up only when that is not
    // open. If neither is found the cast gives null, and the window closes with nothing exchanged.
    WindowPtr target = manager().getWindow("select_team");
    if (!target) target = manager().getWindow("select_team_mercenary");
    if (auto* window = dynamic_cast<SelectTeamWindow*>(target.get())) window->exchangeTeamHero(team);
    manager().closeWindow(this);
}

}  // namespace ozu
