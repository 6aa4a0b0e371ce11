/*
 * Holds the market's entries as the server's raw JSON, split into three maps by kind and keyed by
 * table id. The list is booked from the load's own callback, while a purchase is booked from its
 * event, so buy only reports the outcome to its caller. Lookups by id alone go through the maps in
 * the order glory, normal, special.
 */
#include "app/shop/models/market.h"

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

void Market::onRegister() {
    registerEvent(event::MARKET_BUY, &Market::onBuy_);
}

std::optional<long long> Market::now_() const {
    return context().serverTime() ? context().serverTime()->getServerTime() : std::nullopt;
}

void Market::loadMarketInfo(Callback callback) {
    if (isLoaded_) {
        if (callback) callback(error::OK);
        return;
    }
    // The list answer raises no event: its callback books it.
    request(mid::LOAD_MARKET, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                const bool ok = succeeded(err, answer);
                // Booked before the callback runs, so the caller can read the entries from within
                // it.
                if (ok) onList_(answer);
                isLoaded_ = true;
                if (callback) callback(ok ? error::OK : error::ERROR);
            });
}

void Market::buy(long long tableID, Callback callback) {
    request(mid::MARKET_BUY, {{"table_id", tableID}},
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(succeeded(err, answer) ? error::OK : error::ERROR);
            });
}

void Market::onList_(const nlohmann::json& answer) {
    if (!answer.contains("list") || !answer["list"].is_array()) return;
    const std::optional<long long> now = now_();
    for (const auto& entry : answer["list"]) {
        const std::optional<long long> id = readWholeField(entry, "table_id");
        // The shop table names no market kinds; an entry carries its own, and one without is dropped.
        const std::optional<long long> kind = readWholeField(entry, "market_type");
        if (!id || !kind) continue;
        // Stays null for a kind number outside the three cases, and the entry is then skipped
        // below.
        Entries* into = nullptr;
        switch (static_cast<MarketType>(*kind)) {
            case MarketType::GLORY:
                into = &gloryIDs_;
                break;
            case MarketType::NORMAL:
                into = &normalIDs_;
                break;
            case MarketType::SPECIAL:
                into = &specialIDs_;
                break;
        }
        if (!into) continue;
        (*into)[*id] = entry;
        if (const std::optional<long long> expire = readWholeField(entry, "expire_time"))
            if (!expireTime_ || (*expireTime_ > *expire && now && *expire > *now)) expireTime_ = *expire;
    }
}

// Raises the bought count in the stored entry. An entry without num starts from 0, so its first
// purchase makes it 1; an id that no map holds changes nothing.
void Market::onBuy_(Event& e) {
    if (isRefusal(e.params)) return;
    const std::optional<long long> id = readWholeField(e.params, "table_id");
    if (!id) return;
    for (Entries* kind : {&gloryIDs_, &normalIDs_, &specialIDs_}) {
        auto it = kind->find(*id);
        if (it == kind->end()) continue;
        it->second["num"] = readWholeField(it->second, "num").value_or(0) + 1;
        it->second["created_time"] = now_().value_or(0);
        // Stops at the first map holding the id, so one purchase is never counted twice.
        return;
    }
}

// Any type other than glory or special gets the normal entries.
const Market::Entries& Market::getMarketInfos(MarketType type) const {
    switch (type) {
        case MarketType::GLORY:
            return gloryIDs_;
        case MarketType::SPECIAL:
            return specialIDs_;
        default:
            return normalIDs_;
    }
}

// Points into the map itself, so a later purchase shows through the pointer; it must not outlive
// this model.
const nlohmann::json* Market::getMarketInfo(long long tableID) const {
    for (const Entries* kind : {&gloryIDs_, &normalIDs_, &specialIDs_}) {
        auto it = kind->find(tableID);
        if (it != kind->end()) return &it->second;
    }
    return nullptr;
}

}  // namespace ozu
