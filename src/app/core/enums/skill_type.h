#pragma once

namespace ozu {

// Skill kinds, the skill table's type.
enum class SkillType : int {
    BUFF_SELF = 3,
};

}  // namespace ozu
