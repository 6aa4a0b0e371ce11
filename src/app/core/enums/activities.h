#pragma once

namespace ozu {

// Activity ids: the server's activity_id and table_id, and the ids of the activity table.
enum class Activities : int {
    FirstStoreAward = 1001,
    SevenLogin = 1002,
    SevenPurpose = 1003,
    GROW_UP = 1004,
    FB = 1008,
    FirstCharge = 1009,
    GrowthFund = 1010,
    SpringDial = 1011,
    Charge = 1012,
    LevelUpAward = 1013,
    LuckyCrystal = 1014,
    LuckyCrystal2 = 1015,
    NewYearMonster = 1016,
    PetAndGirls = 1017,
    PetBagBigSell = 1018,
    PointExchange = 1019,
    RedPacket = 1020,
    SmallMonthCard = 1021,
    // The festival login days of the activities window.
    ChristmasLogin = 1022,
    StoneFeedback = 1023,
    Consume = 1024,
    DailyCharge = 1025,
    TimeLimitAct980 = 1027,
    VipWeekGift = 1028,
    FIREWORK = 1029,
    SINGLE_DOG = 1030,
    SingleDay = 1031,
    ServerCharge = 1032,
    // The day's recharge tiers of the activities window.
    DailyChargeNew = 1033,
    Sakura = 1034,
    SakuraCharge = 1035,
    LvbuFestival = 1036,
    // The right column's bags: rows of their own, never a page of the activities window.
    ChrismasGiftActivity = 1050,
    OneCharge = 1051,
};

}  // namespace ozu
