#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace ozu {

class TimeLimitTable;

// The hero of a time-limited pack, resolved from the activity record's `charge_id`.
struct TimeLimitOffer {
    long long rowId = 0;
    int heroId = 0;
};

// The pack row whose charge id is the record's and its hero; none when no row has it (or the row
// names no hero): such an offer has nothing to show.
std::optional<TimeLimitOffer> resolveTimeLimitOffer(const TimeLimitTable& table,
                                                    const nlohmann::json& record);

}  // namespace ozu
