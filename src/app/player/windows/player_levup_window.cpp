/*
 * Plays the level-up show and, on closing, passes the new level on to the city and the guide.
 * willOpen turns the opening params into rows and starts a timed sequence that stretches the
 * background, builds hidden row nodes and then drops them in one by one. didOpen catches touches
 * anywhere: while animating_ is true a touch cuts the show short, afterwards it closes the window.
 * rows_, rowNodes_ and dropped_ share one index, so buildRows has to run before any dropRow.
 * willClose refreshes the city, then moves the forced guide forward if it stands at one of the
 * steps listed in GUIDE_STEPS.
 */
#include "app/player/windows/player_levup_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/sounds.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/tables/player_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/city_host.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr int SHOW_TAG = 71;

// Checks for an object first because value() throws on any other JSON type. A missing key reads as
// null, and whatever wholeNumber turns down becomes 0, so callers get a usable number from
// incomplete params.
long long numberOf(const nlohmann::json& vals, const char* key) {
    return vals.is_object() ? wholeNumber(vals.value(key, nlohmann::json())).value_or(0) : 0;
}

// Cuts the fraction off instead of rounding, so 59.9 becomes "59". std::to_string on the double
// itself would print six decimals.
std::string whole(double v) {
    return std::to_string(static_cast<long long>(v));
}

engine::FiniteActionPtr delay(float seconds) {
    return engine::DelayTime::create(seconds);
}

engine::FiniteActionPtr call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

// The steps after the campaign battles, in both guide versions, and what follows each.
enum class AfterStep { CAMPAIGN_MAP_GUIDE, CITY_GUIDE, TOWER, MAP_DETAIL_GUIDE, BOTTOM_GUIDE };
// The same step has a different number in each guide version; a match on either one selects the
// entry.
struct GuideStep {
    long long versionA;
    GuideVersionB versionB;
    AfterStep after;
};
constexpr GuideStep GUIDE_STEPS[] = {
    {200126, GuideVersionB::FIRST_CAMPAIGN_END, AfterStep::CAMPAIGN_MAP_GUIDE},
    {200134, GuideVersionB::SECOND_CAMPAIGN_END, AfterStep::CITY_GUIDE},
    {200141, GuideVersionB::THIRD_CAMPAIGN_END, AfterStep::TOWER},
    {200153, GuideVersionB::FORTH_CAMPAIGN_END, AfterStep::MAP_DETAIL_GUIDE},
    {200165, GuideVersionB::FIVE_CAMPAIGN_END, AfterStep::BOTTOM_GUIDE},
};

}  // namespace

// Level, energy and energy cap are present in every result, the hero cap only when it changes, and
// then one row follows per new function. With a changed hero cap and two functions that makes 3 +
// 1 + 2 = 6 rows. The count feeds offset(), so adding a kind of row also makes the window taller.
std::vector<PlayerLevupWindow::Row> PlayerLevupWindow::rowsOf(const nlohmann::json& vals) {
    const long long oldLev = numberOf(vals, "oldLev");
    const long long newLev = numberOf(vals, "newLev");
    std::vector<Row> rows;
    rows.push_back({RowKind::LEVEL, std::to_string(oldLev), std::to_string(newLev)});
    rows.push_back({RowKind::ENERGY, std::to_string(numberOf(vals, "oldEnergy")),
                    std::to_string(numberOf(vals, "newEnergy"))});
    // Without the app or the player table all caps are 0: the energy cap row then shows 0 and 0,
    // and the hero row drops out because both sides are equal.
    const PlayerTable* player = hasApp() ? app().tables().player.get() : nullptr;
    const double oldCap = player ? player->maxEnergy(oldLev) : 0;
    const double newCap = player ? player->maxEnergy(newLev) : 0;
    rows.push_back({RowKind::ENERGY_CAP, whole(oldCap), whole(newCap)});
    const double oldHero = player ? player->heroMaxLev(oldLev) : 0;
    const double newHero = player ? player->heroMaxLev(newLev) : 0;
    if (oldHero != newHero) rows.push_back({RowKind::HERO_LEV_CAP, whole(oldHero), whole(newHero)});
    const nlohmann::json ids =
        vals.is_object() ? vals.value("newFuncIDs", nlohmann::json()) : nlohmann::json();
    if (ids.is_array()) {
        for (const nlohmann::json& id : ids) {
            std::optional<long long> n = wholeNumber(id);
            // An entry that isn't a whole number gets no row. A valid id without a known name
            // still gets one, with empty text, and keeps its id for the check in buildRows.
            if (!n) continue;
            const std::string* name =
                hasApp() && app().tables().functionOpen ? app().tables().functionOpen->name(*n) : nullptr;
            rows.push_back({RowKind::FUNCTION, {}, name ? *name : std::string(), *n});
        }
    }
    return rows;
}

