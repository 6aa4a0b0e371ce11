/*
 * Runs the arena's main window: the player's rank and defence team, the opponents on offer, and
 * the challenges left or the wait before the next. The window draws from the server's answer in
 * response_ when it opens or comes back, and from the Arena model when an event reports a change.
 * resetIndex holds what the change button currently does, and updateLeftCountAndTime, the
 * countdown and the button handlers keep it in step with the challenge state. Server and dialog
 * callbacks may arrive after the window has gone, so they hold a weak pointer to alive_ and test
 * it before touching the window.
 */
#include "app/arena/windows/exercise_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "app/arena/models/arena.h"
#include "app/arena/nodes/arena_text.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/function_guide.h"
#include "app/core/enums/rank_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/enums/shop_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/spine_effect.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr const char* GUIDE_TIP = "windows/others/guide_window/guide_tip.json";
constexpr const char* GUIDE_HAND = "skeletons/common/fx_ui_guide";
constexpr float HAND_ROTATION = 295;
constexpr float FINGER_RISE = 90;
// The gap kept between the guide's bubble and the right edge of the stage.
constexpr float EDGE = 8;

// Finds a node within one enemy card. The cards are loaded at run time, so a missing node is
// reported here by name rather than met as a null pointer.
engine::NodePtr child(const engine::NodePtr& root, const char* name) {
    engine::NodePtr found = engine::findNodeByName(root, name);
    if (!found) throw ScriptError(std::string("enemy card: layout has no node ") + name);
    return found;
}

}  // namespace

ExerciseWindow::~ExerciseWindow() = default;

// Looks the model up on each call and yields null when there is no app, so callers test the
// result. self() works the same way.
Arena* ExerciseWindow::arena() const {
    return hasApp() ? app().models().load<Arena>(ModelType::ARENA) : nullptr;
}

SelfPlayer* ExerciseWindow::self() const {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// Closes a toast that is still open before showing the new one, so quick taps replace the message.
void ExerciseWindow::toast(std::string_view key) {
    if (manager().isWindowOpen("toast")) ToastWindow::close(manager());
    ToastWindow::open(manager(), manager().hooks().translate(key));
}

void ExerciseWindow::click(int buttonId) {
    if (SelfPlayer* s = self()) s->saveClickButtonInfo(buttonId);
}

// Tells whether the player's vip level may cut the waiting time. Without a player the answer is
// no.
bool ExerciseWindow::canReset() const {
    const SelfPlayer* s = self();
    return s && app().tables().vip->arenaReset(s->vip);
}

// Sets up the window in an order that matters: response_ is stored before it is drawn, and the
// mode starts as CHANGE before updateLeftCountAndTime, which may turn it into RESET_TIME or BUY.
void ExerciseWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    response_ = p.value("response", nlohmann::json::object());
    needShowGnf = p.value("is_need_gnf", false);
    resetIndex = CHANGE;
    setTexts();
    // Remembers the best rank as it was on opening. checkBestRank measures a later climb against
    // it.
    lastRank = readWholeField(jsonField(response_, "base_info"), "best_rank").value_or(0);
    drawResponse();
    wireButtons();
    subscribe();
    updateLeftCountAndTime();
    // Tells the listeners of the main scene that the arena building no longer calls for attention.
    app().dispatcher().dispatchEvent(
        Event(event::MAIN_SCENE_BUILDING_NOTIFY,
              {{"isAttention", false}, {"isShow", false}, {"index", wire(BuildingType::ARENA)}}));
    // The introduction is held back while a forced guide is running, so the two do not compete for
    // the player.
    if (needShowGnf && !isDuringForceGuide()) {
        WindowPtr guide =
            manager().openWindow("function_open_guide", {{"function_guide", wire(FunctionGuide::ARENA)}});
        // The guide window can outlive this one. Its close callback therefore checks alive_ before
        // adding the hand.
        std::weak_ptr<bool> alive = alive_;
        if (auto* host = dynamic_cast<CallbackOnClose*>(guide.get()))
            host->setCallback([this, alive] {
                if (!alive.expired()) addHand();
            });
    }
}

