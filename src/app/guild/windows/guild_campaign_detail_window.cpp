/*
 * Shows one guild copy and leads from it into a fight. The constructor reads the copy's state from
 * the params and layout draws it from the members; a fight notice about this copy replaces that
 * state and runs layout again, so the drawing steps must bear being repeated. A one-second timer
 * keeps the strip in step with the guild's countdown. Starting a fight chains two guild requests
 * before team selection opens, and the request callbacks check that the window still lives before
 * touching it.
 */
#include "app/guild/windows/guild_campaign_detail_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/guild_campaign_texts.h"
#include "app/guild/guild_fields.h"
#include "app/guild/guild_misc.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/enemy_row.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/hero.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/team_campaign_tables.h"
#include "app/ui/campaign_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/list_view.h"

namespace ozu {

using guild_fields::whole;

namespace {

// Null without an app; callers then fall back to blank texts, an energy cost of 0 and no rewards.
const TeamCampaignTable* copyRows() {
    return hasApp() ? app().tables().teamCampaign.get() : nullptr;
}

}  // namespace

std::string GuildCampaignDetailWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

// The order matters: readParams sets campaignID_, which getPrepareTime then needs. chapter_ and
// challengeTimes_ are read here and not in readParams, so a later fight notice leaves them as they
// were at opening.
GuildCampaignDetailWindow::GuildCampaignDetailWindow(WindowManager& manager, std::optional<std::string> name,
                                                     nlohmann::json params)
    : BaseWindow(manager, std::move(name), params) {
    if (hasApp()) {
        guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
        self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    }
    readParams(params.is_object() ? params : nlohmann::json::object());
    chapter_ = whole(params, "chapter");
    challengeTimes_ = whole(params, "challengeTimes");
    if (guild_) prepareTime_ = guild_->getPrepareTime(campaignID_);
}

// Overwrites the fields it reads even when p lacks them, so no old value survives a refresh. p
// must be an object, as nlohmann's value() throws on other types. isOpen_ and isWin_ stay optional
// so that layout can tell a missing value from 0.
void GuildCampaignDetailWindow::readParams(const nlohmann::json& p) {
    campaignID_ = whole(p, "campaignID");
    waveIndex_ = whole(p, "waveIndex", 1);
    const nlohmann::json& waves = p.value("monster_status", nlohmann::json());
    monsterStatus_ = waves.is_array() ? waves : nlohmann::json::array();
    isOpen_ = readWholeField(p, "isOpen");
    isWin_ = readWholeField(p, "isWin");
    fightPlayerID_ = whole(p, "fightPlayerID");
    fightPlayerName_ = guild_fields::text(p, "fightPlayerName");
    fightPlayerLev_ = whole(p, "fightPlayerLev");
    fightPlayerAvatar_ = whole(p, "fightPlayerAvatar");
    fightStage_ = whole(p, "fightStage");
}

// 0 stands for no known player; showStrip and startFight therefore also ask for an ID above 0
// before they see another member in the copy.
long long GuildCampaignDetailWindow::ownId() const {
    return self_ && self_->playerID ? *self_->playerID : 0;
}

void GuildCampaignDetailWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Must come before layout: showStrip leaves the strip untouched during the player's own fight,
    // so it has to start hidden.
    require("strip")->setVisible(false);
    eventProxy().addEventListener(event::GUILD_FIGHT_NOTICE, [this](Event& e) { onFightNotice(e.params); });
    layout();
    onRelease(require("start_btn"), [this] { startFight(); });
    onRelease(require("rank_btn"), [this] {
        manager().hooks().playButtonSound();
        openAllServerRank();
    });
    // Touches outside go nowhere; only the close button closes it.
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 0});
}

void GuildCampaignDetailWindow::willClose(const nlohmann::json& params) {
    // If the window found is no CampaignTopHost the cast gives null, and closing goes on without
    // restoring the map's top parts.
    if (auto* map = dynamic_cast<CampaignTopHost*>(manager().getWindow("campaign_map").get())) {
        map->hideTopSprite(false);
        map->hideTypeChangeBtn(false);
    }
    BaseWindow::willClose(params);
}

void GuildCampaignDetailWindow::onRestorShow() {
    // Back from the fight: the map shows the copy's new state itself.
    manager().closeWindow(this);
}

void GuildCampaignDetailWindow::layout() {
    showStrip();
    const TeamCampaignTable* copies = copyRows();
    setStringByType(*require<engine::Label>("title"),
                    copies ? copies->campaignName(campaignID_) : std::string(), wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("des"),
                    copies ? copies->campaignDesc(campaignID_) : std::string(), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("energy_label"), tr("MAP_TILI_TXT"), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("energy_num"), copies ? copies->energyCost(campaignID_) : 0.0,
                    wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("enemy_label"), tr("MAP_ENEMY_TXT"), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("reward_label"), tr("MAP_GET_TXT"), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("wave_text"), formatText(tr("GUILD_CAMPAIGN_DETAIL"), waveIndex_),
                    wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("start_text"), tr("FIGHT_PREPARE"), wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("rank_text"), tr("SERVER_RANK"), wire(fontType::WHITE_BUTTON));
    // An absent value hides nothing.
    require("start_btn")->setVisible(isOpen_.value_or(1) != 0 && isWin_.value_or(0) != 1);
    buildEnemies();
    buildRewards();
}

