#pragma once

namespace ozu {

// Building table ids of the special buildings of the production model.
enum class BuildingID : int {
    BAGUATU_TABLEID = 101,
    DONGHUANGZHONG_TABLEID = 102,
    GUANGHANGONG_TABLEID = 103,
    LUOSHENGONG_TABLEID = 104,
    SHENNVDIAN_TABLEID = 105,
    XUANNVDIAN_TABLEID = 106,
    YANWUCHANG_TABLEID = 107,
};

}  // namespace ozu