// Opens the name window when showEditNameFlag is 0 and the player's request for it is answered
// with OK. Any other flag value ends here without a request.
void ExerciseWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    SelfPlayer* s = self();
    if (!s || s->showEditNameFlag != 0) return;
    std::weak_ptr<bool> alive = alive_;
    s->loadEditPlayerName([this, alive](error err) {
        if (!alive.expired() && err == error::OK) manager().openWindow("edit_player_name");
    });
}

void ExerciseWindow::willClose(const nlohmann::json& params) {
    // The timer goes first, because stopping it also rewrites the change button's text and so
    // needs the window's nodes still in place.
    stopMatchTimer();
    BaseWindow::willClose(params);
}

void ExerciseWindow::setTexts() {
    const auto& t = manager().hooks().translate;
    setArenaText(require("title"), t("ARENA_TITLE"), fontType::YELLOW_LIGHT);
    setArenaText(require("my_rank_text"), tr("MY_RANK", true), fontType::YELLOW_LIGHT);
    setArenaText(require("defence_text"), tr("ARENA_DEFENCE", true), fontType::YELLOW_LIGHT);
    setArenaText(require("power_text"), tr("POWER", true), fontType::YELLOW_LIGHT);
    setArenaText(require("left_count_text"), t("LEFT_COUNT"));
    for (auto [node, key] : {std::pair{"adjust_text", "ADJUST"},
                             {"rank_text", "RANK"},
                             {"supply_text", "SUPPLY"},
                             {"rule_text", "RULE_TEXT"},
                             {"record_text", "FIGHT_RECORD"},
                             {"change_text", "BATCH"}})
        setArenaText(require(node), t(key));
    setArenaText(require("after_challenge_text"), t("AFTER_CHALLENGE"));
    setArenaText(require("consume_text"), t("CONSUME"));
    setArenaText(require("reset_text"), t("RESET"));
    // The rank label is created once and kept; setupSelfInfo only changes its text. The test keeps
    // a second call from stacking another label on the node.
    if (!rankLabel_) {
        rankLabel_ = manager().assets().loadLabel({}, std::string("rank_num"));
        rankLabel_->setName("rank_label");
        rankLabel_->setAnchorPoint({0, 0.5f});
        require("rank_node")->addChild(rankLabel_);
    }
}

void ExerciseWindow::subscribe() {
    EventProxy& proxy = eventProxy();
    // onRestorShow subscribes again, and without this clearing an event would then run its handler
    // twice. It drops every listener on this proxy, so one added elsewhere would have to be added
    // again.
    proxy.removeAllEventListeners();
    proxy.addEventListener(event::ARENA_ENEMY_UPDATE, [this](Event&) {
        // The new opponents are read from the model, not from the event, so the model must be up
        // to date before the event is sent. The defence handler below relies on the same order.
        if (Arena* a = arena()) setupEnemies(a->getEnemies());
    });
    proxy.addEventListener(event::UPDATE_ARENA_DEFENCE, [this](Event&) {
        if (Arena* a = arena()) setupDefence(jsonField(a->teamsInfo, "defence_formation"));
    });
    proxy.addEventListener(event::ARENA_TICKET_UPDATE, [this](Event&) {
        require("tip_node")->setVisible(false);
        // The countdown has to be stopped before the update, which does not start a new one while
        // another is running.
        stopMatchTimer();
        updateLeftCountAndTime();
    });
}

// Redraws opponents, defence team and rank from response_. The challenge count and the countdown
// are left to updateLeftCountAndTime.
void ExerciseWindow::drawResponse() {
    const nlohmann::json& info = jsonField(response_, "base_info");
    setupEnemies(jsonField(response_, "enemies"));
    setupDefence(jsonField(info, "defence_formation"));
    setupSelfInfo(info);
}

// Takes the rank from the record when there is one, where a missing field counts as 0. Anything
// but an object falls back to the model's rank.
void ExerciseWindow::setupSelfInfo(const nlohmann::json& record) {
    long long rank = 0;
    if (record.is_object())
        rank = readWholeField(record, "rank").value_or(0);
    else if (Arena* a = arena())
        rank = a->rank;
    if (rankLabel_) rankLabel_->setString(std::to_string(rank));
}

