#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ozu {

class FunctionOpenTable;

// The next function the city's tip would announce, and what opens it.
struct NewFuncTip {
    enum class Condition { LEVEL = 1, STAGE = 2 };

    int64_t id = 0;
    Condition condition = Condition::LEVEL;
    // The opening level, or the opening stage as "chapter-stage" (200021 gives "2-21").
    std::string conditionText;
    long long level = 0;
    std::string name, desc, image;
};

namespace new_func_tip {

// At these levels the tip names the next stage function even when a level function is due.
inline constexpr long long STAGE_TIP_FROM_LEV = 14;
inline constexpr long long STAGE_TIP_TO_LEV = 17;

// The function with the lowest opening level above the player's and within the team level cap;
// failing that, or at levels 14 to 17, the first function opened by a stage not yet passed.
std::optional<NewFuncTip> getNewTip(const FunctionOpenTable& table, long long lev, long long maxTeamLev,
                                    long long normalCampaignId);

// 200021 gives "2-21": the chapter is the id without its last five digits.
std::string stageText(long long stageId);

}  // namespace new_func_tip
}  // namespace ozu
