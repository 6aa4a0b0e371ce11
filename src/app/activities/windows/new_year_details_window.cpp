/*
 * Shows the boss of the current event stage with its skills, the player's rank, score and
 * remaining challenges, and starts fights, purchases and rankings from there. The stage follows
 * from the record's day count and selects a set of keys that texts, tables and requests share.
 * init builds the fixed parts once, while refresh redraws the parts that depend on record_. Coming
 * back to the window or buying a challenge reloads the player's record through onRestorShow and
 * then refreshes. Most server answers arrive later, so their callbacks check alive_ before they
 * touch the window.
 */
#include "app/activities/windows/new_year_details_window.h"

#include <cmath>

#include "app/activities/models/new_year_rules.h"
#include "app/app_context.h"
#include "app/arena/models/rank_list.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/rank_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/practice/boss_figure.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/tables/skill_table.h"
#include "app/tables/vip_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/skill_icons.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Full alpha hides the screen behind completely.
constexpr engine::Color4B DETAILS_DIM{0, 0, 0, 255};

// Everything that differs between the two stages, gathered so that the methods need no stage
// branches for it: misc table keys, wire types and translation keys.
struct StageKeys {
    const char* boss;
    const char* skills;
    const char* campaign;
    CampaignType campaignType;
    RankType rank;
    const char* rankButton;
    const char* scoreLabel;
};

// Stage 1 has its own set and any other value gets the second. The sets are static, so the
// returned reference stays valid and callbacks may look it up again later.
const StageKeys& keysOf(int stage) {
    static const StageKeys first{
        "nianshou_fuben_boss1",  "nianshou_fuben_boss1_skill",    "nianshou_fuben_boss1_campaign",
        CampaignType::NIAN_BOSS, RankType::NEWYEARMONSTER_DAMAGE, "DAMAGE_RANK",
        "SINGE_DAMAGE_1"};
    static const StageKeys second{
        "nianshou_fuben_boss2",    "nianshou_fuben_boss2_skill",  "nianshou_fuben_boss2_campaign",
        CampaignType::NIAN_BOSS_2, RankType::NEWYEARMONSTER_CURE, "CURE_RANK",
        "SINGE_DAMAGE_2"};
    return stage == 1 ? first : second;
}

// First number of a misc entry, for keys that hold a single id. Gives 0 without the table or when
// the entry has no numbers.
long long miscOne(const char* key) {
    if (!hasApp() || !app().tables().misc) return 0;
    const std::vector<long long> numbers = new_year::miscNumbers(*app().tables().misc, key);
    return numbers.empty() ? 0 : numbers.front();
}

}  // namespace

