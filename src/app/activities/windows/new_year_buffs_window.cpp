/*
 * Lets the player choose buff levels in a cart and buy them with crystals in one request. init
 * fills the cart from the player's record and the buff table, then refresh draws levels, buttons,
 * bonus and cost from it. Holding a plus or minus button runs cart steps through repeat_, which is
 * driven by the frame update, and a step that succeeds redraws the window. Buying checks the
 * crystals, sends the chosen amounts, reloads the player's record and then closes.
 */
#include "app/activities/windows/new_year_buffs_window.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr engine::Color4B BUFFS_DIM{0, 0, 0, 128};

SelfPlayer* buffsSelf() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// Reads one table cell as a whole number; a missing row counts as 0. Rounding instead of cutting
// keeps a stored 2.9999 at 3.
long long cellOf(const IdMap& map, int64_t row) {
    const auto it = map.find(row);
    return it == map.end() ? 0 : std::llround(it->second);
}

}  // namespace

// The cart must be complete before the first refresh, which draws from nothing else but the table.
void NewYearBuffsWindow::init() {
    BaseWindow::init();
    const NewYearMonsterBuffTable* table = hasApp() ? app().tables().newYearMonsterBuff.get() : nullptr;
    const SelfPlayer* self = buffsSelf();
    const nlohmann::json record = self ? self->newYearMonsterInfos_ : nlohmann::json::object();
    std::vector<new_year::BuffCart::Row> rows;
    for (int row = 1; row <= new_year::BUFFS; ++row) {
        new_year::BuffCart::Row r;
        // The record's list counts from 0 and the table rows from 1, so row 1 pairs with entry 0.
        r.owned = new_year::selfEntry(record, "buffs", static_cast<std::size_t>(row - 1));
        if (table) {
            r.limit = cellOf(table->getBuyLimit(), row);
            r.price = cellOf(table->getPrice(), row);
            const auto desc = table->getAttrDesc().find(row);
            setStringByType(*require<engine::Label>("desc_" + std::to_string(row)),
                            desc == table->getAttrDesc().end() ? std::string() : desc->second,
                            wire(fontType::TEXT));
        }
        rows.push_back(r);
    }
    cart_ = new_year::BuffCart(std::move(rows));
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("title"), tr("ENCOURAGE_HERO"), wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("explain"), tr("NIANSHOU_BUFF_INC"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("bonus_title"), tr("ATTR_PLUS"), wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("buy_text"), tr("BUY_TEXT"), wire(fontType::WHITE_BUTTON));
    for (std::size_t row = 0; row < static_cast<std::size_t>(new_year::BUFFS); ++row) {
        installStepper(row, true);
        installStepper(row, false);
    }
    onRelease(require("buy_btn"), [this] {
        manager().hooks().playButtonSound();
        tapBuy();
    });
    refresh();
    // Without the scheduled update, repeat_ gets no time and a held button does not repeat.
    scheduleUpdate();
}

void NewYearBuffsWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(BUFFS_DIM, [this] { manager().closeWindow(this); });
}

void NewYearBuffsWindow::willClose(const nlohmann::json& params) {
    // Ends a press that is still held, so that no further step runs on a closing window.
    repeat_.stop();
    unscheduleUpdate();
    BaseWindow::willClose(params);
}

void NewYearBuffsWindow::update(float dt) {
    BaseWindow::update(dt);
    repeat_.update(dt);
}

