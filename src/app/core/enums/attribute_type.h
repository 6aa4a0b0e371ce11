#pragma once

namespace ozu {

// Attribute ids, the same numbers as the battle's attribute list and the attribute table.
enum class AttributeType : int {
    STRENGTH = 1,
    WISE = 2,
    AGILE = 3,
    HP = 4,
    AD = 5,
    AP = 6,
    HUJIA = 7,
    MOKANG = 8,
    AD_BAOJI = 9,
    ADD_SKILL = 20,
    TOTAL_NUM = 22,
    TOTAL_ATTR_NUM = 45,
};

}  // namespace ozu
