/*
 * Fills a vertical list with recharge tiles and builds its rows on demand. load() derives the
 * tiles from the tables and the player's records, show() stores them and reloads the list, and the
 * list then asks row() for each line. Scroll events feed drag_, which the tile taps consult so
 * that a drag does not end in tapped(). The callbacks hold `this`, so the grid has to outlive its
 * list's use of them.
 */
#include "app/shop/windows/vip_recharge_grid.h"

#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/shop/nodes/vip_recharge_item.h"
#include "app/tables/app_tables.h"
#include "app/ui/base_window.h"
#include "app/ui/window_manager.h"

#ifdef OZU_DEBUG
#include "app/net/backend.h"
#include "app/shop/models/simulated_charge.h"
#include "app/tables/charge_tables.h"
#endif

namespace ozu {

VipRechargeGrid::VipRechargeGrid(BaseWindow& window, const engine::NodePtr& area) : window_(window) {
    // The row count rounds up: 9 tiles give (9 + 3) / 4 = 3 rows, the last holding one tile, and
    // no tiles give 0 rows.
    list_ = makeLazyList(
        area, UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>((tiles_.size() + PER_ROW - 1) / PER_ROW); },
        [this](UIListView& l, int index) { return row(l, index); });
    list_->setName("recharge_grid");
    list_->setBounceable(true);
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.y);
        if (e.name == "moved") drag_.moved(e.y);
    });
}

// Defined here because the header only forward declares SimulatedCharge, and the debug build's
// unique_ptr needs the complete type to delete it.
VipRechargeGrid::~VipRechargeGrid() = default;

void VipRechargeGrid::load(SelfPlayer& self) {
    auto build = [this, &self] {
        const AppTables& tables = app().tables();
        show(rechargeTiles(*tables.charge, *tables.giftbag, self.vipChargeData,
                           shownGiftbags(*tables.giftbag, self.vipGiftBoxData), self.leftCardDay));
    };
    if (!self.vipGiftBoxData.is_null()) return build();
    // An answer after the window closed finds the grid gone.
    std::weak_ptr<bool> alive = alive_;
    // build uses `this` and the player by reference, so the expiry test must come before it. A
    // failed answer leaves the list as it was.
    self.queryChargeData([alive, build](error err) {
        if (!alive.expired() && err == error::OK) build();
    });
}

void VipRechargeGrid::show(std::vector<RechargeTile> tiles) {
    tiles_ = std::move(tiles);
    list_->reload();
}

UIListViewItemPtr VipRechargeGrid::row(UIListView& list, int index) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    holder->setName("recharge_row_" + std::to_string(index));
    float height = 0;
    for (int k = 0; k < PER_ROW; ++k) {
        // index counts from 1: row 2 starts at position (2 - 1) * 4 = 4, the fifth tile, named
        // recharge_tile_5. A short last row ends at the break.
        const std::size_t position = static_cast<std::size_t>((index - 1) * PER_ROW + k);
        if (position >= tiles_.size()) break;
        auto tile = VipRechargeItem::create(window_.manager());
        tile->setName("recharge_tile_" + std::to_string(position + 1));
        tile->setParams(tiles_[position]);
        const engine::Size size = tile->getContentSize();
        tile->setPosition(static_cast<float>(k) * (size.width + TILE_GAP), ROW_GAP / 2);
        height = size.height + ROW_GAP;
        // The tap handler keeps its own copy, since show() may replace tiles_ while this node
        // still exists.
        const RechargeTile params = tiles_[position];
        addListTap(
            tile, [this] { return drag_.isMoved(); }, [this, params] { tapped(params); });
        holder->addChild(tile);
    }
    holder->setContentSize({list.getViewRect().size.width, height});
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

void VipRechargeGrid::tapped([[maybe_unused]] const RechargeTile& tile) {
    // Paying is the platform's business: a release build has nothing to do here.
#ifdef OZU_DEBUG
    window_.manager().hooks().playButtonSound();
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self || !self->playerID) return;
    // Created on the first tap that has a player id, then reused by later ones.
    if (!simulated_) simulated_ = std::make_unique<SimulatedCharge>(app().backend().scheduler());
    const auto& url = app().backend().hooks().webApiUrl;
    simulated_->request(url ? url() : std::string(Backend::DEFAULT_WEB_API_URL), *self->playerID,
                        tile.chargeId);
#endif
}

}  // namespace ozu
