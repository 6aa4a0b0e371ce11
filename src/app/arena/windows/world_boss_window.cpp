/*
 * Runs the world boss screen, which has a main view and a detail view. willOpen picks the boss
 * record by index, takes the opening hours and the monster from its table row, and starts a clock
 * whose ticks keep state_ up to date. The tap handlers judge by state_, killed_ and the player's
 * record, and tell the player with a toast why something cannot be done. Figures are read afresh
 * from the model through record(), so a server answer is followed by refreshHp and refreshFigures.
 * Answers that arrive late check the alive_ token before they touch the window.
 */
#include "app/arena/windows/world_boss_window.h"

#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "app/arena/models/rank_list.h"
#include "app/arena/nodes/arena_text.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/rank_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/enums/shop_type.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/window_openers.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/practice/boss_figure.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/skill_table.h"
#include "app/tables/vip_table.h"
#include "app/tables/world_boss_tables.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/hero_animation.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/skill_icons.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/scene/director.h"

namespace ozu {

namespace world_boss_window {
namespace {

// record() returns a reference, so its fallback has to outlive the call. An empty object lets the
// readers go on without a null check, as each missing field takes the reader's default.
const nlohmann::json NO_RECORD = nlohmann::json::object();

// Gives 0 without an app, a misc table or the entry; the detail view then shows a count such as
// 2/0.
long long challengeTimesPerDay() {
    return hasApp() && app().tables().misc
               ? static_cast<long long>(
                     app().tables().misc->getNumber("world_boss_challenge_time").value_or(0))
               : 0;
}

}  // namespace
}  // namespace world_boss_window

// Works on seconds of the day and touches no window, so it can be checked by itself. Both ends
// belong to the open time: with 43200 to 46800, second 43199 is NOT_BEGIN with one second left,
// 43200 and 46800 are ON, and 46801 is END. The start must not lie after the end.
WorldBossWindow::Clock WorldBossWindow::clockAt(long long now, long long start, long long end) {
    Clock c;
    c.out = start <= now && now <= end;
    if (c.out) c.state = State::ON;
    if (now < start) {
        const long long left = start - now;
        char text[32];
        // The operators run from left to right: 3725 seconds left give 3725 / 3600 = 1, then 125 /
        // 60 = 2, then 5, printed as 01:02:05.
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600, left % 3600 / 60, left % 60);
        c.countdown = text;
        c.state = State::NOT_BEGIN;
    } else if (now > end) {
        c.state = State::END;
        // Later seconds of the same day stay past the end, so the caller is told to take its timer
        // down.
        c.stop = true;
    }
    return c;
}

// Rounds up so that a living boss never shows 0: 1 hp of 1000000 is 0.0001 percent and becomes 1.
// The result is not held to 100, so a caller that needs a limit has to clamp it.
long long WorldBossWindow::hpPercent(const nlohmann::json& record) {
    const std::optional<double> total = readNumberField(record, "total_hp");
    // No full strength: nothing to divide by.
    if (!total || *total <= 0) return 0;
    const double hp = readNumberField(record, "hp").value_or(0);
    return static_cast<long long>(std::ceil(hp / *total * 100));
}

// Takes the first row whose range reaches the place, so the table must give its ids with rising
// ranges. With ranges 1, 10 and 100, place 7 gets the second row and place 101 gets none. A row
// without a range reads as 0 and is passed over for places from 1 up.
std::optional<int64_t> WorldBossWindow::awardRowOf(const WorldBossAwardTable& table, long long place) {
    for (int64_t id : table.getIds())
        if (table.range(id).value_or(0) >= static_cast<double>(place)) return id;
    return std::nullopt;
}

