/*
 * Holds the jigsaw record last loaded and works out from it whether the red mark should show.
 * loadInfo replaces the record and then refreshes the mark, so both follow the same data. The
 * piece getters read the type and the needed amount from a table, not from the record. A finish
 * broadcast becomes a banner in the top bar.
 */
#include "app/activities/models/jigsaw.h"

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/festival_tables.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// Gives a shared null for a missing key, so lookups can be chained without tests. The result
// refers into the record, which must outlive it.
const nlohmann::json& jigField(const nlohmann::json& record, const char* key) {
    static const nlohmann::json none;
    return record.is_object() && record.contains(key) ? record[key] : none;
}

}  // namespace

void Jigsaw::onRegister() {
    FestivalModel::onRegister();
    registerEvent(event::BROCAST_FINISH_JIGSAW, &Jigsaw::onBrocastFinishJigsaw_);
}

void Jigsaw::loadInfo(Callback callback) {
    request(mid::Load_Jigsaw_Info, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                // A transport error ends here: the mark is not refreshed and the callback is not
                // called.
                if (err != error::OK) return;
                if (succeeded(err, answer) && answer.is_object() && !answer.empty()) {
                    activity_ = answer;
                    // An answer without details leaves this null; jigsawPieces then gives nullptr
                    // and redMark is false.
                    details_ = jigField(answer, "details");
                    engine::log("ozu: festival Jigsaw loaded");
                }
                // Runs before the callback, and also after a refused or empty answer, when it
                // works from the details already held.
                updateRedMark();
                if (callback) callback(err, answer);
            });
}

// Changes nothing held here; the board changes through loadInfo or through the pointer from
// jigsawPieces.
void Jigsaw::put(const nlohmann::json& params, Callback callback) {
    send(mid::Put_Jigsaw, params, std::move(callback));
}

// The pointer leads into details_ and lets the caller edit it in place; do not keep it across a
// loadInfo, which replaces the value.
nlohmann::json* Jigsaw::jigsawPieces() {
    if (!details_.is_object() || !details_.contains("jig_infos")) return nullptr;
    return &details_["jig_infos"];
}

std::optional<long long> Jigsaw::pieceType(long long jigsawId) const {
    const ActivityJigsawTable* table = context().tables().activityJigsaw.get();
    return table ? table->type(jigsawId) : std::nullopt;
}

std::optional<long long> Jigsaw::pieceAmount(long long jigsawId) const {
    const ActivityJigsawTable* table = context().tables().activityJigsaw.get();
    return table ? table->amount(jigsawId) : std::nullopt;
}

// An award reached and not claimed, or a tile not put whose count has reached its amount; a list
// shorter than the board leaves the missing tiles out.
bool Jigsaw::redMark() const {
    const nlohmann::json& can = jigField(details_, "can_award");
    const nlohmann::json& claimed = jigField(details_, "is_awards");
    if (can.is_array() && claimed.is_array())
        for (std::size_t i = 0; i < can.size() && i < claimed.size(); ++i)
            if (readWhole(can[i], "can_award") == 1 && readWhole(claimed[i], "is_awards") == 0) return true;
    const nlohmann::json& tiles = jigField(details_, "jig_infos");
    if (!tiles.is_array()) return false;
    for (std::size_t i = 0; i < tiles.size() && i < TOTAL_PIECES; ++i) {
        const nlohmann::json& tile = tiles[i];
        const std::optional<long long> id = readWholeField(tile, "jigsaw_id");
        const std::optional<long long> count = readWholeField(tile, "count");
        const std::optional<long long> amount = id ? pieceAmount(*id) : std::nullopt;
        // With an amount of 5, an unput tile with count 5 turns the mark on and one with count 4
        // does not. A missing is_put, count or table amount never does.
        if (readWholeField(tile, "is_put") == 0 && count && amount && *count >= *amount) return true;
    }
    return false;
}

void Jigsaw::onBrocastFinishJigsaw_(Event& event) {
    WindowManager* windows = context().windows();
    // No banner while the jigsaw window is open.
    if (!windows || windows->isWindowOpen("jigsaw")) return;
    const nlohmann::json& msg = jigField(event.params, "msg");
    const nlohmann::json& content = jigField(msg, "content");
    // Broadcast texts are shown as plain text.
    relay("main_scene_top", "showBroadcast", {{"msg", content.is_string() ? content : ""}, {"time", 7}});
}

}  // namespace ozu
