/*
 * Lays the guild emblems out as a grid inside a vertical list and announces the tapped one through
 * the app's event dispatcher. The whole grid is built while the window opens, and each box has its
 * own tap handler that leads to pick. The choice leaves only as an event and is not stored here.
 */
#include "app/guild/windows/guild_create_icon_window.h"

#include "app/app_context.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/guild/guild_misc.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void GuildCreateIconWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    require<engine::Label>("title")->setString(manager().hooks().translate("GUILD_AVATAR"));
    const std::vector<long long> ids = guildEmblemIds();

    engine::NodePtr area = require("list_area");
    const engine::Size size = area->getContentSize();
    ListViewParams listParams;
    listParams.viewRect = engine::Rect{0, 0, size.width, size.height};
    listParams.direction = UIScrollView::DIRECTION_VERTICAL;
    listParams.alignment = UIListView::ALIGNMENT_LEFT;
    list_ = UIListView::create(listParams);
    list_->setName("emblem_list");
    list_->setBounceable(true);
    area->addChild(list_);
    // Cells are square. In an area 480 wide each is 120, so the box centres stand at 60, 180, 300
    // and 420.
    const float quarter = size.width / PER_ROW;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Steps through the ids a row at a time. Ten ids start rows at 0, 4 and 8, and the last row
    // holds two boxes; no ids give an empty list.
    for (std::size_t first = 0; first < ids.size(); first += PER_ROW) {
        auto row = engine::Node::create();
        row->setContentSize({size.width, quarter});
        for (std::size_t k = first; k < ids.size() && k < first + PER_ROW; ++k) {
            const long long id = ids[k];
            auto box = engine::Node::create();
            box->setName("emblem_" + std::to_string(id));
            box->setContentSize({BOX_SIZE, BOX_SIZE});
            // With the anchor in the middle, the shrinking on press stays centred on the cell.
            box->setAnchorPoint({0.5f, 0.5f});
            box->setPosition(quarter * (static_cast<float>(k - first) + 0.5f), quarter / 2);
            if (hasApp()) setTeamBorder(static_cast<int>(id), box, installedPictureSources());
            row->addChild(box);
            // A weak handle, so the press callback does not keep its own box alive.
            engine::NodeHandle held = box;
            addListTapWithin(
                box, DRAG_DISTANCE,
                [this, alive, id] {
                    if (!alive.expired()) pick(id);
                },
                [held](bool down) {
                    if (auto b = held.lock()) b->setScale(down ? PRESSED_SCALE : 1.0f);
                },
                true);
        }
        auto item = list_->newItem(row);
        item->setItemSize(row->getContentSize());
        list_->addItem(item);
    }
    list_->reload();
}

void GuildCreateIconWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// The event goes out before the window closes, and the close comes last because nothing here may
// use the window after it.
void GuildCreateIconWindow::pick(long long id) {
    manager().hooks().playButtonSound();
    if (hasApp()) app().dispatcher().dispatchEvent(Event(event::TEAM_ICON_REFRESH, id));
    manager().closeWindow(this);
}

}  // namespace ozu
