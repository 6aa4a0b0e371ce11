/*
 * Lets the player trade held items for resources at the cost of energy that grows back over time.
 * The constructor reads the energy from the open params and lists the held items the building's
 * level allows; layout then draws the grid, the steppers and the texts. Choosing an item or
 * changing the count redraws the cost, which decides whether the confirm button shows. After a
 * successful answer the energy, the bag and the choice are brought up to date before anything is
 * redrawn, and the award window opens last.
 */
#include "app/city/windows/recycle_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/cell_functions.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/item_quality.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/dialogs/award_result_windows.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/backpack.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/side_mode_model_tables.h"
#include "app/ui/alert_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/list_view.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr float GRID_ROW_HEIGHT = 100;
// The x of a cell's centre: 101.5, 233.5, 365.5 and on in steps of 132. Cells are 100 wide, which
// leaves 32 between neighbours.
constexpr float GRID_FIRST_X = 101.5f;
constexpr float GRID_ITEM_GAP = 132;
constexpr float GRID_ITEM_SIZE = 100;
constexpr const char* SELECTED_MARK = "images/quality/icon_selected.png";
constexpr const char* MINUS_PICTURE = "images/common/empty_dis.png";
constexpr const char* PLUS_PICTURE = "images/common/empty_plus.png";

long long recycleServerNow() {
    if (!hasApp()) return 0;
    return app().serverTime().getServerTime().value_or(0);
}

}  // namespace

// The base constructor has already set self_ and buildings_, which buildRecyclable needs. The
// params were moved into the base, so they are read back through openParams; a missing field
// counts as 0.
RecycleWindow::RecycleWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : NormalBuildingWindow(manager, std::move(name), std::move(params)) {
    const nlohmann::json info = openParams().value("recycleInfo", nlohmann::json::object());
    energy_.energy = readWholeField(info, "energy").value_or(0);
    energy_.limit = readWholeField(info, "energy_limit").value_or(0);
    energy_.time = readWholeField(info, "energy_time").value_or(0);
    prepareEnergy();
    buildRecyclable();
}

void RecycleWindow::prepareEnergy() {
    count_ = 1;
    energy_.prepare(recycleServerNow());
}

// Asks buildings_ directly because the inherited record() is not const. A listed level of 0 is
// raised to 1 as well, so buildRecyclable goes through at least the first level.
long long RecycleWindow::level() const {
    const BuildingRecord* r = buildings_ ? buildings_->record(type_) : nullptr;
    // The building stands at its first level until the server lists it.
    return r ? std::max(1LL, r->levelInfo.lev) : 1;
}

long long RecycleWindow::interval() const {
    const MiscTable* misc = hasApp() ? app().tables().misc.get() : nullptr;
    const long long v =
        misc ? static_cast<long long>(misc->getNumber("eventCentreSaturationTime").value_or(0)) : 0;
    // A missing, zero or negative table value falls back to the default, and so does a fraction
    // under 1: 0.5 is cut to 0 by the cast above.
    return v > 0 ? v : DEFAULT_INTERVAL;
}

void RecycleWindow::buildRecyclable() {
    items_.clear();
    Backpack* bag = self_ ? self_->getBackpack() : nullptr;
    const RecycleTable* table = hasApp() ? app().tables().eventCentreRecycleTable.get() : nullptr;
    if (!bag || !table) return;
    std::vector<long long> listed;
    // A level adds to the ones below it: at level 3 the lists of levels 1, 2 and 3 all count.
    for (long long l = 1; l <= level(); ++l)
        for (double id : table->recountItem(l)) listed.push_back(static_cast<long long>(id));
    for (const BagEntryPtr& e : bag->getItems())
        if (e->itemNum > 0 && std::find(listed.begin(), listed.end(), e->itemID) != listed.end())
            items_.push_back(e->itemID);
    // Should several bag entries hold the same item, it still gets a single cell: entries 7, 3, 7
    // become 3, 7.
    std::sort(items_.begin(), items_.end());
    items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
}

