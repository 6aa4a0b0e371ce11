/*
 * Runs the city's bottom bar: button taps, the sliding fold of the row, the dim layer behind it
 * and the red points. Taps pass through bindButton, which holds the map still during a press and
 * then calls the button's own action. buttonIndex_ holds the fold state and changes as a slide
 * starts, while isScrollingBottom_ stays set until the slide ends and blocks touches meanwhile.
 * Red points live as child nodes of the buttons, and their visible flags are the sole record from
 * which the folded bar's count is made.
 */
#include "app/city/windows/main_bottom_window.h"

#include "app/app_context.h"
#include "app/city/models/player_readiness_source.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/bottom_red_mark.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/guild_home.h"
#include "app/model/mission.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/ui/campaign_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "framework/node_text.h"

namespace ozu {

namespace {

// Both slides carry this tag, so starting one can stop the other on the same panel.
constexpr int SLIDE_TAG = 7301;

// Without a player the tap is simply not recorded, and the button's action still goes on.
void saveClick(ButtonFunctionId id) {
    if (SelfPlayer* self = selfPlayer()) self->saveClickButtonInfo(wire(id));
}

}  // namespace

void MainBottomWindow::init() {
    BaseWindow::init();
    if (!hasApp()) return;
    for (ModelType type : {ModelType::SOCIAL_SYSTEM, ModelType::GNF_GUIDE, ModelType::SELF_PLAYER,
                           ModelType::RANK_LIST, ModelType::ACTIVITIES})
        app().models().loadModel(type);
    // The friend lists come in at once, so the social button's point shows without a tap.
    if (auto* social = modelAccess<SocialAccess>(ModelType::SOCIAL_SYSTEM))
        social->loadFriends(nlohmann::json::object(), {});
}

// A notice without a whole "index" is dropped. The point shows only for a JSON true, so a missing
// "show", a 1 or the text "true" all hide it.
void MainBottomWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::MAIN_SCENE_BOTTOM_NOTIFY, [this](Event& e) {
        const std::optional<long long> index = readWholeField(e.params, "index");
        const bool show = e.params.is_object() && e.params.value("show", nlohmann::json()) == true;
        if (index) setRedPoint(static_cast<int>(*index), show);
    });
    eventProxy().addEventListener(event::CHECK_NFGUIDE, [this](Event&) { checkNfguide(); });
}

// Opens unfolded whatever the state was before, so the index, the two arrows and the row are set
// together. They must agree, because isFolded reads the index alone.
void MainBottomWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    buttonIndex_ = 1;
    require("function_out")->setVisible(true);
    require("function_in")->setVisible(false);
    require("row_buttons")->setVisible(true);
    for (std::string_view name : ROW) require(name)->setVisible(true);
    checkGuide();
    bindButton("hero_btn", [this] { onHero(); });
    bindButton("bag_btn", [this] {
        saveClick(ButtonFunctionId::BAG);
        manager().openWindow("backpack", nlohmann::json::object());
    });
    bindButton("task_btn", [this] { onTask(); });
    bindButton("social_btn", [this] { onSocial(); });
    bindButton("guild_btn", [this] { onGuild(); });
    bindButton("function_btn", [this] { onFunctionBtn(); });
    checkRedPoint();
}

// The hero's readiness may have changed while another window was on top, so the points are looked
// at again on return.
void MainBottomWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    checkRedPoint();
}

// Does nothing when the running scene is not a MapMoveGate, so the bar also works in scenes
// without a movable map.
void MainBottomWindow::setMapMovable(bool movable) {
    if (auto* gate = dynamic_cast<MapMoveGate*>(engine::Director::getInstance().getRunningScene().get()))
        gate->setMapMovable(movable);
}

// The named node must exist and be a button. Its action runs on ENDED alone, so a press that
// slides off the button is cancelled and opens nothing.
void MainBottomWindow::bindButton(const char* name, std::function<void()> action) {
    auto button = require<engine::Button>(name);
    button->addTouchEventListener(
        [this, action = std::move(action)](engine::Button& b, engine::Button::TouchEventType type) {
            // Touches are dropped while the row slides, so a tap cannot turn a slide round
            // halfway. takeBackButtons and carryOutButtons do not pass here and still can.
            if (isScrollingBottom_) return;
            switch (type) {
                case engine::Button::TouchEventType::BEGAN:
                    b.setScale(0.9f);
                    // The map must not follow the finger during a press. CANCELED and ENDED both
                    // give it back, and a new way out of a press has to do the same.
                    setMapMovable(false);
                    break;
                case engine::Button::TouchEventType::CANCELED:
                    b.setScale(1);
                    setMapMovable(true);
                    break;
                case engine::Button::TouchEventType::ENDED:
                    manager().hooks().playButtonSound();
                    b.setScale(1);
                    // The map is released before the action, because the action may open a window
                    // over the bar.
                    setMapMovable(true);
                    action();
                    break;
                default:
                    break;
            }
        });
}

