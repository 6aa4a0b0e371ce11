/*
 * Runs the screen of a peak arena: rank and points, hourly coins, the first-win box, three defence
 * teams, and a map that zooms open to show enemies. PeakArena holds the figures; the window keeps
 * its own copy of the teams and their percentages and redraws parts of itself after an event or a
 * server reply. updateChallengeBtnTxt sets state_, which decides whether the challenge button
 * sells a try, resets the cooldown or opens the map. On the map, startScale leads through
 * scaleTick to updateMap and buildCard, and a touch catcher covers the screen while the cards are
 * revealed.
 */
#include "app/arena/windows/sin_city_window.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/app_context.h"
#include "app/arena/nodes/arena_text.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/enums/input_rank_type.h"
#include "app/core/enums/rank_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/enums/shop_type.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/window_openers.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/peak_arena_tables.h"
#include "app/tables/refresh_cost_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/spine_effect.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace sin_city {
namespace {

// The size given to the touch catcher, so that it spans the whole design area.
constexpr engine::Size DESIGN{1280, 720};
// Every mask is stretched to this size in buildCard, whatever the size of its picture.
constexpr engine::Size MASK_SIZE{400, 200};
constexpr float MASK_LEFT_X = 280;
constexpr float MASK_Y = -50;
// Play speeds of the target ring. A skipped reveal runs at 10 / 0.2 = 50 times the speed of a
// normal one.
constexpr float RING_SLOW = 0.2f;
constexpr float RING_QUICK = 10;
constexpr float GLOW_SCALE = 1.5f;
constexpr float SCAN_SPEED = 0.5f;
constexpr float PRESSED = 0.9f;

// Looks a node up below `root` only, which matters because the three defence items come from one
// layout and repeat the same names. A missing node throws here with the layout's label in `what`,
// so callers can use the result without a null test.
engine::NodePtr part(const engine::NodePtr& root, const std::string& name, const char* what) {
    engine::NodePtr found = engine::findNodeByName(root, name);
    if (!found) throw ScriptError(std::string(what) + ": layout has no node " + name);
    return found;
}

std::string teamName(int n) {
    return "team_" + std::to_string(n) + "_label";
}

// Shrinks while pressed; `onTap` on a release over it.
void pressable(const engine::NodePtr& node, std::function<void()> onTap) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The listener holds the node weakly, so its callbacks do not keep a removed node alive; each
    // one locks it again before use.
    std::weak_ptr<engine::Node> weak = node;
    listener->onBegan = [weak](const engine::Touch&) {
        auto n = weak.lock();
        // A hidden node refuses the touch. The closed and the open box both get such a listener,
        // and only the visible one may answer.
        if (!n || !n->isVisible()) return false;
        n->setScale(PRESSED);
        return true;
    };
    listener->onCancelled = [weak](const engine::Touch&) {
        if (auto n = weak.lock()) n->setScale(1);
    };
    listener->onEnded = [weak, onTap = std::move(onTap)](const engine::Touch&) {
        if (auto n = weak.lock()) n->setScale(1);
        onTap();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

}  // namespace
}  // namespace sin_city

// Copies the teams and percentages out of the model when there is one, and picks a point set so
// that pointSet_ is chosen before the map is first filled.
SinCityWindow::SinCityWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    if (PeakArena* p = peak()) std::tie(teams_, percents_) = p->getTeams();
    switch_ = false;
    pickPointSet();
}

// Null when the window runs without an app, so callers test the result and fall back to zeros or
// do nothing.
PeakArena* SinCityWindow::peak() const {
    return hasApp() ? app().models().load<PeakArena>(ModelType::PEAK_ARENA) : nullptr;
}

SelfPlayer* SinCityWindow::self() const {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// Closes a toast that is still open before opening the next, so the new text replaces the old one.
void SinCityWindow::toastText(const std::string& text) {
    if (manager().isWindowOpen("toast")) ToastWindow::close(manager());
    ToastWindow::open(manager(), text);
}

void SinCityWindow::toast(std::string_view key) {
    toastText(manager().hooks().translate(key));
}

// Draws a random set number from 1 to maxIndex, both included. Without an app or the table, or
// when the table has no set, pointSet_ keeps its value.
void SinCityWindow::pickPointSet() {
    if (!hasApp() || !app().tables().peakPoints) return;
    const std::int64_t most = app().tables().peakPoints->maxIndex();
    if (most >= 1) pointSet_ = static_cast<int>(app().random().range(1, most));
}

// Finds the band that holds `points`, with both its ends included; the first match in id order
// wins. Points outside every band get the reward of the last id, and an empty table gives 0. With
// bands 0 to 99 and 100 to 199, 100 takes the second band, and so does 250, because nothing
// matches and the last id is used.
long long SinCityWindow::hourRewardOf(long long points) {
    const TopHourRewardTable& bands = *app().tables().topHourReward;
    const std::vector<std::int64_t>& ids = bands.getIds();
    for (std::int64_t id : ids)
        if (bands.integralMin(id) <= static_cast<double>(points) &&
            bands.integralMax(id) >= static_cast<double>(points))
            return static_cast<long long>(bands.hourReward(id));
    return ids.empty() ? 0 : static_cast<long long>(bands.hourReward(ids.back()));
}

void SinCityWindow::onSetEventProxy() {
    EventProxy& proxy = eventProxy();
    // The copies must be read again before drawing, since drawTeams works from teams_ and
    // percents_ and not from the model.
    proxy.addEventListener(event::UPDATE_SINCITY, [this](Event&) {
        if (PeakArena* p = peak()) std::tie(teams_, percents_) = p->getTeams();
        drawTeams();
    });
    proxy.addEventListener(event::CHECK_MIDDLE_RED_MARK, [this](Event& e) {
        // Only the two PEAK values change the mark. Any other number, or a payload that is not a
        // whole number, leaves it as it is.
        const std::optional<long long> which = wholeNumber(e.params);
        if (which == wire(CheckMiddleRed::PEAK)) require("red_point")->setVisible(true);
        if (which == wire(CheckMiddleRed::PEAK_CANCEL)) require("red_point")->setVisible(false);
    });
}

// Fills the window from the model. setTexts has to run before updateChallengeBtnTxt: it writes the
// plain "GO_AHEAD" label on the challenge button, which the later call replaces when a purchase or
// a reset is due.
void SinCityWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    addBlockLayerWithNoTouchEvent();
    setTexts();
    showHourReward();
    showTotalReward();
    drawBox();
    initButtons();
    engine::NodePtr map = require("map");
    map->setScale(0);
    map->setVisible(false);
    // Kept equal to the scale of the map node, because scaleTick steps from this number and not
    // from the node.
    mapScale_ = 0;
    // The name lookup keeps a repeated opening from adding a second scan effect on top of the
    // first.
    if (!require("scan_place")->getChildByName("scan")) {
        auto scan = SpineEffect::create(manager().assets(), std::string(SCAN) + ".json",
                                        std::string(SCAN) + ".atlas", 1);
        scan->setName("scan");
        scan->play({}, true, sin_city::SCAN_SPEED);
        require("scan_place")->addChild(scan);
    }
    showRankAndPoints();
    updateLeftTimes();
    drawTeams();
    updateChallengeBtnTxt();
    SelfPlayer* s = self();
    require("red_point")->setVisible(s && s->peakArenaRedMarkEnable);
    updateGlow();
}