// Rebuilds the defence row from hero ids, fills the places left over with empty slots and sums up
// the team's power. defenceTeam_ ends up with the ids of the heroes drawn, which the adjust button
// later passes on as the current team.
void ExerciseWindow::setupDefence(const nlohmann::json& formation) {
    engine::NodePtr box = require("defence_container");
    // Only the cards added here are removed, so other children of the container stay.
    for (const engine::NodePtr& card : selfCards_) card->removeFromParent();
    selfCards_.clear();
    defenceTeam_.clear();
    double power = 0;
    SelfPlayer* s = self();
    if (formation.is_array() && s) {
        for (const auto& value : formation) {
            // An entry that is not a whole number gives no hero and is passed over, like an id the
            // player does not own.
            const std::optional<long long> id = wholeNumber(value);
            HeroPtr hero = id ? s->getHero(*id) : nullptr;
            // A hero given away since is not drawn.
            if (!hero || defenceTeam_.size() == static_cast<std::size_t>(SLOTS)) continue;
            auto cell = engine::Node::create();
            cell->setName("defence_" + std::to_string(defenceTeam_.size() + 1));
            cell->setContentSize({CARD_SIZE, CARD_SIZE});
            // The place follows from the heroes drawn so far, not from the position in the
            // formation, so a skipped hero leaves no gap: if the second of three is missing, the
            // third moves to the second place.
            cell->setPosition({static_cast<float>(defenceTeam_.size()) * CARD_STEP, 0});
            AvatarBorderParams look;
            look.container = cell;
            look.hero = hero.get();
            setAvatarBorder(look, installedPictureSources());
            box->addChild(cell);
            selfCards_.push_back(cell);
            defenceTeam_.push_back(hero->getHeroID());
            // The power is the panel's: worked out from the hero's attributes when first asked.
            if (hero->getZhandouli() == 0) hero->setPanelAttr(app().battleTables());
            power += static_cast<double>(hero->getZhandouli());
        }
    }
    // Starts behind the last hero. With two heroes the first empty slot has k 2, is named empty_3
    // and stands at twice CARD_STEP.
    for (std::size_t k = defenceTeam_.size(); k < static_cast<std::size_t>(SLOTS); ++k) {
        engine::SpritePtr empty = manager().assets().loadSprite(std::string(EMPTY_SLOT));
        empty->setName("empty_" + std::to_string(k + 1));
        empty->setAnchorPoint({0, 0});
        const engine::Size own = empty->getContentSize();
        // Guards the divisions below against a picture without a size. Width and height are scaled
        // separately, so the slot fills the square whatever the picture's proportions.
        if (own.width > 0 && own.height > 0) {
            empty->setScaleX(CARD_SIZE / own.width);
            empty->setScaleY(CARD_SIZE / own.height);
        }
        empty->setPosition({static_cast<float>(k) * CARD_STEP, 0});
        box->addChild(empty);
        selfCards_.push_back(empty);
    }
    setStringByType(*require<engine::Label>("power_num"), power, wire(fontType::YELLOW_LIGHT));
}