// Looks the model up on each call and does not keep it, so callers must handle null, for instance
// when no app is running.
SelfPlayer* NewYearDetailsWindow::player() const {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

void NewYearDetailsWindow::toastKey(const char* key) {
    ToastWindow::open(manager(), manager().hooks().translate(key));
}

void NewYearDetailsWindow::init() {
    BaseWindow::init();
    record_ = openParams();
    // Must precede keysOf and buildSkills, which depend on the stage. A record without a day count
    // is treated as day 1.
    stage_ = new_year::detailsStage(new_year::selfField(record_, "day_count", 1));
    const StageKeys& keys = keysOf(stage_);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int text = wire(fontType::TEXT);
    const int yellow = wire(fontType::YELLOW_LIGHT);
    const int button = wire(fontType::WHITE_BUTTON);
    setStringByType(*require<engine::Label>("title"), tr("NIANSHOU"), yellow);
    setStringByType(*require<engine::Label>("introduce_title"), tr("WORLD_BOSS_INTRODUCE"), yellow);
    setStringByType(*require<engine::Label>("skill_title"), tr("WORLD_BOSS_SKILL"), yellow);
    setStringByType(*require<engine::Label>("rule_text"), tr("RULES_DES"), button);
    setStringByType(*require<engine::Label>("exchange_text"), tr("REWARD_EXCHANGE"), button);
    setStringByType(*require<engine::Label>("rank_text"), tr(keys.rankButton), button);
    setStringByType(*require<engine::Label>("fight_text"), tr("TITLE_BATTLE_TOP"), button);
    setStringByType(*require<engine::Label>("score_label"), tr(keys.scoreLabel) + ":", text);
    setStringByType(*require<engine::Label>("rank_label"), tr("RANK_TEXT") + ":", text);
    setStringByType(*require<engine::Label>("challenge_label"), tr("TODAY_LEFT_CHALLEGE_TIME") + ":", text);
    setStringByType(*require<engine::Label>("reward_label"), tr("WORLD_BOSS_RANK_REWARD") + ":", yellow);

    // The same id picks the description here and the figure further down.
    const long long boss = miscOne(keys.boss);
    if (hasApp() && app().tables().hero) {
        auto desc = engine::Label::createWithTTF("", {}, DESC_SIZE, {DESC_WIDTH, 0});
        desc->setName("boss_desc_text");
        desc->setAnchorPoint({0, 1});
        setStringByType(*desc, app().tables().hero->heroDes(static_cast<int>(boss)), text);
        require("boss_desc")->addChild(desc);
    }
    std::weak_ptr<bool> alive = alive_;
    // The figure needs the character's assets, so it is added once they are loaded. The window may
    // have closed by then, hence the check before require, and a figure that cannot be made leaves
    // the place empty.
    assetDownload().preloadCharacters({boss}, [this, alive, boss] {
        if (alive.expired()) return;
        if (engine::NodePtr figure = makeBossFigure(boss, FIGURE_HEAD))
            require("boss_node")->addChild(figure);
    });
    buildSkills();
    refresh();

    onRelease(require("fight_btn"), [this] {
        manager().hooks().playButtonSound();
        tapFight();
    });
    onRelease(require("buy_btn"), [this] {
        manager().hooks().playButtonSound();
        tapBuy();
    });
    onRelease(require("rank_btn"), [this] {
        manager().hooks().playButtonSound();
        tapRank();
    });
    onRelease(require("rule_btn"), [this] {
        manager().hooks().playButtonSound();
        tapRules();
    });
    onRelease(require("exchange_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("new_year_exchange");
    });
}

void NewYearDetailsWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(DETAILS_DIM, [this] { manager().closeWindow(this); });
}

// Lays out the stage's skill icons. Without the skill and misc tables the area is left empty.
void NewYearDetailsWindow::buildSkills() {
    engine::NodePtr area = require("skill_node");
    area->removeAllChildren();
    if (!hasApp() || !app().tables().skill || !app().tables().misc) return;
    const std::vector<long long> skills = new_year::miscNumbers(*app().tables().misc, keysOf(stage_).skills);
    std::vector<SkillIconRow::Skill> icons;
    for (std::size_t k = 0; k < skills.size(); ++k) {
        const int skill = static_cast<int>(skills[k]);
        // The boss skills ship without icons of their own: the default picture of their place.
        std::string picture = app().tables().skill->skillIcon(skill);
        // Four default pictures repeat by position: k = 0 to 3 take numbers 1 to 4, and the fifth
        // skill, k = 4, takes number 1 again.
        if (picture.empty())
            picture = "images/icon/skills/default_skill" + std::to_string(k % 4 + 1) + ".png";
        icons.push_back({skill, picture});
    }
    SkillIconRow row;
    row.step = SKILL_STEP;
    // Icons follow the height of the area but do not fall below 10. A height of 80 gives cells of
    // 75 and a border of 82; a height of 12 would give 7, so the cell becomes 10 and the border
    // 14.
    row.cell = std::max(10.0f, area->getContentSize().height - 5);
    row.icon = row.cell;
    row.border = area->getContentSize().height + 2;
    laySkillIcons(area, icons, row, manager().assets(), manager(), alive_);
}