long long RecycleWindow::cost() const {
    if (!chosen_ || !hasApp()) return 0;
    const AppTables& t = app().tables();
    const double perItem = t.item->resolveEnergy(*chosen_).value_or(0);
    const double cut = t.eventCentreRecycleTable ? t.eventCentreRecycleTable->cutCostEnergy(level()) : 0;
    return recycleCost(count_, perItem, cut);
}

void RecycleWindow::layout() {
    setStringByType(*require<engine::Label>("title"), tr("RECYCLE_TITLE"), wire(fontType::TEXT));
    const std::pair<const char*, const char*> labels[] = {{"select_label", "SELECT_ITEM_NUM"},
                                                          {"consume_label", "CONSUME"},
                                                          {"obtain_label", "PROBABLY_OBTAIN"},
                                                          {"fire_label", "FIRE_NUM"}};
    for (const auto& [node, key] : labels)
        setStringByType(*require<engine::Label>(node), tr(key) + tr("COLON"), wire(fontType::TEXT));
    fillGrid();
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        recycle();
    });
    engine::NodePtr bottom = require("bottom");
    auto minus = engine::Button::create(MINUS_PICTURE, MINUS_PICTURE, MINUS_PICTURE);
    minus->setName("lev_btn_1");
    minus->setPosition(require("empty_dis")->getPosition());
    bottom->addChild(minus);
    auto plus = engine::Button::create(PLUS_PICTURE, PLUS_PICTURE, PLUS_PICTURE);
    plus->setName("lev_btn_2");
    plus->setPosition(require("empty_plus")->getPosition());
    bottom->addChild(plus);
    attachStepper(minus, -1);
    attachStepper(plus, 1);
    refresh();
    // Between calls of refresh, which read the server time, the clock is carried on by adding 1
    // every second, so the energy grows on screen without asking for the time again.
    createScheduler("energy", 1, [](BaseWindow& w) {
        auto& self = static_cast<RecycleWindow&>(w);
        ++self.now_;
        self.refreshEnergy();
    });
}

void RecycleWindow::fillGrid() {
    auto list = require<engine::ListView>("item_list");
    list->removeAllItems();
    const float width = list->getContentSize().width;
    // Rounds up, so that a last row that is not full still counts: with 4 to a row, 9 items would
    // give (9 + 3) / 4 = 3 rows.
    const std::size_t rows = (items_.size() + ITEMS_PER_ROW - 1) / ITEMS_PER_ROW;
    for (std::size_t r = 0; r < rows; ++r) {
        engine::NodePtr row = engine::Node::create();
        row->setContentSize({width, GRID_ROW_HEIGHT});
        for (std::size_t i = 0; i < ITEMS_PER_ROW && r * ITEMS_PER_ROW + i < items_.size(); ++i) {
            const long long id = items_[r * ITEMS_PER_ROW + i];
            engine::NodePtr cell = engine::Node::create();
            // choose finds a cell again by this name, so both places must build it alike.
            cell->setName("item_" + std::to_string(id));
            cell->setContentSize({GRID_ITEM_SIZE, GRID_ITEM_SIZE});
            cell->setAnchorPoint({0.5f, 0});
            cell->setPosition({GRID_FIRST_X + GRID_ITEM_GAP * static_cast<float>(i), 10});
            // The icon alone: a held item is being chosen, not asked about.
            setItemBorder(cell, id, installedPictureSources());
            if (chosen_ == id) {
                auto mark = engine::Sprite::create(SELECTED_MARK);
                mark->setName("selected");
                mark->setPosition({GRID_ITEM_SIZE / 2, GRID_ITEM_SIZE / 2 - 5});
                cell->addChild(mark);
            }
            auto listener = std::make_shared<engine::TouchListener>();
            engine::NodeHandle handle = cell;
            listener->onBegan = [this, handle](const engine::Touch& touch) {
                engine::NodePtr node = handle.lock();
                if (!node) return false;
                const engine::Vec2 p = node->convertToNodeSpace(touch.location);
                const engine::Size s = node->getContentSize();
                if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
                dragging_ = false;
                node->setScale(0.9f);
                return true;
            };
            listener->onMoved = [this](const engine::Touch& touch) {
                // Five units or more sideways turn the touch into a drag, and it stays one until
                // the next touch begins: from x 200, 204 still chooses and 205 no longer does.
                if (std::fabs(touch.location.x - touch.startLocation.x) >= 5) dragging_ = true;
            };
            listener->onEnded = [this, handle, id](const engine::Touch&) {
                if (engine::NodePtr node = handle.lock()) node->setScale(1);
                if (!dragging_) choose(id);
            };
            engine::Director::getInstance().getTouchDispatcher().addListener(cell, listener);
            row->addChild(cell);
        }
        list->pushBackCustomItem(row);
    }
}