void GuildCampaignDetailWindow::buildEnemies() {
    const HeroTable* heroes = hasApp() ? app().tables().hero.get() : nullptr;
    std::vector<AvatarBorderParams> enemies;
    // waveIndex_ counts from 1: wave 3 reads monsterStatus_[2]. Values below 1 are taken as 1,
    // which also keeps the cast from turning a negative number into a huge index.
    const std::size_t wave = static_cast<std::size_t>(std::max<long long>(1, waveIndex_) - 1);
    // A wave the detail does not hold shows no enemies.
    const nlohmann::json& list =
        wave < monsterStatus_.size() ? monsterStatus_[wave] : nlohmann::json::array();
    for (const nlohmann::json& enemy : list.is_array() ? list : nlohmann::json::array()) {
        const int tableId = static_cast<int>(whole(enemy, "table_id"));
        AvatarBorderParams params;
        params.hero = tableId;
        params.color = static_cast<double>(whole(enemy, "color", 1));
        params.star = static_cast<int>(whole(enemy, "star"));
        params.level = static_cast<int>(whole(enemy, "lev", 1));
        // Measured against the table's initial HP; what is left above it shows a full bar.
        params.hp_percent = guild_campaign::hpBar(enemy, heroes ? heroes->initHp(tableId) : 0);
        enemies.push_back(std::move(params));
    }
    showEnemyRow(require("enemy_contain"), std::move(enemies));
}

void GuildCampaignDetailWindow::buildRewards() {
    engine::NodePtr contain = require("item_contain");
    // Emptied before the early return, so that rewards do not pile up when layout runs again.
    contain->removeAllChildren();
    const TeamCampaignTable* copies = copyRows();
    if (!copies || !hasApp()) return;
    const std::vector<double>& items = copies->itemDisplay(campaignID_);
    const engine::Size size = contain->getContentSize();
    auto list = engine::ListView::create();
    list->setName("reward_list");
    list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    list->setContentSize(size);
    contain->addChild(list);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto slot = engine::Node::create();
        slot->setContentSize({ITEM_CELL, size.height});
        auto holder = engine::Node::create();
        holder->setName("reward" + std::to_string(i + 1));
        holder->setContentSize({ITEM_SIZE, ITEM_SIZE});
        // Centres the holder in its slot: x is (110 - 100) / 2 = 5, and a container 120 high gives
        // y = 10.
        holder->setPosition({(ITEM_CELL - ITEM_SIZE) / 2, (size.height - ITEM_SIZE) / 2});
        slot->addChild(holder);
        setItemAndAddTips(holder, static_cast<std::int64_t>(items[i]));
        list->pushBackCustomItem(slot);
    }
}

// Tries three cases in order. With no time left, or isWin_ other than 0, the strip is hidden and
// its timer stopped, which also clears a strip shown by an earlier layout. The player's own fight
// in stage 2 changes nothing. Otherwise the strip is shown, filled and timed.
void GuildCampaignDetailWindow::showStrip() {
    engine::NodePtr strip = require("strip");
    if (!prepareTime_ || *prepareTime_ <= 0 || isWin_.value_or(0) != 0) {
        strip->setVisible(false);
        unschedule(STRIP_TIMER);
        return;
    }
    const long long me = ownId();
    // The player's own fight: the strip stays as it was (hidden when the window opened).
    if (fightPlayerID_ == me && fightStage_ == 2) return;
    strip->setVisible(true);
    // With own ID 7 and fightPlayerID_ 9 the strip shows the other member's name and level. With
    // fightPlayerID_ 0 or 7 it shows the player's own, or level 1 and an empty name when there is
    // no player model.
    const bool other = fightPlayerID_ > 0 && fightPlayerID_ != me;
    status_ = tr(other ? "GUILD_DETAIL_TIP2" : "GUILD_DETAIL_TIP");
    const long long lev = other ? fightPlayerLev_ : self_ ? self_->lev : 1;
    const std::string name = other ? fightPlayerName_ : self_ ? self_->playerName : std::string();
    // strip_lev and strip_name are not in REQUIRED_NODES, so they are tested and may be absent,
    // unlike strip_status.
    if (auto label = nodeAs<engine::Label>("strip_lev"))
        setStringByType(*label, tr("LV") + std::to_string(lev), wire(fontType::YELLOW_LIGHT));
    if (auto label = nodeAs<engine::Label>("strip_name"))
        setStringByType(*label, name, wire(fontType::WHITE_TEXT));
    setStringByType(*require<engine::Label>("strip_status"), status_, wire(fontType::TEXT));
    engine::NodePtr avatar = require("strip_avatar");
    avatar->removeAllChildren();
    if (hasApp())
        setPlayerAvatar(fightPlayerAvatar_, std::nullopt, std::nullopt, avatar, installedPictureSources());
    ticks_ = 0;
    createScheduler(STRIP_TIMER, 1.0f,
                    [](BaseWindow& w) { static_cast<GuildCampaignDetailWindow&>(w).onStripTick(); });
}