// Replaces the opponents' cards. Cards and records are replaced together, since a card's handlers
// know only its index and look the opponent up in shownEnemies_.
void ExerciseWindow::setupEnemies(const nlohmann::json& enemies) {
    engine::NodePtr box = require("enemy_container");
    box->removeAllChildren();
    enemyCards_.clear();
    // Keeps a copy for holdCard and tapChoose, because the source may change later. Anything but
    // an array leaves the copy empty.
    shownEnemies_ = enemies.is_array() ? enemies : nlohmann::json::array();
    float top = box->getContentSize().height;
    const auto& t = manager().hooks().translate;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const nlohmann::json& record = enemies[i];
        engine::NodePtr card = manager().assets().loadNodeFromJson(ENEMY_CARD);
        if (!card) throw ScriptError("exercise_window: no layout " + std::string(ENEMY_CARD));
        card->setName("enemy_card_" + std::to_string(i + 1));
        const float height = child(card, "card_bg")->getContentSize().height;
        // Cards hang from the container's top, placed by their lower edge. With a container 500
        // high, cards of 150 and a gap of 10, the first sits at y 350 and the second at 190.
        top -= height;
        card->setPosition({0, top});
        top -= ENEMY_GAP;
        setPlayerAvatar(readWholeField(record, "avatar_id"), readWholeField(record, "avatar_frame_id"),
                        ENEMY_AVATAR_SCALE, child(card, "avatar_node"), installedPictureSources());
        setArenaText(child(card, "rank_caption"), tr("RANK_TEXT", true), fontType::BROWN_DESC);
        setArenaText(child(card, "rank_num"), std::to_string(readWholeField(record, "rank").value_or(0)),
                     fontType::YELLOW_LIGHT);
        setArenaText(child(card, "power_caption"), tr("POWER", true), fontType::BROWN_DESC);
        setArenaText(child(card, "power_num"),
                     std::to_string(readWholeField(record, "total_force").value_or(0)),
                     fontType::YELLOW_LIGHT);
        // The type is checked because get would throw on a name that is null or missing; such a
        // name is shown as blank.
        const nlohmann::json& name = jsonField(record, "player_name");
        setArenaText(child(card, "name_text"), name.is_string() ? name.get<std::string>() : "",
                     fontType::YELLOW_LIGHT);
        setArenaText(child(card, "level_text"),
                     t("LV") + std::to_string(readWholeField(record, "level").value_or(0)));
        setArenaText(child(card, "choose_text"), t("CHOOSE"));
        onRelease(child(card, "choose_btn"), [this, i] {
            manager().hooks().playButtonSound();
            tapChoose(i);
        });
        auto hold = std::make_shared<engine::TouchListener>();
        // Holding a finger on the touch area shows details of the opponent. Returning true from
        // onBegan claims the touch, so its end is reported here as well.
        hold->swallowTouches = true;
        hold->onBegan = [this, i](const engine::Touch&) {
            holdCard(i, true);
            return true;
        };
        hold->onEnded = [this, i](const engine::Touch&) { holdCard(i, false); };
        // A cancelled touch has to close the details too, or they would stay open with no finger
        // down.
        hold->onCancelled = [this, i](const engine::Touch&) { holdCard(i, false); };
        engine::Director::getInstance().getTouchDispatcher().addListener(child(card, "touch_area"), hold);
        box->addChild(card);
        enemyCards_.push_back(card);
    }
}

// Opens the details of one opponent while the finger is down and closes them when it lifts.
void ExerciseWindow::holdCard(std::size_t index, bool down) {
    if (!down) {
        // Asks first, as the details may not have opened or may already be closed.
        if (manager().isWindowOpen("arena_info")) manager().closeWindow("arena_info");
        return;
    }
    // The index was fixed when the card was made, so it is checked against both lists as they
    // stand now.
    if (index >= shownEnemies_.size() || index >= enemyCards_.size()) return;
    WindowPtr info = manager().openWindow("arena_info", {{"info", shownEnemies_[index]}});
    if (!info) return;
    const float height = child(enemyCards_[index], "card_bg")->getContentSize().height;
    // Lowers the details to the level of the card held. For the third card, index 2, with a height
    // of 150 and a gap of 10, that is 320 below the place for the first.
    info->setPositionY(info->getPositionY() - static_cast<float>(index) * (height + INFO_GAP));
}

// Writes minutes and seconds with two digits each: 125 gives 02:05. Whole hours are dropped, so
// 3700 gives 01:40, and a negative value counts as 0.
std::string ExerciseWindow::countDownText(long long seconds) {
    const long long s = seconds < 0 ? 0 : seconds % 3600;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", s / 60, s % 60);
    return text;
}

void ExerciseWindow::showTime(long long seconds) {
    setArenaText(require("tip_time"), countDownText(seconds), fontType::GREEN);
}

// Changes the button's meaning and its caption together, so the caption matches what tapChange
// will do.
void ExerciseWindow::setChangeMode(int mode) {
    resetIndex = mode;
    const char* key = mode == RESET_TIME ? "RESET_IME" : mode == BUY ? "CLICK_BUY" : "BATCH";
    setArenaText(require("change_text"), manager().hooks().translate(key));
}

