#pragma once

namespace ozu {

// The first step of each kind of the not-forced guide (kind x 1000 + step).
enum class GuideNF : int {
    MISSION = 1001,
    SKILL = 2001,
    SUMMON = 3001,
    JINJIE = 4001,
};

}  // namespace ozu
