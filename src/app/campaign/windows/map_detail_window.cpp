/*
 * Runs the stage detail panel: it shows a stage's title, stars, attempts, enemies and drops, and
 * starts a battle, a sweep or a paid reset from there. Everything on show comes from two sources,
 * the campaign tables by stage id and record_, a JSON copy of the player's progress handed in on
 * opening. Server answers and the return from another window write into record_, and updateLayer
 * then redraws from it, so a change to the record has to come before that call. Each spending path
 * checks attempts and energy before it sends or opens anything, and closing passes the news on to
 * the windows beneath.
 */
#include "app/campaign/windows/map_detail_window.h"

#include "app/app_context.h"
#include "app/campaign/campaign_guide_steps.h"
#include "app/campaign/stage_record_json.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/enums/sweep_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/enemy_row.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "app/ui/after_battle_host.h"
#include "app/ui/alert_window.h"
#include "app/ui/picture_sources.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

// The colon is a translated string of its own, so each language can supply its own form of it.
std::string colonText(const BaseWindow& w, std::string_view key) {
    return w.manager().hooks().translate(key) + w.manager().hooks().translate("COLON");
}

// Reads a whole number leniently: a record that is no object, a missing key and a value
// wholeNumber can't read all give the fallback. This is why record_ may stay null when the opener
// passes no campaign_info.
long long field(const nlohmann::json& record, const char* key, long long fallback) {
    if (!record.is_object() || !record.contains(key)) return fallback;
    return wholeNumber(record[key]).value_or(fallback);
}

}  // namespace

// The player, ids and record are set first because updateLayer reads them all. Without an app the
// panel still opens with its buttons wired, but the steps that need tables are left out.
void MapDetailWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const nlohmann::json& p = openParams();
    campaignId_ = wholeNumber(p.value("campaign_id", nlohmann::json())).value_or(0);
    // A missing or unreadable type counts as NORMAL, which matters later: the type decides where
    // limits come from, whether resets are sold and whether the map is told on closing.
    campaignType_ = static_cast<int>(
        wholeNumber(p.value("campaign_type", nlohmann::json())).value_or(wire(CampaignType::NORMAL)));
    // Only a real boolean true switches this on; a number or string is ignored. It makes the panel
    // stay open when it is shown again, and take the campaign map down with it when it closes.
    closeAll_ = p.value("closeAll", nlohmann::json()).is_boolean() && p["closeAll"].get<bool>();
    if (p.contains("campaign_info") && p["campaign_info"].is_object()) record_ = p["campaign_info"];
    updateLayer();
    if (auto caption = nodeAs<engine::Label>("start_txt"))
        caption->setString(manager().hooks().translate("FIGHT_PREPARE"));
    onRelease(require("start_btn"), [this] {
        manager().hooks().playButtonSound();
        startBattle();
    });
    onRelease(require("sweep_one_btn"), [this] { sweepOne(); });
    onRelease(require("sweep_ten_btn"), [this] { sweepTen(); });
    // buyItems plays no sound of its own, so the button does it here; the two sweep handlers play
    // theirs inside.
    onRelease(require("add_count_btn"), [this] {
        manager().hooks().playButtonSound();
        buyItems();
    });
    if (hasApp()) {
        setTexts();
        setEnemies();
        setDrops();
        checkGuide();
    }
    // The map behind stays undimmed but takes no touches.
    addBlockLayer(engine::Color4B{0, 0, 0, 1});
}

// 0 stands both for a stage not yet won and for no record at all.
long long MapDetailWindow::star() const {
    return field(record_, "star", 0);
}

// These types carry their own limits: the maximum comes from the record instead of the campaign
// table, and a sweep's answer reports the attempts left under "trial" instead of "campaign".
bool MapDetailWindow::isTrailType() const {
    return campaignType_ == wire(CampaignType::BIOCHEMISTRY) ||
           campaignType_ == wire(CampaignType::PHYSICAL) || campaignType_ == wire(CampaignType::ROSE) ||
           campaignType_ == wire(CampaignType::HEADQUARTERS) ||
           campaignType_ == wire(CampaignType::GOD_COUNTRY);
}