// Brings the challenge count, the tip line and the change button into line with the model. A wait
// with challenges left starts the countdown, no challenges left turns the tip into an offer to
// buy, and otherwise the tip is hidden. Without a model nothing changes.
void ExerciseWindow::updateLeftCountAndTime() {
    Arena* a = arena();
    if (!a) return;
    const long long left = a->getLeftCount();
    const long long wait = a->getLeftTime();
    // The button to buy more appears once the challenges are used up.
    require("add_btn")->setVisible(left == 0);
    setArenaText(require("left_count_num"),
                 std::to_string(left) + "/" + std::to_string(Arena::FULL_CHALLENGES), fontType::YELLOW_LIGHT);
    engine::NodePtr tip = require("tip_node");
    const auto& t = manager().hooks().translate;
    // While a countdown is running this condition fails and the tip gets hidden, so the callers
    // that refresh the state stop the timer first.
    if (wait > 0 && !countDownRunning()) {
        tip->setVisible(true);
        require("tip_time")->setVisible(true);
        require("after_challenge_text")->setVisible(true);
        showTime(wait);
        // The price of cutting the wait is shown only to players whose vip level allows it; others
        // see just the time.
        const bool cut = canReset();
        for (const char* node : {"consume_text", "coin_icon", "cost_num", "reset_text"})
            require(node)->setVisible(cut);
        setArenaText(require("cost_num"), std::to_string(RESET_PRICE), fontType::YELLOW_LIGHT);
        setArenaText(require("reset_text"), t("RESET"));
        // With no challenges left the wait does not matter, and the purchase state below takes
        // over, so no timer is started.
        if (left > 0) {
            matchCountDown_ = std::make_unique<CountDown>(
                static_cast<double>(wait), engine::Director::getInstance().getScheduler(), app().clock());
            std::weak_ptr<bool> alive = alive_;
            matchCountDown_->start([this, alive](double remaining) {
                if (!alive.expired()) matchTick(remaining);
            });
            setChangeMode(RESET_TIME);
        }
    } else {
        tip->setVisible(false);
    }
    // Comes last because it overrides what the wait has set above: the time disappears, and the
    // same line shows the price of another challenge whatever the vip level.
    if (left == 0) {
        setChangeMode(BUY);
        if (matchCountDown_) matchCountDown_->stop();
        matchCountDown_.reset();
        tip->setVisible(true);
        require("tip_time")->setVisible(false);
        require("after_challenge_text")->setVisible(false);
        for (const char* node : {"consume_text", "coin_icon", "cost_num", "reset_text"})
            require(node)->setVisible(true);
        // The price depends on which purchase it is. After two purchases, buyNum 2, the table is
        // asked for the third.
        const double price = app().tables().refreshCost->buyArenaCost(a->buyNum + 1);
        setArenaText(require("cost_num"), std::to_string(static_cast<long long>(price)),
                     fontType::YELLOW_LIGHT);
        setArenaText(require("reset_text"), t("BUY"));
    }
}

// Updates the shown time and, at the end of the wait, hides the tip and brings the change button
// back to its normal use.
void ExerciseWindow::matchTick(double remaining) {
    // Rounding up keeps 00:01 on show while any part of the last second remains; 0.2 seconds still
    // count as 1, and the wait is over at 0.
    const auto seconds = static_cast<long long>(std::ceil(remaining));
    if (seconds > 0) return showTime(seconds);
    require("tip_node")->setVisible(false);
    for (const char* node : {"consume_text", "coin_icon", "cost_num", "reset_text"})
        require(node)->setVisible(true);
    stopMatchTimer();
}

// Ends the countdown, if there is one, and picks the button's mode from the challenges left: BUY
// at none, otherwise CHANGE. It leaves the tip line alone, so callers hide or redraw that
// themselves.
void ExerciseWindow::stopMatchTimer() {
    if (matchCountDown_) matchCountDown_->stop();
    matchCountDown_.reset();
    Arena* a = arena();
    setChangeMode(a && a->getLeftCount() == 0 ? BUY : CHANGE);
}