// Extra height compared with a four-row window, plus 20. The size is cast before the subtraction
// because unsigned arithmetic would wrap for three rows; as floats, 3 - 4 gives -1 and the result
// can shrink the background.
float PlayerLevupWindow::offset() const {
    return (static_cast<float>(rows_.size()) - 4) * ROW_STRETCH + 20;
}

void PlayerLevupWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // The default covers only a missing key. A "vals" of another type is kept as it is, and
    // numberOf and rowsOf then treat it as having no values.
    vals_ = p.is_object() ? p.value("vals", nlohmann::json::object()) : nlohmann::json::object();
    // Has to be filled before the layout steps below, since offset() counts these rows.
    rows_ = rowsOf(vals_);
    playSound("ui_shoulingshengji");
    require("title_bg")->setVisible(false);
    require<engine::Label>("title_text")->setString(manager().hooks().translate("PLAYER_LEVUP_TITLE"));
    engine::NodePtr title = require("title");
    effect_ = hasApp() ? app().assets().loadSkeletonAnimation("skeletons/effect/fx_ui_upgrade003.json",
                                                              "skeletons/effect/fx_ui_upgrade003.atlas", 1)
                       : engine::SkeletonNode::create("skeletons/effect/fx_ui_upgrade003.json");
    effect_->setName("levup_effect");
    const engine::Size ts = title->getContentSize();
    effect_->setPosition(ts.width / 2, ts.height / 2);
    title->addChild(effect_, -1);
    require("line_root")->setVisible(false);
    setStringByType(*require<engine::Label>("hint_text"),
                    manager().hooks().translate("CLICK_ANYWHERE_TO_CLOSE"), wire(fontType::GRAY_SYSTEM));

    // The divider goes down with the stretched background.
    engine::NodePtr background = require("background");
    const float height = background->getContentSize().height;
    // With a height of 400 and four rows, offset() is 20 and the scale is 420 / 400 = 1.05. A
    // height of zero keeps the scale at 1 and avoids the division.
    finalScaleY_ = height > 0 ? (height + offset()) / height : 1;
    engine::NodePtr line = require("line_root");
    line->setPositionY(line->getPosition().y - offset() - 8);

    // Counted from the start, the background and rows are set up at 0.1 s, the title background
    // appears at 0.3 s, the drops begin at 0.43 s, and the line and the looping effect come at 0.6
    // s, while rows are still dropping.
    auto show = engine::Sequence::create({
        delay(0.1f),
        call([this] {
            effect_->setAnimation(0, "texiao01", false);
            stretchBackground();
            buildRows();
        }),
        delay(0.2f),
        call([this] { require("title_bg")->setVisible(true); }),
        delay(0.13f),
        call([this] {
            // The rows count as built and drop in one after another.
            rowsBuilt_ = true;
            std::vector<engine::FiniteActionPtr> steps;
            for (std::size_t i = 0; i < rowNodes_.size(); ++i) {
                steps.push_back(delay(0.1f));
                // i is captured by value because the callback runs long after the loop has ended.
                steps.push_back(call([this, i] { dropRow(i); }));
            }
            // A single drop takes 0.36 s, so this second lets the last row settle before touches
            // start to close the window. With four rows the last drop starts 0.4 s into this
            // sequence and endShow comes at 1.4 s.
            steps.push_back(delay(1.0f));
            steps.push_back(call([this] { endShow(); }));
            // Runs apart from the outer sequence and is kept in drops_, so onTouch can cancel the
            // remaining drops while the outer one still goes on to show the line and loop the
            // effect.
            drops_ = runAction(engine::Sequence::create(std::move(steps)));
        }),
        delay(0.17f),
        call([this] {
            effect_->setAnimation(0, "texiao02", true);
            require("line_root")->setVisible(true);
        }),
    });
    show->setTag(SHOW_TAG);
    runAction(show);
}

void PlayerLevupWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    auto listener = std::make_shared<engine::TouchListener>();
    // Together these settings make the window modal: touches count wherever they land and don't go
    // on to what lies below. onBegan accepts each touch so that onEnded is called for it.
    listener->swallowTouches = true;
    listener->hitTestBounds = false;
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [this](const engine::Touch&) { onTouch(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(shared_from_this(), listener);
    addBlockLayerWithNoTouchEvent();
    // While the forced guide runs its shelter would keep the touches from this window.
    runAction(engine::Sequence::create({delay(0), call([] {
                                            auto* scene = dynamic_cast<BaseScene*>(
                                                engine::Director::getInstance().getRunningScene().get());
                                            if (scene) scene->hideGuildShelterLayer();
                                        })}));
}

// Stretches 20 past the final height and then settles back. With a height of 400 and four rows it
// goes to 440 / 400 = 1.1 and returns to 1.05. finalScaleY_ must already be set, which willOpen
// does before starting the sequence.
void PlayerLevupWindow::stretchBackground() {
    engine::NodePtr background = require("background");
    const float height = background->getContentSize().height;
    const float over = height > 0 ? (height + offset() + 20) / height : 1;
    background->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.26f, 1, over), engine::ScaleTo::create(0.13f, 1, finalScaleY_)}));
}

// Creates one hidden node per entry of rows_, in the same order, already at its final place below
// the list's origin. dropRow or a skipping touch makes it visible later.
void PlayerLevupWindow::buildRows() {
    engine::NodePtr list = require("list");
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        engine::NodePtr item = hasApp() ? app().assets().loadNodeFromJson(ITEM_LAYOUT) : nullptr;
        // An empty node stands in for a layout that didn't load, so rowNodes_ keeps the same
        // indexes as rows_. The lookups below then find nothing and skip their part.
        if (!item) item = engine::Node::create();
        item->setName("levup_row_" + std::to_string(i + 1));
        item->setPosition(0, -ROW_HEIGHT * static_cast<float>(i + 1));
        item->setVisible(false);
        list->addChild(item);
        auto find = [&item](std::string_view name) { return engine::findNodeByName(item, name); };
        // Odd rows have a stripe behind them.
        if (engine::NodePtr stripe = find("stripe")) stripe->setVisible(i % 2 == 0);
        // A name that is absent or isn't a label is skipped without an error.
        auto text = [&find](std::string_view name, const std::string& value, fontType type) {
            if (auto label = std::dynamic_pointer_cast<engine::Label>(find(name)))
                setStringByType(*label, value, wire(type));
        };
        // The translation key ends in the number of the RowKind, so renumbering that enum would
        // put the wrong titles on the rows unless the texts change with it.
        text("title", tr("LEVUP_NAME_" + std::to_string(static_cast<int>(row.kind))) + tr("COLON"),
             fontType::BROWN_DESC);
        // A function row shows a single name in place of the old value, arrow and new value.
        // rowsOf leaves its left text empty and puts the name in right.
        const bool function = row.kind == RowKind::FUNCTION;
        for (const char* name : {"left", "arrow", "right"})
            if (engine::NodePtr n = find(name)) n->setVisible(!function);
        if (engine::NodePtr n = find("func_name")) n->setVisible(function);
        if (function) {
            text("func_name", row.right, fontType::GREEN);
            // Unlocking this function also starts loading its data. It happens while the row is
            // built, so it doesn't depend on the row being dropped or the show being watched to
            // the end.
            if (row.functionID == wire(FunctionID::ID_MARCH) && hasApp()) {
                if (auto* march = modelAccess<MarchLoadAccess>(ModelType::MARCH)) march->loadMarch();
            }
        } else {
            text("left", row.left, fontType::BROWN_DESC);
            text("right", row.right, fontType::GREEN);
        }
        rowNodes_.push_back(item);
        dropped_.push_back(false);
    }
}

void PlayerLevupWindow::dropRow(std::size_t index) {
    // Once the show has ended the rows already stand at their places, and a late drop would lift
    // one of them again.
    if (!animating_ || index >= rowNodes_.size()) return;
    const engine::NodePtr& item = rowNodes_[index];
    dropped_[index] = true;
    // The lift of 40 is undone by the content's moves: 50 down and 10 up make 40 down, so the row
    // ends where buildRows put it. Change one of these numbers and the others have to follow.
    item->setPositionY(item->getPosition().y + 40);
    item->setVisible(true);
    engine::NodePtr content = engine::findNodeByName(item, "content");
    // Without a "content" child the row itself moves, and the sum comes out the same.
    if (!content) content = item;
    // The row lands wide and flat, springs back narrow and tall, then returns to scale 1. Each
    // scale is the wanted size over the normal one, so the stretch is a fixed number of units
    // whatever the row's size.
    content->runAction(engine::Sequence::create({
        engine::Spawn::create(
            {engine::MoveBy::create(0.1f, {0, -50}),
             engine::ScaleTo::create(0.1f, (ROW_WIDTH + 55) / ROW_WIDTH, (ROW_HEIGHT - 10) / ROW_HEIGHT)}),
        engine::Spawn::create(
            {engine::MoveBy::create(0.13f, {0, 10}),
             engine::ScaleTo::create(0.13f, (ROW_WIDTH - 8) / ROW_WIDTH, (ROW_HEIGHT + 16) / ROW_HEIGHT)}),
        engine::ScaleTo::create(0.13f, 1),
    }));
}

