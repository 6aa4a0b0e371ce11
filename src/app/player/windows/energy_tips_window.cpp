/*
 * Fills a small card with the current server time, the energy purchases used out of those allowed,
 * and the energy recovery times. willOpen writes the lines, then starts one-second timers that
 * rewrite the clock and, if energy is below its limit, the recovery text. The purchase line and
 * the card's size are set only at opening. layOut measures the recovery label, so it has to run
 * after that text is written.
 */
#include "app/player/windows/energy_tips_window.h"

#include <ctime>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/sounds.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/vip_table.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

std::string EnergyTipsWindow::timeOfDay(long long serverTime) {
    const std::time_t t = static_cast<std::time_t>(serverTime);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    // Zero padding keeps the text at eight characters, so five past nine and three seconds reads
    // 09:05:03.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void EnergyTipsWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    playSound("ui_tips");
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    writeTime();
    createScheduler("server_time", 1, [](BaseWindow& w) { static_cast<EnergyTipsWindow&>(w).writeTime(); });
    if (selfPlayer_) {
        const double allowed = app().tables().vip->numEnergy(selfPlayer_->vip);
        setStringByType(*require<engine::Label>("times_text"),
                        formatText(tr("BUY_ENERGY_TIMES"), selfPlayer_->buyEnergyTimes) + "/" +
                            std::to_string(static_cast<long long>(allowed)),
                        wire(fontType::TEXT));
    }
    // A missing player counts as full, and unset energy counts as 0. The choice is made once, at
    // opening: with a limit of 100, energy 80 starts the recovery timer, while 100 or more shows
    // the fixed text and no timer runs.
    const bool full = !selfPlayer_ || selfPlayer_->energy.value_or(0) >= selfPlayer_->getEnergyLimit();
    if (full) {
        setStringByType(*require<engine::Label>("recover_text"), tr("ALREADY_RECOVER"), wire(fontType::TEXT));
    } else {
        writeRecovery();
        createScheduler("recovery", 1,
                        [](BaseWindow& w) { static_cast<EnergyTipsWindow&>(w).writeRecovery(); });
    }
    layOut();
}

void EnergyTipsWindow::layOut() {
    // The card grows with the recovery text; the lines stay pinned to its top edge.
    const engine::NodePtr bg = require("background");
    const auto recover = require<engine::Label>("recover_text");
    // A recovery text 60 high gives a card 155 high, with the three lines at 131, 99 and 75.
    const float height = recover->getContentSize().height + BACKGROUND_EXTRA;
    bg->setContentSize({bg->getContentSize().width, height});
    setContentSize(bg->getContentSize());
    require("time_text")->setPositionY(height - 24);
    require("times_text")->setPositionY(height - 56);
    recover->setPositionY(height - 80);
}

void EnergyTipsWindow::writeTime() {
    const long long now = app().serverTime().getServerTime().value_or(0);
    setStringByType(*require<engine::Label>("time_text"),
                    formatText(manager().hooks().translate("TIME_NOW"), timeOfDay(now)),
                    wire(fontType::TEXT));
}

void EnergyTipsWindow::writeRecovery() {
    if (!selfPlayer_) return;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // Reading the times also brings the energy up to date; at the cap both read 0.
    const auto times = selfPlayer_->getNextEnergyCoolTime();
    const std::string next = times ? times->first : "0";
    const std::string all = times ? times->second : "0";
    // The value is divided as a whole number, so a fraction of a minute is dropped: the fallback
    // 300 gives 5, and 330 gives 5 too.
    const long long minutes =
        static_cast<long long>(app().tables().misc->getNumber("energy_incr_time").value_or(300)) / 60;
    setStringByType(*require<engine::Label>("recover_text"),
                    formatText(tr("NEXT_ENERGY_RECOVERY"), next) + "\n" +
                        formatText(tr("RECOVER_ALL_ENERGY"), all) + "\n" +
                        formatText(tr("RECOVER_ENERGY_INTERVAL"), minutes),
                    wire(fontType::TEXT));
}

}  // namespace ozu
