#pragma once

#include <string_view>

#include "app/core/enums/notice_type.h"

namespace ozu {

// The events the player model hands the hero-affinity model: its start-up block and its notices.
inline constexpr std::string_view LIBRARY_INFOS_EVENT = "GET_LIBRARY_INFOS";
inline constexpr std::string_view LIBRARY_MISSION_EVENT = "LIBRARY_MISSION";
inline constexpr std::string_view LIBRARY_RANDOM_EVENT_EVENT = "LIBRARY_RANDOM_EVENT";
inline constexpr std::string_view LIBRARY_PARTNER_LOG_EVENT = "LIBRARY_PARTNER_LOG";

constexpr std::string_view libraryNoticeEvent(NoticeType type) {
    switch (type) {
        case NoticeType::LIBRARY_MISSION:
            return LIBRARY_MISSION_EVENT;
        case NoticeType::LIBRARY_RANDOM_EVENT:
            return LIBRARY_RANDOM_EVENT_EVENT;
        default:
            return LIBRARY_PARTNER_LOG_EVENT;
    }
}

}  // namespace ozu