SelfPlayer* WorldBossWindow::player() const {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// Looked up on each call instead of being kept, so a reader sees what the last server answer left
// in the model. Take the reference anew after an update rather than holding it across one.
const nlohmann::json& WorldBossWindow::record() const {
    SelfPlayer* s = player();
    if (!s) return world_boss_window::NO_RECORD;
    auto it = s->worldBossInfos_.find(index_);
    return it == s->worldBossInfos_.end() ? world_boss_window::NO_RECORD : it->second;
}

void WorldBossWindow::toastKey(const char* key) {
    ToastWindow::open(manager(), manager().hooks().translate(key));
}

void WorldBossWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // A missing or non-whole index means boss 1. For the view, 2 opens the detail directly and
    // anything else opens the main view.
    index_ = wholeNumber(p.value("index", nlohmann::json())).value_or(1);
    view_ = wholeNumber(p.value("initial_window_state", nlohmann::json())).value_or(1) == 2 ? View::DETAIL
                                                                                            : View::MAIN;
    bossIndex_ = readWholeField(record(), "boss_index").value_or(1);
    // row_ is settled here for the whole opening: hours, monster, picture, skills and campaign are
    // all looked up by it. Without a record it is 0 and the lookups fall back to their defaults.
    row_ = readWholeField(record(), "id").value_or(0);
    const WorldBossTable* rows = hasApp() ? app().tables().worldBoss.get() : nullptr;
    if (rows) {
        // Both are seconds of the day, the unit onTimer compares them with.
        start_ = static_cast<long long>(rows->openTimeStart(row_).value_or(0));
        end_ = static_cast<long long>(rows->openTimeEnd(row_).value_or(0));
    }
    addBlockLayerWithNoTouchEvent();
    // The first tick is made by hand, after the hours are known. It sets the nodes without waiting
    // for the interval, and it sets state_, which decides below whether a timer is needed at all.
    onTimer();
    // The flag keeps a second opening from adding another timer, and a boss already past its end
    // needs none.
    if (!timerRunning_ && state_ != State::END) {
        timerRunning_ = true;
        createScheduler("world_boss_clock", TIMER_INTERVAL,
                        [](BaseWindow& w) { static_cast<WorldBossWindow&>(w).onTimer(); });
    }

    const auto& t = manager().hooks().translate;
    setArenaText(require("after_open_label"), t("AFTER_OPEN"), fontType::WHITE_TEXT);
    setArenaText(require("rule_text"), t("RULES_DES"), fontType::WHITE_BUTTON);
    setArenaText(require("rank_text"), t("DAMAGE_RANK"), fontType::WHITE_BUTTON);
    setArenaText(require("shop_text"), t("REWARD_EXCHANGE"), fontType::WHITE_BUTTON);
    // Stays 0 without a table, and the name stays empty without a hero table; the texts below are
    // then still set, only without a name.
    const long long monster = rows ? static_cast<long long>(rows->monsterId(row_).value_or(0)) : 0;
    const std::string name = hasApp() && app().tables().hero
                                 ? app().tables().hero->name(static_cast<int>(monster))
                                 : std::string();
    setArenaText(require("boss_name"), name, fontType::YELLOW_LIGHT);
    // Hours and minutes come from the start second: 45000 gives 12 and 30.
    setArenaText(require("arrival_text"),
                 formatText(t("TIME_APPEAR"), name, start_ / 3600, start_ % 3600 / 60),
                 fontType::YELLOW_LIGHT);
    setArenaText(require("introduce_title"), t("WORLD_BOSS_INTRODUCE"), fontType::YELLOW_LIGHT);
    setArenaText(require("skill_title"), t("WORLD_BOSS_SKILL"), fontType::YELLOW_LIGHT);
    setArenaText(require("harm_label"), tr("THIS_TURN_HARM", true), fontType::TEXT);
    setArenaText(require("rank_label"), tr("RANK_TXT", true), fontType::TEXT);
    setArenaText(require("challenge_label"), tr("TODAY_LEFT_CHALLEGE_TIME", true), fontType::TEXT);
    setArenaText(require("desc_1"), t("WORLD_BOSS_DESC_1"), fontType::GREEN);
    setArenaText(require("reward_label"), tr("WORLD_BOSS_RANK_REWARD", true), fontType::YELLOW_LIGHT);
    setArenaText(require("start_text"), t("TITLE_BATTLE_TOP"), fontType::WHITE_BUTTON);
    setArenaText(require("title"), t("WORLD_BOSS_TITLE"), fontType::YELLOW_LIGHT);
    // The layout's own picture stays if the row has no path, the node is no sprite or the image
    // does not load. Swapping the frame instead of the node keeps its place in the layout.
    if (rows)
        if (const std::string* shadow = rows->picPath(row_); shadow && !shadow->empty())
            if (auto picture = std::dynamic_pointer_cast<engine::Sprite>(require("shadow")))
                if (engine::SpritePtr loaded = manager().assets().loadSprite(*shadow))
                    picture->setSpriteFrame(loaded->getSpriteFrame());
    buildFigures();
    // Runs after the first tick on purpose: that tick may have shown the ended mark while killed_
    // was still false, and this hides it again for a dead boss.
    refreshHp();
    changeState(view_);
    buildSkills();
    if (hasApp() && app().tables().hero) {
        auto desc = engine::Label::createWithTTF("", {}, DESC_SIZE, {DESC_WIDTH, 0});
        desc->setName("boss_desc_text");
        // Anchored at its top left corner, so a longer text grows downwards from the same point.
        desc->setAnchorPoint({0, 1});
        setStringByType(*desc, app().tables().hero->heroDes(static_cast<int>(monster)), wire(fontType::TEXT));
        require("boss_desc")->addChild(desc);
    }

    onRelease(require("start_btn"), [this] {
        manager().hooks().playButtonSound();
        tapStart();
    });
    // The boss is a touch area and not a button, so it makes no button sound.
    onRelease(require("boss_touch"), [this] { tapBoss(); });
    onRelease(require("buy_btn"), [this] {
        manager().hooks().playButtonSound();
        tapBuy();
    });
    onRelease(require("rank_btn"), [this] {
        manager().hooks().playButtonSound();
        tapRank();
    });
    onRelease(require("shop_btn"), [this] {
        manager().hooks().playButtonSound();
        tapShop();
    });
    onRelease(require("rule_btn"), [this] {
        manager().hooks().playButtonSound();
        tapRules();
    });
    if (engine::NodePtr close = closeButton()) {
        // Raises the close button above siblings with a lower order, so that neither view covers
        // it.
        close->setLocalZOrder(10);
        onRelease(close, [this] {
            manager().hooks().playButtonSound();
            tapClose();
        });
    }
}

