/*
 * Lets the player choose which show types appear on the own card. willOpen copies the offered
 * types and their values from the params and takes the present choice from the model; didOpen then
 * builds one cell for each type. A tap goes through toggle, which changes selected_ and then the
 * cell's face, and nothing is sent until confirm hands selected_ to the model. The window closes
 * after a successful answer or on cancel.
 */
#include "app/social/windows/select_show_type_window.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/social/models/person_display.h"
#include "app/social/windows/card_touch.h"
#include "app/tables/app_tables.h"
#include "app/tables/person_display_words_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

const engine::Color4B NORMAL_FACE{74, 64, 52, 255};
const engine::Color4B SELECTED_FACE{232, 178, 60, 255};

// Each cell carries both faces on top of each other, and exactly one is to be visible. A face that
// isn't found is skipped.
void showTypeFace(const engine::NodePtr& cell, bool selected) {
    if (engine::NodePtr normal = cell->getChildByName("normal")) normal->setVisible(!selected);
    if (engine::NodePtr chosen = cell->getChildByName("selected")) chosen->setVisible(selected);
}

}  // namespace

// Only CREATE_TIME is read as a time, in seconds since 1970, and shown in the device's time zone:
// 0 gives 1970/01/01 where local time is UTC. Other types show the plain number.
std::string SelectShowTypeWindow::cellText(long long type, long long value, const std::string& description) {
    if (type != static_cast<long long>(PlayerCardShowType::CREATE_TIME))
        return description + std::to_string(value);
    const std::time_t at = static_cast<std::time_t>(value);
    std::tm local{};
    localtime_r(&at, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y/%m/%d", &local);
    return description + date;
}

void SelectShowTypeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("title")->setString(tr("SHOW_TYPE_CHOOSE"));
    require<engine::Label>("ok_text")->setString(tr("OK"));
    require<engine::Label>("cancel_text")->setString(tr("CANCEL"));

    // The types are expected as an object under `all_show_types`. With the key missing, or with
    // params that are no object, no types are offered.
    const nlohmann::json all = params.is_object() ? params.value("all_show_types", nlohmann::json()) : params;
    if (all.is_object()) {
        values_ = all;
        // The ids are the object's text keys. A key that wholeNumber can't read is left out of
        // types_.
        for (const auto& [key, value] : all.items())
            if (std::optional<long long> id = wholeNumber(nlohmann::json(key))) types_.push_back(*id);
    }
    // JSON object keys come in text order, where "10" stands before "2"; sorting the numbers puts
    // 2 first.
    std::sort(types_.begin(), types_.end());
    if (hasApp()) {
        model_ = app().models().load<PersonDisplay>(ModelType::PERSON_DISPLAY);
        // With no model an empty object stands in, so the loop has nothing to take over.
        const nlohmann::json current = model_ ? model_->getShowTypes() : nlohmann::json::object();
        // Stops taking ids at MOST_SELECTED even if the model holds more, so the limit kept by
        // toggle is true from the start.
        for (const auto& [key, value] : current.items())
            if (std::optional<long long> id = wholeNumber(nlohmann::json(key));
                id && selected_.size() < MOST_SELECTED)
                selected_.push_back(*id);
    }
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        confirm();
    });
    onRelease(require("cancel_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().closeWindow(this);
    });
}

// fillList reads types_ and selected_, which willOpen has prepared by now.
void SelectShowTypeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
    fillList();
}

bool SelectShowTypeWindow::isSelected(long long type) const {
    return std::find(selected_.begin(), selected_.end(), type) != selected_.end();
}