// The total shown after the slash in the attempts line. 0 means there is no total to show, and
// updateLayer then hides the line.
long long MapDetailWindow::stageLimit() const {
    if (isTrailType()) return field(record_, "maxTime", 0);
    return hasApp() ? static_cast<long long>(app().tables().campaign->dailyLimit(campaignId_)) : 0;
}

// Attempts left, where 0 means used up and -1 means the stage is not counted. With a table limit
// of 3 and a recorded dailyLimit of 2 this gives 2; with a table limit of 0 on a normal stage it
// gives -1 whatever the record says. Callers test for exactly 0, so the two cases must stay apart.
long long MapDetailWindow::getDailyLimit() const {
    const double tableLimit = hasApp() ? app().tables().campaign->dailyLimit(campaignId_) : 0;
    if (tableLimit > 0 || isTrailType()) return field(record_, "dailyLimit", 0);
    return -1;
}

// Redraws everything that a sweep, a reset or a battle can change, and refreshes sweepItemNum_ and
// sweepNum_, which the sweep buttons use later. Call it after each change to record_ or the counts
// they act on go stale.
void MapDetailWindow::updateLayer() {
    Backpack* bag = selfPlayer_ ? selfPlayer_->getBackpack() : nullptr;
    sweepItemNum_ = bag ? bag->getItemNumByID(SWEEP_ITEM_ID) : 0;
    const long long recorded = field(record_, "dailyLimit", 0);
    // The size of the large sweep is the attempts left, capped at 10: 3 left gives 3, 25 gives 10,
    // and a negative count, which sets no bound, gives 10. The button's caption is built from this
    // number, so it is not fixed at ten.
    sweepNum_ = recorded >= 0 ? static_cast<int>(std::min<long long>(10, recorded)) : 10;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("sweep_txt"), tr("PASS_CHECK"), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("sweep_num"), static_cast<double>(sweepItemNum_),
                    wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("sweep_one_txt"), tr("SWEEP"), wire(fontType::TEXT));
    setStringByType(
        *require<engine::Label>("sweep_ten_txt"),
        sweepNum_ > 0 ? tr("SWEEP") + std::to_string(sweepNum_) + tr("SECOND") : tr("CAN_NOT_SWEEP"),
        wire(fontType::TEXT));

    const long long limit = stageLimit();
    const bool limitLine = limit > 0;
    for (const char* name : {"left_time_txt", "left_time_num"}) require(name)->setVisible(limitLine);
    if (limitLine) {
        setStringByType(*require<engine::Label>("left_time_txt"), colonText(*this, "LEFT_COUNT"),
                        wire(fontType::BROWN_DESC));
        setStringByType(*require<engine::Label>("left_time_num"),
                        std::to_string(recorded) + "/" + std::to_string(limit), wire(fontType::TEXT));
    }
    // A reset is offered only on super stages that have a limit and no attempts left, the same
    // type that buyItems accepts.
    require("add_count_btn")
        ->setVisible(limitLine && campaignType_ == wire(CampaignType::SUPER) && recorded <= 0);

    const long long stars = star();
    for (int i = 1; i <= 3; ++i) {
        require("star_bright" + std::to_string(i))->setVisible(i <= stars);
        // The gray stars appear together from the first star on, while the bright ones follow the
        // count. Two stars show bright 1 and 2 with gray 1 to 3; an unwon stage shows none of
        // either.
        require("star_gray" + std::to_string(i))->setVisible(stars >= 1);
    }
    // Sweeping is open only for a stage won with three stars.
    require("sweep_node")->setVisible(stars >= 3);
}

void MapDetailWindow::setTexts() {
    const CampaignTable& table = *app().tables().campaign;
    const nlohmann::json& p = openParams();
    // A title or description from the opener wins over the table's, so a caller can name a stage
    // itself; anything but a string falls back to the table.
    const std::string title = p.value("campaign_title", nlohmann::json()).is_string()
                                  ? p["campaign_title"].get<std::string>()
                                  : table.campaignName(campaignId_);
    const std::string desc = p.value("campaign_desc", nlohmann::json()).is_string()
                                 ? p["campaign_desc"].get<std::string>()
                                 : table.campaignDesc(campaignId_);
    setStringByType(*require<engine::Label>("campaign_title"), title, wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("des_txt"), desc, wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("consume_txt"), colonText(*this, "CONSUME_GAS"),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("consume_num"), table.energyCost(campaignId_),
                    wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("enemy_txt"), colonText(*this, "ENEMY_ARRAY"),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("item_txt"), colonText(*this, "PROBABLY_OBTAIN"),
                    wire(fontType::BROWN_DESC));
}