void WorldBossWindow::willClose(const nlohmann::json& params) {
    unschedule("world_boss_clock");
    // Cleared together with the timer; if it stayed true, the next opening would not start the
    // clock.
    timerRunning_ = false;
    BaseWindow::willClose(params);
}

// Redraws everything that depends on the time of day and stores the state the tap handlers read.
// Without an app or a server time it takes second 0, which lies before the start of a boss that
// opens later in the day.
void WorldBossWindow::onTimer() {
    const long long now = hasApp() ? app().serverTime().getSecondsOfDay().value_or(0) : 0;
    const Clock c = clockAt(now, start_, end_);
    // The notice, its background and the shadow show outside the open time, and the boss itself
    // within it. Exactly one of the two sets is in view.
    for (const char* notice : {"arrival_bg", "arrival_text"}) require(notice)->setVisible(!c.out);
    require("boss_node")->setVisible(c.out);
    require("shadow")->setVisible(!c.out);
    require("countdown")->setVisible(!c.countdown.empty());
    require("after_open_label")->setVisible(!c.countdown.empty());
    if (!c.countdown.empty()) setArenaText(require("countdown"), c.countdown, fontType::GREEN);
    state_ = c.state;
    // The ended mark is for a boss that outlived its time; a killed one keeps the killed mark
    // instead. The timer is then taken down, also when this runs from that same timer.
    if (c.stop) {
        if (!killed_) require("ended_mark")->setVisible(true);
        unschedule("world_boss_clock");
        timerRunning_ = false;
    }
}

// Loads the character first and builds both figures when it has arrived. The window may be gone by
// then, hence the token.
void WorldBossWindow::buildFigures() {
    const WorldBossTable* rows = hasApp() ? app().tables().worldBoss.get() : nullptr;
    if (!rows) return;
    const long long monster = static_cast<long long>(rows->monsterId(row_).value_or(0));
    std::weak_ptr<bool> alive = alive_;
    assetDownload().preloadCharacters({monster}, [this, alive, monster] {
        if (alive.expired()) return;
        if (engine::NodePtr figure = makeBossFigure(monster, MAIN_HEAD))
            require("boss_node")->addChild(figure);
        // Kept in a member, unlike the figure of the main view, because refreshHp has to stop this
        // one when the boss is dead.
        detailFigure_ = makeBossFigure(monster, DETAIL_HEAD);
        if (detailFigure_) {
            require("detail_boss_node")->addChild(detailFigure_);
            // willOpen may have run refreshHp before this figure existed, and then there was
            // nothing to stop. Running it again brings a late figure to rest.
            if (killed_) refreshHp();
        }
    });
}