void SinCityWindow::setTexts() {
    const auto& t = manager().hooks().translate;
    setArenaText(require("title"), t("PEAK_TXT"), fontType::YELLOW_LIGHT);
    setArenaText(require("rank_caption"), tr("COMMUNITY_GRADE", true), fontType::YELLOW_LIGHT);
    setArenaText(require("point_caption"), t("PEAK_POINT_RANK"), fontType::YELLOW_LIGHT);
    // These pairs share one font and plain translation keys. Captions with another font, or that
    // go through tr, are set separately.
    for (auto [node, key] : {std::pair{"record_text", "FIGHT_RECORD"},
                             {"rule_text", "RULES_DES"},
                             {"rank_text", "RANK"},
                             {"shop_text", "CHARGE_BLACK"},
                             {"adjust_text", "ADJUST"},
                             {"switch_text", "EXCHANGE"},
                             {"challenge_text", "GO_AHEAD"},
                             {"map_close_text", "CAMP_TEAM"},
                             {"search_text", "SEARCH_AHEAD"},
                             {"map_title", "SIN_CITY_TITLE"},
                             {"cool_caption", "SINCITY_LEFT_TIME"},
                             {"map_cool_caption", "TEAM_SLEEP_NOW"},
                             {"map_left_caption", "OIL_LEFT"},
                             {"box_caption", "FIRST_WIN_BOX"},
                             {"hour_caption", "PEAK_HOUR_REWARD"},
                             {"total_caption", "PEAK_TOTAL_REWARD"},
                             {"get_text", "GET"}})
        setArenaText(require(node), t(key), fontType::WHITE_BUTTON);
    setArenaText(require("defence_caption"), tr("DEFENCE_TEAM", true), fontType::YELLOW_LIGHT);
    setArenaText(require("left_caption"), tr("TODAY_LEFT_TIMES", true), fontType::WHITE_TEXT);
    setArenaText(require("cost_caption"), tr("COST", true), fontType::WHITE_TEXT);
    setArenaText(require("map_cost_caption"), tr("COST", true), fontType::WHITE_TEXT);
}

// Shows 0 for both when there is no model.
void SinCityWindow::showRankAndPoints() {
    PeakArena* p = peak();
    setArenaText(require("rank_num"), std::to_string(p ? p->myRank : 0), fontType::YELLOW_LIGHT);
    setArenaText(require("point_num"), std::to_string(p ? p->point : 0), fontType::YELLOW_LIGHT);
}

// The rate is derived from the current points, so it has to be shown again whenever they change;
// refreshData does that.
void SinCityWindow::showHourReward() {
    PeakArena* p = peak();
    setArenaText(require("hour_num"), std::to_string(hourRewardOf(p ? p->point : 0)), fontType::YELLOW_LIGHT);
}

// The coins waiting to be collected, not the hourly rate. tapCollect calls this again once the
// server has paid them out.
void SinCityWindow::showTotalReward() {
    PeakArena* p = peak();
    setArenaText(require("total_num"), std::to_string(p ? p->hourlyCoin : 0), fontType::YELLOW_LIGHT);
}

// Exactly one of the two box pictures is visible, and the choice depends only on whether the
// reward was taken.
void SinCityWindow::drawBox() {
    PeakArena* p = peak();
    const bool opened = p && p->firstWinAwarded;
    require("box_open")->setVisible(opened);
    require("box_close")->setVisible(!opened);
}

// Creates the glow on the first call and afterwards only shows or hides it. It is visible in just
// the case where tapBox would send its request: today's first win is there and its reward is not
// yet taken.
void SinCityWindow::updateGlow() {
    if (!glow_) {
        glow_ = SpineEffect::create(manager().assets(), std::string(BOX_GLOW) + ".json",
                                    std::string(BOX_GLOW) + ".atlas", sin_city::GLOW_SCALE);
        glow_->setName("box_glow");
        glow_->play({}, true);
        require("box_node")->addChild(glow_);
    }
    PeakArena* p = peak();
    glow_->setVisible(p && p->dailyFirstWin && !p->firstWinAwarded);
}

void SinCityWindow::initButtons() {
    // Handlers wrapped with `sound` play nothing themselves. tapBox, tapChallenge, tapMapBuy,
    // tapMapClose and tapSearch play the sound on their own, the last four only after their
    // guards, so a tap during the map's zoom or the search wait stays silent. Wrapping those as
    // well would play it twice.
    auto sound = [this] { manager().hooks().playButtonSound(); };
    onRelease(require("get_award_btn"), [this] { tapCollect(); });
    sin_city::pressable(require("box_close"), [this] { tapBox(); });
    sin_city::pressable(require("box_open"), [this] { tapBox(); });
    onRelease(require("shop_btn"), [this, sound] {
        sound();
        tapShop();
    });
    onRelease(require("rank_btn"), [this, sound] {
        sound();
        tapRank();
    });
    onRelease(require("rule_btn"), [this, sound] {
        sound();
        tapRules();
    });
    onRelease(require("record_btn"), [this, sound] {
        sound();
        tapRecords();
    });
    onRelease(require("adjust_btn"), [this, sound] {
        sound();
        tapAdjust();
    });
    onRelease(require("switch_btn"), [this, sound] {
        sound();
        tapSwitch();
    });
    onRelease(require("challenge_btn"), [this] { tapChallenge(); });
    onRelease(require("map_buy_btn"), [this] { tapMapBuy(); });
    onRelease(require("map_close_btn"), [this] { tapMapClose(); });
    onRelease(require("search_btn"), [this] { tapSearch(); });
}