// Connects the buttons of the window's own layout. They survive a redraw, so onRestorShow does not
// call this again; the opponents' buttons are connected in setupEnemies, where they are made.
void ExerciseWindow::wireButtons() {
    onRelease(require("change_btn"), [this] {
        manager().hooks().playButtonSound();
        tapChange();
    });
    onRelease(require("add_btn"), [this] {
        manager().hooks().playButtonSound();
        tapBuy();
    });
    onRelease(require("adjust_btn"), [this] {
        manager().hooks().playButtonSound();
        click(wire(ButtonFunctionId::ARENA_6));
        // The window to open expects a list of formations, so the team is wrapped once more:
        // heroes 5 and 9 are passed as [[5, 9]].
        nlohmann::json team = nlohmann::json::array();
        for (long long id : defenceTeam_) team.push_back(id);
        openSelectTeamWindowAsync({{"type", wire(SelectTeamType::ARENA_DEFENCE)},
                                   {"campaignType", wire(CampaignType::ARENA_DEFENCE)},
                                   {"formationData", nlohmann::json::array({team})}},
                                  false);
    });
    onRelease(require("rank_btn"), [this] {
        manager().hooks().playButtonSound();
        click(wire(ButtonFunctionId::ARENA_3));
        std::weak_ptr<bool> alive = alive_;
        // The board is opened only with a good answer in hand; on a failure this handler does
        // nothing.
        app().backend().request(
            mid::LOAD_ARENA_RANK, {{"rank_type", RANK_BOARD}},
            [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (alive.expired() || !succeeded(err, answer)) return;
                manager().openWindow("rank_window",
                                     {{"response", answer}, {"rankType", wire(RankType::MILITARY)}});
            });
    });
    onRelease(require("record_btn"), [this] {
        manager().hooks().playButtonSound();
        click(wire(ButtonFunctionId::ARENA_4));
        openRecords();
    });
    onRelease(require("rule_btn"), [this] {
        manager().hooks().playButtonSound();
        click(wire(ButtonFunctionId::ARENA_2));
        Arena* a = arena();
        // Without a model both ranks are passed as UNRANKED, so the rules can still be opened.
        manager().openWindow("exer_rule_desc", {{"rank", a ? a->getRank() : Arena::UNRANKED},
                                                {"bestRank", a ? a->getBestRank() : Arena::UNRANKED}});
    });
    onRelease(require("supply_btn"), [this] {
        manager().hooks().playButtonSound();
        click(wire(ButtonFunctionId::ARENA_5));
        auto* shops = modelAccess<ShopAccess>(ModelType::SHOP);
        if (!shops) return;
        std::weak_ptr<bool> alive = alive_;
        // The shop's contents are loaded first, and its window opens once that has succeeded.
        shops->loadShopInfo(
            {{"shop_type", wire(ShopType::ARENA)}}, [this, alive](error err, const nlohmann::json& answer) {
                if (!alive.expired() && succeeded(err, answer))
                    manager().openWindow("shop_window", {{"shopType", wire(ShopType::ARENA)}});
            });
    });
}

// Fetches the fight records and passes them on together with the type, which tells the record
// window the mode they belong to.
void ExerciseWindow::openRecords() {
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(mid::LOAD_ARENA_FIGHT_RECORDS, nlohmann::json::object(),
                            [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (alive.expired() || !succeeded(err, answer)) return;
                                manager().openWindow("arena_record",
                                                     {{"records", jsonField(answer, "records")},
                                                      {"type", wire(CampaignType::ARENA)}});
                            });
}

// Tells the player which vip level allows cutting the wait. The message is put together from runs
// in reading order, and the level is the one with its own colour, so the word order of the
// translations must fit this sequence.
void ExerciseWindow::vipNotice() {
    auto run = [](std::string text, std::optional<Rgba> colour = std::nullopt) {
        nlohmann::json r = {{"message", std::move(text)}};
        // Without a colour the field is left out altogether.
        if (colour) r["color"] = {colour->r, colour->g, colour->b, colour->a};
        return r;
    };
    const auto& t = manager().hooks().translate;
    ToastColorWindow::open(manager(), nlohmann::json::array({run(t("THIS_FUNC")), run(t("VIP_LEVEL")),
                                                             run(std::to_string(RESET_VIP), color::ORANGE),
                                                             run(t("LEVEL")), run(t("OPEN_FOR"))}));
}

