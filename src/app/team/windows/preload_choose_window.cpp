#include "app/team/windows/preload_choose_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/pictures/hero_cards.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/picture_sources.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

namespace {

constexpr float ITEM_H = 136;
constexpr float ITEM_GAP = 6;
constexpr float AVATAR = 90;
constexpr float AVATAR_STEP = 95;
constexpr engine::Color3B TAB_CHOSEN{255, 220, 90};
constexpr engine::Color3B TAB_PLAIN{235, 225, 210};

std::vector<long long> idsOf(const std::string& team) {
    std::vector<long long> ids;
    for (const std::string& piece : splitByPattern(team, '|'))
        if (auto id = wholeNumber(nlohmann::json(piece))) ids.push_back(*id);
    return ids;
}

// A peak team as the team window hands it: hero ids, or hero records carrying them.
std::vector<long long> peakTeamIds(const nlohmann::json& team) {
    std::vector<long long> ids;
    if (!team.is_array()) return ids;
    for (const auto& entry : team) {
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
    if (p.is_object()) {
        selectType_ = static_cast<int>(wholeNumber(p.value("selectType", nlohmann::json())).value_or(0));
        team_ = idsOf(p.value("team", std::string()));
        preSelectTeams_ = p.value("preSelectTeams", nlohmann::json::array());
        nowTeamNumber_ = wholeNumber(p.value("nowTeamNumber", nlohmann::json())).value_or(1);
    }
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    for (int group = 1; group <= GROUPS; ++group) {
        require<engine::Label>("tab_text_" + std::to_string(group))
            ->setString(manager().hooks().translate("PRESET_GROUP_NAME_" + std::to_string(group)));
        onRelease(require("tab_" + std::to_string(group)), [this, group] {
            if (group == group_) return;
            manager().hooks().playButtonSound();
            showGroup(group);
        });
    }
    showGroup(1);
}

void PreloadChooseWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // A tap beside the controls closes the window without applying anything.
    addBlockLayer();
}

void PreloadChooseWindow::showGroup(long long group) {
    group_ = group;
    presets_.clear();
    if (selfPlayer_) {
        auto found = selfPlayer_->saveTeam.find(std::to_string(group));
        if (found != selfPlayer_->saveTeam.end()) presets_ = found->second;
    }
    refreshTabs();
    buildList();
}

void PreloadChooseWindow::refreshTabs() {
    for (int group = 1; group <= GROUPS; ++group)
        require("tab_text_" + std::to_string(group))->setColor(group == group_ ? TAB_CHOSEN : TAB_PLAIN);
}

// Newest first: the group's last preset stands at the top.
void PreloadChooseWindow::buildList() {
    auto list = require<engine::ScrollView>("preset_list");
    list->getInnerContainer()->removeAllChildren();
    const engine::Size view = list->getContentSize();
    const float height = std::max(view.height, presets_.size() * (ITEM_H + ITEM_GAP));
    list->setInnerContainerSize({view.width, height});
    list->setDirection(presets_.size() >= static_cast<std::size_t>(SCROLL_FROM)
                           ? engine::ScrollView::Direction::VERTICAL
                           : engine::ScrollView::Direction::NONE);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    for (std::size_t row = 0; row < presets_.size(); ++row) {
        const std::size_t index = presets_.size() - row;  // 1-based position in the group
        const SavedTeam& preset = presets_[index - 1];
        auto item = engine::LayerColor::create({222, 206, 172, 255}, view.width, ITEM_H);
        item->setName("preset_" + std::to_string(index));
        item->setPosition({0, height - (row + 1) * (ITEM_H + ITEM_GAP)});
        auto name = engine::Label::createWithTTF(preset.team_name_str.value_or(""), "", 24);
        name->setName("preset_name");
        name->setTextColor({96, 64, 36, 255});
        name->setAnchorPoint({0, 0.5f});
        name->setPosition({20, ITEM_H - 20});
        item->addChild(name);
        auto use = engine::LayerColor::create({232, 178, 60, 255}, 140, 60);
        use->setName("use_btn");
        use->setPosition({view.width - 160, (ITEM_H - 60) / 2});
        auto useText = engine::Label::createWithTTF(tr("USE"), "", 26);
        useText->setTextColor({90, 58, 29, 255});
        useText->setAnchorPoint({0.5f, 0.5f});
        useText->setPosition({70, 30});
        use->addChild(useText);
        item->addChild(use);
        onRelease(use, [this, index] {
            manager().hooks().playButtonSound();
            this->use(index);
        });

        // Each id of the team ticks one avatar at most; heroes the player no longer owns are left out.
        std::vector<long long> ticks = team_;
        nlohmann::json ids = nlohmann::json::array();
        for (long long id : idsOf(preset.team_str)) ids.push_back(id);
        const std::vector<HeroPtr> heroes =
            selfPlayer_ ? selfPlayer_->getHerosByHeroIDs(ids) : std::vector<HeroPtr>{};
        for (std::size_t k = 0; k < heroes.size(); ++k) {
            const Hero& hero = *heroes[k];
            HeroAvatarParams look;
            look.color = static_cast<double>(hero.getColor());
            look.star = static_cast<int>(hero.getStar());
            look.level = static_cast<int>(hero.getLevel());
            look.width = AVATAR;
            look.height = AVATAR;
            engine::NodePtr avatar =
                setHeroAvatar(static_cast<int>(hero.getTableID()), look, installedPictureSources());
            if (!avatar) continue;
            avatar->setName("avatar_" + std::to_string(k + 1));
            avatar->setPosition({20 + k * AVATAR_STEP, 8});
            item->addChild(avatar);
            auto tick = std::find(ticks.begin(), ticks.end(), hero.getHeroID());
            if (tick == ticks.end()) continue;
            ticks.erase(tick);
            auto mark = engine::LayerColor::create({80, 190, 80, 255}, 24, 24);
            mark->setName("tick");
            mark->setPosition({AVATAR - 28, 4});
            avatar->addChild(mark, 5);
        }
        list->addItem(item);
    }
    list->jumpToTop();
}

bool PreloadChooseWindow::inOtherPeakTeam(const std::vector<long long>& ids) const {
    if (!preSelectTeams_.is_array()) return false;
    for (std::size_t t = 0; t < preSelectTeams_.size(); ++t) {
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
    if (peak && inOtherPeakTeam(idsOf(team))) {
        ToastWindow::open(manager(), manager().hooks().translate("EXIST_OTHER_TEAM"));
        return;
    }
    WindowPtr target = manager().getWindow("select_team");
    if (!target) target = manager().getWindow("select_team_mercenary");
    if (auto* window = dynamic_cast<SelectTeamWindow*>(target.get())) window->exchangeTeamHero(team);
    manager().closeWindow(this);
}

}  // namespace ozu
