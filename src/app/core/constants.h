#pragma once

#include <array>

namespace ozu {

// Attribute points per advance grade in the hero and pet attribute formulas.
inline constexpr int JINJIE_ATTR_RATE = 2;
inline constexpr int HERO_TOTAL_STARS = 5;
inline constexpr int PET_TOTAL_STARS = 5;

// Hero attribute rates: derived value per point of a main attribute.
inline constexpr double STRENGTH_HP_RATE = 18;
inline constexpr double WISE_AP_RATE = 2.4;
inline constexpr double STRENGTH_HUJIA_RATE = 0.14;
inline constexpr double AGILE_HUJIA_RATE = 0.07;
inline constexpr double WISE_MOKANG_RATE = 0.1;
inline constexpr double AGILE_AD_BAOJI_RATE = 0.4;
inline constexpr double AGILE_AD_RATE = 0.4;

// The same for pets.
inline constexpr double STRENGTH_HP_RATE_PET = 24;
inline constexpr double WISE_AP_RATE_PET = 2.1;
inline constexpr double STRENGTH_HUJIA_RATE_PET = 0.14;
inline constexpr double AGILE_HUJIA_RATE_PET = 0.2;
inline constexpr double WISE_MOKANG_RATE_PET = 0.21;
inline constexpr double AGILE_AD_BAOJI_RATE_PET = 0.6;
inline constexpr double STRENGTH_AD_RATE_PET = 1.7;

inline constexpr double AGILE_GONGSU_RATE = 3;
inline constexpr int MAX_SKILL_LEV = 130;
// Divisor of values stored in ten-thousandths (screen ratios, table rates).
inline constexpr int DECIMAL_BASE = 10000;
inline constexpr int BATTLE_ACTION_NEED_PROGRESS = 1000;
inline constexpr int ANGLE_HERO_GROUP = 12000;
inline constexpr int ENERGY_DECIMAL_BASE = 1000;
inline constexpr int BAR_DECIMAL_BASE = 100;
inline constexpr int PERCENT_BASE = 100;
inline constexpr double SHOW_HURT_EFFECT_RATE = 0.08;
inline constexpr double MIN_ATTACK_SPEED = 0.2;
inline constexpr double MAX_ATTACK_SPEED = 5;
inline constexpr int KILL_RE_MP = 300;
// Heroes in one team.
inline constexpr int MAX_TEAM_MEMBER_NUM = 5;
inline constexpr int MAX_PET_NUMBER = 1;
// Equipment slots of a hero.
inline constexpr int MAX_ITEM_NUM = 6;
inline constexpr int MAX_STAR_LEVEL = 5;
inline constexpr int MAX_ITEM_QUALITY_NUM = 5;
inline constexpr int TMP_SHOP_LAST_TIME = 3600;
// Highest advance grade (colour) of a hero.
inline constexpr int MAX_HERO_COLOR = 10;
inline constexpr int PAOWUXIAN_BASIC_DISTANCE = 600;
inline constexpr int COPY_BUFFS = 50010041;
inline constexpr int COPY_BUFFS_DHARM = 40010041;
inline constexpr int MAX_COPY_DHARMS = 6;
inline constexpr int JUMO_ORB = 30010044;
inline constexpr int JUMO_YUANCHENG = 10000125;
inline constexpr int JUMO_JINZHAN = 10000126;
inline constexpr int VIP_BUFF1 = 40010019;
inline constexpr int VIP_BUFF2 = 40010020;
inline constexpr int VIP_BUFF_MAX_NUM = 3;
inline constexpr int VIP_WEEK_LIMIT = 5;
inline constexpr int VIP_UP_LIMIT = 6;

// The server's time zone, hours east of UTC.
inline constexpr int timeZone = 8;

// This build is the client, not the headless battle run.
inline constexpr bool isClient = true;

// Battle-table ids of the map battles.
namespace MapBattleID {
inline constexpr int STORY = 10000;
inline constexpr int ARENA = 111001;
inline constexpr std::array<int, 15> MARCH{112001, 112002, 112003, 112004, 112005, 112006, 112007, 112008,
                                           112009, 112010, 112011, 112012, 112013, 112014, 112015};
inline constexpr std::array<int, 3> TREASURE{113001, 113002, 113003};
// Sent as the battle id of peak-arena fights.
inline constexpr int PEAK_ARENA = 114001;
}  // namespace MapBattleID

}  // namespace ozu
