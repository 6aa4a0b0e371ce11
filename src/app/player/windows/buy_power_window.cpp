/*
 * Shows how many energy purchases were made, how many are allowed and what the next one costs,
 * then sends the purchase on OK. The figures are read once in willOpen from the player record and
 * the tables, so they do not change while the dialog is up. Both buttons end by closing the
 * window.
 */
#include "app/player/windows/buy_power_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/player/models/add_energy.h"
#include "app/tables/app_tables.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void BuyPowerWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Placed once the window stands where it opens, so the dark layer covers the whole stage.
    addBlockLayerWithNoTouchEvent();
}

void BuyPowerWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // These zeros are what the dialog shows when there is no application or no player record; the
    // texts are still filled.
    long long made = 0;
    double allowed = 0;
    double price = 0;
    if (hasApp()) {
        if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER)) {
            made = self->buyEnergyTimes;
            allowed = app().tables().vip->numEnergy(self->vip);
            // The cost is looked up by the number of the purchase about to be made: with 2 already
            // made, it asks for the price of number 3.
            price = app().tables().refreshCost->buyEnergyCost(made + 1);
        }
    }
    const int brown = wire(fontType::BROWN_DESC);
    // The allowance comes from the table as a double; the cast drops any fraction so the text gets
    // two whole numbers.
    setStringByType(*require<engine::Label>("desc_text"),
                    formatText(tr("BUY_POWER_DESC"), made, static_cast<long long>(allowed)) + ":", brown);
    setStringByType(*require<engine::Label>("need_text"), tr("NEED_USE") + tr("COLON"), brown);
    setStringByType(*require<engine::Label>("need_num"), price, wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("get_text"), tr("GET_RESOURCE"), brown);
    setStringByType(*require<engine::Label>("get_num"), static_cast<double>(ENERGY_GAIN),
                    wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("ok_text"), tr("OK"), wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("cancel_text"), tr("CANCEL"), wire(fontType::WHITE_BUTTON));

    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        // The dialog does not wait: the answer's economy block brings the new amounts.
        if (hasApp()) {
            // If the model cannot be loaded nothing is sent, and the window closes all the same.
            if (auto* model = app().models().load<AddEnergy>(ModelType::ADD_ENERGY)) model->addEnergy();
        }
        // Closing comes last because the handler still needs this window to reach the manager.
        manager().closeWindow(this);
    });
    onRelease(require("cancel_btn"), [this] {
        manager().hooks().playExitButtonSound();
        manager().closeWindow(this);
    });
}

}  // namespace ozu