void WorldBossWindow::buildSkills() {
    engine::NodePtr area = require("skill_node");
    // Emptied before the tables are checked, so no old icons are left even when there is nothing
    // to draw.
    area->removeAllChildren();
    const WorldBossTable* rows = hasApp() ? app().tables().worldBoss.get() : nullptr;
    if (!rows || !app().tables().skill) return;
    std::vector<SkillIconRow::Skill> skills;
    for (double id : rows->showSkill(row_))
        skills.push_back({static_cast<int>(id), app().tables().skill->skillIcon(static_cast<int>(id))});
    SkillIconRow row;
    row.step = SKILL_STEP;
    row.cell = SKILL_SIZE;
    row.icon = SKILL_SIZE * ICON_SHARE;
    row.border = SKILL_SIZE;
    row.centred = true;
    // Asks for the visibility at the time of the call, not while the row is being built, so later
    // switches between the views count.
    row.active = [this] { return require("detail_view")->isVisible(); };
    laySkillIcons(area, skills, row, manager().assets(), manager(), alive_);
}

// Brings the bar, the percentage and the killed state in line with the record. The bar is clamped
// to 0 to 100, while the text shows the percentage as computed.
void WorldBossWindow::refreshHp() {
    const nlohmann::json& r = record();
    const long long percent = hpPercent(r);
    if (auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(require("hp_bar")))
        bar->setPercent(static_cast<float>(std::clamp<long long>(percent, 0, 100)));
    setArenaText(require("hp_percent"), std::to_string(percent) + "%", fontType::WHITE_TEXT);
    // Judged by the hp itself and not by the percentage, which is also 0 when the full strength is
    // missing. A record without hp reads as 0 and counts as killed.
    if (readNumberField(r, "hp").value_or(0) <= 0) {
        killed_ = true;
        require("killed_mark")->setVisible(true);
        require("ended_mark")->setVisible(false);
        if (auto figure = std::dynamic_pointer_cast<HeroAnimation>(detailFigure_)) {
            figure->stopAllActions();
            if (figure->skeleton()) {
                // Clearing the tracks alone would leave the skeleton frozen in its last pose, so
                // it is also put back into its setup pose.
                figure->skeleton()->clearTracks();
                figure->skeleton()->setToSetupPose();
            }
        }
    }
}

void WorldBossWindow::changeState(View view) {
    view_ = view;
    require("main_view")->setVisible(view == View::MAIN);
    require("detail_view")->setVisible(view == View::DETAIL);
    // The figures are brought up to date on entering the detail view; going back to the main view
    // needs no refresh.
    if (view == View::DETAIL) refreshFigures();
}

// Fills in the damage, the rank with its reward, and the challenges left. Without a record the
// damage reads 0, the rank counts as missing and no challenges are left.
void WorldBossWindow::refreshFigures() {
    const nlohmann::json& r = record();
    const nlohmann::json& rank = jsonField(r, "rank_info");
    setArenaText(require("harm_num"), std::to_string(readWholeField(rank, "my_score").value_or(0)),
                 fontType::WHITE_TEXT);
    const std::optional<long long> place = readWholeField(rank, "my_rank");
    // A rank of -1 means the same as no rank at all.
    if (!place || *place == -1) {
        // The reward area keeps what it had.
        setArenaText(require("rank_num"), tr("NOTIN_RANK"), fontType::WHITE_TEXT);
    } else {
        setArenaText(require("rank_num"), std::to_string(*place), fontType::WHITE_TEXT);
        showReward(*place);
    }
    const long long left = readWholeField(r, "challenge_times").value_or(0);
    setArenaText(require("challenge_num"),
                 formatText("%d/%d", left, world_boss_window::challengeTimesPerDay()), fontType::WHITE_TEXT);
    // Buying is offered only once the challenges are used up, so with 1 left the button stays
    // hidden.
    require("buy_btn")->setVisible(left == 0);
}