// The hourly top coins and the box.

void SinCityWindow::tapCollect() {
    PeakArena* p = peak();
    if (!p) return;
    // With nothing to collect the player gets a toast and no request is sent.
    if (p->hourlyCoin <= 0) return toast("NO_PEAK_TOTAL_REWARD");
    // The reply can arrive after the window is gone, when `this` no longer points to anything. The
    // weak copy of alive_ shows that, so it must be tested first, before any member is used. The
    // other requests in this window follow the same pattern.
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(
        mid::GET_HOURLY_COIN, nlohmann::json::object(),
        [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // The model is looked up again instead of being carried over from the tap. The
            // remaining coins come from the answer and count as 0 when the field is missing.
            if (PeakArena* model = peak())
                model->hourlyCoin = readWholeField(answer, "hourly_coin").value_or(0);
            // The amount paid out, shown in the award window. It is a different field from the
            // coins that remain.
            const long long got = readWholeField(answer, "reward_top_coin").value_or(0);
            manager().openWindow(
                "award", {{"awards",
                           nlohmann::json::array({{{"table_id", -1}, {"top_coin", 1}, {"item_num", got}}})}});
            showTotalReward();
        });
}

// Tests "already taken" before "no win yet", so a box opened today reports that it was taken. Only
// a won and untaken box sends the request.
void SinCityWindow::tapBox() {
    manager().hooks().playButtonSound();
    PeakArena* p = peak();
    if (!p) return;
    if (p->firstWinAwarded) return toast("REWARD_HAS_GOTTEN");
    if (!p->dailyFirstWin) return toast("OPEN_AFTER_FIRST_WIN");
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(mid::GET_DAILY_AWARD, nlohmann::json::object(),
                            [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (alive.expired() || !succeeded(err, answer)) return;
                                manager().openWindow("award", answer);
                                // Must be set before the two redraws below, as drawBox and
                                // updateGlow both read it.
                                if (PeakArena* model = peak()) model->firstWinAwarded = true;
                                drawBox();
                                updateGlow();
                            });
}

// The buttons to other windows.

void SinCityWindow::tapShop() {
    auto* shops = modelAccess<ShopAccess>(ModelType::SHOP);
    if (!shops) return;
    std::weak_ptr<bool> alive = alive_;
    // The shop window opens only once its data has loaded; on failure nothing opens.
    shops->loadShopInfo({{"shop_type", wire(ShopType::SINCITY)}},
                        [this, alive](error err, const nlohmann::json& answer) {
                            if (!alive.expired() && succeeded(err, answer))
                                manager().openWindow("shop_window", {{"shopType", wire(ShopType::SINCITY)}});
                        });
}

// Loads the board first and hands the answer to the rank window as its opening data. The request
// names the board by InputRankType and the window by RankType, two separate enums that must not be
// mixed up.
void SinCityWindow::tapRank() {
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(mid::LOAD_ARENA_RANK, {{"rank_type", wire(InputRankType::SinCity)}},
                            [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (alive.expired() || !succeeded(err, answer)) return;
                                manager().openWindow("rank_window", {{"response", answer},
                                                                     {"rankType", wire(RankType::SINCITY)}});
                            });
}

// The rules open even without a model, with rank 0.
void SinCityWindow::tapRules() {
    PeakArena* p = peak();
    manager().openWindow("peak_arena_rule", {{"rank", p ? p->getMyRank() : 0}});
}

void SinCityWindow::tapRecords() {
    PeakArena* p = peak();
    if (!p) return;
    std::weak_ptr<bool> alive = alive_;
    // The answer only signals success here. The records themselves are read from the model
    // afterwards, with an empty list if the model is gone.
    p->getPeakRecords([this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        PeakArena* model = peak();
        manager().openWindow("arena_record",
                             {{"type", wire(CampaignType::SINCITY)},
                              {"records", model ? model->getRecords() : nlohmann::json::array()}});
    });
}

void SinCityWindow::tapAdjust() {
    // The teams go as hero ids: team selection takes the player's own heroes of them.
    nlohmann::json teams = nlohmann::json::array();
    for (const PeakArena::Team& team : teams_) {
        // Empty slots are skipped, so a list may be shorter than its team. Each team still adds
        // its own list, even an empty one, so a list's position keeps telling which team it is.
        nlohmann::json ids = nlohmann::json::array();
        for (const HeroPtr& hero : team)
            if (hero) ids.push_back(hero->getHeroID());
        teams.push_back(std::move(ids));
    }
    openSelectTeamWindowAsync({{"type", wire(SelectTeamType::PEAK_ARENA_DEFENSE)},
                               {"selectedTeams", teams},
                               {"campaignType", wire(CampaignType::SINCITY)}},
                              false);
}

// The defence teams and their swap.

void SinCityWindow::drawTeams() {
    // Team numbers run from 1 to TEAM_COUNT throughout the window; the arrays behind them are
    // indexed with n - 1.
    for (int n = 1; n <= PeakArena::TEAM_COUNT; ++n) drawTeam(n);
}

// Builds the item of team n from scratch and replaces the old one in its place, so pointers to the
// earlier item must not be kept. The new item starts in the normal look: defence value shown,
// arrow and swap button hidden.
void SinCityWindow::drawTeam(int n) {
    engine::NodePtr place = require("team_place_" + std::to_string(n));
    place->removeAllChildren();
    engine::NodePtr item = manager().assets().loadNodeFromJson(DEFEND_ITEM);
    if (!item) throw ScriptError("sin_city: no layout " + std::string(DEFEND_ITEM));
    item->setName("defend_item_" + std::to_string(n));
    place->addChild(item);
    // Has to be stored before drawAvatars and showDefence run below, because both find the item
    // through teamItems_.
    teamItems_[static_cast<std::size_t>(n - 1)] = item;
    // The layout carries one label for each team number, and only the one matching n is shown. For
    // n = 2 that is team_2_label.
    for (int k = 1; k <= PeakArena::TEAM_COUNT; ++k) {
        engine::NodePtr label = sin_city::part(item, sin_city::teamName(k), "defend_item");
        label->setVisible(k == n);
        setArenaText(label, formatText(manager().hooks().translate("NUM_X_TEAM"), n), fontType::YELLOW_LIGHT);
    }
    drawAvatars(n);
    sin_city::part(item, "arrow", "defend_item")->setVisible(false);
    sin_city::part(item, "target_btn", "defend_item")->setVisible(false);
    setArenaText(sin_city::part(item, "target_text", "defend_item"), manager().hooks().translate("EXCHANGE"),
                 fontType::WHITE_BUTTON);
    setArenaText(sin_city::part(item, "defence_caption", "defend_item"),
                 manager().hooks().translate("DEFENCE_PERCENT"), fontType::WHITE_TEXT);
    showDefence(n, true);
    onRelease(sin_city::part(item, "arrow", "defend_item"), [this, n] { tapArrow(n); });
    onRelease(sin_city::part(item, "target_btn", "defend_item"), [this, n] { tapSwapTarget(n); });
}

