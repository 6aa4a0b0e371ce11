#pragma once

#include <memory>
#include <vector>

#include "app/shop/models/recharge_tiles.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class BaseWindow;
class SelfPlayer;
class SimulatedCharge;
class VipRechargeItem;

// The recharge tiles of the VIP windows: a vertical grid, four to a row, built as it scrolls.
class VipRechargeGrid {
public:
    static constexpr int PER_ROW = 4;
    static constexpr float TILE_GAP = 8;
    static constexpr float ROW_GAP = 20;
    // A touch that moved this far is a drag of the grid, no tap on a tile.
    static constexpr float DRAG_DISTANCE = 10;

    VipRechargeGrid(BaseWindow& window, const engine::NodePtr& area);
    ~VipRechargeGrid();

    // Shows the player's tiles; loads the charge records first when the player has none yet.
    void load(SelfPlayer& self);
    void show(std::vector<RechargeTile> tiles);
    const std::vector<RechargeTile>& tiles() const { return tiles_; }
    UIListView& list() { return *list_; }

private:
    UIListViewItemPtr row(UIListView& list, int index);
    void tapped(const RechargeTile& tile);

    BaseWindow& window_;
    UIListViewPtr list_;
    std::vector<RechargeTile> tiles_;
    DragMark drag_{DRAG_DISTANCE};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
#ifdef OZU_DEBUG
    std::unique_ptr<SimulatedCharge> simulated_;
#endif
};

}  // namespace ozu
