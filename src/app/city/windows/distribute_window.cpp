/*
 * Keeps a count of survivors per building in rows_ and their sum in sent_, and lets the player
 * change both before submitting them. The constructor fills the rows from the camp's saved
 * distribution, and willOpen builds a list row for them with steppers and an edit box. Steppers,
 * typed text and the quick distribution all write rows_ and sent_ together and then redraw, so the
 * header total follows the rows. The changes stay local until send() hands the whole set to the
 * EventCentre; a successful answer closes the window.
 */
#include "app/city/windows/distribute_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/city/building_window_rules.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/building_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/model/event_centre.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_farm_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/text_field.h"

namespace ozu {

namespace {

constexpr float INPUT_FONT_SIZE = 24;

// Throws for a null row as well as for a missing node, so callers can use the result without a
// check.
engine::NodePtr rowPart(const engine::NodePtr& row, std::string_view name) {
    engine::NodePtr n = row ? engine::findNodeByName(row, name) : nullptr;
    if (!n) throw ScriptError("distribute: a row has no node " + std::string(name));
    return n;
}

}  // namespace

DistributeWindow::DistributeWindow(WindowManager& manager, std::optional<std::string> name,
                                   nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    // Without an app the window has no models and no rows; survivors() then gives 0 and send()
    // does nothing.
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    buildings_ = app().models().load<EventCentre>(ModelType::EVENTCENTRE);
    // No camp record leaves a null JSON value and a record without dist_info an empty object. Both
    // end with no rows.
    const BuildingRecord* camp = buildings_ ? buildings_->record(wire(BuildingType::PEOPEL_CAMP)) : nullptr;
    const nlohmann::json dist =
        camp ? camp->detailInfo.value("dist_info", nlohmann::json::object()) : nullptr;
    if (dist.is_object()) {
        for (const auto& [key, value] : dist.items()) {
            // The building type is the object's key, so it arrives as text. An entry whose key is
            // no whole number is dropped, while an unreadable or negative count is kept as 0: a
            // count of -4 gives a row with 0. The rows come out in the JSON object's key order,
            // which compares text, so "10" stands before "9".
            const auto type = readWhole(nlohmann::json(key), "building type");
            if (!type) continue;
            rows_.push_back({*type, std::max(0LL, readWhole(value, "survivors sent").value_or(0))});
            // Starts the rule that the other methods keep: sent_ equals the sum of num over rows_.
            sent_ += rows_.back().num;
        }
    }
}

long long DistributeWindow::survivors() const {
    return self_ ? self_->survivors : 0;
}

// Gives the most survivors one row may hold. For the farm the limit comes from the table by level,
// with level 0 when it has no record; without an app it is 0, so the farm's plus button adds
// nothing.
long long DistributeWindow::capOf(const Row& row) const {
    if (row.buildingType != wire(BuildingType::FARM)) return MAX_INIT_NUM;
    if (!hasApp()) return 0;
    const BuildingRecord* farm = buildings_ ? buildings_->record(row.buildingType) : nullptr;
    return static_cast<long long>(app().tables().buildingFarm->peopleLimit(farm ? farm->levelInfo.lev : 0));
}

void DistributeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("now_txt"), tr("QUICK_DISTRIBUTE"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("confirm_txt"), tr("CONFIRM_DISTRIBUTE"), wire(fontType::TEXT));
    // A starting value only; each drawRow below refreshes the header with the real sum. It stays
    // when there are no rows.
    require<engine::Label>("people_num_text")->setString("0");
    require<engine::Label>("people_total_text")->setString("/" + std::to_string(survivors()));
    list_ = makeListIn(require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT, "rows");
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::NodePtr row = hasApp() ? app().assets().loadNodeFromJson(ROW_LAYOUT) : nullptr;
        if (!row) continue;
        // The row has to be in the list before drawRow(i) runs, since drawRow looks it up there by
        // index.
        addListRow(*list_, row);
        attachStepper(rowPart(row, "minus_btn"), i, -1);
        attachStepper(rowPart(row, "plus_btn"), i, 1);
        engine::NodePtr place = rowPart(row, "num_box");
        auto back = engine::Sprite::create(INPUT_PICTURE);
        back->setPosition({place->getContentSize().width / 2, place->getContentSize().height / 2});
        place->addChild(back);
        auto box = engine::TextField::create("", std::string(AssetLoader::FONT_NAME), INPUT_FONT_SIZE);
        box->setName("num_input");
        box->setTextColor({0, 0, 0, 255});
        box->setContentSize(place->getContentSize());
        // Over the count, not half over the plus beside it.
        box->setPosition({place->getContentSize().width / 2, place->getContentSize().height / 2});
        place->addChild(box);
        box->addEventListener([this, i](engine::TextField& field, engine::TextField::EventType type) {
            using T = engine::TextField::EventType;
            // While the box has focus it shows the current count for editing, and the label
            // beneath is hidden so that the two numbers don't overlap. Leaving the box goes
            // through typeRow, which empties it and redraws the label.
            if (type == T::ATTACH_WITH_IME) {
                field.setString(std::to_string(rows_[i].num));
                if (engine::NodePtr r = rowNode(i)) rowPart(r, "num_text")->setVisible(false);
            } else if (type == T::DETACH_WITH_IME) {
                typeRow(i, field.getString());
            }
        });
        drawRow(i);
    }
    list_->reload();
    onRelease(require("now_btn"), [this] {
        manager().hooks().playButtonSound();
        quickDistribute();
    });
    onRelease(require("confirm_btn"), [this] {
        manager().hooks().playButtonSound();
        confirm();
    });
}

void DistributeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

engine::NodePtr DistributeWindow::rowNode(std::size_t index) const {
    return list_ ? listRow(*list_, index) : nullptr;
}

void DistributeWindow::drawHeader() {
    require<engine::Label>("people_num_text")->setString(std::to_string(sent_));
    require<engine::Label>("people_total_text")->setString("/" + std::to_string(survivors()));
}

void DistributeWindow::drawRow(std::size_t index) {
    engine::NodePtr row = rowNode(index);
    if (!row || index >= rows_.size()) return;
    const Row& r = rows_[index];
    if (auto name = std::dynamic_pointer_cast<engine::Label>(rowPart(row, "name_text")); name && hasApp())
        setStringByType(*name, app().tables().buildFunc->name(r.buildingType), wire(fontType::TEXT));
    auto num = std::dynamic_pointer_cast<engine::Label>(rowPart(row, "num_text"));
    if (num) {
        num->setString(std::to_string(r.num));
        // Undoes the hiding done when the edit box took focus.
        num->setVisible(true);
    }
    const int percent = barPercent(r.num, capOf(r));
    auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(rowPart(row, "bar"));
    if (bar) {
        bar->setPercent(static_cast<float>(percent));
        const float width = bar->getContentSize().width;
        // The bar's position refers to its anchor, so the left edge is worked out first. With x
        // 150, anchor 0.5 and width 200 the left edge is 50, and at 30 percent the knob sits at
        // 110.
        const float left = bar->getPosition().x - bar->getAnchorPoint().x * width;
        rowPart(row, "knob")
            ->setPosition({left + width * static_cast<float>(percent) / 100, bar->getPosition().y});
    }
    drawHeader();
}

// Moves one survivor into or out of a row. Taking out stops at 0; adding stops at the row's cap or
// when all survivors are placed, whichever comes first. With 20 survivors and 20 sent, a row at 3
// of 10 can't grow until another row gives one back.
void DistributeWindow::stepRow(std::size_t index, int direction) {
    if (index >= rows_.size()) return;
    Row& r = rows_[index];
    if (direction < 0) {
        if (r.num <= 0) return;
        --r.num;
        --sent_;
    } else {
        if (r.num >= capOf(r) || sent_ >= survivors()) return;
        ++r.num;
        ++sent_;
    }
    drawRow(index);
}