// Moves the mark inside the existing cells rather than calling fillGrid, since this runs from the
// touch of one of those cells, which would be removed in the middle of its own event. Pressing the
// chosen item again keeps the count; another item starts at 1.
void RecycleWindow::choose(long long itemID) {
    if (chosen_ == itemID) return;
    count_ = 1;
    chosen_ = itemID;
    auto list = require<engine::ListView>("item_list");
    for (const engine::NodePtr& row : list->getItems()) {
        for (const engine::NodePtr& cell : row->getChildren()) {
            if (engine::NodePtr mark = cell->getChildByName("selected")) mark->removeFromParent();
            if (cell->getName() == "item_" + std::to_string(itemID)) {
                auto mark = engine::Sprite::create(SELECTED_MARK);
                mark->setName("selected");
                mark->setPosition({GRID_ITEM_SIZE / 2, GRID_ITEM_SIZE / 2 - 5});
                cell->addChild(mark);
            }
        }
    }
    refresh();
}

// Holding the button runs a timer of 0.01 seconds whose tick number goes to recycleStepAt; an
// answer of 0 means no step on that tick. direction gives the sign, so 5 becomes -5 on the minus
// button.
void RecycleWindow::attachStepper(const std::shared_ptr<engine::Button>& button, int direction) {
    button->addTouchEventListener([this, direction](engine::Button&, engine::Button::TouchEventType type) {
        using T = engine::Button::TouchEventType;
        if (type == T::BEGAN) {
            ticks_ = 0;
            stepped_ = false;
            createScheduler("addNum", 0.01f, [direction](BaseWindow& w) {
                auto& self = static_cast<RecycleWindow&>(w);
                const long long by = recycleStepAt(++self.ticks_);
                if (by == 0) return;
                self.stepped_ = true;
                self.step(by * direction);
            });
        } else if (type == T::ENDED || type == T::CANCELED) {
            unschedule("addNum");
            // A tap let go before the first timed step still counts as one. After a hold that did
            // step, nothing more is added on release.
            if (!stepped_) step(direction);
        }
    });
}

void RecycleWindow::step(long long by) {
    count_ = stepRecycleCount(count_, by);
    refreshCount();
}

void RecycleWindow::refreshCount() {
    const int percent = barPercent(count_, MOST_RECYCLED);
    auto slider = require<engine::LoadingBar>("slider");
    slider->setPercent(static_cast<float>(percent));
    const engine::Vec2 origin = slider->getPosition();
    const float width = slider->getContentSize().width;
    // The left edge follows from the anchor, so the knob fits whatever anchor the bar has: at x
    // 300 with anchor 0.5 and width 200 the edge is 200, and 25 percent puts the knob at 250.
    const float left = origin.x - slider->getAnchorPoint().x * width;
    require("slider_knob")->setPosition({left + width * static_cast<float>(percent) / 100, origin.y});
    setStringByType(*require<engine::Label>("count_text"), std::to_string(count_), wire(fontType::TEXT));
    refreshCost();
}

// now_ has to be set first, as refreshEnergy works out shown_ from it, and refreshCost compares
// the cost with shown_.
void RecycleWindow::refresh() {
    now_ = recycleServerNow();
    refreshEnergy();
    refreshYield();
    refreshCount();
}

// Runs every second and ends in refreshCost, so with an item chosen the confirm button comes back
// by itself once enough energy has grown.
void RecycleWindow::refreshEnergy() {
    shown_ = energy_.at(now_, interval());
    require<engine::LoadingBar>("energy_bar")
        ->setPercent(energy_.limit > 0 ? static_cast<float>(100.0 * static_cast<double>(shown_) /
                                                            static_cast<double>(energy_.limit))
                                       : 0);
    require<engine::Label>("energy_text")->setString(std::to_string(shown_));
    refreshCost();
}