// Redraws rank, score, remaining challenges and rank reward from record_. It can run many times,
// so it sets visibility both ways and clears the old reward icon.
void NewYearDetailsWindow::refresh() {
    const int text = wire(fontType::WHITE_TEXT);
    const nlohmann::json ranks = record_.value("rank_info", nlohmann::json::array());
    // The list has one entry per stage, in order: stage 2 reads index 1 and needs at least two
    // entries. Otherwise the rank is null and the player counts as unranked.
    const nlohmann::json rank = ranks.is_array() && ranks.size() >= static_cast<std::size_t>(stage_)
                                    ? ranks[stage_ - 1]
                                    : nlohmann::json();
    // -1 marks a missing place, so any place from 0 up counts as ranked.
    const long long place = readWholeField(rank, "my_rank").value_or(-1);
    const bool ranked = place >= 0;
    setStringByType(*require<engine::Label>("rank_num"),
                    ranked ? std::to_string(place) : manager().hooks().translate("NOTIN_RANK"), text);
    // An unranked player sees a score of 0, even if the entry carries one.
    setStringByType(*require<engine::Label>("score_num"),
                    std::to_string(ranked ? readWholeField(rank, "my_score").value_or(0) : 0), text);
    const long long left = new_year::selfField(record_, "daily_fight_times", 0);
    setStringByType(*require<engine::Label>("challenge_num"),
                    std::to_string(left) + "/" + std::to_string(new_year::DAILY_CHALLENGES), text);
    // More challenges are offered only when none are left today.
    require("buy_btn")->setVisible(left == 0);

    engine::NodePtr icon = require("reward_icon");
    engine::NodePtr num = require("reward_num");
    // No place means no reward, so both nodes are hidden and the table lookup is skipped.
    if (!ranked) {
        icon->setVisible(false);
        num->setVisible(false);
        return;
    }
    const NewYearMonsterAwardTable* table = hasApp() ? app().tables().newYearMonsterAward.get() : nullptr;
    // The award table is searched by place for the matching row; the result is empty without a
    // table or a match.
    const std::optional<int64_t> row = table ? new_year::rankAwardRow(*table, place) : std::nullopt;
    if (!row) return;
    // Without this the icon from an earlier refresh would stay below the new one.
    icon->removeAllChildren();
    setItemAndAddTips(icon, static_cast<std::int64_t>(table->getItem(*row)));
    setStringByType(*require<engine::Label>("reward_num"),
                    "x" + std::to_string(std::llround(table->getItemNum(*row))), text);
    icon->setVisible(true);
    num->setVisible(true);
}

// Fetches the player's record again and redraws. Also called directly after a purchase, so that
// the new challenge count appears and the buy button hides.
void NewYearDetailsWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    SelfPlayer* self = player();
    if (!self) return;
    std::weak_ptr<bool> alive = alive_;
    self->getNewYearMonsterInfo([this, alive, self] {
        if (alive.expired()) return;
        // The record is read inside the callback, when the reload is done; read before, it would
        // still be the old one.
        record_ = self->newYearMonsterInfos_;
        // The day may have changed while the window was covered, so the stage is worked out again
        // before refresh picks its rank entry.
        stage_ = new_year::detailsStage(new_year::selfField(record_, "day_count", 1));
        refresh();
    });
}

// Loads the activity first, because its open state and times decide whether a fight may start. The
// checks then run in a fixed order, boss, time, remaining challenges, and the first that fails
// shows its own message.
void NewYearDetailsWindow::tapFight() {
    auto* activities = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
    if (!activities) return;
    std::weak_ptr<bool> alive = alive_;
    activities->loadSingleActivity(
        {{"activity_id", wire(Activities::NewYearMonster)}},
        [this, alive](error err, const nlohmann::json& answer) {
            // A closed activity ends the tap without a message, and so does an answer without the
            // field, since an empty optional differs from 1.
            if (alive.expired() || !succeeded(err, answer) || readWholeField(answer, "is_open") != 1) return;
            // Only stage 1 has a boss whose health can run out. A missing value reads as 0 and
            // counts as defeated.
            if (stage_ == 1 && new_year::bossField(record_, "current_hp", 0) <= 0)
                return toastKey("WORLD_BOSS_STATE_3");
            // Uses the server's clock, so the device's own setting has no effect. An unknown time
            // becomes 0, which lies before any positive start time.
            const long long now = hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
            // Both ends belong to the event: with start 1000 and end 2000, times 1000 and 2000
            // pass, 999 is too early and 2001 too late.
            if (now < readWholeField(answer, "start_time").value_or(0)) return toastKey("WORLD_BOSS_STATE_1");
            if (now > readWholeField(answer, "end_time").value_or(0)) return toastKey("WORLD_BOSS_STATE_4");
            if (new_year::selfField(record_, "daily_fight_times", 0) <= 0) return toastKey("TIMES_USE_OUT");
            const StageKeys& keys = keysOf(stage_);
            // The team window gets the campaign that belongs to the stage, plus the stage itself
            // as the progress value.
            openSelectTeamWindowAsync({{"type", wire(SelectTeamType::NEW_YEAR_MONSTER)},
                                       {"campaignType", wire(keys.campaignType)},
                                       {"campaignID", miscOne(keys.campaign)},
                                       {"nowProgress", stage_}},
                                      false);
        });
}