// Redraws the five hero slots and the defence percentage of one team from teams_ and percents_.
// Each slot is emptied first, so a slot without a hero ends up blank. Does nothing while the team
// has no item yet.
void SinCityWindow::drawAvatars(int n) {
    const engine::NodePtr& item = teamItems_[static_cast<std::size_t>(n - 1)];
    if (!item) return;
    const PeakArena::Team& team = teams_[static_cast<std::size_t>(n - 1)];
    for (int k = 1; k <= 5; ++k) {
        engine::NodePtr slot = sin_city::part(item, "hero_" + std::to_string(k), "defend_item");
        slot->removeAllChildren();
        if (k > static_cast<int>(team.size()) || !team[static_cast<std::size_t>(k - 1)]) continue;
        const HeroPtr& hero = team[static_cast<std::size_t>(k - 1)];
        auto cell = engine::Node::create();
        cell->setName("avatar");
        cell->setContentSize(slot->getContentSize());
        AvatarBorderParams look;
        look.container = cell;
        look.hero = hero.get();
        look.star = hero->getStar();
        look.level = hero->getLevel();
        setAvatarBorder(look, installedPictureSources());
        slot->addChild(cell);
    }
    setArenaText(
        sin_city::part(item, "defence_value", "defend_item"),
        std::to_string(percents_[static_cast<std::size_t>(n - 1)]) + manager().hooks().translate("PERCENT"),
        fontType::YELLOW_LIGHT);
}

// Shows or hides the caption and the value together. Swap mode hides them while an arrow or a swap
// button is on display.
void SinCityWindow::showDefence(int n, bool shown) {
    const engine::NodePtr& item = teamItems_[static_cast<std::size_t>(n - 1)];
    if (!item) return;
    sin_city::part(item, "defence_caption", "defend_item")->setVisible(shown);
    sin_city::part(item, "defence_value", "defend_item")->setVisible(shown);
}

void SinCityWindow::tapSwitch() {
    setSwitchMode(!switch_);
}

// Turns swap mode on or off for all items. On shows an arrow on each team and hides the defence
// values; off does the reverse. Both directions clear source_, so a team picked earlier is
// forgotten, and both hide the swap buttons, which appear only after an arrow is tapped.
void SinCityWindow::setSwitchMode(bool on) {
    switch_ = on;
    source_ = 0;
    for (int n = 1; n <= PeakArena::TEAM_COUNT; ++n) {
        const engine::NodePtr& item = teamItems_[static_cast<std::size_t>(n - 1)];
        if (!item) continue;
        sin_city::part(item, "target_btn", "defend_item")->setVisible(false);
        sin_city::part(item, "arrow", "defend_item")->setVisible(on);
        showDefence(n, !on);
    }
}

// Marks team n as the one to move and offers the others as targets. After a tap on the arrow of
// team 2, teams 1 and 3 trade their arrow for the swap button, while team 2 keeps its arrow.
void SinCityWindow::tapArrow(int n) {
    if (!switch_) return;
    manager().hooks().playButtonSound();
    source_ = n;
    for (int t = 1; t <= PeakArena::TEAM_COUNT; ++t) {
        const engine::NodePtr& item = teamItems_[static_cast<std::size_t>(t - 1)];
        if (!item || t == n) continue;
        sin_city::part(item, "arrow", "defend_item")->setVisible(false);
        sin_city::part(item, "target_btn", "defend_item")->setVisible(true);
        showDefence(t, false);
    }
}

void SinCityWindow::tapSwapTarget(int t) {
    PeakArena* p = peak();
    // Taken as a local, because the callback needs the pair that was sent, and source_ can be
    // cleared before the reply comes. 0 means no team was picked, and a team cannot be swapped
    // with itself.
    const int s = source_;
    if (!p || !switch_ || s == 0 || s == t) return;
    manager().hooks().playButtonSound();
    // The swap is made on a copy. teams_ takes it over only after the server agrees, so a refused
    // request leaves the window as it was. For s = 1 and t = 3 the entries 0 and 2 change places.
    PeakArena::Teams swapped = teams_;
    std::swap(swapped[static_cast<std::size_t>(s - 1)], swapped[static_cast<std::size_t>(t - 1)]);
    const std::array<std::string, PeakArena::TEAM_COUNT> ids = PeakArena::partnerIds(swapped);
    std::weak_ptr<bool> alive = alive_;
    p->changeTeam(
        {{"team1", ids[0]}, {"team2", ids[1]}, {"team3", ids[2]}},
        [this, alive, swapped, s, t](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            PeakArena* model = peak();
            if (!model) return;
            teams_ = swapped;
            model->setTeams(swapped, s, t);
            // Read after setTeams, so the percentages drawn in the second step are those the model
            // holds after the swap.
            percents_ = model->defencePersent;
            const engine::NodePtr& target = teamItems_[static_cast<std::size_t>(t - 1)];
            sin_city::part(target, "target_btn", "defend_item")->setVisible(false);
            showDefence(t, true);
            // Avatars off, back on from the new teams, then every item home: three short steps.
            auto step = [this](float delay, std::function<void()> fn) {
                // Runs on the window itself. The three steps are started together, and only their
                // growing delays (one, two and three times SWAP_STEP) put them in order.
                runAction(engine::Sequence::create(
                    {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))}));
            };
            // Only the two swapped teams lose their avatars.
            step(SWAP_STEP, [this, s, t] {
                for (int n : {s, t})
                    for (int k = 1; k <= 5; ++k)
                        sin_city::part(teamItems_[static_cast<std::size_t>(n - 1)],
                                       "hero_" + std::to_string(k), "defend_item")
                            ->removeAllChildren();
            });
            // Redraws every team and not just the pair, so all the percentage texts are renewed
            // too.
            step(2 * SWAP_STEP, [this] {
                for (int n = 1; n <= PeakArena::TEAM_COUNT; ++n) drawAvatars(n);
            });
            step(3 * SWAP_STEP, [this] {
                for (int n = 1; n <= PeakArena::TEAM_COUNT; ++n) {
                    const engine::NodePtr& item = teamItems_[static_cast<std::size_t>(n - 1)];
                    if (!item) continue;
                    std::weak_ptr<engine::Node> weak = item;
                    // Moves the item back to x = 0 and keeps its height. The weak pointer lets the
                    // closing callback stop when the item has been replaced or removed in the
                    // meantime.
                    item->runAction(engine::Sequence::create(
                        {engine::MoveTo::create(SWAP_MOVE, {0, item->getPosition().y}),
                         engine::CallFunc::create([this, weak, n] {
                             if (!weak.lock()) return;
                             const engine::NodePtr& it = teamItems_[static_cast<std::size_t>(n - 1)];
                             sin_city::part(it, sin_city::teamName(n), "defend_item")->setVisible(true);
                             sin_city::part(it, "arrow", "defend_item")->setVisible(false);
                             sin_city::part(it, "target_btn", "defend_item")->setVisible(false);
                             showDefence(n, true);
                             // Swap mode ends here, when an item's move is over, and not when the
                             // server answers.
                             switch_ = false;
                             source_ = 0;
                         })}));
                }
            });
        });
}

