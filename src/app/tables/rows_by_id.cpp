/*
 * Writes one log line per call, such as "activity_time_limit_980:get asked for id 7, which has no
 * row".
 */
#include "app/tables/rows_by_id.h"

#include "engine/base/log.h"

namespace ozu {

void logMissingRow(std::string_view table, std::string_view getter, int64_t id) {
    engine::log(std::string(table) + ":" + std::string(getter) + " asked for id " + std::to_string(id) +
                ", which has no row");
}

}  // namespace ozu
