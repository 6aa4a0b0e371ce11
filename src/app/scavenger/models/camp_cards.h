#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ozu {

enum class CampCardState : int { IDLE = 1, RUNNING = 2, FINISHED = 3 };

// What a reload of the camp draws for one location's team record (null: none).
struct CampCard {
    CampCardState state = CampCardState::IDLE;
    // Seconds shown as left, and the progress bar's percent, for a running card.
    long long left = 0;
    double percent = 0;
};

// A reload: running between the start and the end, finished from the end on; a team sent from
// this window (sentMark) counts as running until the tick finds it done. A record without a trip
// length never runs, whatever its marks.
CampCard campCardOnReload(const nlohmann::json* record, bool sentMark, long long now);

// The once-a-second tick for a built card: nothing for a record without a trip length; else the
// running figures one second ahead of a reload, or finished from one second before the end.
std::optional<CampCard> campCardOnTick(const nlohmann::json* record, long long now);

// "%02d:%02d:%02d" of whole hours (not wrapped at a day), minutes and seconds; never below 0.
std::string campTimeText(long long seconds);

}  // namespace ozu
