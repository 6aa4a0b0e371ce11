/*
 * Runs a dialog that shows how many of one repair item the player has against the number needed
 * and offers one button. The opening parameters set the count in willOpen, and the label, the
 * guide step and the button's action all follow from it. With enough items the button advances the
 * guide, closes the dialog and hands over to the city; otherwise it asks for the world map and
 * closes.
 */
#include "app/city/windows/tower_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/font_type.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/ui/city_host.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void TowerWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    const auto fix = p.is_object() ? p.find("can_fix") : p.end();
    // Only a JSON boolean true counts as having the item: a missing key, the number 1 or the text
    // "true" all give 0, so the label reads "0/1".
    have_ = p.is_object() && fix != p.end() && fix->is_boolean() && fix->get<bool>() ? 1 : 0;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("title"), tr("FIX_ITEM"), wire(fontType::BROWN_DESC));
    if (hasApp()) setItemBorder(require("item_container"), FIX_ITEM_ID, installedPictureSources());
    setStringByType(*require<engine::Label>("has"), std::to_string(have_) + "/" + std::to_string(NEED),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("button_label"), tr(have_ >= NEED ? "FIX" : "FIX_COLLECT"),
                    wire(fontType::TEXT));
}

void TowerWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    checkGuide();
    onRelease(require("ok_button"), [this] { onButton(); });
}

void TowerWindow::checkGuide() {
    auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER);
    GuideWindowOptions atButton;
    atButton.hand = GuideHand::RIGHT;
    if (nowGuideEqualTo(wire(GuideVersionB::OPEN_TOWER))) {
        if (progress) progress->setNextGuideID();
        showGuideWnd(require("ok_button"), atButton);
    } else if (nowGuideEqualTo(wire(GuideVersionB::LEVEL_UP_3))) {
        // This step hands out one repair item in the award window and leaves have_ as the opener
        // set it.
        manager().openWindow(
            "award", {{"awards", nlohmann::json::array({{{"table_id", FIX_ITEM_ID}, {"item_num", 1}}})}});
        if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
    } else if (nowGuideEqualTo(wire(GuideVersionB::CLICK_TOWER_FIX_2))) {
        showGuideWnd(require("ok_button"), atButton);
    }
}

void TowerWindow::onButton() {
    manager().hooks().playButtonSound();
    // A local reference, so that nothing is read through this dialog once it has been closed
    // below.
    WindowManager& windows = manager();
    if (have_ >= NEED) {
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        // Closed first: the close shows the city's bars again, which the repair hides.
        windows.closeWindow(this, {}, {.skipAnimation = true});
        // The city plays the repair on its map.
        if (auto* city = dynamic_cast<CityHost*>(windows.getWindow("main_building_main").get()))
            city->checkGuide();
        return;
    }
    if (hasApp()) {
        SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        if (self) self->saveClickButtonInfo(wire(ButtonFunctionId::CAMPAIGN));
        // With the map already open nothing is requested, and the button merely closes the dialog.
        if (self && !windows.isWindowOpen("campaign_map")) {
            // The dialog is gone by the time the map answers.
            self->loadWorldMap([](error err) {
                // The answer can arrive after the app or its window manager is gone, so both are
                // checked before use.
                if (err != error::OK || !hasApp() || !app().hasWindowManager()) return;
                WindowManager& windows = app().windowManager();
                if (windows.isWindowOpen("guide")) windows.closeWindow("guide");
                openChapterWindowAsync(nlohmann::json::object());
            });
        }
    }
    // Runs at once, without waiting for the map's answer.
    windows.closeWindow(this);
}

}  // namespace ozu
