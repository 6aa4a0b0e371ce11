/*
 * Fills the one-charge window and reacts to its button, using two separate requests for the same
 * activity record. The first, sent while the window is set up, only writes the day span. The
 * second, sent on a tap, judges by a fresh record whether the bag is gone, then closes the window.
 * Both answers arrive in callbacks that may outlive the window, so each tests the alive token
 * before touching it. Hero, texts and gift row come from local assets and tables and don't wait
 * for the server.
 */
#include "app/charge/windows/one_charge_window.h"

#include <cstdio>
#include <ctime>

#include "app/app_context.h"
#include "app/charge/nodes/gift_row.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/item_table.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr engine::Color4B ONE_CHARGE_DIM{0, 0, 0, 128};
constexpr float ONE_CHARGE_HERO_SCALE = 1.08f;

// Null without an app; both callers then return without sending a request.
ActivitiesModel* oneChargeActivities() {
    return hasApp() ? app().models().load<ActivitiesModel>(ModelType::ACTIVITIES) : nullptr;
}

// The day of the month on the device's own calendar.
std::string oneChargeDay(long long t) {
    const auto at = static_cast<std::time_t>(t);
    std::tm tm{};
    // Local time decides the day, so one timestamp can give different days on devices in different
    // time zones.
    localtime_r(&at, &tm);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", tm.tm_mday);
    return buf;
}

}  // namespace

// A start on the 3rd and an end on the 17th put "03" and "17" into the pattern, in that order.
std::string OneChargeWindow::daySpan(std::string_view pattern, long long start, long long end) {
    return formatText(pattern, oneChargeDay(start), oneChargeDay(end));
}

// Anything missing or malformed counts as gone. Only is_open 1 together with a charge_count of
// exactly 0 returns false; an absent charge_count reads as -1 and so returns true.
bool OneChargeWindow::bagGone(const nlohmann::json& record) {
    if (!record.is_object() || readWholeField(record, "is_open").value_or(0) != 1) return true;
    const nlohmann::json details = record.value("details", nlohmann::json());
    if (!details.is_object()) return true;
    const nlohmann::json info = details.value("charge_info", nlohmann::json());
    if (!info.is_object()) return true;
    return readWholeField(info, "charge_count").value_or(-1) != 0;
}

void OneChargeWindow::init() {
    BaseWindow::init();
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    loadActivity();
    engine::NodePtr point = require("hero_point");
    auto hero = engine::Sprite::create(HERO_IMAGE);
    // The anchor is the middle of the bottom edge, so the hero stands on the point and the scale
    // grows it upwards and sideways.
    hero->setAnchorPoint({0.5f, 0});
    hero->setScale(ONE_CHARGE_HERO_SCALE);
    point->addChild(hero);
    const int text = wire(fontType::TEXT);
    setStringByType(*require<engine::Label>("time_title"), tr("ACTIVITY_TIME") + tr("COLON"), text);
    setStringByType(*require<engine::Label>("desc"), tr("ONE_CHARGE_DESC"), wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("award_text"), tr("ONE_CHARGE_AWARD_TEXT") + tr("COLON"), text);
    setStringByType(*require<engine::Label>("btn_words"), tr("BUY_TEXT"), text);
    // Without these tables the gift row stays empty, while the rest of the window still works.
    if (hasApp() && app().tables().gift && app().tables().item && app().tables().misc) {
        const auto gift =
            static_cast<std::int64_t>(app().tables().misc->getNumber("gift1_gift_id").value_or(0));
        GiftRowStyle style;
        style.firstSlot = 2;
        style.heroStars = 3;
        style.labelSize = 20;
        style.fontType = text;
        style.countInside = true;
        layGiftRow(require("gift_list"), giftEntries(*app().tables().gift, *app().tables().item, gift),
                   style);
    }
    onRelease(require("btn"), [this] { onButton(); });
}

void OneChargeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer(ONE_CHARGE_DIM);
}

void OneChargeWindow::loadActivity() {
    ActivitiesModel* model = oneChargeActivities();
    if (!model) return;
    // The callback holds a bare this. The weak token expires with the window's own alive_, so it
    // has to be tested before any member is used.
    std::weak_ptr<bool> alive = alive_;
    model->loadSingleActivity({{"activity_id", wire(Activities::OneCharge)}},
                              [this, alive](error err, const nlohmann::json& r) {
                                  // After a failed request time_text simply keeps what it had.
                                  if (alive.expired() || !succeeded(err, r)) return;
                                  setStringByType(*require<engine::Label>("time_text"),
                                                  daySpan(manager().hooks().translate("ONE_CHARGE_TIME_SPAN"),
                                                          readWholeField(r, "start_time").value_or(0),
                                                          readWholeField(r, "end_time").value_or(0)),
                                                  wire(fontType::TEXT));
                              });
}

void OneChargeWindow::onButton() {
    manager().hooks().playButtonSound();
    ActivitiesModel* model = oneChargeActivities();
    if (!model) return;
    std::weak_ptr<bool> alive = alive_;
    WindowManager* windows = &manager();
    model->loadSingleActivity(
        {{"activity_id", wire(Activities::OneCharge)}},
        [this, alive, windows](error err, const nlohmann::json& r) {
            // A failed answer leaves the window open, so the player can tap again.
            if (alive.expired() || !succeeded(err, r)) return;
            if (bagGone(r)) {
                // The cast gives null when that window is absent or is no CityHost, and the
                // refresh is skipped.
                if (auto* city = dynamic_cast<CityHost*>(windows->getWindow("main_building_main").get()))
                    city->checkButtonOpen();
                const std::string text = hasApp() && app().tables().message
                                             ? app().tables().message->getContent(GONE_MESSAGE)
                                             : std::string();
                ToastWindow::open(*windows, text);
            }
            // Runs for both outcomes of bagGone, and last, since closing may release the window.
            windows->closeWindow(this);
        });
}

}  // namespace ozu