void MainBottomWindow::onHero() {
    saveClick(ButtonFunctionId::HERO);
    // The tap itself counts as having seen the point, so it goes before the window opens. In the
    // folded state the count has to follow.
    if (engine::NodePtr point = require("hero_btn")->getChildByName("red_point");
        point && point->isVisible()) {
        point->setVisible(false);
        if (isFolded()) refreshCountedMark();
    }
    manager().openWindow("hero_collect", nlohmann::json::object());
}

void MainBottomWindow::onTask() {
    saveClick(ButtonFunctionId::TASK);
    if (!hasApp()) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The window opens only after the missions have loaded. On an error the tap has no visible
    // effect.
    app().models().load<Mission>(ModelType::MISSION)->loadMissionInfo([this, alive](error err) {
        if (!alive.expired() && err == error::OK)
            manager().openWindow("mission_window", nlohmann::json::object());
    });
}

void MainBottomWindow::onSocial() {
    saveClick(ButtonFunctionId::FRIEND);
    auto* social = hasApp() ? modelAccess<SocialAccess>(ModelType::SOCIAL_SYSTEM) : nullptr;
    if (!social) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The lists are fetched anew at each tap, and the window waits for a successful answer.
    social->loadFriends(nlohmann::json::object(), [this, alive](error err, const nlohmann::json& answer) {
        if (!alive.expired() && succeeded(err, answer))
            manager().openWindow("social_system", nlohmann::json::object());
    });
}

void MainBottomWindow::onGuild() {
    saveClick(ButtonFunctionId::FRIEND);
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    const FunctionOpenTable& functions = *app().tables().functionOpen;
    const auto guild = static_cast<int64_t>(FunctionID::ID_GUILD);
    const double need = functions.level(guild);
    // The level in the table is enough by itself: with a need of 10, level 9 gets the toast and
    // level 10 opens the guild.
    if (static_cast<double>(self->lev) < need) {
        auto run = [](std::string text, std::optional<Rgba> colour = std::nullopt) {
            nlohmann::json r = {{"message", std::move(text)}};
            if (colour) r["color"] = {colour->r, colour->g, colour->b, colour->a};
            return r;
        };
        const std::string* name = functions.name(guild);
        // The toast is one line of three runs, the function's name, the level in orange and the
        // translated ending. A missing name becomes an empty run, so the other two still show.
        ToastColorWindow::open(
            manager(),
            nlohmann::json::array({run(name ? *name : std::string()), run(numberText(need), color::ORANGE),
                                   run(manager().hooks().translate("FUNC_OPEN"))}));
        return;
    }
    openGuildWindow(manager());
}

void MainBottomWindow::onFunctionBtn() {
    auto chapter = std::dynamic_pointer_cast<CampaignChapterState>(manager().getWindow("campaign_map"));
    // The dim layer is wanted only over another layer or inside a chapter. It is settled before
    // the fold state changes, because isFolded still tells the old state here: folded means the
    // row is about to come out and needs the layer behind it.
    if (layerNum_ > 0 || (chapter && chapter->isInChapter())) {
        if (isFolded())
            addDimLayer();
        else
            removeDimLayer();
    }
    if (isFolded())
        unfold();
    else
        fold();
    checkGuide();
}

// Safe to call repeatedly, since a folded bar returns at once. The dim layer goes first, as it
// must not stay without the row it belongs to.
void MainBottomWindow::takeBackButtons() {
    if (isFolded()) return;
    removeDimLayer();
    fold();
}

void MainBottomWindow::carryOutButtons() {
    if (isFolded()) unfold();
}

void MainBottomWindow::addLayerNum(int n) {
    // Held at zero from below, so one closing too many does not swallow a later opening: at 0 a
    // call with -1 leaves 0, and the next +1 gives 1.
    layerNum_ = std::max(0, layerNum_ + n);
}

// The state turns to folded at once and the row follows in SLIDE_TIME, so callers that ask
// isFolded during the slide already get the new answer.
void MainBottomWindow::fold() {
    buttonIndex_ = 2;
    require("function_out")->setVisible(false);
    require("function_in")->setVisible(true);
    isScrollingBottom_ = true;
    engine::NodePtr panel = require("function_bg");
    // A stopped slide never reaches its closing call. Without this, an older slide could clear the
    // scrolling flag, or hide the row, in the middle of the new one.
    panel->stopActionByTag(SLIDE_TAG);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    auto slide = engine::Sequence::create(
        {engine::MoveTo::create(SLIDE_TIME, FOLDED_AT), engine::CallFunc::create([this, alive] {
             if (alive.expired()) return;
             isScrollingBottom_ = false;
             // The row is hidden only at the end, so the buttons stay in sight while they slide
             // away.
             require("row_buttons")->setVisible(false);
         })});
    slide->setTag(SLIDE_TAG);
    panel->runAction(slide);
    refreshCountedMark();
}