// The alert about the cut, then the crystals; `afterReset` runs once the server has cut it.
void ExerciseWindow::resetPrompt(std::function<void()> afterReset) {
    // The alert names the same RESET_PRICE that the crystal check below uses.
    const std::string text = formatText(manager().hooks().translate("ARENA_CD_TIPS"), RESET_PRICE);
    std::weak_ptr<bool> alive = alive_;
    AlertWindow::open(manager(), AlertType::YES_NO, {text},
                      [this, alive, afterReset = std::move(afterReset)](std::optional<bool> yes) {
                          // Closing the alert without an answer arrives as an empty value and
                          // counts as no.
                          if (alive.expired() || !yes.value_or(false)) return;
                          SelfPlayer* s = self();
                          // Crystals and vip level are looked at when the player agrees, not when
                          // the alert opens, because both may change in between. Too few crystals
                          // are reported before a missing permission.
                          if (!s || s->crystal < RESET_PRICE) return notEnoughCrystalTips();
                          if (!canReset()) return toast("ARENA_BUY_CD_FORBID");
                          if (Arena* a = arena())
                              a->resetTimer([alive, afterReset](error, const nlohmann::json&) {
                                  if (!alive.expired()) afterReset();
                              });
                      });
}

// Acts on the mode last set by setChangeMode: fetch other opponents, cut the wait, or buy a
// challenge.
void ExerciseWindow::tapChange() {
    Arena* a = arena();
    if (!a) return;
    switch (resetIndex) {
        case CHANGE:
            // Nothing is redrawn here; the ARENA_ENEMY_UPDATE listener from subscribe draws new
            // opponents.
            a->refreshEnemies();
            break;
        case RESET_TIME:
            click(wire(ButtonFunctionId::ARENA_1));
            if (a->getLeftCount() == 0) return toast("PEAK_CHALLENGE_TIMES");
            if (!canReset()) return vipNotice();
            // The callback may use the window directly, since resetPrompt checks alive_ right
            // before running it.
            resetPrompt([this] {
                require("tip_node")->setVisible(false);
                setChangeMode(CHANGE);
            });
            break;
        default:
            tapBuy();
            break;
    }
}

// Offers one more challenge for crystals. Reached from the add button and, in BUY mode, from the
// change button.
void ExerciseWindow::tapBuy() {
    Arena* a = arena();
    SelfPlayer* s = self();
    if (!a || !s) return;
    const auto allowed = static_cast<long long>(app().tables().vip->numArena(s->vip));
    // The vip level sets how many purchases are allowed: with three allowed and buyNum at 3, the
    // player is told so and no alert opens.
    if (allowed <= a->buyNum) return toast("BUY_TIMES_FULL");
    const auto price = static_cast<long long>(app().tables().refreshCost->buyArenaCost(a->buyNum + 1));
    const std::string text = formatText(manager().hooks().translate("ARENA_BUY_TIME_TIPS"), price);
    std::weak_ptr<bool> alive = alive_;
    // The price is captured, so the crystals are checked against the amount the player was shown.
    AlertWindow::open(manager(), AlertType::YES_NO, {text}, [this, alive, price](std::optional<bool> yes) {
        if (alive.expired() || !yes.value_or(false)) return;
        Arena* model = arena();
        SelfPlayer* player = self();
        if (!model || !player) return;
        // The limit is checked again on the answer, as the vip level or the purchases made may
        // have changed while the alert was open.
        if (static_cast<long long>(app().tables().vip->numArena(player->vip)) <= model->buyNum)
            return toast("ARENA_BUY_TIME_FULL");
        if (player->crystal < price) return notEnoughCrystalTips();
        model->buyTicket();
    });
}

// Starts a fight against the opponent of the tapped card, or first offers to cut the wait. The tap
// is recorded even when nothing follows from it.
void ExerciseWindow::tapChoose(std::size_t index) {
    click(wire(ButtonFunctionId::ARENA_7));
    Arena* a = arena();
    if (!a) return;
    if (index >= shownEnemies_.size()) return;
    // A copy rather than a reference: new opponents may replace shownEnemies_ while the alert is
    // open, and the fight must be against the one chosen.
    const nlohmann::json enemy = shownEnemies_[index];
    // The count is tested before the wait, so a player without challenges is not asked to pay for
    // cutting a wait that would gain nothing.
    if (a->getLeftCount() == 0) return toast("PEAK_CHALLENGE_TIMES");
    if (a->getLeftTime() > 0) {
        if (!canReset()) return vipNotice();
        std::weak_ptr<bool> alive = alive_;
        // Once the wait is cut the fight begins at once, without a second tap.
        return resetPrompt([this, alive, enemy] {
            if (alive.expired()) return;
            startChallenge(enemy);
        });
    }
    startChallenge(enemy);
}

