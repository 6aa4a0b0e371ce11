/*
 * Resolves an activity record to a pack row and its hero through a chain of lookups, from charge
 * id to row to hero, where the first miss ends with no offer.
 */
#include "app/activities/models/time_limit_offer.h"

#include "app/core/json_number.h"
#include "app/tables/red_packet_time_limit_tables.h"

namespace ozu {

std::optional<TimeLimitOffer> resolveTimeLimitOffer(const TimeLimitTable& table,
                                                    const nlohmann::json& record) {
    const nlohmann::json details =
        record.is_object() ? record.value("details", nlohmann::json()) : nlohmann::json();
    const std::optional<long long> charge =
        details.is_object() ? readWholeField(details, "charge_id") : std::nullopt;
    if (!charge) return std::nullopt;
    const std::optional<int64_t> row = table.getIdByCharge(static_cast<double>(*charge));
    if (!row) return std::nullopt;
    const std::optional<double> hero = table.getHeroid(*row);
    // A hero of 0 or less counts as none, like an absent one.
    if (!hero || *hero <= 0) return std::nullopt;
    return TimeLimitOffer{*row, static_cast<int>(*hero)};
}

}  // namespace ozu