// Without an award table the area is left untouched. Past that check it is emptied first, so a
// place beyond the last range ends with no rewards shown.
void WorldBossWindow::showReward(long long place) {
    engine::NodePtr area = require("reward_area");
    if (!hasApp() || !app().tables().worldBossAward) return;
    area->removeAllChildren();
    const WorldBossAwardTable& table = *app().tables().worldBossAward;
    const std::optional<int64_t> row = awardRowOf(table, place);
    if (!row) return;
    struct Reward {
        double amount;
        std::string icon;
    };
    // The order here is the order on screen from left to right, with the item, if there is one, at
    // the end.
    std::vector<Reward> rewards = {{table.dailyDiamond(*row), "images/icon/eco/coin_img.png"},
                                   {table.dailyMana(*row), "images/icon/eco/bullet_big.png"},
                                   {table.dailyCoin(*row), "images/icon/eco/boss_coin_1.png"}};
    const double item = table.dailyItem(*row), itemNum = table.dailyItemNum(*row);
    // The item needs an id, an amount and an icon; if one of them is missing, it is left out.
    if (item != 0 && itemNum != 0 && app().tables().item)
        if (const std::string* icon = app().tables().item->icon(static_cast<int64_t>(item)))
            rewards.push_back({itemNum, *icon});
    float x = 0;
    int n = 0;
    for (const Reward& reward : rewards) {
        // An amount of 0 takes no space, because x and n move on only for cells that are built.
        // Amounts 100, 0 and 50 give award_1 at 0 and award_2 at one AWARD_STEP, with no gap
        // between them.
        if (reward.amount == 0) continue;
        engine::NodePtr cell = manager().assets().loadNodeFromJson(AWARD_ITEM);
        if (!cell) throw ScriptError(std::string("world_boss: no layout ") + AWARD_ITEM);
        cell->setName("award_" + std::to_string(++n));
        cell->setPosition({x, 0});
        x += AWARD_STEP;
        engine::NodePtr frame = engine::findNodeByName(cell, "icon_frame");
        engine::SpritePtr icon = manager().assets().loadSprite(reward.icon);
        if (frame && icon) {
            const engine::Size box = frame->getContentSize(), size = icon->getContentSize();
            // The smaller ratio fits the whole icon into the frame without distorting it: an icon
            // of 160 by 100 in a frame of 80 by 80 takes min(0.5, 0.8) and becomes 80 by 50. The
            // size check avoids dividing by 0.
            if (size.width > 0 && size.height > 0)
                icon->setScale(std::min(box.width / size.width, box.height / size.height));
            icon->setPosition({box.width / 2, box.height / 2});
            frame->addChild(icon);
        }
        setArenaText(engine::findNodeByName(cell, "num"),
                     std::to_string(static_cast<long long>(reward.amount)), fontType::WHITE_TEXT);
        area->addChild(cell);
    }
}

// The record may be out of date by the time the window shows again, so it is requested anew and
// drawn when the answer is in. Until then the old figures stay on screen.
void WorldBossWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    SelfPlayer* s = player();
    if (!s) return;
    std::weak_ptr<bool> alive = alive_;
    s->getWorldBossInfo([this, alive] {
        if (alive.expired()) return;
        refreshHp();
        refreshFigures();
    });
}

// The first obstacle found is the one the player is told about, so the order matters: a boss
// killed within its open time is reported as killed, and used-up challenges are mentioned only
// when the boss could be fought.
void WorldBossWindow::tapStart() {
    if (killed_) return toastKey("WORLD_BOSS_STATE_3");
    if (state_ == State::NOT_BEGIN) return toastKey("WORLD_BOSS_STATE_1");
    if (state_ == State::END) return toastKey("WORLD_BOSS_STATE_4");
    if (readWholeField(record(), "challenge_times").value_or(0) <= 0) return toastKey("TIMES_USE_OUT");
    const WorldBossTable* rows = hasApp() ? app().tables().worldBoss.get() : nullptr;
    const long long campaign = rows ? static_cast<long long>(rows->campaignId(row_).value_or(0)) : 0;
    openSelectTeamWindowAsync({{"type", wire(SelectTeamType::WORLD_BOSS)},
                               {"campaignType", wire(CampaignType::WORLD_BOSS)},
                               {"campaignID", campaign},
                               {"bossIndex", bossIndex_}});
}

// Only the end of the open time blocks the detail view; a killed boss can still be looked at.
void WorldBossWindow::tapBoss() {
    if (state_ == State::END) return toastKey("WORLD_BOSS_STATE_4");
    changeState(View::DETAIL);
}

