/*
 * Shows an activity's three purchasable gift bags as tabs and redraws the chosen one when a charge
 * may have changed it. Opening copies the record out of the open parameters, derives the bags from
 * it, fills the fixed texts, wires the tabs and selects the first. Drawing a bag goes through
 * changeList, whether the cause is the first layout, a tab tap or a refresh. A charge event makes
 * refresh ask the activities model for a newer record, so record_ and currentIndex_ carry the
 * state from one step to the next.
 */
#include "app/activities/windows/chrismas_activity_window.h"

#include <cstdio>
#include <ctime>

#include "app/app_context.h"
#include "app/charge/nodes/gift_row.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/charge_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/item_table.h"
#include "app/ui/city_host.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr engine::Color4B CHRISMAS_DIM{0, 0, 0, 128};

// Returns a reference into the record, or to a static empty object when the record or its details
// is not an object. Callers can then use value() directly, which throws on anything but an object.
const nlohmann::json& chrismasDetails(const nlohmann::json& record) {
    static const nlohmann::json none = nlohmann::json::object();
    auto it = record.is_object() ? record.find("details") : record.end();
    return record.is_object() && it != record.end() && it->is_object() ? *it : none;
}

}  // namespace

// Bought is the fallback: no list, no matching entry or an entry without a readable count gives
// true, because an empty optional does not equal 0. With counts {7: 0, 8: 1}, id 7 gives false,
// while 8 and an unlisted 9 give true.
bool ChrismasActivityWindow::bagBought(const nlohmann::json& record, long long chargeId) {
    const nlohmann::json& infos = chrismasDetails(record).value("charge_infos", nlohmann::json());
    if (!infos.is_array()) return true;
    for (const nlohmann::json& info : infos)
        if (info.is_object() && readWholeField(info, "charge_id") == chargeId &&
            readWholeField(info, "charge_count") == 0)
            return false;
    return true;
}

// Returns BAGS entries whatever the record holds, because layout and changeList index the result
// by tab number. With ids [501, 502] the third bag keeps charge id 0 and still goes through the
// gift lookup.
std::vector<ChrismasActivityWindow::Bag> ChrismasActivityWindow::initGiftChargeTable(
    const nlohmann::json& record) {
    std::vector<Bag> bags;
    const nlohmann::json& ids = chrismasDetails(record).value("charge_ids", nlohmann::json());
    const GiftbagTable* table = hasApp() ? app().tables().giftbag.get() : nullptr;
    for (int k = 0; k < BAGS; ++k) {
        Bag bag;
        // readWholeField reads a named field, so the array element is wrapped in a small object
        // first. An unreadable id becomes 0.
        if (ids.is_array() && static_cast<std::size_t>(k) < ids.size())
            bag.chargeId = readWholeField(nlohmann::json{{"id", ids[k]}}, "id").value_or(0);
        if (table) bag.giftId = static_cast<long long>(table->giftId(bag.chargeId));
        bags.push_back(bag);
    }
    return bags;
}

void ChrismasActivityWindow::init() {
    BaseWindow::init();
    record_ = openParams().value("activity", nlohmann::json::object());
    bags_ = initGiftChargeTable(record_);
    // layout reads record_ and indexes bags_ up to BAGS, so both must be filled by now.
    layout();
}

void ChrismasActivityWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(CHRISMAS_DIM, [this] { manager().closeWindow(this); });
}

void ChrismasActivityWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::REFRESH_CHARGE_ACTIVITY, [this](Event&) { refresh(); });
}

