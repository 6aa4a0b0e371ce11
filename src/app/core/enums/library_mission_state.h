#pragma once

namespace ozu {

// mission_state of hero-affinity missions, as the server sends it.
enum class LibraryMissionState : int {
    SUCCESS = 2,
};

}  // namespace ozu