// The three table columns run in parallel, one entry per monster, and the monster column sets the
// length of the row.
void MapDetailWindow::setEnemies() {
    const CampaignTable& table = *app().tables().campaign;
    const std::vector<double>& monsters = table.monsterDisplay(campaignId_);
    const std::vector<double>& quality = table.monsterQuality(campaignId_);
    const std::vector<double>& stars = table.monsterStar(campaignId_);
    std::vector<AvatarBorderParams> enemies;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        AvatarBorderParams params;
        params.hero = static_cast<int>(monsters[i]);
        // The quality and star columns may be shorter than the monster column; a monster beyond
        // their end keeps the default border values.
        if (i < quality.size()) params.color = quality[i];
        if (i < stars.size()) params.star = static_cast<int>(stars[i]);
        params.showLevel = false;
        enemies.push_back(std::move(params));
    }
    showEnemyRow(require("enemy_contain"), std::move(enemies));
}

void MapDetailWindow::setDrops() {
    const std::vector<double>& items = app().tables().campaign->itemDisplay(campaignId_);
    engine::NodePtr contain = require("item_contain");
    // Clearing first keeps a repeated call from stacking a second row of items over the old one.
    contain->removeAllChildren();
    const PictureSources sources = installedPictureSources();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto holder = engine::Node::create();
        holder->setName("item" + std::to_string(i + 1));
        holder->setContentSize({100, 100});
        // Items stand in one row from the left edge, ITEM_CELL apart: the first at x 0, the third
        // at twice ITEM_CELL. Names count from 1, so index 0 becomes "item1".
        holder->setPosition({i * ITEM_CELL, 0});
        contain->addChild(holder);
        setItemBorder(holder, static_cast<int64_t>(items[i]), sources);
    }
}

// Makes no comparison itself: callers have already found the energy too low, and this only shows
// the prompt.
void MapDetailWindow::checkAndBuyPower() {
    showNotEnoughEnergy();
}

// Checks run in the order attempts, energy, sweep items, and the first that falls short decides
// which prompt appears. With no attempts left it hands over to buyItems, which acts only on super
// stages.
void MapDetailWindow::sweepOne() {
    if (getDailyLimit() == 0) return buyItems();
    manager().hooks().playButtonSound();
    const double cost = hasApp() ? app().tables().campaign->energyCost(campaignId_) : 0;
    // Strictly greater, so a player with exactly the cost, say 6 energy for a stage of 6, may
    // still sweep.
    if (selfPlayer_ && cost > selfPlayer_->getEnergy()) return checkAndBuyPower();
    if (sweepItemNum_ >= 1) return sendSweepMessage(1);
    manager().openWindow("buy_sweep_item", {{"lack_item_num", 1}, {"sweep_num", 1}});
}

// Sweeps sweepNum_ times, which may be fewer than ten, and needs a VIP level that the table allows
// quick sweeps. That gate comes before the attempts and energy checks, so a player below the level
// sees only the VIP prompt.
void MapDetailWindow::sweepTen() {
    manager().hooks().playButtonSound();
    const long long vip = selfPlayer_ ? selfPlayer_->vip : 0;
    if (!hasApp() || !app().tables().vip->quickSweep(vip)) {
        AlertWindow::open(manager(), AlertType::YES_NO, {manager().hooks().translate("NOT_ENOUGH_VIP_LEVEL")},
                          [](std::optional<bool> yes) {
                              if (yes) app().windowManager().openWindow("vip", {{"windowState", false}});
                          });
        return;
    }
    if (getDailyLimit() == 0) return buyItems();
    const double cost = app().tables().campaign->energyCost(campaignId_);
    // The whole batch has to be affordable: 4 sweeps at 6 energy need 24, and there is no fallback
    // to a smaller batch.
    if (selfPlayer_ && cost * sweepNum_ > selfPlayer_->getEnergy()) return checkAndBuyPower();
    if (sweepNum_ <= sweepItemNum_) return sendSweepMessage(sweepNum_);
    // Passes on the shortfall as well as the batch size: for 4 sweeps with 1 item in the bag,
    // lack_item_num is 3 and sweep_num is 4.
    manager().openWindow("buy_sweep_item",
                         {{"lack_item_num", sweepNum_ - sweepItemNum_}, {"sweep_num", sweepNum_}});
}

