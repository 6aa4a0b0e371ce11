/*
 * Shows the count, price and gain of a planned run and asks the player to agree. The figures come
 * ready-made in the opening params; nothing is calculated here. Either button first clears the run
 * flag on the golden_hand window and closes the dialog, and OK then dispatches the event on which
 * that window starts the run.
 */
#include "app/shop/windows/golden_hand_ctn_window.h"

#include "app/core/enum_value.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/shop/windows/golden_hand_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void GoldenHandCtnWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // A field that yields no whole number counts as 0. The lambda holds params by reference, so it
    // may be used only inside willOpen.
    auto number = [&params](std::string_view key) {
        return static_cast<double>(readWholeField(params, key).value_or(0));
    };
    const int text = wire(fontType::TEXT);
    setStringByType(*require<engine::Label>("ctn_use_desc"),
                    formatText(tr("CTN_USE_GOLDHAND"), static_cast<long long>(number("useTimes"))),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("use_text"), tr("NEED_USE"), text);
    setStringByType(*require<engine::Label>("use_num"), getDisplayNumber(number("costTotal")), text);
    setStringByType(*require<engine::Label>("gain_text"), tr("LEAST_GAIN"), text);
    setStringByType(*require<engine::Label>("gain_num"), getDisplayNumber(number("gainTotal")), text);
    setStringByType(*require<engine::Label>("ok_txt"), tr("OK"), text);
    setStringByType(*require<engine::Label>("cancel_txt"), tr("CANCEL"), text);
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        EventDispatcher& bus = manager().dispatcher();
        // Closing must come before the event: closeDialog clears the run flag, which would stall a
        // run the event had just started. The dispatcher is fetched beforehand so that nothing is
        // asked of this window after it closes.
        closeDialog();
        bus.dispatchEvent(Event(event::CTN_USE_GOLDEN_HAND));
    });
    onRelease(require("cancel_btn"), [this] {
        manager().hooks().playExitButtonSound();
        closeDialog();
    });
}

void GoldenHandCtnWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void GoldenHandCtnWindow::closeDialog() {
    if (auto* hand = dynamic_cast<GoldenHandWindow*>(manager().getWindow("golden_hand").get()))
        hand->setCtnUsing(false);
    manager().closeWindow(this);
}

}  // namespace ozu