// The single way into a fight from this window. The guide's hand is taken away first, having
// served its purpose.
void ExerciseWindow::startChallenge(const nlohmann::json& enemy) {
    removeHand();
    if (Arena* a = arena()) a->startFight(enemy);
}

// Adds the pointing hand with its speech bubble after the introduction has closed. The name of the
// node marks it as present, so a second call adds nothing, and removeHand finds it by the same
// name.
void ExerciseWindow::addHand() {
    if (getChildByName("hand_node")) return;
    engine::NodePtr hand = manager().assets().loadNodeFromJson(GUIDE_TIP);
    if (!hand) return;
    hand->setName("hand_node");
    // The layout is shared with other tips, so the parts not needed here are hidden. Nodes missing
    // from it are passed over, here and for the texts below, because the guide is no reason to
    // stop the window.
    for (const char* hidden : {"tip_bg", "tip_txt", "skip", "new_tip_text_2", "new_tip_name_2"})
        if (engine::NodePtr n = engine::findNodeByName(hand, hidden)) n->setVisible(false);
    addGuideTipAvatar(manager().assets(), hand);
    if (auto text = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(hand, "new_tip_text")))
        setStringByType(*text, manager().hooks().translate("FUNCTION_GUIDE_ARENA_DESC"),
                        wire(fontType::BROWN_DESC));
    if (auto title = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(hand, "new_tip_name")))
        setStringByType(*title, manager().hooks().translate("GUIDE_TITLE"), wire(fontType::YELLOW_LIGHT));
    auto finger = SpineEffect::create(manager().assets(), std::string(GUIDE_HAND) + ".json",
                                      std::string(GUIDE_HAND) + ".atlas", 1);
    finger->setName("guide_finger");
    finger->setRotation(HAND_ROTATION);
    finger->play({}, true);
    finger->setPosition({0, FINGER_RISE});
    hand->addChild(finger, 5);
    // Near the lower right corner, the whole bubble on the stage.
    float x = HAND_PLACE.x;
    // Moves the hand left if the bubble, centred on it, would reach past the stage. A bubble 300
    // wide keeps the hand at least 158 from the right edge: half the bubble plus EDGE.
    if (engine::NodePtr bubble = engine::findNodeByName(hand, "new_tip_bg"))
        x = std::min(x, STAGE_WIDTH - bubble->getContentSize().width / 2 - EDGE);
    hand->setPosition({x, HAND_PLACE.y});
    addChild(hand, 50);
}

void ExerciseWindow::removeHand() {
    if (engine::NodePtr hand = getChildByName("hand_node")) hand->removeFromParent();
}

// Runs when the window comes back into view, for example after a fight. It loads the arena's state
// afresh, and on a failed answer the old picture stays.
void ExerciseWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    Arena* a = arena();
    if (!a) return;
    std::weak_ptr<bool> alive = alive_;
    a->loadArenaInfo([this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        defenceTeam_.clear();
        // The order below matters: the answer is stored before it is drawn, the old countdown is
        // stopped before a new one may start, and the climb is judged last, when the window behind
        // the dialog is up to date.
        response_ = answer;
        stopMatchTimer();
        drawResponse();
        subscribe();
        updateLeftCountAndTime();
        checkBestRank();
    });
}

// Compares the new rank with lastRank and opens the dialog for a climb that paid crystals. A
// smaller number is better: from 500 to 420 is a gain of 80 places. An equal or worse rank, or an
// award of 0 or none, opens nothing.
void ExerciseWindow::checkBestRank() {
    const long long now = readWholeField(jsonField(response_, "base_info"), "rank").value_or(0);
    const long long gained = lastRank - now;
    const long long award = crystalAward.value_or(0);
    if (gained <= 0 || award == 0) return;
    // A replay from the records moved nothing: its return shows no dialog.
    if (inRecording) {
        inRecording = false;
        return;
    }
    // The old value is kept for the dialog before lastRank moves on. Because it moves, the same
    // climb is not announced again: on the next return at rank 420 the gain is 0.
    const long long before = lastRank;
    lastRank = now;
    manager().openWindow(
        "exer_win", {{"bestRank", before}, {"nowRank", now}, {"rankDiff", gained}, {"crystalAward", award}});
}

}  // namespace ozu