void DistributeWindow::typeRow(std::size_t index, const std::string& text) {
    if (index >= rows_.size()) return;
    Row& r = rows_[index];
    // No value from typedRowCount leaves the row's count as it was. The code below still runs, so
    // the box is emptied and the label comes back either way.
    if (const std::optional<long long> n = typedRowCount(text, survivors(), sent_, r.num, capOf(r))) {
        // Needs the old r.num, so it must come before the assignment. With 12 sent and a row going
        // from 4 to 7, sent_ becomes 15.
        sent_ += *n - r.num;
        r.num = *n;
    }
    if (engine::NodePtr row = rowNode(index))
        if (auto box = std::dynamic_pointer_cast<engine::TextField>(engine::findNodeByName(row, "num_input")))
            box->setString("");
    drawRow(index);
}

// Tells a tap from a hold. Pressing starts a 0.05-second timer, and distributeStepsAt picks the
// ticks on which the row moves. Release stops the timer and steps once only if the hold has not
// stepped yet, so a short tap counts as one and a long hold gets no extra step. ticks_ and
// stepped_ are shared by all steppers and reset on each press.
void DistributeWindow::attachStepper(const engine::NodePtr& node, std::size_t index, int direction) {
    auto button = std::dynamic_pointer_cast<engine::Button>(node);
    if (!button) throw ScriptError("distribute: a row's stepper is no button");
    button->addTouchEventListener(
        [this, index, direction](engine::Button&, engine::Button::TouchEventType type) {
            using T = engine::Button::TouchEventType;
            if (type == T::BEGAN) {
                ticks_ = 0;
                stepped_ = false;
                createScheduler("addNum", 0.05f, [index, direction](BaseWindow& w) {
                    auto& self = static_cast<DistributeWindow&>(w);
                    if (!distributeStepsAt(++self.ticks_)) return;
                    self.stepped_ = true;
                    self.stepRow(index, direction);
                });
            } else if (type == T::ENDED || type == T::CANCELED) {
                unschedule("addNum");
                if (!stepped_) stepRow(index, direction);
            }
        });
}

void DistributeWindow::quickDistribute() {
    std::vector<long long> caps;
    for (const Row& r : rows_) caps.push_back(capOf(r));
    // The ozu:: is needed: inside the class the plain name finds this member function, which takes
    // no arguments. The result is read by row index, so it must hold one number for each cap, in
    // the same order.
    const std::vector<long long> nums = ozu::quickDistribute(caps, survivors());
    // The old counts are replaced, not added to, so the sum is rebuilt from 0. The header shows
    // partial sums during the loop and the full one after the last row.
    sent_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].num = nums[i];
        sent_ += nums[i];
        drawRow(i);
    }
    // Submits at once, without the question that confirm() asks about survivors left over.
    send();
}

void DistributeWindow::confirm() {
    // With everyone placed there is nothing to ask. With 7 of 10 sent the alert opens first, and
    // only a yes sends; no answer counts as a no.
    if (sent_ >= survivors()) {
        send();
        return;
    }
    // The answer may arrive after the window is gone. The weak pointer is tested before this is
    // touched, and it doesn't keep the window alive.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {manager().hooks().translate("DISTRIBUTE_TIP")},
                      [this, alive](std::optional<bool> yes) {
                          if (!alive.expired() && yes.value_or(false)) send();
                      });
}

void DistributeWindow::send() {
    if (!buildings_) return;
    nlohmann::json dist = nlohmann::json::array();
    // Rows at 0 are included, so a building the player has emptied is reported as 0 rather than
    // left out.
    for (const Row& r : rows_) dist.push_back({{"building_type", r.buildingType}, {"num", r.num}});
    std::weak_ptr<engine::Node> alive = shared_from_this();
    buildings_->distributeSurvivors({{"dist_info", dist}}, [this, alive](error err, const nlohmann::json& a) {
        // A refusal leaves the rows as the player set them, to mend and send again.
        if (!alive.expired() && succeeded(err, a)) manager().closeWindow(this);
    });
}

}  // namespace ozu
