/*
 * Shows one stage of a challenge with its rules, rewards, suggested heroes and boss, and starts a
 * fight or a sweep from it. The campaign id in the opening params leads to the challenge type, and
 * that type is the key for the texts, the heroes, the boss, the energy cost and the tries left.
 * Both buttons pass through mayStart first. A fight then goes on to team selection, while a sweep
 * sends a request and books its answer in the model.
 */
#include "app/practice/windows/predict_main_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/enums/sweep_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/backpack.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/practice/boss_figure.h"
#include "app/practice/windows/daily_challenge_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

void PredictMainWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    campaignId_ = wholeNumber(openParams().value("campaign_id", nlohmann::json())).value_or(0);
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const auto colon = [&tr](std::string_view key) { return tr(key) + tr("COLON"); };
    // Everything below needs the tables, so without an app the labels stay as laid out and the
    // buttons get no handlers.
    if (!hasApp()) return;
    const AppTables& tables = app().tables();
    const CampaignTable* stages = tables.campaign.get();
    const ChallengeConfigTable* kinds = tables.challengeConfig.get();
    challengeType_ = stages ? static_cast<long long>(stages->challengeType(campaignId_)) : 0;
    setStringByType(*require<engine::Label>("title"),
                    stages ? stages->campaignName(campaignId_) : std::string(), wire(fontType::YELLOW_LIGHT));
    if (kinds) {
        setStringByType(*require<engine::Label>("rule_title_1"), kinds->skillType1(challengeType_),
                        wire(fontType::YELLOW_LIGHT));
        setStringByType(*require<engine::Label>("rule_text_1"), kinds->skillTranslation1(challengeType_),
                        wire(fontType::BROWN_DESC));
        setStringByType(*require<engine::Label>("rule_title_2"), kinds->skillType2(challengeType_),
                        wire(fontType::YELLOW_LIGHT));
        setStringByType(*require<engine::Label>("rule_text_2"), kinds->skillTranslation2(challengeType_),
                        wire(fontType::BROWN_DESC));
    }
    std::vector<std::pair<long long, double>> rewards;
    // Before the first clear the list shows the first-time rewards with their counts, afterwards
    // the usual items with a count of 1. An id without a matching count also gets 1: three ids
    // with counts 5 and 2 show 5, 2 and 1.
    if (stages && !cleared()) {
        const std::vector<double>& ids = stages->firstDisplay(campaignId_);
        const std::vector<double>& counts = stages->firstNumber(campaignId_);
        for (std::size_t i = 0; i < ids.size(); ++i)
            rewards.emplace_back(static_cast<long long>(ids[i]), i < counts.size() ? counts[i] : 1);
    } else if (stages) {
        for (double id : stages->itemDisplay(campaignId_))
            rewards.emplace_back(static_cast<long long>(id), 1);
    }
    setStringByType(*require<engine::Label>("reward_text"),
                    colon(cleared() ? "YYC_TXT01" : "FIRST_TIME_REWARD"), wire(fontType::BROWN_DESC));
    // Five rewards stay still and a sixth makes the row drag.
    fillList("reward_list", rewards, false, 5);
    std::vector<std::pair<long long, double>> heroes;
    if (kinds)
        if (const std::vector<double>* ids = kinds->hero_recommend(challengeType_))
            for (double id : *ids) heroes.emplace_back(static_cast<long long>(id), 1);
    setStringByType(*require<engine::Label>("hero_text"), colon("RECOMMAND_HERO"),
                    wire(fontType::BROWN_DESC));
    fillList("hero_list", heroes, true, 6);

    // Three stars bring the sweep; the start moves over to leave it room.
    const long long star = [this] {
        // No player, no world maps and no record for this stage all count as no stars.
        if (!selfPlayer_ || !selfPlayer_->worldMaps_) return 0LL;
        auto found = selfPlayer_->worldMaps_->find(campaignId_);
        return found == selfPlayer_->worldMaps_->end() ? 0LL : found->second.star.value_or(0);
    }();
    require("sweep_btn")->setVisible(star >= 3);
    require("start_btn")->setPosition(require(star >= 3 ? "start_pos_2" : "start_pos_1")->getPosition());
    onRelease(require("start_btn"), [this] {
        manager().hooks().playButtonSound();
        startFight();
    });
    onRelease(require("sweep_btn"), [this] {
        manager().hooks().playButtonSound();
        sweep();
    });
    if (auto caption = nodeAs<engine::Label>("start_txt")) caption->setString(tr("FIGHT_PREPARE"));
    if (auto caption = nodeAs<engine::Label>("sweep_txt")) caption->setString(tr("SWEEP"));
    showBoss();
}

void PredictMainWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// One star is enough to count as cleared, while the sweep button asks for three.
bool PredictMainWindow::cleared() const {
    if (!selfPlayer_ || !selfPlayer_->worldMaps_) return false;
    auto found = selfPlayer_->worldMaps_->find(campaignId_);
    return found != selfPlayer_->worldMaps_->end() && found->second.star.value_or(0) > 0;
}

// Fills an area with a sideways row of hero or item cells. The list is made even when entries is
// empty, and it drags only when there are more entries than scrollAbove.
void PredictMainWindow::fillList(const std::string& area,
                                 const std::vector<std::pair<long long, double>>& entries, bool heroes,
                                 std::size_t scrollAbove) {
    engine::NodePtr holder = require(area);
    const engine::Size view = holder->getContentSize();
    ScrollViewParams p;
    p.viewRect = engine::Rect{0, 0, view.width, view.height};
    p.direction = UIScrollView::DIRECTION_HORIZONTAL;
    UIScrollViewPtr list = UIScrollView::create(p);
    list->setName(area + "_view");
    auto content = engine::Node::create();
    // Never narrower than the view, so a short row still fills it.
    content->setContentSize(
        {std::max(view.width, CELL_WIDTH * static_cast<float>(entries.size())), view.height});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto cell = engine::Node::create();
        cell->setName((heroes ? "hero_" : "reward_") + std::to_string(i + 1));
        cell->setContentSize({ITEM_SIZE, ITEM_SIZE});
        // Each cell is centred in its slot: with slots of 100 and items of 80, the second cell
        // would stand at 100 + 10 = 110.
        cell->setPosition(CELL_WIDTH * static_cast<float>(i) + (CELL_WIDTH - ITEM_SIZE) / 2,
                          (view.height - ITEM_SIZE) / 2);
        content->addChild(cell);
        if (heroes) {
            AvatarBorderParams a;
            a.container = cell;
            a.hero = static_cast<int>(entries[i].first);
            // The entries carry nothing but a hero id, so color and star get fixed values, and the
            // star and level are not shown.
            a.color = 1;
            a.star = 1;
            a.showStar = false;
            a.showLevel = false;
            setAvatarBorderWithTips(a, installedPictureSources());
        } else {
            setItemAndAddTips(cell, entries[i].first, false, entries[i].second);
        }
    }
    list->addScrollNode(content);
    list->setTouchEnabled(entries.size() > scrollAbove);
    // The start point lives inside the callback, which gives each list its own and is why the
    // lambda is mutable. The distance counts in both directions.
    list->onScroll([start = 0.0f](const ScrollEvent& e) mutable {
        if (e.name == "began") start = e.x;
        // A sideways drag closes an item tip that a press opened.
        if (e.name == "moved" && std::abs(e.x - start) >= TIP_DRAG && hasApp())
            app().windowManager().closeWindow("item_tips");
    });
    holder->addChild(list);
}

// The files may arrive after the window has closed, so the weak pointer is checked before any node
// is looked up.
void PredictMainWindow::showBoss() {
    const ChallengeConfigTable* kinds = app().tables().challengeConfig.get();
    if (!kinds) return;
    const long long monster = static_cast<long long>(kinds->monster(challengeType_));
    std::weak_ptr<engine::Node> self = shared_from_this();
    assetDownload().preloadCharacters({monster}, [this, self, monster] {
        if (self.expired()) return;
        engine::NodePtr area = require("model_area");
        // The figure takes the area's height and stands at the middle of its lower edge.
        if (engine::NodePtr figure = makeBossFigure(monster, area->getContentSize().height)) {
            figure->setPosition(area->getContentSize().width / 2, 0);
            area->addChild(figure);
        }
    });
}

