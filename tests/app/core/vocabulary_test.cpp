/*
 * Pins the constants that the rest of the program shares with data outside it: event texts,
 * enumeration values, colours and the small lookup tables. The checks are mostly tables of
 * expected values, so a reordered enumerator or an edited text fails here first. Lookups are also
 * probed just outside their range, where they return an empty optional.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/core/color.h"
#include "app/core/constants.h"
#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/enumerations.h"
#include "app/core/error_code.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"

namespace ozu {
namespace {

// The bus matches names without regard to case, so two texts that differ in case alone would be
// one event and reach each other's listeners. Inserting reports false for such a clash, and the
// message names the second text.
TEST(EventNamesTest, AllTextsAreDistinctAfterUpperCasing) {
    std::set<std::string> keys;
    for (std::string_view name : event::ALL) {
        EXPECT_TRUE(keys.insert(eventKey(name)).second) << name;
    }
    EXPECT_EQ(keys.size(), event::ALL.size());
}

TEST(EventNamesTest, TheTwoExceptionsKeepTheirOwnTexts) {
    EXPECT_EQ(event::LOGIN, "__event_login__");
    EXPECT_EQ(event::SILENCE_DOWNLOAD_SUCCESS, "__event_SILENCE_DOWNLOAD_SUCCESS__");
    EXPECT_EQ(event::NEW_GUIDE_OVER, "__new_guide_over__");
    EXPECT_FALSE(event::NEW_GUIDE_OVER.starts_with("__event_"));
    // The odd capitalisation is in the constant's identifier; the text itself is lower case.
    EXPECT_EQ(event::REfRESH_ACTIVITIES_NOTIFY, "__event_refresh_activities_notify__");
}

// Numbers the server, the tables or the local records hold.
TEST(EnumerationsTest, WireValuesFixedOutsideTheClient) {
    struct Case {
        int actual, expected;
        const char* what;
    };
    // The values are compared as plain integers, so a failure would show two bare numbers; the
    // text beside them tells which enumerator is meant. Where enumerators count up implicitly, one
    // inserted in the middle shifts those after it, which the late entries of a list reveal.
    for (const Case& c : {
             Case{wire(ModelType::SELF_PLAYER), 1, "ModelType SELF_PLAYER"},
             Case{wire(ModelType::MARCH), 19, "ModelType MARCH"},
             Case{wire(ModelType::TREASURE), 23, "ModelType TREASURE"},
             Case{wire(ModelType::SELF_GUILD), 26, "ModelType SELF_GUILD"},
             Case{wire(ModelType::NIAN_BOSS), 29, "ModelType NIAN_BOSS"},
             Case{wire(ModelType::PRELOAD), 58, "ModelType PRELOAD"},
             Case{wire(ModelType::ISOLATE_ROOM), 59, "ModelType ISOLATE_ROOM"},
             Case{wire(HeroClass::NONE), 0, "HeroClass NONE"},
             Case{wire(HeroClass::GOD), 4, "HeroClass GOD"},
             Case{wire(ItemEnums::lucky_star_icon), -100, "ItemEnums lucky_star_icon"},
             Case{wire(ItemEnums::empty_item), -107, "ItemEnums empty_item"},
             Case{wire(ChannelType::Region), 0, "ChannelType Region"},
             Case{wire(ChannelType::World), 4, "ChannelType World"},
             Case{wire(ChannelType::Total), 5, "ChannelType Total"},
             Case{wire(ShopType::GUILD), 14, "ShopType GUILD"},
             Case{wire(ShopType::TEAM_DUNGEON), 9, "ShopType TEAM_DUNGEON"},
             Case{wire(SummonType::Stone), 4, "SummonType Stone"},
             Case{wire(AttributeType::ADD_SKILL), 20, "AttributeType ADD_SKILL"},
             Case{wire(AttributeType::TOTAL_ATTR_NUM), 45, "AttributeType TOTAL_ATTR_NUM"},
             Case{wire(TaskReq::TIME_SPAN), 111, "TaskReq TIME_SPAN"},
             Case{wire(Activities::SevenLogin), 1002, "Activities SevenLogin"},
             Case{wire(Activities::DailyCharge), 1025, "Activities DailyCharge"},
             Case{wire(BuildingType::FARM), 13, "BuildingType FARM"},
             Case{wire(error::OK), 0, "error OK"},
             Case{wire(error::ERROR), 1, "error ERROR"},
             Case{wire(fontType::BLACK_TEXT), 19, "fontType BLACK_TEXT"},
         }) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

TEST(EnumerationsTest, FragmentKindsAreThreeFiveAndSix) {
    // A set drops duplicates, so the comparison also proves that the three kinds have different
    // values.
    std::set<int> fragments{wire(ItemType::STONE), wire(ItemType::REEL_FRAGMENT),
                            wire(ItemType::EQUIPMENT_FRAGMENT)};
    EXPECT_EQ(fragments, (std::set<int>{3, 5, 6}));
}

TEST(ColorTest, HeroQualityBandsByGrade) {
    const Rgb white{255, 255, 255}, green{175, 228, 48}, blue{48, 228, 227}, purple{238, 89, 237},
        orange{238, 145, 89}, red{234, 77, 84};
    struct Case {
        int grade;
        Rgb colour;
    };
    // The grades listed are the edges of the bands: 1, 2 to 3, 4 to 6, 7 to 11, 12 to 14 and 15 to
    // 16. Moving a limit by one changes the colour of at least one of them.
    for (const Case& c :
         {Case{1, white}, Case{2, green}, Case{3, green}, Case{4, blue}, Case{6, blue}, Case{7, purple},
          Case{11, purple}, Case{12, orange}, Case{14, orange}, Case{15, red}, Case{16, red}}) {
        EXPECT_EQ(color::heroQuality(c.grade), c.colour) << c.grade;
    }
    EXPECT_FALSE(color::heroQuality(0));
    EXPECT_FALSE(color::heroQuality(17));
}

TEST(EnumTablesTest, SkillOffsetsMatchTheBattlesSlots) {
    // The offsets rise by 20 from one quality to the next, starting from 0 for green.
    EXPECT_EQ(skillExtra(SKILL_INDEX::Green), 0);
    EXPECT_EQ(skillExtra(SKILL_INDEX::Blue), 20);
    EXPECT_EQ(skillExtra(SKILL_INDEX::Purple), 40);
    EXPECT_EQ(color2Quality(wire(EquipQuality::BLUE)), SKILL_INDEX::Blue);
    // Not every colour number has a skill quality, so callers must be ready for an empty result.
    // The same holds for a level past the highest hero colour, checked below.
    EXPECT_FALSE(color2Quality(3));
    EXPECT_EQ(color2Level(MAX_HERO_COLOR), "+3");
    EXPECT_FALSE(color2Level(MAX_HERO_COLOR + 1));
}

TEST(EnumTablesTest, FragmentTotalsAddUpTheSteps) {
    int sum = 0;
    // Stars count from 1, so the table's size is itself a valid star. The total for a star is the
    // sum of the steps up to and including it, which the running sum rebuilds without using the
    // function under test.
    for (int star = 1; star <= static_cast<int>(StarLevelSuipian.size()); ++star) {
        sum += *starLevelSuipian(star);
        EXPECT_EQ(totalStarSuipian(star), sum) << star;
    }
    EXPECT_FALSE(starLevelSuipian(0));
}

TEST(EnumTablesTest, EverySpecialItemHasAnIconAndOtherIdsNone) {
    for (int id = -107; id <= 0; ++id) {
        // The ids with an icon are spelled out again here as ranges. Gaps such as -3, -9, -10 and
        // -22 to -99, as well as 0, must give no icon, so an entry added to the table by mistake
        // within the tested span fails as surely as a missing one. The loop starts at -107, the
        // value of empty_item.
        bool known = id == -1 || id == -2 || (id <= -4 && id >= -8) || (id <= -11 && id >= -21) ||
                     id == -100 || id == -101 || id == -106 || id == -107;
        EXPECT_EQ(itemIcon(id).has_value(), known) << id;
    }
}

}  // namespace
}  // namespace ozu