void MainBottomWindow::unfold() {
    buttonIndex_ = 1;
    require("function_out")->setVisible(true);
    require("function_in")->setVisible(false);
    isScrollingBottom_ = true;
    // The row has to be visible before the panel moves, since fold hid it at the end of its slide.
    require("row_buttons")->setVisible(true);
    engine::NodePtr panel = require("function_bg");
    panel->stopActionByTag(SLIDE_TAG);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    auto slide = engine::Sequence::create(
        {engine::MoveTo::create(SLIDE_TIME, OUT_AT), engine::CallFunc::create([this, alive] {
             if (!alive.expired()) isScrollingBottom_ = false;
         })});
    slide->setTag(SLIDE_TAG);
    panel->runAction(slide);
    // Unfolded buttons show their own points, so the sum on the fold button is not needed.
    if (engine::NodePtr mark = require("function_btn")->getChildByName("red_point")) mark->setVisible(false);
}

void MainBottomWindow::addDimLayer() {
    // dim_ doubles as the sign that a layer is up, which keeps a second one from being stacked on
    // the first.
    if (dim_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    addBlockLayerWithTouchEvent(DIM_COLOR, [this, alive] {
        // A tap on the dimmed area folds the row, except during a slide, when the layer stays and
        // the tap is lost.
        if (alive.expired() || isScrollingBottom_) return;
        removeDimLayer();
        fold();
    });
    dim_ = blockLayer();
}

void MainBottomWindow::removeDimLayer() {
    if (!dim_) return;
    removeBlockLayer();
    dim_.reset();
}

void MainBottomWindow::setRedPoint(int index, bool show) {
    if (index < 1 || index > static_cast<int>(ROW.size())) return;
    // Positions count from 1 and the array from 0: index 1 is hero_btn and index 5 is guild_btn.
    engine::NodePtr button = require(ROW[static_cast<std::size_t>(index - 1)]);
    engine::NodePtr point = button->getChildByName("red_point");
    // The sprite is made on first use and then kept, so later calls only switch its visibility.
    // The name is what onHero and refreshCountedMark find it by.
    if (!point) {
        point = engine::Sprite::create("images/common/red_point.png");
        point->setName("red_point");
        point->setPosition(RED_POINT_AT);
        button->addChild(point, 10);
    }
    point->setVisible(show);
    if (isFolded()) refreshCountedMark();
}

// Reads the number back from the label. The conversion relies on refreshCountedMark being the one
// that writes the text, always a plain whole number.
std::optional<int> MainBottomWindow::countedMark() const {
    engine::NodePtr mark = require("function_btn")->getChildByName("red_point");
    if (!mark || !mark->isVisible()) return std::nullopt;
    auto label = std::dynamic_pointer_cast<engine::Label>(mark->getChildByName("num"));
    return label ? std::optional<int>(std::stoi(label->getString())) : std::nullopt;
}

// Counts buttons with a visible point, not the events behind them: points on the heroes and the
// missions give 2. At zero the mark is hidden instead of showing 0.
void MainBottomWindow::refreshCountedMark() {
    int count = 0;
    for (std::string_view name : ROW) {
        engine::NodePtr point = require(name)->getChildByName("red_point");
        if (point && point->isVisible()) ++count;
    }
    engine::NodePtr button = require("function_btn");
    engine::NodePtr mark = button->getChildByName("red_point");
    if (count == 0) {
        if (mark) mark->setVisible(false);
        return;
    }
    // The mark and its "num" label are made together, so wherever the mark exists the cast of its
    // label below holds.
    if (!mark) {
        mark = engine::Sprite::create("images/common/red_point_square.png");
        mark->setName("red_point");
        mark->setPosition(RED_POINT_AT);
        auto num = engine::Label::createWithTTF("", {}, 24);
        num->setName("num");
        const engine::Size size = mark->getContentSize();
        num->setPosition({size.width / 2, size.height / 2});
        mark->addChild(num);
        button->addChild(mark, 10);
    }
    setStringByType(*std::static_pointer_cast<engine::Label>(mark->getChildByName("num")),
                    std::to_string(count), wire(fontType::YELLOW_LIGHT));
    mark->setVisible(true);
}

void MainBottomWindow::checkRedPoint() {
    if (!hasApp()) return;
    // The mission model makes its own check, and its result is not read here. The lines below deal
    // with the hero button alone.
    app().models().load<Mission>(ModelType::MISSION)->checkAward();
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    // Only a show: the hero button's point goes with its tap or a later event.
    const PlayerReadinessSource source(*self, app().tables());
    if (HeroReadiness(source).checkHeroRedPoint()) setRedPoint(wire(BottomRedMark::HERO), true);
}

}  // namespace ozu
