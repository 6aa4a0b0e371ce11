#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/activities.h"
#include "engine/base/geometry.h"

namespace ozu {

// What decides which of the city's activity buttons show: the player, and the answer of the
// nine-activity load (activity id as decimal text to record).
struct ActivityRowState {
    bool hideAll = false;
    long long level = 1;
    // Unset until the account binding has reported.
    std::optional<bool> binded;
    bool worldBossShowing = false;
    nlohmann::json answer = nlohmann::json::object();
};

// The shown buttons of each row, in slot order from the right.
struct ActivityRows {
    std::vector<std::string> first, second;
};

namespace activity_rows {

// The activities the rows' buttons follow (the nine-activity load); none of them is a page of the
// activities window, whose tabs would otherwise list them too.
inline constexpr std::array<Activities, 9> COLUMN_ACTIVITIES{
    Activities::FirstStoreAward, Activities::FirstCharge,
    Activities::TimeLimitAct980, Activities::ChrismasGiftActivity,
    Activities::OneCharge,       Activities::LuckyCrystal,
    Activities::RedPacket,       Activities::NewYearMonster,
    Activities::LuckyCrystal2};

inline constexpr float SLOT_WIDTH = 90;
inline constexpr float STRIP_HEIGHT = 86;
inline constexpr int SIGN_IN_LEVEL = 6;

// The buttons of each row in slot order, as the layout names them.
const std::vector<std::string>& firstRowButtons();
const std::vector<std::string>& secondRowButtons();

ActivityRows layout(const ActivityRowState& state);

// Slot k (from 1) of row 1 or 2 within the icon container.
engine::Vec2 slotPosition(int row, int k);
// A boss's show time in seconds of the day (UTC+8), from its table row.
struct BossShowTime {
    long long start = 0, end = 0;
};
// Whether any of the player's world-boss records (each naming its table row by "id") is in its
// show time at that second of the day, both ends included.
bool worldBossInShowTime(const std::map<long long, nlohmann::json>& bosses, long long second,
                         const std::function<std::optional<BossShowTime>(long long)>& showTimeOf);

// The backing strip of a row of n buttons, and where its right middle stands.
engine::Size stripSize(std::size_t buttons);
engine::Vec2 stripPosition(int row);

}  // namespace activity_rows

}  // namespace ozu