// Sells a fresh set of attempts for a super stage, despite the name. The VIP allowance is checked
// before the price, then the player confirms, and only a complete server answer changes anything
// here.
void MapDetailWindow::buyItems() {
    if (campaignType_ != wire(CampaignType::SUPER) || !selfPlayer_ || !hasApp()) return;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const long long resets = field(record_, "resetCount", 0);
    const double allowed = app().tables().vip->resetFuben(selfPlayer_->vip);
    auto openVip = [](bool rechargePage) {
        return [rechargePage](std::optional<bool> yes) {
            if (yes) app().windowManager().openWindow("vip", {{"windowState", rechargePage}});
        };
    };
    if (resets >= allowed) {
        AlertWindow::open(manager(), AlertType::YES_NO,
                          {formatText(tr("MAP_RESET_TIMES2"), resets), tr("MAP_RESET_VIP")}, openVip(false));
        return;
    }
    // The price is that of the coming reset: after two resets the table is asked for the third.
    const double price = app().tables().refreshCost->refreshEliteCost(resets + 1);
    if (selfPlayer_->crystal < price) {
        AlertWindow::open(manager(), AlertType::YES_NO, {tr("ZUANSHI_ABSENCE")}, openVip(true));
        return;
    }
    // The panel can close while the question or the request is pending. Both callbacks test this
    // weak pointer before they touch any member through the raw this.
    std::weak_ptr<engine::Node> self = shared_from_this();
    AlertWindow::open(
        manager(), AlertType::YES_NO,
        {formatText(tr("MAP_RESET"), static_cast<long long>(price)),
         tr("SWEEP_ITEM_CONTINUE") + formatText(tr("MAP_RESET_TIMES"), resets)},
        [this, self](std::optional<bool> yes) {
            if (!yes || self.expired()) return;
            app().backend().request(
                mid::RESET_CAMPAIGN, {{"campaign_id", campaignId_}, {"campaign_type", campaignType_}},
                [this, self](error err, const nlohmann::json& answer, const nlohmann::json&) {
                    if (self.expired() || !succeeded(err, answer)) return;
                    const auto id = wholeNumber(answer.value("campaign_id", nlohmann::json()));
                    const auto limit = wholeNumber(answer.value("daily_limit", nlohmann::json()));
                    const auto resetCount = wholeNumber(answer.value("reset_count", nlohmann::json()));
                    // All three values are required before the first write, so a partial answer
                    // leaves both the player's record and the panel as they were.
                    if (!id || !limit || !resetCount) return;
                    if (selfPlayer_) {
                        // The player's stage map may not exist yet, so it is created before the
                        // entry is looked up or added.
                        if (!selfPlayer_->worldMaps_) selfPlayer_->worldMaps_.emplace();
                        StageRecord& r = (*selfPlayer_->worldMaps_)[*id];
                        // The entry is rebuilt from defaults, so nothing of the old record
                        // survives except what the answer supplies.
                        r = StageRecord{};
                        r.star = wholeNumber(answer.value("star", nlohmann::json()));
                        r.dailyLimit = limit;
                        r.resetCount = resetCount;
                    }
                    // The panel keeps its own copy of the record, apart from the player's, so the
                    // new counts have to be written here too before the redraw.
                    record_["dailyLimit"] = *limit;
                    record_["resetCount"] = *resetCount;
                    updateLayer();
                });
        });
}