// The challenge controls.

void SinCityWindow::updateLeftTimes() {
    PeakArena* p = peak();
    const long long left = p ? p->leftTimes : 0;
    // The same count goes on the window and on the map, in the form of tries left over
    // FULL_CHALLENGES.
    const std::string count = std::to_string(left) + "/" + std::to_string(PeakArena::FULL_CHALLENGES);
    setArenaText(require("left_num"), count, fontType::YELLOW_LIGHT);
    setArenaText(require("map_left_num"), count, fontType::YELLOW_LIGHT);
    // The price is written only when no try is left. Whether it can be seen is decided in
    // updateChallengeBtnTxt.
    if (left > 0 || !p) return;
    // The table is asked for the next purchase: after 2 purchases it gives the price of the third.
    const auto price = static_cast<long long>(app().tables().refreshCost->peakCost(p->buyTimes + 1));
    setArenaText(require("cost_num"), std::to_string(price), fontType::YELLOW_LIGHT);
    setArenaText(require("map_cost_num"), std::to_string(price), fontType::YELLOW_LIGHT);
}

// Writes the remaining cooldown on the window and on the map. Without a model it shows the text
// for 0.
void SinCityWindow::showClocks() {
    PeakArena* p = peak();
    const std::string clock = p ? p->getCoolTimeStr() : PeakArena::coolTimeText(0);
    setArenaText(require("cool_time"), clock, fontType::RED);
    setArenaText(require("map_cool_time"), clock, fontType::RED);
}

void SinCityWindow::stopClock() {
    unschedule("coolTime");
}

// Works out state_ from the model and sets the buttons, prices and clocks to match. Call it after
// any change to leftTimes, coolTime or buyTimes, since the taps go by the stored state_. Having no
// tries left comes before the cooldown: with 0 tries and a running cooldown the player is offered
// a purchase, not a reset. A missing model counts as no tries.
void SinCityWindow::updateChallengeBtnTxt() {
    PeakArena* p = peak();
    require("map_buy_btn")->setVisible(true);
    require("search_btn")->setVisible(false);
    // Everything optional is hidden first, so each branch below only has to show what belongs to
    // it.
    for (const char* node : {"cool_caption", "cool_time", "map_cool_caption", "map_cool_time", "cost_caption",
                             "cost_icon", "cost_num", "map_cost_caption", "map_cost_icon", "map_cost_num"})
        require(node)->setVisible(false);
    const auto& t = manager().hooks().translate;
    // Shows the cost on both the window and the map. Purchase and reset share these nodes, so the
    // price is written again each time.
    auto priced = [this](long long price) {
        for (const char* node :
             {"cost_caption", "cost_icon", "cost_num", "map_cost_caption", "map_cost_icon", "map_cost_num"})
            require(node)->setVisible(true);
        setArenaText(require("cost_num"), std::to_string(price), fontType::YELLOW_LIGHT);
        setArenaText(require("map_cost_num"), std::to_string(price), fontType::YELLOW_LIGHT);
    };
    if (!p || p->leftTimes <= 0) {
        state_ = ChallengeState::PURCHASE;
        setArenaText(require("challenge_text"), t("BUY_TIMES"), fontType::WHITE_BUTTON);
        setArenaText(require("map_buy_text"), t("BUY_TIMES"), fontType::WHITE_BUTTON);
        stopClock();
        priced(static_cast<long long>(app().tables().refreshCost->peakCost((p ? p->buyTimes : 0) + 1)));
    } else if (p->coolTime > 0) {
        state_ = ChallengeState::RESET;
        setArenaText(require("challenge_text"), t("RESET_NOW"), fontType::WHITE_BUTTON);
        setArenaText(require("map_buy_text"), t("RESET_NOW"), fontType::WHITE_BUTTON);
        priced(static_cast<long long>(app().tables().misc->getNumber("top_refresh_cost").value_or(0)));
        for (const char* node : {"cool_caption", "cool_time", "map_cool_caption", "map_cool_time"})
            require(node)->setVisible(true);
        showClocks();
        // Refreshes the clocks once a second. When coolTime has run out, the call to
        // updateChallengeBtnTxt lands in another branch, and that branch stops this timer.
        createScheduler("coolTime", 1.0f, [](BaseWindow& w) {
            auto& screen = static_cast<SinCityWindow&>(w);
            screen.showClocks();
            PeakArena* model = screen.peak();
            if (!model || model->coolTime <= 0) screen.updateChallengeBtnTxt();
        });
    } else {
        state_ = ChallengeState::READY;
        setArenaText(require("challenge_text"), t("GO_AHEAD"), fontType::WHITE_BUTTON);
        // The buy and search buttons are exclusive: searching is offered only while a fight is
        // possible.
        require("map_buy_btn")->setVisible(false);
        require("search_btn")->setVisible(true);
        stopClock();
    }
}