// Redraws everything that depends on the cart. Called once at the start and after each successful
// step, so button states follow the limits without separate bookkeeping.
void NewYearBuffsWindow::refresh() {
    const NewYearMonsterBuffTable* table = hasApp() ? app().tables().newYearMonsterBuff.get() : nullptr;
    const int text = wire(fontType::WHITE_TEXT);
    std::string bonus;
    for (std::size_t k = 0; k < cart_.rows().size(); ++k) {
        const new_year::BuffCart::Row& r = cart_.rows()[k];
        const std::string n = std::to_string(k + 1);
        setStringByType(*require<engine::Label>("level_" + n),
                        std::to_string(r.shown()) + "/" + std::to_string(r.limit), text);
        for (bool plus : {true, false}) {
            auto button = require<engine::Button>((plus ? "plus_" : "minus_") + n);
            // The cart alone decides whether a step is possible; a button that cannot step is both
            // dark and untouchable.
            const bool can = cart_.canStep(k, plus);
            button->setEnabled(can);
            button->setBright(can);
        }
        if (table) {
            const auto format = table->getAttrPlus().find(static_cast<int64_t>(k + 1));
            // The table holds the gain per level: a shown level of 3 with a gain of 5 gives 15.
            const long long percent = r.shown() * cellOf(table->getAttrNum(), static_cast<int64_t>(k + 1));
            if (format != table->getAttrPlus().end()) bonus += formatText(format->second, percent);
        }
        // The percent sign is added here and a comma follows all rows but the last, so three rows
        // end in "%,", "%," and "%".
        bonus += k + 1 < cart_.rows().size() ? "%," : "%";
    }
    setStringByType(*require<engine::Label>("bonus_text"), bonus, text);
    setStringByType(*require<engine::Label>("cost_text"), std::to_string(cart_.cost()), text);
}

// Wires one button of a row. Node names count from 1, so row 0 with plus set is "plus_1".
void NewYearBuffsWindow::installStepper(std::size_t row, bool plus) {
    auto button = require<engine::Button>((plus ? "plus_" : "minus_") + std::to_string(row + 1));
    std::weak_ptr<bool> alive = alive_;
    button->addTouchEventListener(
        [this, alive, row, plus](engine::Button&, engine::Button::TouchEventType type) {
            if (alive.expired()) return;
            switch (type) {
                case engine::Button::TouchEventType::BEGAN:
                    // The action reports whether the cart moved. At a limit nothing changes, so
                    // the redraw is skipped and repeat_ is told that the step failed.
                    repeat_.press([this, row, plus] {
                        const bool moved = cart_.step(row, plus);
                        if (moved) refresh();
                        return moved;
                    });
                    break;
                default:
                    // Any movement of the finger, the release and a cancel end the repeat.
                    repeat_.stop();
                    break;
            }
        });
}

// Buys the cart's content. The crystal check comes first and is strict, so having exactly the cost
// is enough.
void NewYearBuffsWindow::tapBuy() {
    SelfPlayer* self = buffsSelf();
    if (!self) return;
    const long long cost = cart_.cost();
    // The alert's answer may come after this window is gone, so its callback holds the window
    // manager and not this.
    WindowManager* windows = &manager();
    if (self->crystal < cost) {
        AlertWindow::open(manager(), AlertType::YES_NO, {windows->hooks().translate("ZUANSHI_ABSENCE")},
                          [windows](std::optional<bool> yes) {
                              if (yes.value_or(false)) windows->openWindow("vip", {{"windowState", true}});
                          });
        return;
    }
    // Nothing was chosen, so the window closes without a request.
    if (cart_.empty()) {
        manager().closeWindow(this);
        return;
    }
    nlohmann::json counts = nlohmann::json::array();
    // Sends the amounts to add, one per row in row order and zeros included, for example [2, 0,
    // 1]. Owned levels are not part of them.
    for (const new_year::BuffCart::Row& r : cart_.rows()) counts.push_back(r.toBuy);
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(mid::NEW_YEAR_BUY_BUFF, {{"buffs", counts}},
                            [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                // After a failure the window stays open with the cart unchanged,
                                // so the player can try again.
                                if (alive.expired() || !succeeded(err, answer)) return;
                                ToastWindow::open(manager(), manager().hooks().translate("BUY_SUCCESS"));
                                SelfPlayer* me = buffsSelf();
                                if (!me) return;
                                // Closes only once the player's record has been reloaded, as init
                                // takes the owned levels from it at the next opening.
                                me->getNewYearMonsterInfo([this, alive] {
                                    if (!alive.expired()) manager().closeWindow(this);
                                });
                            });
}

}  // namespace ozu