// Builds every cell at once instead of lazily, which is why showFace can later find a cell by its
// name. Seven types make rows of 3, 3 and 1.
void SelectShowTypeWindow::fillList() {
    list_ = makeListIn(require("type_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_TOP,
                       "type_list_view");
    const float width = list_->getViewRect().size.width;
    for (std::size_t start = 0; start < types_.size(); start += PER_ROW) {
        auto row = engine::Node::create();
        row->setContentSize({width, ROW_HEIGHT});
        for (std::size_t k = 0; k < static_cast<std::size_t>(PER_ROW) && start + k < types_.size(); ++k) {
            engine::NodePtr cell = makeCell(types_[start + k]);
            // Finds the middle of the column and steps back half a cell to get its left edge: at a
            // width of 720 the middles 120, 360 and 600 become 2, 242 and 482. The height works
            // the same way, (88 - 72) / 2 = 8.
            cell->setPosition(width / PER_ROW * (static_cast<float>(k) + 0.5f) - CELL_WIDTH / 2,
                              (ROW_HEIGHT - CELL_HEIGHT) / 2);
            row->addChild(cell);
        }
        UIListViewItemPtr item = list_->newItem(row);
        item->setItemSize(row->getContentSize());
        list_->addItem(item);
    }
    list_->reload();
}

// The cell's name contains the type, and showFace searches for exactly this name. Without the
// words table the description stays empty and the value stands alone.
engine::NodePtr SelectShowTypeWindow::makeCell(long long type) {
    auto cell = engine::Node::create();
    cell->setName("type_cell_" + std::to_string(type));
    cell->setContentSize({CELL_WIDTH, CELL_HEIGHT});
    std::string description;
    if (hasApp())
        if (const PersonDisplayWordsTable* words = app().tables().personDisplayWords.get())
            description = words->personDisplayDesc(type);
    // A value that is missing or not whole shows as 0.
    const long long value = wholeNumber(values_.value(std::to_string(type), nlohmann::json())).value_or(0);
    const std::string text = cellText(type, value, description);
    // These names are the ones showTypeFace looks up; both panels carry the same text, so only the
    // colour changes on a tap.
    for (const char* face : {"normal", "selected"}) {
        auto panel = engine::LayerColor::create(
            std::string_view(face) == "normal" ? NORMAL_FACE : SELECTED_FACE, CELL_WIDTH, CELL_HEIGHT);
        panel->setName(face);
        auto label = engine::Label::createWithTTF(text, "", 20);
        label->setName("text");
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({CELL_WIDTH / 2, CELL_HEIGHT / 2});
        panel->addChild(label);
        cell->addChild(panel);
    }

    engine::NodeHandle handle = cell;
    // Shared by the two handlers below: onBegan writes the starting point and onEnded measures
    // from it.
    auto start = std::make_shared<engine::Vec2>();
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    // The dispatcher only starts touches inside the cell.
    listener->onBegan = [start](const engine::Touch& touch) {
        *start = touch.location;
        return true;
    };
    listener->onEnded = [this, handle, start, type](const engine::Touch& touch) {
        // Both axes are checked separately: a move of 3 and 4 is still a tap, one of 6 and 0 is
        // not. This keeps a scroll that ends on the cell from toggling it.
        const bool still = std::abs(touch.location.x - start->x) <= TAP_DISTANCE &&
                           std::abs(touch.location.y - start->y) <= TAP_DISTANCE;
        if (still && touchEndsOn(handle.lock(), touch)) toggle(type);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(cell, listener);
    // Comes last because the panels must exist before one of them can be hidden.
    showTypeFace(cell, isSelected(type));
    return cell;
}

// Types that aren't offered are ignored. selected_ keeps the order of the taps: from 3, 5,
// dropping 3 and tapping it again gives 5, 3, and confirm sends them in that order.
void SelectShowTypeWindow::toggle(long long type) {
    if (std::find(types_.begin(), types_.end(), type) == types_.end()) return;
    if (isSelected(type)) {
        selected_.erase(std::find(selected_.begin(), selected_.end(), type));
    } else if (selected_.size() >= MOST_SELECTED) {
        ToastWindow::open(manager(), manager().hooks().translate("SHOW_TYPE_LIMIT"));
        // Nothing was changed, so the faces need no update.
        return;
    } else {
        selected_.push_back(type);
    }
    showFace(type);
}

void SelectShowTypeWindow::showFace(long long type) {
    // Before fillList there is no list, and toggle then changes the selection alone.
    if (!list_) return;
    if (engine::NodePtr cell = engine::findNodeByName(list_, "type_cell_" + std::to_string(type)))
        showTypeFace(cell, isSelected(type));
}

// Sends the selection as it stands, also when it is empty. The window stays open while the request
// runs.
void SelectShowTypeWindow::confirm() {
    if (!model_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The model calls back on success only: after a refusal the picker stays open.
    model_->modifyShowTypes(selected_, [this, alive](error, const nlohmann::json&) {
        // Guards against a window closed in the meantime. callback_ comes before closeWindow,
        // since the window may be gone afterwards.
        if (alive.expired()) return;
        if (callback_) callback_();
        manager().closeWindow(this);
    });
}

}  // namespace ozu
