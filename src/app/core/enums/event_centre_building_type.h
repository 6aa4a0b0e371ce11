#pragma once

namespace ozu {

// Keys (as text) of the event centre's building information; the building ids.
enum class EventCentreBuildingType : int {
    TRASH = 19,
};

}  // namespace ozu