void WorldBossWindow::tapBuy() {
    if (state_ != State::ON) return toastKey("WORLD_BOSS_STATE_1");
    if (killed_) return toastKey("WORLD_BOSS_STATE_3");
    SelfPlayer* s = player();
    // Without these tables neither limit nor price can be worked out, so nothing happens.
    if (!s || !hasApp() || !app().tables().vip || !app().tables().refreshCost) return;
    const long long bought = readWholeField(record(), "buy_times").value_or(0);
    const auto most = static_cast<long long>(app().tables().vip->buyWorldBossTime(s->vip));
    // The answer that opens the vip window needs the manager and not this window, so it captures
    // this pointer and skips the alive check. The manager has to outlive the alerts.
    WindowManager* windows = &manager();
    // The vip level sets how many purchases are allowed. At that number, not just above it, the
    // player is offered the vip window instead.
    if (bought >= most) {
        AlertWindow::open(manager(), AlertType::YES_NO, {tr("WORLD_BOSS_LACK_VIP")},
                          [windows](std::optional<bool> yes) {
                              if (yes.value_or(false)) windows->openWindow("vip", {{"windowState", false}});
                          });
        return;
    }
    // The price belongs to the next purchase: with 2 bought, it is looked up for the 3rd.
    const auto cost = static_cast<long long>(app().tables().refreshCost->buyBossCost(bought + 1));
    std::weak_ptr<bool> alive = alive_;
    AlertWindow::open(manager(), AlertType::YES_NO, {formatText(tr("WORLD_BOSS_BUY_TIMES_TIPS"), cost)},
                      [this, alive, windows, cost](std::optional<bool> yes) {
                          // An alert that closes without an answer hands over an empty optional,
                          // which counts as no.
                          if (!yes.value_or(false) || alive.expired()) return;
                          SelfPlayer* p = player();
                          if (!p) return;
                          // The crystals are checked when the player agrees, not when the alert
                          // opens, so a change in between counts. The price is the captured one,
                          // the same that the alert showed.
                          if (p->crystal < cost) {
                              // The second alert opens once the first has gone.
                              AlertWindow::open(*windows, AlertType::YES_NO, {tr("ZUANSHI_ABSENCE")},
                                                [windows](std::optional<bool> ok) {
                                                    if (ok.value_or(false))
                                                        windows->openWindow("vip", {{"windowState", true}});
                                                });
                              return;
                          }
                          // The window shows the new numbers only after a successful answer; on an
                          // error or after it is gone, nothing is redrawn.
                          p->buyWorldBossTime(bossIndex_, [this, alive](error err) {
                              if (alive.expired() || err != error::OK) return;
                              refreshHp();
                              refreshFigures();
                          });
                      });
}

void WorldBossWindow::tapRank() {
    if (!hasApp()) return;
    // Boss 1 uses the noon board and any other index the night board. The 10000 below is added for
    // the request alone, while the cache and the rank window get the plain type.
    const int type = bossIndex_ == 1 ? wire(RankType::NOON_WORLD_BOSS) : wire(RankType::NIGHT_WORLD_BOSS);
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(
        mid::LOAD_ARENA_RANK, {{"rank_type", 10000 + type}},
        [this, alive, type](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // Stored before the window opens, so the list is in the cache by then. A missing cache
            // does not stop the window, which is handed the answer as well.
            if (auto* cache = app().models().load<RankList>(ModelType::RANK_LIST))
                cache->setRankInfoByType(type, answer);
            manager().openWindow("rank_window", {{"response", answer}, {"rankType", type}});
        });
}

void WorldBossWindow::tapShop() {
    auto* shops = modelAccess<ShopAccess>(ModelType::SHOP);
    if (!shops) return;
    const int type = wire(ShopType::WORLD_BOSS);
    std::weak_ptr<bool> alive = alive_;
    // The shop window opens only after its data has loaded successfully, so a failed request
    // leaves the player on this screen.
    shops->loadShopInfo({{"shop_type", type}}, [this, alive, type](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        manager().openWindow("shop_window", {{"shopType", type}});
    });
}

// Passes no labels, so the rule window falls back to its two world boss texts.
void WorldBossWindow::tapRules() {
    manager().openWindow("world_boss_rule");
}

// Closing goes in two steps: from the detail view the first tap leads back to the main view and
// the second closes the window. That also holds when the window was opened directly in the detail
// view.
void WorldBossWindow::tapClose() {
    if (view_ == View::DETAIL) return changeState(View::MAIN);
    manager().closeWindow(this);
}

}  // namespace ozu
