// A sweep's answer booked into the player's records.
#include <algorithm>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"

namespace ozu {
namespace {

constexpr long long SWEEP_TICKET_ID = 50001013;
// Campaign types from 11 to 15, both ends included, keep their remaining tries in trialInfos_;
// other types go through challengeInfos_.
constexpr long long FIRST_TRIAL_KIND = 11;
constexpr long long LAST_TRIAL_KIND = 15;

// Absent keys are turned away before the lookup because operator[] on a const JSON object must not
// be given a key it lacks.
std::optional<long long> sweptField(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) return std::nullopt;
    return wholeNumber(record[key]);
}

}  // namespace

void SelfPlayer::bookSweep(long long stageId, long long sweepNum, const nlohmann::json& answer) {
    if (!answer.is_object()) return;
    if (Backpack* bag = getBackpack()) {
        // Capped at what the bag holds: a sweep of 5 with 3 tickets left removes 3.
        bag->removeItem(SWEEP_TICKET_ID, std::min<long long>(sweepNum, bag->getItemNumByID(SWEEP_TICKET_ID)));
        auto add = [bag](const nlohmann::json& entry) {
            const auto id = sweptField(entry, "item_id");
            const auto num = sweptField(entry, "item_num");
            if (id && num && *id > 0 && *num > 0) bag->addItemsByID(*id, *num);
        };
        // Items come as a list of lists, one inner list per run, while the additional rewards
        // below are one flat list.
        if (answer.contains("items") && answer["items"].is_array())
            for (const auto& run : answer["items"])
                if (run.is_array())
                    for (const auto& entry : run) add(entry);
        if (answer.contains("additional") && answer["additional"].is_array())
            for (const auto& entry : answer["additional"]) add(entry);
        // Sent after the removal and the additions, so a listener reads the finished bag.
        context().dispatcher().dispatchEvent(Event(event::ITEM_CHANGED));
    }
    const AppTables& tables = context().tables();
    if (const auto left = sweptField(answer.value("trial", nlohmann::json()), "left_times")) {
        // Without the campaign table the kind is 0, which fits neither branch, so no counter
        // changes.
        const long long kind =
            tables.campaign ? static_cast<long long>(tables.campaign->campaignType(stageId)) : 0;
        if (kind >= FIRST_TRIAL_KIND && kind <= LAST_TRIAL_KIND) {
            auto found = trialInfos_.find(kind);
            // Only an entry already present is updated; a sweep never creates one.
            if (found != trialInfos_.end()) found->second.leftTimes = *left;
        } else if (tables.campaign) {
            auto found =
                challengeInfos_.find(static_cast<long long>(tables.campaign->challengeType(stageId)));
            if (found != challengeInfos_.end()) found->second.leftTimes = *left;
        }
    }
    const nlohmann::json campaign = answer.value("campaign", nlohmann::json());
    if (worldMaps_ && campaign.is_object()) {
        auto found = worldMaps_->find(stageId);
        if (found == worldMaps_->end()) return;
        // A negative limit is ignored and the earlier one stays, while the reset count below is
        // taken whatever its sign.
        if (const auto limit = sweptField(campaign, "daily_limit"); limit && *limit >= 0)
            found->second.dailyLimit = limit;
        if (const auto resets = sweptField(campaign, "reset_count")) found->second.resetCount = resets;
    }
}

}  // namespace ozu
