#pragma once

namespace ozu {

// Sub-kinds of consumables in the item table's sub_type.
enum class ConsumeItemType : int {
    PET_DRINK_ITEM = 3,
};

}  // namespace ozu