// Buys one more challenge. The VIP allowance is checked before the price, and the crystals only
// after the player has agreed to the price.
void NewYearDetailsWindow::tapBuy() {
    if (stage_ == 1 && new_year::bossField(record_, "current_hp", 0) <= 0)
        return toastKey("WORLD_BOSS_STATE_3");
    SelfPlayer* self = player();
    if (!self || !hasApp() || !app().tables().vip || !app().tables().misc) return;
    const long long bought = new_year::selfField(record_, "daily_buy_times", 0);
    const auto allowance = static_cast<long long>(app().tables().vip->buyNewYearMonsterTime(self->vip));
    WindowManager* windows = &manager();
    // Captures the window manager and not this, so the alert callbacks can translate texts even
    // when this window has closed.
    auto tr = [windows](std::string_view key) { return windows->hooks().translate(key); };
    // With an allowance of 2, a player who has bought 0 or 1 may go on; the third attempt leads to
    // the VIP question.
    if (bought >= allowance) {
        AlertWindow::open(manager(), AlertType::YES_NO, {tr("WORLD_BOSS_LACK_VIP")},
                          [windows](std::optional<bool> yes) {
                              if (yes.value_or(false)) windows->openWindow("vip", {{"windowState", false}});
                          });
        return;
    }
    // The price depends on how many challenges were bought before. Without a price for this count
    // the tap ends here.
    const std::optional<long long> price = new_year::challengePrice(
        new_year::miscNumbers(*app().tables().misc, "nianshou_buy_times_gold"), bought);
    if (!price) return;
    std::weak_ptr<bool> alive = alive_;
    AlertWindow::open(manager(), AlertType::YES_NO, {formatText(tr("WORLD_BOSS_BUY_TIMES_TIPS"), *price)},
                      [this, alive, windows, tr, price](std::optional<bool> yes) {
                          if (!yes.value_or(false) || alive.expired()) return;
                          // The player is loaded again because the crystals may have changed while
                          // the question was open.
                          SelfPlayer* p = player();
                          if (!p) return;
                          // Strictly less, so a balance equal to the price is enough.
                          if (p->crystal < *price) {
                              AlertWindow::open(*windows, AlertType::YES_NO, {tr("ZUANSHI_ABSENCE")},
                                                [windows](std::optional<bool> ok) {
                                                    if (ok.value_or(false))
                                                        windows->openWindow("vip", {{"windowState", true}});
                                                });
                              return;
                          }
                          app().backend().request(mid::NEW_YEAR_MONSTER_BUY_TIMES, nlohmann::json::object(),
                                                  [this, alive, tr](error err, const nlohmann::json& answer,
                                                                    const nlohmann::json&) {
                                                      if (alive.expired() || !succeeded(err, answer)) return;
                                                      ToastWindow::open(manager(), tr("BUY_SUCCESS"));
                                                      // Reloads the record from the server instead of
                                                      // counting up locally, so the remaining challenges
                                                      // and the bought count agree with it.
                                                      onRestorShow();
                                                  });
                      });
}

// Loads the stage's ranking and opens the list with the answer.
void NewYearDetailsWindow::tapRank() {
    if (!hasApp()) return;
    const int type = wire(keysOf(stage_).rank);
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(
        mid::LOAD_ARENA_RANK, {{"rank_type", 10000 + type}},
        [this, alive, type](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // The cache is optional: without it the window still opens, because the answer is
            // passed along in its parameters.
            if (auto* cache = app().models().load<RankList>(ModelType::RANK_LIST))
                cache->setRankInfoByType(type, answer);
            manager().openWindow("rank_window", {{"response", answer}, {"rankType", type}});
        });
}

void NewYearDetailsWindow::tapRules() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // The nested braces matter: nlohmann makes an object from a list of pairs that start with a
    // string and an array from other lists. So labels becomes an array of two objects, the heading
    // first and the rules after it.
    manager().openWindow("world_boss_rule",
                         {{"labels",
                           {{{"text", tr("NIANSHOU_RULE_TIPS")}, {"font_type", wire(fontType::YELLOW_LIGHT)}},
                            {{"text", tr("NIANSHOU_RULE")}, {"font_type", wire(fontType::BROWN_DESC)}}}}});
}

}  // namespace ozu
