#pragma once

namespace ozu {

// summon_type of summon requests: ids of the summon table's rows.
enum class SummonType : int {
    Mana = 1,
    Crystal = 2,
    CrystalFree = 3,
    Stone = 4,
};

}  // namespace ozu