// Follows the state last set by updateChallengeBtnTxt. Taps during the zoom are dropped, so an
// animation under way is not started again in the middle.
void SinCityWindow::tapChallenge() {
    if (scaling_) return;
    manager().hooks().playButtonSound();
    switch (state_) {
        case ChallengeState::PURCHASE:
            return purchaseFlow();
        case ChallengeState::RESET:
            return resetFlow();
        case ChallengeState::READY:
            // Old cards go before the map becomes visible, otherwise they would grow along with
            // it; updateMap builds the new ones once the zoom is done.
            clearItems();
            require("map")->setVisible(true);
            return startScale(true);
    }
}

// The map's counterpart of tapChallenge for the two paid cases. In the READY state there is
// nothing to buy and the tap does nothing.
void SinCityWindow::tapMapBuy() {
    if (scaling_) return;
    manager().hooks().playButtonSound();
    if (state_ == ChallengeState::PURCHASE) return purchaseFlow();
    if (state_ == ChallengeState::RESET) return resetFlow();
}

void SinCityWindow::tapMapClose() {
    if (scaling_) return;
    manager().hooks().playButtonSound();
    startScale(false);
}

// True when the player can pay; a price equal to the crystals held is enough. Otherwise, or
// without a player model, it opens the offer to buy crystals and returns false, so callers simply
// stop.
bool SinCityWindow::crystalsFor(long long price) {
    SelfPlayer* s = self();
    if (s && price <= s->crystal) return true;
    AlertWindow::open(manager(), AlertType::YES_NO, {manager().hooks().translate("NO_CRYSTAL_TO_CHARGE")});
    return false;
}

// Sells one more try. The VIP level is checked before the question is asked, the crystals only
// after the player says yes.
void SinCityWindow::purchaseFlow() {
    SelfPlayer* s = self();
    PeakArena* p = peak();
    if (!s || !p) return;
    if (s->vip < VIP_TO_BUY)
        return toastText(formatText(manager().hooks().translate("VIP_FUNCTION_NEED"), VIP_TO_BUY));
    const long long next = p->buyTimes + 1;
    const auto price = static_cast<long long>(app().tables().refreshCost->peakCost(next));
    const auto& t = manager().hooks().translate;
    std::weak_ptr<bool> alive = alive_;
    AlertWindow::open(
        manager(), AlertType::YES_NO,
        {formatText(t("PEAK_ARENA_BUY_TIMES1"), next), formatText(t("PEAK_ARENA_BUY_TIMES2"), price)},
        [this, alive, price](std::optional<bool> yes) {
            if (alive.expired() || !yes.value_or(false) || !crystalsFor(price)) return;
            if (PeakArena* model = peak())
                model->buyChallengeTimes([this, alive](error err, const nlohmann::json& answer) {
                    if (alive.expired() || !succeeded(err, answer)) return;
                    // The first call renews the count and the next price, the second moves the
                    // button out of the purchase state if a try is now there.
                    updateLeftTimes();
                    updateChallengeBtnTxt();
                });
        });
}

// Ends the cooldown for crystals, with the same question and checks as purchaseFlow but without
// the VIP test. The price is a fixed table value, 0 when the entry is missing.
void SinCityWindow::resetFlow() {
    const auto price = static_cast<long long>(app().tables().misc->getNumber("top_refresh_cost").value_or(0));
    std::weak_ptr<bool> alive = alive_;
    AlertWindow::open(manager(), AlertType::YES_NO,
                      {formatText(manager().hooks().translate("ARENA_RESET_ALERT"), price)},
                      [this, alive, price](std::optional<bool> yes) {
                          if (alive.expired() || !yes.value_or(false) || !crystalsFor(price)) return;
                          if (PeakArena* model = peak())
                              model->resetCoolTime([this, alive](error err, const nlohmann::json& answer) {
                                  if (!alive.expired() && succeeded(err, answer)) updateChallengeBtnTxt();
                              });
                      });
}

// The map.

void SinCityWindow::startScale(bool opening) {
    // Blocks the challenge, buy and close taps until scaleTick reaches its end and clears it.
    scaling_ = true;
    createScheduler("moveScale", MAP_TICK,
                    [opening](BaseWindow& w) { static_cast<SinCityWindow&>(w).scaleTick(opening); });
}

// One step of the zoom. Both ends stop the timer and clear scaling_ before they go on; opening
// then fills the map, closing hides and empties it.
void SinCityWindow::scaleTick(bool opening) {
    engine::NodePtr map = require("map");
    mapScale_ += opening ? MAP_STEP : -MAP_STEP;
    // Repeated float additions may land a hair off 1, so the end is tested with a tolerance and
    // the scale is then set to exactly 1. The closing branch does the same at 0.
    if (opening && mapScale_ >= 1 - 1e-4f) {
        mapScale_ = 1;
        map->setScale(1);
        unschedule("moveScale");
        scaling_ = false;
        return updateMap();
    }
    if (!opening && mapScale_ <= 1e-4f) {
        mapScale_ = 0;
        map->setScale(0);
        unschedule("moveScale");
        scaling_ = false;
        map->setVisible(false);
        return clearItems();
    }
    map->setScale(mapScale_);
}

// Rebuilds the cards from the model's matches. With no matches yet it asks for enemies and picks a
// new point set; this pass then has nothing to place.
void SinCityWindow::updateMap() {
    PeakArena* p = peak();
    if (!p) return;
    // A copy, so the refresh requested below cannot change the list this pass walks through.
    const nlohmann::json matches = p->getMatches();
    if (!matches.is_array() || matches.empty()) {
        p->refreshEnemies();
        pickPointSet();
    }
    // Read only now, because pickPointSet above may have changed pointSet_.
    const std::vector<double>& points = app().tables().peakPoints->getPoints(pointSet_);
    // Has to be there before the cards are built: a ring that finishes without a catcher does not
    // uncover its card.
    addCatcher();
    if (!matches.is_array()) return;
    for (int i = 1; i <= PeakArena::TEAM_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        // The old card and mask go before the match is checked, so a place without a usable match
        // ends up empty.
        if (cards_[at]) cards_[at]->removeFromParent();
        cards_[at].reset();
        if (masks_[at]) masks_[at]->removeFromParent();
        masks_[at].reset();
        if (at >= matches.size() || !jsonField(matches[at], "player_name").is_string()) continue;
        // A set with fewer points than places falls back to point 0.
        const int point = at < points.size() ? static_cast<int>(points[at]) : 0;
        buildCard(i, point, matches[at]);
    }
}

