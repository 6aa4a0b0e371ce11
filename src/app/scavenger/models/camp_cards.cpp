/*
 * Works out a camp card's state, remaining seconds and percent from a team record and the current
 * time. Reload and tick share the same trip figures but keep separate time offsets.
 */
#include "app/scavenger/models/camp_cards.h"

#include <algorithm>
#include <cstdio>

#include "app/core/json_number.h"

namespace ozu {

namespace {

struct CampTrip {
    long long start = 0, need = 0;
    long long end() const { return start + need; }
};

// Missing fields become 0, and a need of 0 makes both callers treat the record as having no trip.
CampTrip campTripOf(const nlohmann::json* record) {
    if (!record) return {};
    return {readWholeField(*record, "start_time").value_or(0),
            readWholeField(*record, "need_time").value_or(0)};
}

CampCard runningCard(const CampTrip& t, long long left) {
    CampCard c{CampCardState::RUNNING, left, 0};
    c.percent = t.need > 0 ? 100.0 - static_cast<double>(left) / static_cast<double>(t.need) * 100.0 : 0;
    return c;
}

}  // namespace

CampCard campCardOnReload(const nlohmann::json* record, bool sentMark, long long now) {
    const CampTrip t = campTripOf(record);
    if (t.need <= 0) return {};
    CampCard card;
    if (t.start != 0 && now >= t.start)
        card.state = now < t.end() ? CampCardState::RUNNING : CampCardState::FINISHED;
    if (sentMark || now < t.start) card.state = CampCardState::RUNNING;
    // For start 100, need 60 and now 130 this leaves 29 seconds, about 51.7 percent; the tick at
    // the same moment gives 28 and turns to finished at 159.
    if (card.state == CampCardState::RUNNING) return runningCard(t, t.end() - now - 1);
    return card;
}

std::optional<CampCard> campCardOnTick(const nlohmann::json* record, long long now) {
    const CampTrip t = campTripOf(record);
    if (!record || t.need <= 0) return std::nullopt;
    if (now < t.end() - 1) return runningCard(t, t.end() - now - 2);
    return CampCard{CampCardState::FINISHED, 0, 100};
}

std::string campTimeText(long long seconds) {
    seconds = std::max(0LL, seconds);
    char text[32];
    // 90061 seconds read 25:01:01.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace ozu
