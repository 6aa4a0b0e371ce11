/*
 * Turns a draw's awards into a timed light run: stopsOf matches awards to cells of the ring, and
 * plan walks from stop to stop, writing steps with growing start times. The award's index travels
 * with its stop, and plan writes it only into the first step there, so the further blinks on that
 * cell don't deliver it again.
 */
#include "app/charge/models/light_run.h"

#include "app/core/json_number.h"

namespace ozu::light_run {

Run plan(const std::vector<Stop>& stops, const Pace& pace) {
    Run run;
    int at = 1;
    double t = 0;
    auto add = [&](int cell, int award, double pause) {
        run.steps.push_back({cell, t, award});
        t += pause;
    };
    for (const Stop& s : stops) {
        // Distance forward around the ring: from cell 12 to cell 3, (-9 % 14 + 14) % 14 is 5. A
        // stop on the current cell gives 0, which becomes a full lap so that the light still
        // moves.
        int d = ((s.cell - at) % CELLS + CELLS) % CELLS;
        if (d == 0) d = CELLS;
        // With ONE_DRAW, cell 1 to cell 5 takes 4 + 28 = 32 moves: 31 passing steps of 0.05, then
        // 4 lights of 0.4, ending at 3.15.
        const int moves = d + CELLS * pace.extraLaps;
        int cell = at;
        for (int i = 0; i < moves - 1; ++i) {
            cell = cell % CELLS + 1;
            add(cell, -1, RUN_PAUSE);
        }
        add(s.cell, s.award, pace.stopPause);
        for (int i = 1; i < pace.stopLights; ++i) add(s.cell, -1, pace.stopPause);
        at = s.cell;
    }
    // The run ends one pause after its last step, which is where `t` already stands.
    run.end = run.steps.empty() ? 0 : t;
    return run;
}

std::vector<Stop> stopsOf(const nlohmann::json& awards, const std::vector<std::int64_t>& cellItems,
                          const std::function<std::int64_t(std::int64_t)>& heroOfItem) {
    std::vector<Stop> out;
    if (!awards.is_array()) return out;
    for (std::size_t i = 0; i < awards.size(); ++i) {
        const nlohmann::json& a = awards[i];
        std::int64_t id = readWholeField(a, "table_id").value_or(0);
        if (a.is_object() && a.value("to_stone", false) == true && heroOfItem) {
            const std::int64_t hero = heroOfItem(id);
            if (hero > 0) id = hero;
        }
        for (std::size_t c = 0; c < cellItems.size(); ++c) {
            if (cellItems[c] == id) {
                out.push_back({static_cast<int>(c) + 1, static_cast<int>(i)});
                break;
            }
        }
    }
    return out;
}

}  // namespace ozu::light_run