// Sends the sweep without checking attempts, energy or items; sweepOne and sweepTen have done so.
// The stage id is captured by value because the answer is booked even after the panel, and its
// campaignId_, are gone.
void MapDetailWindow::sendSweepMessage(int sweepNum) {
    if (!hasApp()) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(
        mid::SWEEP_CAMPAIGN,
        {{"campaign_id", campaignId_},
         {"campaign_type", campaignType_},
         {"sweep_num", sweepNum},
         {"sweep_type", wire(SweepType::ITEM_SWEEP)}},
        [this, self, sweepNum, stage = campaignId_](error err, const nlohmann::json& answer,
                                                    const nlohmann::json&) {
            if (!succeeded(err, answer)) return;
            // The model books what the server spent and granted, even when the panel has gone.
            if (SelfPlayer* player = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                player->bookSweep(stage, sweepNum, answer);
            // Comes after bookSweep, so that updateLayer reads the bag as it stands once the sweep
            // is booked.
            if (!self.expired()) onSwept(sweepNum, answer);
        });
}

// Copies the attempts left into record_, redraws, then opens the result window with the raw
// answer. Values missing from the answer leave the old ones in place.
void MapDetailWindow::onSwept(int /*sweepNum*/, const nlohmann::json& answer) {
    if (isTrailType()) {
        const nlohmann::json trial = answer.value("trial", nlohmann::json());
        if (const auto left = wholeNumber(trial.is_object() ? trial.value("left_times", nlohmann::json())
                                                            : nlohmann::json()))
            record_["dailyLimit"] = *left;
    } else if (field(record_, "dailyLimit", 0) > 0) {
        const nlohmann::json campaign = answer.value("campaign", nlohmann::json());
        if (campaign.is_object()) {
            const auto limit = wholeNumber(campaign.value("daily_limit", nlohmann::json()));
            const auto resets = wholeNumber(campaign.value("reset_count", nlohmann::json()));
            if (limit) record_["dailyLimit"] = *limit;
            if (resets) record_["resetCount"] = *resets;
        }
    }
    updateLayer();
    manager().openWindow("sweep", {{"response", answer}});
}

// Attempts and energy are checked before the hire list is requested, so a battle that can't start
// costs no request. Without guild access the team window opens at once, with no hired heroes.
void MapDetailWindow::startBattle() {
    if (getDailyLimit() == 0) {
        ToastWindow::open(manager(), manager().hooks().translate("NOT_ENOUGH_SWEEP_TIME"));
        return;
    }
    if (selfPlayer_ && hasApp() &&
        app().tables().campaign->energyCost(campaignId_) > selfPlayer_->getEnergy()) {
        checkAndBuyPower();
        return;
    }
    auto* guild = modelAccess<GuildHireAccess>(ModelType::SELF_GUILD);
    if (!guild) return openTeamWindow(nullptr);
    std::weak_ptr<engine::Node> self = shared_from_this();
    guild->loadAllTeamHeros(nlohmann::json::object(), [this, self, guild](error err, const nlohmann::json&) {
        // The list only matters to this panel's own next step, so a late answer after closing is
        // dropped and no team window pops up.
        if (self.expired()) return;
        // The held list, not the answer: it keeps the marks of owners already hired from.
        openTeamWindow(err == error::OK ? guild->getAllTeamHeros() : nlohmann::json());
    });
}

// Null and an empty list differ here: null opens the plain team window, while an empty list still
// opens the mercenary one with nobody to hire. A failed load passes null, so it doesn't block the
// battle.
void MapDetailWindow::openTeamWindow(const nlohmann::json& hireable) {
    nlohmann::json params = {{"type", wire(SelectTeamType::CAMPAIGN)},
                             {"campaignType", campaignType_},
                             {"campaignID", campaignId_}};
    const bool mercenary = !hireable.is_null();
    if (mercenary) {
        // Each offered record carries its owner and fee (player_name, rent_need_mana, can_rent,
        // player_id), which the mercenary window reads with the hero.
        nlohmann::json heroes = nlohmann::json::array();
        if (hireable.is_array())
            for (const auto& record : hireable)
                if (record.is_object()) heroes.push_back(record);
        params["allTeamHeros"] = std::move(heroes);
    }
    openSelectTeamWindowAsync(params, mercenary);
    giveWayToTeamWindow(*this, teamWatch_);
}

// Shown again after another window: the panel closes itself unless it was opened with closeAll. If
// it stays, it takes over the player's newer record, since a battle updates that and not the copy
// here.
void MapDetailWindow::onRestorShow() {
    if (!closeAll_) {
        manager().closeWindow(this);
        return;
    }
    if (selfPlayer_ && selfPlayer_->worldMaps_) {
        auto found = selfPlayer_->worldMaps_->find(campaignId_);
        // Merging overwrites the keys the player's record supplies and keeps the others that the
        // opener sent. A stage without an entry in worldMaps_ keeps its record_ untouched.
        if (found != selfPlayer_->worldMaps_->end()) record_.update(stageRecordJson(found->second));
    }
    updateLayer();
    // Still unwon: a guided battle lost is fought again, and the guide went back to this start.
    if (star() == 0) checkGuide();
}

void MapDetailWindow::checkGuide() {
    // The table is static, so it is built once, on the first call. A nullopt among the first two
    // values means the step exists in only one of the two guide sets.
    static const CampaignGuideStep steps[] = {
        {GuideID::FIRST_CAMPAIGN, GuideVersionB::FIRST_CAMPAIGN, true, {1004, 185}, GuideHand::RIGHT},
        {GuideID::SECOND_CAMPAIGN,
         GuideVersionB::SECOND_CAMPAIGN,
         true,
         {1004, 185},
         GuideHand::RIGHT,
         std::nullopt,
         false},
        {GuideID::THIRD_CAMPAIGN,
         GuideVersionB::THIRD_CAMPAIGN,
         true,
         {1004, 185},
         GuideHand::RIGHT,
         std::nullopt,
         false},
        {GuideID::CLICK_GET_WAY, GuideVersionB::CLICK_GET_WAY, true, {1004, 185}, GuideHand::RIGHT},
        {GuideID::LEVEL_UP_4,
         GuideVersionB::LEVEL_UP_4,
         true,
         {1100, 635},
         GuideHand::RIGHT,
         std::nullopt,
         false},
        {GuideID::FIVE_CAMPAIGN,
         GuideVersionB::FIVE_CAMPAIGN,
         true,
         {1004, 185},
         GuideHand::RIGHT,
         std::nullopt,
         false},
        {GuideID::CLICK_SIX_CAMPAIGN,
         std::nullopt,
         false,
         {1004, 185},
         GuideHand::RIGHT,
         std::nullopt,
         false},
        {std::nullopt, GuideVersionB::SIX_CAMPAIGN, true, {1004, 185}, GuideHand::RIGHT},
    };
    // Every step points at the start button but the one that sends the player back to the map.
    placeCampaignGuideStep(steps, [this](const CampaignGuideStep& step) {
        return require(step.id == GuideVersionB::LEVEL_UP_4 ? "close" : "start_btn");
    });
}

// Windows that are not open come back null and are skipped, so this works whichever window the
// panel was opened from.
void MapDetailWindow::willClose(const nlohmann::json& params) {
    WindowManager& windows = manager();
    // Only these two types undo the hiding on the campaign map; for other types it is left alone
    // even when open.
    if (campaignType_ == wire(CampaignType::NORMAL) || campaignType_ == wire(CampaignType::SUPER)) {
        if (auto map = std::dynamic_pointer_cast<CampaignMapWindow>(windows.getWindow("campaign_map"))) {
            map->hideTopSprite(false);
            map->hideTypeChangeBtn(false);
        }
    }
    if (auto* bottom = dynamic_cast<GuideStepHost*>(windows.getWindow("main_bottom_main").get()))
        bottom->checkGuide();
    for (const char* name : {"daily_practise", "challenge_win"})
        if (WindowPtr w = windows.getWindow(name)) w->onRestorShow();
    // The hero windows beneath show what the fight or sweep changed: counts, tries, progress.
    auto afterBattle = [&windows](const char* name) {
        if (auto* host = dynamic_cast<AfterBattleHost*>(windows.getWindow(name).get()))
            host->afterBattleUpdate();
    };
    afterBattle("hero_equip_compose");
    // The guide check follows afterBattleUpdate, so that window has taken in the new counts before
    // its guide is placed.
    if (auto* compose = dynamic_cast<GuideStepHost*>(windows.getWindow("hero_equip_compose").get()))
        compose->checkGuide();
    afterBattle("hero_honor");
    if (WindowPtr hero = windows.getWindow("hero_main")) hero->onRestorShow();
    afterBattle("isolate_room");
    BaseWindow::willClose(params);
    // The map goes last, after it has been called above and this panel's own closing has run.
    if (closeAll_ && windows.isWindowOpen("campaign_map")) windows.closeWindow("campaign_map");
}

}  // namespace ozu
