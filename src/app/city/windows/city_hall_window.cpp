/*
 * Fills the city hall's window as it opens: a fixed number of list rows, the captions, and the
 * player's name, level, VIP number and avatar. All the filling is done in willOpen, which also
 * ties the level-up button to the building window for the hall; didOpen then adds the block layer.
 * Without an app or a player record, the player's nodes keep what the layout gave them.
 */
#include "app/city/windows/city_hall_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/font_type.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void CityHallWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    UIListViewPtr list =
        makeListIn(require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT, "rows");
    for (int i = 0; i < ROWS; ++i) {
        engine::NodePtr row = hasApp() ? app().assets().loadNodeFromJson(ROW_LAYOUT) : nullptr;
        // An empty node stands in for a row that cannot be loaded, so the list still gets its full
        // count.
        addListRow(*list, row ? row : engine::Node::create());
    }
    // The list is reloaded once, after the last row is in.
    list->reload();
    setStringByType(*require<engine::Label>("lev_up_txt"), tr("LEV_UP"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("title"), tr("CITY_HALL_TITLE"), wire(fontType::TEXT));
    if (SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr) {
        require<engine::Label>("vip_num")->setString(std::to_string(self->vip));
        require<engine::Label>("name_text")->setString(self->playerName);
        require<engine::Label>("level_text")->setString(tr("LV") + std::to_string(self->lev));
        engine::NodePtr holder = require("avatar_node");
        // Clears the holder first so that the new avatar does not stack on older children.
        holder->removeAllChildren();
        setPlayerAvatar(self->avatarId, self->avatarFrame, 0.7f, holder, installedPictureSources());
    }
    onRelease(require("lev_up_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("building_lev_up", {{"type", wire(BuildingType::CITY_HALL)}});
    });
}

void CityHallWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
