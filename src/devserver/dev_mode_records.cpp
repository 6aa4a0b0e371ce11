/*
 * Loads and saves one JSON object per player in whichever table the caller names, replacing the
 * old record whole on each save.
 */
#include "devserver/dev_mode_records.h"

#include "devserver/dev_store.h"

namespace ozu::dev {

std::optional<nlohmann::json> loadModeRecord(DevStore& store, const std::string& table, long long playerId) {
    // The table name is joined into the text because a placeholder can bind values but not names;
    // it must therefore come from the code's own constants.
    auto st = store.prepare("SELECT record FROM " + table + " WHERE player_id = ?");
    st.bind(1, playerId);
    if (!st.step()) return std::nullopt;
    nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
    if (!record.is_object()) return std::nullopt;
    return record;
}

void saveModeRecord(DevStore& store, const std::string& table, long long playerId,
                    const nlohmann::json& record) {
    auto st = store.prepare("INSERT INTO " + table +
                            "(player_id, record) VALUES(?, ?) "
                            "ON CONFLICT(player_id) DO UPDATE SET record = excluded.record");
    st.bind(1, playerId).bind(2, record.dump());
    st.run();
}

}  // namespace ozu::dev
