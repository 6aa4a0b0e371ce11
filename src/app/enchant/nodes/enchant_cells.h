#pragma once

#include <memory>
#include <optional>

#include "app/model/backpack.h"
#include "app/model/item.h"
#include "engine/scene/node.h"

namespace ozu {

class ItemTable;

// The cell of one equipment slot: its own working copy of the slot's piece, drawn with its
// icon and the stars the copy reaches.
class EquipItem {
public:
    static constexpr const char* LAYOUT = "windows/main_building/fumo_window/fumo_equip.csb";
    static constexpr int STAR_MARKS = 5;

    EquipItem(const ItemTable& items, const Backpack* bag);
    const engine::NodePtr& node() const { return node_; }
    void setParams(const Item& item);
    Item& getEquipItem() { return *item_; }
    bool hasItem() const { return item_.has_value(); }
    void addItem(long long materialID) { item_->addFumo(materialID); }
    void removeItem(long long materialID) { item_->removeFumo(materialID); }
    // The stars of the working copy.
    void drawStars();
    int equipIndex = 0;

private:
    const ItemTable& items_;
    const Backpack* bag_;
    engine::NodePtr node_;
    std::optional<Item> item_;
};

// The cell of one material: its icon and the count picked of what the bag holds.
class FumoItem {
public:
    static constexpr const char* LAYOUT = "windows/main_building/fumo_window/fumo_item.csb";
    static constexpr float ICON_WIDTH = 114;
    static constexpr float ICON_HEIGHT = 113;

    FumoItem();
    const engine::NodePtr& node() const { return node_; }
    void setParams(const BagEntryPtr& entry);
    void updateNums(long long picked);
    const BagEntryPtr& getFumoItem() const { return entry_; }
    bool minusShown() const;

private:
    engine::NodePtr node_;
    BagEntryPtr entry_;
};

}  // namespace ozu
