/*
 * Copies a stage record's optional fields into JSON, where a stored 0 is still written.
 */
#include "app/campaign/stage_record_json.h"

namespace ozu {

nlohmann::json stageRecordJson(const StageRecord& record) {
    // Made an object up front so an empty record gives {}, not null.
    nlohmann::json j = nlohmann::json::object();
    auto put = [&](const char* key, const std::optional<long long>& v) {
        if (v) j[key] = *v;
    };
    put("star", record.star);
    put("count", record.count);
    put("dailyLimit", record.dailyLimit);
    put("resetCount", record.resetCount);
    put("isRewarded", record.isRewarded);
    return j;
}

}  // namespace ozu