// Builds one enemy card at a map point, covered by a mask until its ring has played. The caller
// must have checked that player_name is a string and must have removed the place's former card.
void SinCityWindow::buildCard(int place, int point, const nlohmann::json& enemy) {
    const auto at = static_cast<std::size_t>(place - 1);
    const PeakPointTable& spots = *app().tables().peakPoint;
    const bool left = spots.getIsLeft(point);
    // Sign of the slide that uncovers the card: -1 moves the clip to the left, 1 to the right.
    const float direction = left ? -1.0f : 1.0f;
    engine::NodePtr card = manager().assets().loadNodeFromJson(ENEMY_ITEM);
    if (!card) throw ScriptError("sin_city: no layout " + std::string(ENEMY_ITEM));
    card->setName("enemy_item");
    // The layout has two mirrored halves. A point marked left uses r_node and hides l_node; other
    // points do the opposite.
    engine::NodePtr shown = sin_city::part(card, left ? "r_node" : "l_node", "enemy_item");
    sin_city::part(card, left ? "l_node" : "r_node", "enemy_item")->setVisible(false);
    shown->setVisible(true);
    engine::NodePtr marker = sin_city::part(shown, "point", "enemy_item");

    // Rings are made once for each place and used again for later cards. The ring must leave its
    // old parent before it is added to the new marker, as a node can have only one parent.
    if (!rings_[at]) {
        rings_[at] = SpineEffect::create(manager().assets(), std::string(TARGET_RING) + ".json",
                                         std::string(TARGET_RING) + ".atlas", 1);
        rings_[at]->setName("target_ring");
    }
    rings_[at]->removeFromParent();
    rings_[at]->setVisible(true);
    rings_[at]->setPosition({marker->getContentSize().width / 2, marker->getContentSize().height / 2});
    marker->addChild(rings_[at]);

    engine::SpritePtr mask = manager().assets().loadSprite(std::string(MASK));
    mask->setName("mask_" + std::to_string(place));
    const engine::Size own = mask->getContentSize();
    // Guards the division against a picture without a size. A 200 x 100 picture is scaled by 2
    // both ways to reach 400 x 200.
    if (own.width > 0 && own.height > 0) {
        mask->setScaleX(sin_city::MASK_SIZE.width / own.width);
        mask->setScaleY(sin_city::MASK_SIZE.height / own.height);
    }
    mask->setAnchorPoint(left ? engine::Vec2{1, 0} : engine::Vec2{0, 0});
    mask->setPosition(left ? engine::Vec2{sin_city::MASK_LEFT_X, sin_city::MASK_Y}
                           : engine::Vec2{0, sin_city::MASK_Y});
    // Barely visible when drawn in the layer, yet still above the alpha threshold of 0, so the
    // mask keeps cutting. At opacity 0 it would cut nothing.
    mask->setOpacity(1);
    engine::ClippingNodePtr clip = engine::ClippingNode::create(mask);
    // Inverted clipping draws the card only outside the mask, so the covered part stays hidden
    // until the two move apart.
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->setName("card_" + std::to_string(place));
    clip->addChild(card);
    const engine::Vec2 markAt = marker->getPosition();
    // Places the clip so that the marker, not the card's corner, falls on the map point. For a
    // point at (600, 300) and a marker at (40, 20) the clip goes to (560, 280).
    clip->setPosition(
        {static_cast<float>(spots.getX(point)) - markAt.x, static_cast<float>(spots.getY(point)) - markAt.y});
    engine::NodePtr layer = require("card_layer");
    layer->addChild(mask, -1);
    layer->addChild(clip);
    // The clip is stored and not the card inside it; removing the clip takes the card along. The
    // mask is a separate child of the layer and has to be removed on its own.
    cards_[at] = clip;
    masks_[at] = mask;

    setArenaText(sin_city::part(shown, "name_text", "enemy_item"),
                 jsonField(enemy, "player_name").get<std::string>(), fontType::YELLOW_LIGHT);
    setArenaText(sin_city::part(shown, "grade_text", "enemy_item"),
                 tr("GRADE", true) + std::to_string(readWholeField(enemy, "score").value_or(0)),
                 fontType::WHITE_TEXT);
    setArenaText(
        sin_city::part(shown, "lv_text", "enemy_item"),
        manager().hooks().translate("LV") + std::to_string(readWholeField(enemy, "level").value_or(0)),
        fontType::WHITE_TEXT);
    setPlayerAvatar(readWholeField(enemy, "avatar_id"), readWholeField(enemy, "avatar_frame_id"),
                    ENEMY_AVATAR_SCALE, sin_city::part(shown, "avatar_node", "enemy_item"),
                    installedPictureSources());

    // The ring sits inside the clip, so a strong pointer held by its callback would form a cycle
    // and keep the card alive.
    std::weak_ptr<engine::Node> weakClip = clip, weakCard = card;
    std::weak_ptr<bool> alive = alive_;
    rings_[at]->play(
        [this, alive, weakClip, weakCard, direction] {
            auto c = weakClip.lock();
            auto inner = weakCard.lock();
            // No catcher means the reveal was already cut short, so there is nothing left to
            // slide.
            if (alive.expired() || !c || !inner || !catcher_) return;
            // The clip and the card inside it move by opposite amounts in the same time, so the
            // card stays still on the map while the clip slides off. For a left point that is
            // -SLIDE for the clip and +SLIDE for the card, 0 in sum.
            c->runAction(engine::MoveBy::create(SLIDE_TIME, {SLIDE * direction, 0}));
            inner->runAction(
                engine::Sequence::create({engine::MoveBy::create(SLIDE_TIME, {-SLIDE * direction, 0}),
                                          engine::CallFunc::create([this, alive] {
                                              if (!alive.expired()) removeCatcher();
                                          })}));
        },
        false, sin_city::RING_SLOW);
    onRelease(sin_city::part(shown, "frame", "enemy_item"), [this, place] { tapCard(place); });
}

