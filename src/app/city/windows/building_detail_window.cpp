/*
 * Puts the title on a building detail window and lays an empty vertical list over the layout's
 * list area. The constructor loads the player and event-centre models, willOpen() writes the text
 * and makes the list, and didOpen() adds the blocking layer after the base class has done its
 * part.
 */
#include "app/city/windows/building_detail_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/model/event_centre.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

BuildingDetailWindow::BuildingDetailWindow(WindowManager& manager, std::optional<std::string> name,
                                           nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    // With no app there are no models to load; the window is still built, just without them.
    if (!hasApp()) return;
    app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    app().models().load<EventCentre>(ModelType::EVENTCENTRE);
}

void BuildingDetailWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    setStringByType(*require<engine::Label>("title"), manager().hooks().translate("BUILDING_LEV_UP_DES"),
                    wire(fontType::TEXT));
    // The rows would come from ROW_LAYOUT; no data names them.
    makeListIn(require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT, "rows");
}

void BuildingDetailWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
