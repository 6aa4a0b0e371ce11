#pragma once

namespace ozu {

// Daily purchases: ids of the daily-consume table, sent as consume_id.
enum class DailyConsumeType : int {
    Gold = 1,
    Magicka = 2,
};

}  // namespace ozu
