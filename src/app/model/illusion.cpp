/*
 * Copies the server's answers into the model's public fields. Loading replaces the whole state and
 * then announces a red-mark check, while buying refreshes just the two challenge counters. Both
 * write only when succeeded accepts the answer; after a failure the old values stay, and a given
 * callback still runs with err.
 */
#include "app/model/illusion.h"

#include "app/core/enums/check_middle_red.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_model_tables.h"

namespace ozu {

namespace {

// A field without a whole value becomes 0, so an accepted answer that lacks "hurt" resets damage
// instead of keeping the last one.
long long illusionField(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(0);
}

}  // namespace

Illusion::Illusion(ModelContext& context) : BaseModel(context) {}

void Illusion::loadIllusionInfos(Callback callback) {
    request(
        mid::ILLUSION_LOAD_INFO, nlohmann::json::object(),
        [this, callback = std::move(callback)](error err, const nlohmann::json& a, const nlohmann::json&) {
            if (succeeded(err, a)) {
                const nlohmann::json boss = a.value("paradise_info", nlohmann::json::object());
                id = illusionField(boss, "paradise_id");
                isOpen = illusionField(boss, "count") < 1;
                // A beaten boss hands over to the next one of the chain.
                if (!isOpen) {
                    // The lookup starts from the id just read, so that id must be set first.
                    // Without the chain table the id becomes 0; isOpen stays false either way.
                    const IllusionCampaignTable* chain = context().tables().illusionCampaign.get();
                    id = chain ? chain->nextBoss(id) : 0;
                }
                times = illusionField(a, "challenge_times");
                buyPre = illusionField(a, "buy_times");
                damage = illusionField(a, "hurt");
                rank = illusionField(a, "rank");
                // Sent after the fields are written, so a listener that reads this model finds the
                // new state.
                Event check(event::CHECK_MIDDLE_RED_MARK, static_cast<int>(CheckMiddleRed::ILLUSION));
                context().dispatcher().dispatchEvent(check);
            }
            if (callback) callback(err);
        });
}

void Illusion::buyTimes(Callback callback) {
    request(
        mid::ILLUSION_BUY_TIMES, nlohmann::json::object(),
        [this, callback = std::move(callback)](error err, const nlohmann::json& a, const nlohmann::json&) {
            if (succeeded(err, a)) {
                times = illusionField(a, "challenge_times");
                buyPre = illusionField(a, "buy_times");
            }
            if (callback) callback(err);
        });
}

}  // namespace ozu
