#pragma once

#include <string>

#include "lib/battle/tables/table_skill.h"

namespace ozu {

// The skills with their display columns. Only the skill rows are read: the screens never ask for
// a skill's look on a model. Text getters hand out the stored keys; callers translate them.
class SkillTable : public battle::table_skill {
public:
    explicit SkillTable(const battle::table_source& battleTables)
        : battle::table_skill(battleTables, false) {}

    // Each gives the empty text for a skill the table lacks.
    const std::string& skillName(int id) const;
    const std::string& skillDesc(int id) const;
    // The upgrade description of kind 2 or 3 (desc2, desc3); the empty text for another kind.
    const std::string& skillUpgrade(int id, int kind) const;
    const std::string& skillNumInit(int id) const;
    const std::string& skillNumStep(int id) const;
    const std::string& skillIcon(int id) const;
};

}  // namespace ozu