// Decides whether a fight or a sweep may go on, and tells the player when tries or energy fall
// short. Tries are checked before energy, so a player short of both sees only the first message.
// After a true result the callers may use selfPlayer_ and app() without checking again.
bool PredictMainWindow::mayStart() {
    if (!selfPlayer_ || !hasApp()) return false;
    auto found = selfPlayer_->challengeInfos_.find(challengeType_);
    // A challenge without a record is treated like one with no tries left.
    if (found == selfPlayer_->challengeInfos_.end() || found->second.leftTimes.value_or(0) <= 0) {
        ToastWindow::open(manager(), manager().hooks().translate("NOT_ENOUGH_SWEEP_TIME"));
        return false;
    }
    const ChallengeConfigTable* kinds = app().tables().challengeConfig.get();
    // Energy equal to the cost is enough; without the table this check is skipped.
    if (kinds && selfPlayer_->getEnergy() < static_cast<long long>(kinds->energyCost(challengeType_))) {
        showNotEnoughEnergy();
        return false;
    }
    return true;
}

void PredictMainWindow::startFight() {
    if (!mayStart()) return;
    const nlohmann::json params = {{"type", wire(SelectTeamType::PREDICT_POOL)},
                                   {"campaignType", wire(CampaignType::PROPHESY)},
                                   {"campaignID", campaignId_}};
    auto* guild = modelAccess<GuildHireAccess>(ModelType::SELF_GUILD);
    // With no guild model there are no hired heroes to ask for, so team selection opens at once.
    if (!guild) {
        openSelectTeamWindowAsync(params, false);
        return;
    }
    // The guild answer opens team selection whether or not this window still stands.
    guild->loadAllTeamHeros(nlohmann::json::object(), [params, guild](error err, const nlohmann::json&) {
        // A copy is needed because the captured params are const inside the callback.
        nlohmann::json withHeroes = params;
        // A failed answer still opens team selection, only without allTeamHeros and with the flag
        // false, so guild trouble does not block the fight.
        const bool mercenary = err == error::OK;
        if (mercenary) {
            nlohmann::json heroes = nlohmann::json::array();
            const nlohmann::json& list = guild->getAllTeamHeros();
            if (list.is_array())
                for (const auto& record : list)
                    if (record.is_object()) heroes.push_back(record);
            withHeroes["allTeamHeros"] = std::move(heroes);
        }
        openSelectTeamWindowAsync(withHeroes, mercenary);
    });
}

void PredictMainWindow::sweep() {
    if (!mayStart()) return;
    // selfPlayer_ is used unchecked here because mayStart has returned true.
    Backpack* bag = selfPlayer_->getBackpack();
    // A missing backpack counts as having no sweep item.
    if (!bag || bag->getItemNumByID(SWEEP_ITEM_ID) < 1) {
        ToastWindow::open(manager(), manager().hooks().translate("NOT_ENOUGH_SWEEP_ITEM"));
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The stage is copied into the callback, since campaignId_ cannot be read once the window has
    // gone and the booking must name the stage that was sent.
    app().backend().request(
        mid::SWEEP_CAMPAIGN,
        {{"sweep_num", 1},
         {"campaign_id", campaignId_},
         {"campaign_type", wire(CampaignType::PROPHESY)},
         {"sweep_type", wire(SweepType::ITEM_SWEEP)}},
        [this, self, stage = campaignId_](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // A refused or failed sweep books nothing and opens nothing.
            if (!succeeded(err, answer)) return;
            // Booked by the model even when this window has closed.
            if (SelfPlayer* player = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                player->bookSweep(stage, 1, answer);
            // Nothing shows for a window that has closed.
            if (self.expired() || manager().getWindow("predict_pool").get() != this) return;
            manager().openWindow("sweep", {{"response", answer}});
            // The card window is refreshed only if it is open, and after the booking, so that the
            // model already holds the sweep's result.
            if (auto cards =
                    std::dynamic_pointer_cast<DailyChallengeWindow>(manager().getWindow("challenge_win")))
                cards->updateLeftTime();
        });
}

void PredictMainWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    // Back from a battle: the cards behind reload their own counts.
    manager().closeWindow(this);
}

}  // namespace ozu
