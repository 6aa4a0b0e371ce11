#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

// The lucky ring's light: steps along the fourteen cells, lap after lap, to each cell a draw's
// awards stop on, blinking there before it runs on.
namespace light_run {

inline constexpr int CELLS = 14;
inline constexpr double RUN_PAUSE = 0.05;

struct Step {
    int cell = 1;
    double at = 0;
    // The award (its index in the reply) this step delivers; -1 for none.
    int award = -1;
};

struct Run {
    std::vector<Step> steps;
    double end = 0;
};

struct Pace {
    int extraLaps;
    int stopLights;
    double stopPause;
};
inline constexpr Pace ONE_DRAW{2, 4, 0.4};
inline constexpr Pace FIVE_DRAWS{1, 2, 0.2};

// Stops are (cell, award index) pairs in award order; every run starts at cell 1.
struct Stop {
    int cell;
    int award;
};
Run plan(const std::vector<Stop>& stops, const Pace& pace);

// The cells the awards stop on: an award matches the first cell (by number) holding its item, a
// fragment award the cell of its hero; an award without a cell makes no stop.
std::vector<Stop> stopsOf(const nlohmann::json& awards, const std::vector<std::int64_t>& cellItems,
                          const std::function<std::int64_t(std::int64_t)>& heroOfItem);

}  // namespace light_run

}  // namespace ozu
