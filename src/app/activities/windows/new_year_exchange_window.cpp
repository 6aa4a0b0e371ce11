/*
 * Turns the exchange table into rows, shows one cell for each row, and trades a row's price for
 * its award through the server. init fills rows_ first, then buildCells fills cells_ in the same
 * order, so index k in both stands for row id k + 1. refreshCells then writes the counts and
 * button states from the backpack and the kept new-year record. A tap leads to exchange, which
 * checks the row, asks whether the activity is open, sends the request, and on success updates the
 * bag and refreshes the cells. Late answers are dropped through weak handles on alive_, which
 * expire with the window.
 */
#include "app/activities/windows/new_year_exchange_window.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/activities/models/new_year_rules.h"
#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/text_format.h"
#include "app/helpers/prompts.h"
#include "app/model/backpack.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/ui_list_view.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr engine::Color4B EXCHANGE_DIM{0, 0, 0, 128};
constexpr const char* CRYSTAL_ICON = "images/icon/eco/coin_img.png";

// Null when there is no app. Callers then count the player as holding nothing and having used
// nothing.
SelfPlayer* exchangeSelf() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// A row absent from the map reads as 0, so a column with a gap still gives a complete Row. Values
// are rounded to the nearest whole number.
long long cellValue(const IdMap& map, int64_t row) {
    const auto it = map.find(row);
    return it == map.end() ? 0 : std::llround(it->second);
}

// A null node, or one that is not a label, is passed over in silence, so a cell layout may lack
// one of these texts.
void setLabel(const engine::NodePtr& node, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, wire(type));
}

}  // namespace

// With need 10 and limit 3, held 10 and used 2 give true. Held 9 fails on the price, and used 3
// fails because 3 - 3 leaves nothing.
bool NewYearExchangeWindow::rowEnabled(const Row& row, long long held, long long used) {
    return held >= row.need && row.limit - used > 0;
}

void NewYearExchangeWindow::init() {
    BaseWindow::init();
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setLabel(require("title"), tr("REWARD_EXCHANGE"), fontType::YELLOW_LIGHT);
    setLabel(require("explain"), tr("EXCHANGE_INC"), fontType::TEXT);
    setLabel(require("content_title"), tr("ACTIVITY_CONTENT") + ":", fontType::YELLOW_LIGHT);
    setLabel(require("time_title"), tr("ACTIVITY_TIME") + ":", fontType::YELLOW_LIGHT);
    require<engine::Label>("time_text")->setString("");
    if (const NewYearMonsterExchangeTable* table =
            hasApp() ? app().tables().newYearMonsterExchange.get() : nullptr) {
        // Ids are taken from 1 up to the first one missing: ids 1, 2 and 4 would give two rows.
        // This unbroken run is what lets the rest of the class use id - 1 as an index.
        for (int64_t id = 1; table->getExchangeItemId().count(id); ++id)
            rows_.push_back({id, cellValue(table->getExchangeItemId(), id),
                             cellValue(table->getNeedNum(), id), cellValue(table->getAwardId(), id),
                             cellValue(table->getAwardNum(), id), cellValue(table->getGoladNum(), id),
                             cellValue(table->getExchangeLimit(), id)});
    }
    // The cells must exist before the refresh, which reads cells_[k] for each entry of rows_.
    buildCells();
    refreshCells();
    auto* activities = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
    if (!activities) return;
    std::weak_ptr<bool> alive = alive_;
    activities->loadSingleActivity(
        {{"activity_id", wire(Activities::NewYearMonster)}},
        [this, alive, tr](error err, const nlohmann::json& answer) {
            // The expiry test comes first because both this and tr need the window. The field
            // is_open need only be present here, whatever its value, so the time span also shows
            // for an activity that has ended.
            if (alive.expired() || !succeeded(err, answer) || !answer.contains("is_open")) return;
            std::vector<FormatArg> span;
            // Both calls append to the same list, so the start has to go in before the end to
            // match the order of the format's arguments.
            appendMonthDayHour(readWholeField(answer, "start_time").value_or(0), span);
            appendMonthDayHour(readWholeField(answer, "end_time").value_or(0), span);
            setLabel(require("time_text"), formatText(tr("ACTIVITY_TIME_SPAN_M_D_H"), span), fontType::TEXT);
        });
}

void NewYearExchangeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(EXCHANGE_DIM, [this] { manager().closeWindow(this); });
}

// Adds to the list area and to cells_ without clearing either, so it runs once, from init. A
// second call would lay a second list over the first and leave refreshCells updating the old
// cells.
void NewYearExchangeWindow::buildCells() {
    engine::NodePtr area = require("list_area");
    const engine::Size size = area->getContentSize();
    ListViewParams view;
    view.viewRect = engine::Rect{0, 0, size.width, size.height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    view.alignment = UIListView::ALIGNMENT_LEFT;
    UIListViewPtr list = UIListView::create(view);
    list->setName("exchange_list");
    list->setBounceable(true);
    area->addChild(list);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    for (const Row& row : rows_) {
        engine::NodePtr cell = manager().assets().loadNodeFromJson(CELL);
        // A cell that fails to load stops the build. Skipping it would shift the later entries of
        // cells_ against rows_.
        if (!cell) throw ScriptError(std::string("new_year_exchange: no layout ") + CELL);
        cell->setName("row_" + std::to_string(row.id));
        setItemAndAddTips(engine::findNodeByName(cell, "pay_icon"), row.paid);
        engine::NodePtr award = engine::findNodeByName(cell, "award_icon");
        // Fits a picture into the award box and centres it. The smaller ratio keeps the
        // proportions: a 200 by 100 picture in a 100 by 80 box gets min(0.5, 0.8) = 0.5 and shows
        // as 100 by 50. The width test avoids a division by zero.
        auto bareIcon = [this, &award](const std::string& picture) {
            engine::SpritePtr icon = manager().assets().loadSprite(picture);
            icon->setName("bare_icon");
            const engine::Size box = award->getContentSize(), s = icon->getContentSize();
            if (s.width > 0) icon->setScale(std::min(box.width / s.width, box.height / s.height));
            icon->setPosition({box.width / 2, box.height / 2});
            award->addChild(icon);
        };
        if (row.award == 0) {
            // Crystals: their icon, no tips.
            bareIcon(std::string(CRYSTAL_ICON));
        } else if (row.award == HEAD_FRAME) {
            // The head frame is itself a frame: its own picture, no quality border around it.
            const std::string* picture = app().tables().item ? app().tables().item->icon(row.award) : nullptr;
            bareIcon(picture ? *picture : std::string());
            addItemPressTips(award, row.award);
        } else {
            setItemAndAddTips(award, row.award);
        }
        // Award id 0 marks a row that pays gold, so its amount comes from the gold column and not
        // from awardNum.
        setLabel(engine::findNodeByName(cell, "award_num"),
                 "x" + std::to_string(row.award == 0 ? row.gold : row.awardNum), fontType::WHITE_TEXT);
        setLabel(engine::findNodeByName(cell, "limit_title"), tr("EXCHANGE_LIMIT"), fontType::TEXT);
        setLabel(engine::findNodeByName(cell, "exchange_text"), tr("EXCHANGE_NINASHOU"),
                 fontType::WHITE_BUTTON);
        // The handler outlives this loop, so it takes a copy of the id and not the loop's
        // reference.
        const long long id = row.id;
        std::weak_ptr<bool> alive = alive_;
        onRelease(engine::findNodeByName(cell, "exchange_btn"), [this, alive, id] {
            if (alive.expired()) return;
            manager().hooks().playButtonSound();
            exchange(id);
        });
        const engine::Size cellSize = cell->getContentSize();
        UIListViewItemPtr item = list->newItem(cell);
        // The gap is part of the item's height: a cell 100 high takes up 110 in the list.
        item->setItemSize({cellSize.width, cellSize.height + CELL_GAP});
        list->addItem(item);
        cells_.push_back(cell);
    }
    list->reload();
}

// Takes a row id, which starts at 1: id 1 gives cells_[0]. Id 0, a negative id or one past the end
// gives null.
engine::NodePtr NewYearExchangeWindow::cellOf(long long row) const {
    return row >= 1 && static_cast<std::size_t>(row) <= cells_.size()
               ? cells_[static_cast<std::size_t>(row - 1)]
               : nullptr;
}

// Works the answer out anew from the backpack and the record, so it can differ from the button's
// state until the next refreshCells.
bool NewYearExchangeWindow::enabled(std::size_t index) const {
    if (index >= rows_.size()) return false;
    SelfPlayer* self = exchangeSelf();
    const long long held =
        self && self->getBackpack() ? self->getBackpack()->getItemNumByID(rows_[index].paid) : 0;
    // Entries of the record are counted from 0, like rows_: row id 1 has its used count in entry
    // 0.
    const long long used = self ? new_year::selfEntry(self->newYearMonsterInfos_, "exchage_times", index) : 0;
    return rowEnabled(rows_[index], held, used);
}

// Can be called again at any time after buildCells. It changes texts and button states but creates
// no nodes.
void NewYearExchangeWindow::refreshCells() {
    SelfPlayer* self = exchangeSelf();
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const Row& row = rows_[k];
        engine::NodePtr cell = cells_[k];
        const long long held =
            self && self->getBackpack() ? self->getBackpack()->getItemNumByID(row.paid) : 0;
        const long long used = self ? new_year::selfEntry(self->newYearMonsterInfos_, "exchage_times", k) : 0;
        setLabel(engine::findNodeByName(cell, "held_text"),
                 std::to_string(held) + "/" + std::to_string(row.need), fontType::WHITE_TEXT);
        setLabel(engine::findNodeByName(cell, "limit_text"),
                 std::to_string(used) + "/" + std::to_string(row.limit), fontType::WHITE_TEXT);
        if (auto button =
                std::dynamic_pointer_cast<engine::Button>(engine::findNodeByName(cell, "exchange_btn"))) {
            const bool on = rowEnabled(row, held, used);
            button->setEnabled(on);
            button->setBright(on);
        }
    }
}