// Asks the guild for the time left on each tick instead of counting down itself; the fresh
// prepareTime_ is also what openTeamWindow hands on. Once it is missing or no longer positive, the
// strip is hidden and the timer stopped.
void GuildCampaignDetailWindow::onStripTick() {
    ++ticks_;
    setStringByType(*require<engine::Label>("strip_status"), guild_campaign::stripText(status_, ticks_),
                    wire(fontType::TEXT));
    prepareTime_ = guild_ ? guild_->getPrepareTime(campaignID_) : std::nullopt;
    if (!prepareTime_ || *prepareTime_ <= 0) {
        require("strip")->setVisible(false);
        unschedule(STRIP_TIMER);
    }
}

// Checks the limit before any request: with challengeTimes_ 2 and a limit of 2 it shows the toast
// and asks nothing. Then getPrepareCount tells who holds the copy, and its answer sets off
// loadAllTeamHeros, whose answer opens team selection. If getPrepareCount fails, the start ends
// here and the window stays as it is.
void GuildCampaignDetailWindow::startFight() {
    manager().hooks().playButtonSound();
    if (!guild_) return;
    if (challengeTimes_ >= guildMisc("team_dungeon_times", CHAPTER_FIGHTS)) {
        ToastWindow::open(manager(), tr("GUILD_CAMPAIGN_TRY_END"));
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->getPrepareCount(
        {{"copy_id", campaignID_}}, [this, alive](error err, const nlohmann::json& answer) {
            if (alive.expired() || err != error::OK) return;
            const long long holder = whole(answer, "current_fight_player");
            // A holder with the player's own ID lets the start go on, so a member is not locked
            // out of a copy they already hold.
            if (holder > 0 && holder != ownId()) {
                const nlohmann::json& info = answer.value("fight_info", nlohmann::json::object());
                ToastWindow::open(
                    manager(), formatText(tr("GUILD_WAIT_FIGHT"), guild_fields::text(info, "player_name")));
                return;
            }
            guild_->loadAllTeamHeros(
                nlohmann::json::object(), [this, alive](error loaded, const nlohmann::json&) {
                    if (alive.expired()) return;
                    // A failed load does not stop the start: team selection then opens without
                    // hired heroes.
                    openTeamWindow(loaded == error::OK && guild_ ? &guild_->getAllTeamHeros() : nullptr);
                });
        });
}

// A null hires means the list could not be loaded: allTeamHeros is left out and the opener gets
// false. A loaded list without records still sends the key with an empty array, so the two cases
// stay apart.
void GuildCampaignDetailWindow::openTeamWindow(const nlohmann::json* hires) {
    nlohmann::json params = {{"type", wire(SelectTeamType::GUILD)},
                             {"campaignType", wire(CampaignType::GUILD)},
                             {"campaignID", campaignID_},
                             {"prepareTime", prepareTime_ ? nlohmann::json(*prepareTime_) : nlohmann::json()},
                             {"guildChapterID", chapter_}};
    if (hires) {
        // Each record carries its owner and fee, which the mercenary window reads with the hero.
        nlohmann::json heroes = nlohmann::json::array();
        if (hires->is_array())
            for (const auto& record : *hires)
                if (record.is_object()) heroes.push_back(record);
        params["allTeamHeros"] = std::move(heroes);
    }
    openSelectTeamWindowAsync(params, hires != nullptr);
    giveWayToTeamWindow(*this, teamWatch_);
}

void GuildCampaignDetailWindow::openAllServerRank() {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The answer is not handed on; once the load has succeeded, the window is opened with just the
    // two IDs.
    guild_->loadAllDamageRank({{"copy_id", campaignID_}}, [this, alive](error err, const nlohmann::json&) {
        if (alive.expired() || err != error::OK) return;
        manager().openWindow("all_server_rank", {{"chapter_id", chapter_}, {"campaignID", campaignID_}});
    });
}

// The notice itself is not drawn: it goes out as the request for a new detail, and the answer to
// that becomes the state. If the request fails, the old state stays on screen.
void GuildCampaignDetailWindow::onFightNotice(const nlohmann::json& notice) {
    if (!guild_ || !notice.is_object()) return;
    // The player's own notices and those of other copies change nothing here.
    if (whole(notice, "player_id") == ownId() || whole(notice, "copy_id") != campaignID_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadGuildMapDetail(notice, [this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || err != error::OK) return;
        // Keep this order: takeCopyDetail turns the answer into the params for readParams, the
        // countdown is asked for after the guild has taken the answer, and layout comes last
        // because it draws from the members set here.
        const nlohmann::json p = guild_->takeCopyDetail(campaignID_, answer);
        readParams(p);
        prepareTime_ = guild_->getPrepareTime(campaignID_);
        layout();
    });
}

}  // namespace ozu