void RecycleWindow::refreshCost() {
    auto text = require<engine::Label>("cost_text");
    if (!chosen_) {
        text->setString("");
        return;
    }
    const long long c = cost();
    // Energy equal to the cost is enough: 40 pays 40, while 39 turns the number red and hides the
    // button.
    const bool enough = shown_ >= c;
    setStringByType(*text, std::to_string(c), wire(enough ? fontType::YELLOW_LIGHT : fontType::RED));
    require("ok_btn")->setVisible(enough);
}

void RecycleWindow::refreshYield() {
    engine::NodePtr place = require("yield_node");
    place->removeAllChildren();
    if (!chosen_ || !hasApp()) {
        require<engine::Label>("name_text")->setString("");
        return;
    }
    const ItemTable& items = *app().tables().item;
    require<engine::Label>("name_text")->setString(items.name(*chosen_));
    // Icons stand side by side, 20 apart: widths of 40 put them at x 10, 70 and 130. A kind
    // without a picture is skipped and leaves no gap.
    float x = 10;
    for (double kind : items.resolveResType(*chosen_)) {
        const char* picture = RecycleAwardWindow::kindIcon(static_cast<long long>(kind));
        if (!picture) continue;
        auto icon = engine::Sprite::create(picture);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition({x, 25});
        place->addChild(icon);
        x += icon->getContentSize().width + 20;
    }
}

void RecycleWindow::recycle() {
    if (!chosen_ || !hasApp()) return;
    const long long quality = static_cast<long long>(app().tables().item->quality(*chosen_));
    if (quality < static_cast<long long>(ItemQuality::Purple)) {
        sendRecycle();
        return;
    }
    const std::vector<std::string> colours = split(tr("COLOR_TABLE3"), ",");
    // Quality counts from 1 and the list from 0, so quality 3 takes colours[2]. A quality outside
    // the list gives an empty name instead of reading past the end.
    const std::string colour = quality >= 1 && static_cast<std::size_t>(quality) <= colours.size()
                                   ? colours[quality - 1]
                                   : std::string();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {formatText(tr("SURE_SOLVE"), colour)},
                      [this, alive](std::optional<bool> yes) {
                          if (!alive.expired() && yes.value_or(false)) sendRecycle();
                      });
}

void RecycleWindow::sendRecycle() {
    if (!chosen_ || !buildings_) return;
    // Item and count are copied before sending, so the answer takes from the bag exactly what was
    // sent, even if the player has changed the count meanwhile.
    const long long item = *chosen_;
    const long long num = count_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    buildings_->recycleItems(
        {{"item_id", item}, {"item_num", num}}, [this, alive, item, num](error err, const nlohmann::json& a) {
            // A refusal keeps the bag and the energy as they were.
            if (alive.expired() || !succeeded(err, a)) return;
            energy_.energy = readWholeField(a, "energy").value_or(energy_.energy);
            energy_.time = readWholeField(a, "energy_time").value_or(energy_.time);
            // Has to follow the two new energy values, which it prepares against the current
            // server time; it also sets the count back to 1 for the next round.
            prepareEnergy();
            Backpack* bag = self_ ? self_->getBackpack() : nullptr;
            if (bag) bag->removeItem(item, num);
            // While some of the item is left, the choice and the list stay. Once the last is gone
            // both are renewed, before fillGrid reads them.
            if (!bag || bag->getItemNumByID(item) <= 0) {
                chosen_.reset();
                buildRecyclable();
            }
            fillGrid();
            refresh();
            app().dispatcher().dispatchEvent(Event(event::REFRESH_MAGIC_RES));
            manager().openWindow("recycle_award",
                                 {{"resolve_types", a.value("resolve_types", nlohmann::json::array())},
                                  {"resolve_nums", a.value("resolve_nums", nlohmann::json::array())},
                                  {"resolve_crits", a.value("resolve_crits", nlohmann::json::array())}});
        });
}

}  // namespace ozu