void ChrismasActivityWindow::layout() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int title = wire(fontType::WHITE_TITLE);
    setStringByType(*require<engine::Label>("time_title"), tr("ACTIVITY_TIME"), title);
    // Both times append to one argument list, start first, since a single text pattern prints the
    // whole span. A missing time counts as 0.
    std::vector<FormatArg> span;
    appendMonthDayHour(readWholeField(record_, "start_time").value_or(0), span);
    appendMonthDayHour(readWholeField(record_, "end_time").value_or(0), span);
    setStringByType(*require<engine::Label>("time_text"), formatText(tr("ACTIVITY_TIME_SPAN_M_D_H"), span),
                    title);

    // The placeholder gives the description its place and width.
    engine::NodePtr intro = require("introduction");
    intro->setVisible(false);
    auto placeholder = std::dynamic_pointer_cast<engine::Label>(intro);
    const float size = placeholder ? placeholder->getFontSize() : 22;
    const float width = placeholder && placeholder->getDimensions().width > 0
                            ? placeholder->getDimensions().width
                            : intro->getContentSize().width;
    auto desc = engine::Label::createWithTTF("", {}, size, {width, 0}, engine::TextHAlign::CENTER);
    desc->setName("desc");
    desc->setString(tr("CHRISMAS_DESC"));
    desc->setTextColor({color::BROWN.r, color::BROWN.g, color::BROWN.b, color::BROWN.a});
    desc->setAnchorPoint(intro->getAnchorPoint());
    desc->setPosition(intro->getPosition());
    require("background")->addChild(desc);

    const GiftbagTable* table = hasApp() ? app().tables().giftbag.get() : nullptr;
    for (int k = 1; k <= BAGS; ++k) {
        const long long price = table ? static_cast<long long>(table->charge(bags_[k - 1].chargeId)) : 0;
        setStringByType(*require<engine::Label>("act" + std::to_string(k) + "_text"),
                        "NT$" + std::to_string(price), title);
        // Tabs count from 1 and bags_ from 0: k = 2 means act2_btn and bags_[1]. k is captured by
        // value because the loop is over when the tap comes.
        onRelease(require("act" + std::to_string(k) + "_btn"), [this, k] {
            manager().hooks().playButtonSound();
            // changeList does not store the index, so it is kept here for refresh to redraw the
            // same tab.
            currentIndex_ = k;
            changeList(k);
        });
    }
    // Matches the initial currentIndex_ of 1.
    changeList(1);
}

void ChrismasActivityWindow::changeList(int index) {
    // The selected tab is lit and takes no touch.
    for (int k = 1; k <= BAGS; ++k) {
        auto tab = require<engine::Button>("act" + std::to_string(k) + "_btn");
        tab->setBright(k != index);
        tab->setEnabled(k != index);
    }
    const Bag& bag = bags_[static_cast<std::size_t>(index - 1)];
    engine::NodePtr list = require("gift_list");
    // Clears the previous tab's gifts, which would otherwise stay under the new ones. Without the
    // gift and item tables the list stays empty.
    list->removeAllChildren();
    if (hasApp() && app().tables().gift && app().tables().item) {
        GiftRowStyle style;
        style.heroStars = 3;
        style.labelSize = 20;
        style.fontType = wire(fontType::TEXT);
        style.countInside = true;
        layGiftRow(list, giftEntries(*app().tables().gift, *app().tables().item, bag.giftId), style);
    }
    const bool bought = bagBought(record_, bag.chargeId);
    setStringByType(*require<engine::Label>("btn_words"),
                    manager().hooks().translate(bought ? "ALREADY_BUY" : "BUY_TEXT"), wire(fontType::TEXT));
    require<engine::Button>("btn")->setBright(!bought);
}

void ChrismasActivityWindow::refresh() {
    ActivitiesModel* model = hasApp() ? app().models().load<ActivitiesModel>(ModelType::ACTIVITIES) : nullptr;
    if (!model) return;
    // alive_ goes away with the window, so the weak copy tells a late answer whether this still
    // exists.
    std::weak_ptr<bool> alive = alive_;
    WindowManager* windows = &manager();
    model->loadSingleActivity(
        {{"activity_id", wire(Activities::ChrismasGiftActivity)}},
        [this, alive, windows](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // Reached on success only; a failed load keeps the old record. bags_ is not rebuilt,
            // so ids, gifts and prices stay as at opening and just the bought state is read again.
            record_ = answer;
            changeList(currentIndex_);
            // The cast gives null when that window is absent or is no CityHost, and the update is
            // then skipped.
            if (auto* city = dynamic_cast<CityHost*>(windows->getWindow("main_building_main").get()))
                city->checkButtonOpen();
        });
}

}  // namespace ozu