// Lays an unseen node over the screen that takes every touch during the reveal, so cards and
// buttons beneath cannot be tapped; releasing the touch skips the animation. A second call keeps
// the catcher already there.
void SinCityWindow::addCatcher() {
    if (catcher_) return;
    catcher_ = engine::Node::create();
    catcher_->setName("reveal_catcher");
    catcher_->setContentSize(sin_city::DESIGN);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    std::weak_ptr<bool> alive = alive_;
    listener->onEnded = [this, alive](const engine::Touch&) {
        if (!alive.expired()) effectQuick();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(catcher_, listener);
    require("bg")->addChild(catcher_);
}

// Called at the end of each card's slide as well as by effectQuick; the first call removes the
// catcher and later ones do nothing.
void SinCityWindow::removeCatcher() {
    if (!catcher_) return;
    catcher_->removeFromParent();
    catcher_.reset();
}

// Cuts the reveal short. The catcher goes first, since its absence marks the reveal as over. The
// rings then play fast with no callback, so no slide follows, and hiding the masks uncovers the
// cards at once.
void SinCityWindow::effectQuick() {
    if (!catcher_) return;
    removeCatcher();
    for (std::size_t at = 0; at < rings_.size(); ++at) {
        // A ring without a parent belongs to no card on the map and is left alone.
        if (rings_[at] && rings_[at]->getParent()) rings_[at]->play({}, false, sin_city::RING_QUICK);
        if (masks_[at]) masks_[at]->setVisible(false);
    }
}

// Empties the map. Cards and masks are dropped for good, while the rings are only stopped and
// taken out, because buildCard uses them again.
void SinCityWindow::clearItems() {
    for (std::size_t at = 0; at < cards_.size(); ++at) {
        if (rings_[at]) {
            rings_[at]->stop();
            rings_[at]->setVisible(false);
            rings_[at]->removeFromParent();
        }
        if (cards_[at]) cards_[at]->removeFromParent();
        if (masks_[at]) masks_[at]->removeFromParent();
        cards_[at].reset();
        masks_[at].reset();
    }
}

// Returns the clip that holds the card, or null for a number outside 1 to TEAM_COUNT or a place
// without a card.
engine::NodePtr SinCityWindow::card(int place) const {
    if (place < 1 || place > PeakArena::TEAM_COUNT) return nullptr;
    return cards_[static_cast<std::size_t>(place - 1)];
}

// Same numbering and null cases as card().
engine::NodePtr SinCityWindow::cardMask(int place) const {
    if (place < 1 || place > PeakArena::TEAM_COUNT) return nullptr;
    return masks_[static_cast<std::size_t>(place - 1)];
}

// Starts a fight against the enemy of that place. Without a try left it leads to the purchase, and
// during the cooldown it only shows a toast; the server is asked last.
void SinCityWindow::tapCard(int place) {
    PeakArena* p = peak();
    if (!p || place < 1 || place > PeakArena::TEAM_COUNT) return;
    const nlohmann::json& matches = p->getMatches();
    const auto at = static_cast<std::size_t>(place - 1);
    if (!matches.is_array() || at >= matches.size()) return;
    // Copied, because the reply comes later and the match list can have been replaced by then.
    const nlohmann::json enemy = matches[at];
    if (p->leftTimes <= 0) return purchaseFlow();
    if (p->coolTime > 0) return toast("TIME_TOO_EARLY");
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(mid::PEAK_PRE_FIGHT, nlohmann::json::object(),
                            [alive, enemy](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                // The callback uses no member, but team selection should still not
                                // open once this window is gone.
                                if (alive.expired() || !succeeded(err, answer)) return;
                                openSelectTeamWindowAsync({{"type", wire(SelectTeamType::PEAK_ARENA)},
                                                           {"matchEnemy", enemy},
                                                           {"campaignType", wire(CampaignType::SINCITY)}},
                                                          false);
                            });
}

// Asks for new enemies and then locks the button for a number of seconds from the table.
// searchLeft_ holds a value only during that wait. The countdown starts with the tap and does not
// depend on how the request ends.
void SinCityWindow::tapSearch() {
    if (searchLeft_) return;
    manager().hooks().playButtonSound();
    const auto wait = static_cast<long long>(app().tables().misc->getNumber("top_refresh_cd").value_or(0));
    searchLeft_ = wait;
    // Adds the seconds left in brackets while the wait lasts and shows the plain text otherwise.
    auto label = [this] {
        const std::string plain = manager().hooks().translate("SEARCH_AHEAD");
        setArenaText(require("search_text"),
                     searchLeft_ ? plain + "(" + std::to_string(*searchLeft_) + ")" : plain,
                     fontType::WHITE_BUTTON);
    };
    label();
    createScheduler("refreshMap", 1.0f, [label](BaseWindow& w) {
        auto& screen = static_cast<SinCityWindow&>(w);
        // With a wait of 3 the button shows 3, 2 and 1, and the third tick reaches 0 and frees it.
        // A wait of 0 still holds the button until the first tick.
        if (screen.searchLeft_) --*screen.searchLeft_;
        if (screen.searchLeft_ && *screen.searchLeft_ <= 0) {
            screen.searchLeft_.reset();
            screen.unschedule("refreshMap");
        }
        label();
    });
    PeakArena* p = peak();
    if (!p) return;
    std::weak_ptr<bool> alive = alive_;
    p->refreshEnemies([this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // New enemies get a new set of places, which must be picked before updateMap reads
        // pointSet_.
        pickPointSet();
        updateMap();
    });
}

// Back from a battle the window stood behind: the reveal's rings stopped with the scene it left,
// so the cards they would have uncovered are shown at once.
void SinCityWindow::onEnter() {
    BaseWindow::onEnter();
    // entered_ is still false on the first entry, so the opening itself never skips a reveal.
    if (entered_ && revealRunning()) effectQuick();
    entered_ = true;
}

// Renews everything that depends on the model and puts the map straight to full size, without the
// zoom. The teams are read first because drawTeams works from the copies.
void SinCityWindow::refreshData() {
    PeakArena* p = peak();
    if (p) std::tie(teams_, percents_) = p->getTeams();
    showRankAndPoints();
    updateLeftTimes();
    drawTeams();
    updateGlow();
    showHourReward();
    updateChallengeBtnTxt();
    clearItems();
    engine::NodePtr map = require("map");
    // A zoom under way is stopped here, and its flag cleared by hand, since scaleTick will no
    // longer reach its end. Left set, scaling_ would block the challenge, buy and close taps.
    unschedule("moveScale");
    scaling_ = false;
    // Set together with the node's scale, so that a later close counts down from 1.
    mapScale_ = 1;
    map->setScale(1);
    updateMap();
}

}  // namespace ozu
