/*
 * Answers display texts by skill id: every getter checks `hasID` before it reads the inherited
 * row, and falls back to one shared empty text.
 */
#include "app/tables/skill_table.h"

namespace ozu {

namespace {
// Lives as long as the program because the getters return references to it; a temporary would
// dangle.
const std::string NO_SKILL_TEXT;
}  // namespace

const std::string& SkillTable::skillName(int id) const {
    return hasID(id) ? row(id).skillname : NO_SKILL_TEXT;
}

const std::string& SkillTable::skillDesc(int id) const {
    return hasID(id) ? row(id).desc : NO_SKILL_TEXT;
}

const std::string& SkillTable::skillNumInit(int id) const {
    return hasID(id) ? row(id).desc_num_init : NO_SKILL_TEXT;
}

const std::string& SkillTable::skillNumStep(int id) const {
    return hasID(id) ? row(id).desc_num_step : NO_SKILL_TEXT;
}

const std::string& SkillTable::skillIcon(int id) const {
    return hasID(id) ? row(id).skill_icon : NO_SKILL_TEXT;
}

const std::string& SkillTable::skillUpgrade(int id, int kind) const {
    if (!hasID(id)) return NO_SKILL_TEXT;
    if (kind == 2) return row(id).desc2;
    if (kind == 3) return row(id).desc3;
    return NO_SKILL_TEXT;
}

}  // namespace ozu