// Reached either from the last step of the drop sequence or from a skipping touch. From here on
// the next touch closes the window.
void PlayerLevupWindow::endShow() {
    animating_ = false;
}

void PlayerLevupWindow::onTouch() {
    if (!animating_) {
        manager().closeWindow(this);
        return;
    }
    // Stopping the action comes first, otherwise the running stretch would overwrite the scale set
    // here on its next update.
    engine::NodePtr background = require("background");
    background->stopAllActions();
    background->setScaleY(finalScaleY_);
    require("line_root")->setVisible(true);
    // A touch this early only settles the background and the line. animating_ stays true and the
    // sequence goes on to drop the rows as planned.
    if (!rowsBuilt_) return;
    // Rows already dropping finish their drop; the rest stand still at their places.
    if (drops_) stopAction(drops_);
    for (const engine::NodePtr& item : rowNodes_) item->setVisible(true);
    // Cancelling drops_ also cancelled the endShow at its end, so it has to be called here;
    // without it no touch could close the window.
    endShow();
}

// The order matters: the city learns the new level first, then the guide moves on, and the guide
// check event goes out last, when the step has already changed.
void PlayerLevupWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->showGuildShelterLayerIfNeccesary();
    WindowManager& windows = manager();
    const long long oldLev = numberOf(vals_, "oldLev");
    const long long newLev = numberOf(vals_, "newLev");
    WindowPtr city = windows.getWindow("main_building_main");
    // When the city window isn't open the pointer is null, the cast gives null too, and the
    // refresh is skipped.
    if (auto* host = dynamic_cast<OpenBuildingsHost*>(city.get()))
        host->refreshOpenBuildings(
            {{"oldLev", oldLev}, {"newLev", newLev}, {"newFuncs", nlohmann::json::array()}});
    // True only when this level-up crosses 6: going from 5 to 6 or from 4 to 8 counts, from 6 to 7
    // doesn't. During the forced guide the button check is left out.
    if (oldLev < 6 && newLev >= 6 && !isDuringForceGuide()) {
        if (auto* host = dynamic_cast<CityHost*>(city.get())) host->checkButtonOpen();
    }
    if (hasApp()) {
        if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
            self->levupWinSaveDatas.reset();
    }
    if (isDuringForceGuide()) runGuideStep();
    if (hasApp()) app().dispatcher().dispatchEvent(Event(event::CHECK_NFGUIDE));
}

// Does nothing when the current guide step isn't in GUIDE_STEPS. Otherwise it moves the guide on
// and hands over to the window that continues it.
void PlayerLevupWindow::runGuideStep() {
    WindowManager& windows = manager();
    for (const GuideStep& step : GUIDE_STEPS) {
        if (!nowGuideEqualTo(step.versionA) && !nowGuideEqualTo(wire(step.versionB))) continue;
        // Moves on before any window is told to check its guide, so that the check finds the new
        // step and not the one just finished.
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        auto checkGuideOf = [&windows](const char* name) {
            if (auto* host = dynamic_cast<GuideStepHost*>(windows.getWindow(name).get())) host->checkGuide();
        };
        switch (step.after) {
            case AfterStep::CAMPAIGN_MAP_GUIDE:
                if (auto* map = dynamic_cast<CampaignGuideHost*>(windows.getWindow("campaign_map").get()))
                    map->checkNewGuide();
                break;
            case AfterStep::CITY_GUIDE:
                // The map closes before the city checks its guide. The tower and bottom cases
                // close it first too, while the two map guide cases leave it open.
                windows.closeWindow("campaign_map");
                if (auto* host = dynamic_cast<CityHost*>(windows.getWindow("main_building_main").get()))
                    host->checkGuide();
                break;
            case AfterStep::TOWER:
                windows.closeWindow("campaign_map");
                windows.openWindow("tower", {{"can_fix", true}});
                break;
            case AfterStep::MAP_DETAIL_GUIDE:
                checkGuideOf("map_detail");
                break;
            case AfterStep::BOTTOM_GUIDE:
                windows.closeWindow("campaign_map");
                checkGuideOf("main_bottom_main");
                break;
        }
        // Stops at the first match, because the guide has moved on by now and comparing it with
        // later entries could run a second step in the same closing.
        return;
    }
}

}  // namespace ozu
