#pragma once

namespace ozu {

// notice_type of player notices, as the server sends it.
enum class NoticeType : int {
    ACHIEVEMENT = 1,
    ARENA = 2,
    FIREWORK = 3,
    FRIEND_FIGHT = 4,
    GM_TALK = 5,
    GUILD_BE_APPLYED = 6,
    JIGSAW_CHANGE = 7,
    LIBRARY_MISSION = 8,
    LIBRARY_PARTNER_LOG = 9,
    LIBRARY_RANDOM_EVENT = 10,
    MAIL = 11,
    MASTER_FRESH = 12,
    MASTER_MISSION = 13,
    OPEN_CAMPAIGN = 14,
    OPEN_LEVEL = 15,
    OPEN_SERVER = 16,
    OPEN_TRIAL = 17,
    PLAYOFFS = 18,
    REJECT_FRIEND_FIGHT = 19,
    SINGLE_DAY = 20,
    TOP = 21,
};

}  // namespace ozu