// Takes a row id, not an index. The range test must come before enabled, since id 0 would turn
// into a huge index, and enabled drops a tap when the counts have changed since the last refresh.
void NewYearExchangeWindow::exchange(long long id) {
    if (id < 1 || static_cast<std::size_t>(id) > rows_.size() || !enabled(static_cast<std::size_t>(id - 1)))
        return;
    auto* activities = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
    if (!activities) return;
    std::weak_ptr<bool> alive = alive_;
    // The activity's state is asked for before the trade, so an event that ended while the window
    // was open leads to a toast and not to a request.
    activities->loadSingleActivity(
        {{"activity_id", wire(Activities::NewYearMonster)}},
        [this, alive, id](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // Unlike the test in init, the value counts here: a missing is_open is also unequal to
            // 1 and closes the window.
            if (readWholeField(answer, "is_open") != 1) {
                ToastWindow::open(manager(), manager().hooks().translate("ACTIVITY_FINISHED"));
                manager().closeWindow(this);
                return;
            }
            app().backend().request(
                mid::NEW_YEAR_MONSTER_EXCHANGE, {{"id", id}},
                [this, alive, id](error e, const nlohmann::json& a, const nlohmann::json&) {
                    // The window may have gone during this second wait too, so the handle is
                    // tested again. An answer without awards leaves the bag as it was.
                    if (alive.expired() || !succeeded(e, a) || !a.contains("awards")) return;
                    SelfPlayer* self = exchangeSelf();
                    if (!self) return;
                    self->handleRewards(a["awards"]);
                    // rows_ does not change after init, so the id checked at the start of exchange
                    // is still in range here.
                    const Row& row = rows_[static_cast<std::size_t>(id - 1)];
                    // The answer carries no bag block: the price leaves the bag here.
                    if (self->getBackpack()) self->getBackpack()->removeItem(row.paid, row.need);
                    // An open backpack lists its items anew; features reach it by the event.
                    app().dispatcher().dispatchEvent(Event(event::ITEM_CHANGED));
                    // Refreshes twice, because the two counts have different sources. The held
                    // count is right once the price has left the bag: 25 held with need 10 loses
                    // 10. The used count comes from the record, so it follows when the record has
                    // been loaded again.
                    refreshCells();
                    self->getNewYearMonsterInfo([this, alive] {
                        if (!alive.expired()) refreshCells();
                    });
                });
        });
}

}  // namespace ozu
