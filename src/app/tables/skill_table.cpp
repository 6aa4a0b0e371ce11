#include "app/tables/skill_table.h"

namespace ozu {

namespace {
const std::string EMPTY;
}  // namespace

const std::string& SkillTable::skillName(int id) const {
    return hasID(id) ? row(id).skillname : EMPTY;
}

const std::string& SkillTable::skillDesc(int id) const {
    return hasID(id) ? row(id).desc : EMPTY;
}

const std::string& SkillTable::skillNumInit(int id) const {
    return hasID(id) ? row(id).desc_num_init : EMPTY;
}

const std::string& SkillTable::skillNumStep(int id) const {
    return hasID(id) ? row(id).desc_num_step : EMPTY;
}

const std::string& SkillTable::skillIcon(int id) const {
    return hasID(id) ? row(id).skill_icon : EMPTY;
}

const std::string& SkillTable::skillUpgrade(int id, int kind) const {
    if (!hasID(id)) return EMPTY;
    if (kind == 2) return row(id).desc2;
    if (kind == 3) return row(id).desc3;
    return EMPTY;
}

}  // namespace ozu
