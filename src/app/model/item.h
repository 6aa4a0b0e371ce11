#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/drop_slot.h"

namespace ozu {

class Backpack;
class ItemTable;

// One item of the item table as an object: its attributes, its enchant levels and points, and its
// recipe with the test whether the bag holds what making it takes.
class Item {
public:
    using AttrMap = std::map<int, double>;
    static constexpr long long INVALID_ID = -1;

    // `bag` is the player's bag when there is one (its counts answer getSelfNum and isHasMaterial).
    Item(const ItemTable& items, const Backpack* bag = nullptr);

    // {item_id, table_id, moneng (0), is_collected (false)}.
    void populate(const nlohmann::json& params);
    nlohmann::json toParams() const;
    std::string toString() const { return toParams().dump(); }

    long long getItemID() const { return itemID_; }
    long long getTableID() const { return tableID_; }
    const std::string& getName() const;
    const std::string& getDesc() const;
    const std::string& getSubDesc() const;
    long long getColor() const;
    long long getLevel() const;
    const AttrMap& getAttr() const { return attrs_; }
    // The attributes with strength, wisdom and agility turned into what they give.
    AttrMap getAttrFloat(std::optional<int> heroType = std::nullopt) const;

    // Enchant levels: the points each level needs, and where the item's points stand.
    const std::vector<double>& getFumoNeed() const { return fumoNeed_; }
    int getMaxFumoStar() const { return static_cast<int>(fumoNeed_.size()); }
    double getTotalFumo() const;
    int getFumoLev() const;
    double getCurrentLevelMoneng() const;
    AttrMap getFumoAttr() const { return getFumoByLevel(getFumoLev()); }
    AttrMap getFumoByLevel(int level) const;
    void addFumo(long long materialID, double num = 1);
    void removeFumo(long long materialID);
    double moneng_ = 0;

    void setStateCollected() { collected_ = true; }
    void setCollected() { collected_ = true; }
    bool isCollected() const { return collected_; }
    long long getSelfNum() const;
    bool isInBackpack() const { return getSelfNum() > 0; }

    const std::vector<double>& getCompose() const;
    const std::vector<double>& getComposeNum() const;
    double composeMana() const;
    // Whether the item can be made now from the bag, making missing materials on the way; the
    // bag itself is not touched. A recipe that names its own product, directly or further down,
    // answers false instead of looping.
    bool isHasMaterial() const;

    // Picks where the stage's fight shows this item falling and keeps it; nothing is kept when
    // the stage offers no place.
    void initDrop(const DropStage& stage, battle::Random& random) {
        drop_ = pickDropSlot(stage, tableID_, random);
    }
    const std::optional<DropSlot>& getDrop() const { return drop_; }

private:
    const ItemTable& items_;
    const Backpack* bag_;
    long long itemID_ = INVALID_ID;
    long long tableID_ = 0;
    bool collected_ = false;
    AttrMap attrs_;
    std::vector<double> fumoNeed_;
    std::optional<DropSlot> drop_;
};

}  // namespace ozu
