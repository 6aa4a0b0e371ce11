/*
 * Checks how avatars and avatar frames are sorted into groups by their type cell, first on small
 * made-up tables and then on the shipped ones. Both readers take the same columns but group
 * differently: type 4 goes into an item map for avatars and into a special list for frames. The
 * groups are public members that are read directly, next to getters that supply defaults for
 * absent rows.
 */
#include <gtest/gtest.h>

#include "app/tables/avatar_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

// One column list serves both tables. The grouping depends on type, the sixth column, and not on
// avatar_type, the second.
const std::vector<std::string> KEYS = {"id",     "avatar_type", "name",    "description", "open",
                                       "type",   "partner_id",  "icon",    "vip_level",   "time",
                                       "value1", "value2",      "is_show", "icon_locate"};

TEST(AvatarTables, KindsAndDefaults) {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"}, {{"101a1", "倖存者"}, {"102c3", "VIP6解鎖"}});
    // Type 1 is a base avatar, while types 2 and 4 are filed under partner_id as a hero or an
    // item. Rows 2 and 4 share hero 10001001, and row 5 has no type.
    t.add("avatar", KEYS,
          {{"1", "1", "101a1", "", "", "1", "0", "", "0", "-1", "0", "0", "0", "images/avatars/1.png"},
           {"2", "1", "", "", "", "2", "10001001", "", "0", "-1", "0", "0", "0", "a2.png"},
           {"3", "1", "", "", "", "4", "50001001", "", "0", "3", "0", "0", "0", ""},
           {"4", "1", "", "", "", "2", "10001001", "", "0", "-1", "0", "0", "0", "a4.png"},
           {"5", "1", "", "", "", "", "0", "", "0", "-1", "0", "0", "0", ""}});
    t.add("avatar_frame", KEYS,
          {{"1", "2", "", "", "", "1", "0", "", "0", "-1", "0", "0", "1", "f1.png"},
           {"2", "2", "", "", "", "4", "0", "", "0", "-1", "0", "0", "1", "f2.png"},
           {"3", "2", "", "", "102c3", "6", "2", "", "6", "-1", "0", "0", "1", "f3.png"}});
    TableParser p = t.parser();
    TranslationTable tr(p);
    AvatarTable avatars(p, tr);
    AvatarFrameTable frames(p, tr);

    // The answer is a number and not a bool, with no value for an id that has no row.
    EXPECT_EQ(avatars.isAvatar(1), 1u);
    EXPECT_EQ(avatars.isAvatar(3), 3u);
    EXPECT_FALSE(avatars.isAvatar(9).has_value());
    // Row 5 is missing from this list although avatarType reports 1 for it, so an empty type does
    // not make a base avatar.
    EXPECT_EQ(avatars.baseAvatar(), (std::vector<int64_t>{1}));
    // A later avatar of the same hero replaces the earlier one in the map.
    EXPECT_EQ(avatars.hero_avatar, (std::map<int64_t, int64_t>{{10001001, 4}}));
    EXPECT_EQ(avatars.item_avatar, (std::map<int64_t, int64_t>{{50001001, 3}}));
    EXPECT_EQ(avatars.avatarType(5), 1);  // empty kind
    EXPECT_EQ(avatars.avatarType(9), 1);  // no row
    EXPECT_EQ(avatars.avatarType(3), 4);
    EXPECT_EQ(avatars.getAvatarTime(3), 3);
    EXPECT_EQ(avatars.name(1), "倖存者");
    EXPECT_EQ(avatars.iconPath(9), "");
    // The text comes from icon_locate; the icon column is empty in each of these rows.
    EXPECT_EQ(avatars.icon_.at(2), "a2.png");

    EXPECT_EQ(frames.baseAvatar(), (std::vector<int64_t>{1}));
    EXPECT_EQ(frames.special_avatar, (std::vector<int64_t>{2}));
    EXPECT_EQ(frames.awaken_avatar, (std::vector<int64_t>{3}));
    EXPECT_TRUE(frames.hero_avatar.empty());  // partner_id 2 of a frame names no hero
    EXPECT_EQ(frames.vip(3), 6);
    EXPECT_EQ(frames.vip(9), 0);
    EXPECT_EQ(frames.open(3), "VIP6解鎖");
}

TEST(AvatarTables, ShippedRows) {
    // These expectations are tied to the shipped data, so an edit to the avatar or frame table can
    // require new values here.
    TableParser p = test::shippedTables();
    TranslationTable tr(p);
    AvatarTable avatars(p, tr);
    AvatarFrameTable frames(p, tr);
    EXPECT_EQ(avatars.baseAvatar(), (std::vector<int64_t>{10001001, 10001002, 10001003, 10001004, 10001005}));
    // The picture number differs from the avatar id, so a path has to be looked up and cannot be
    // put together from the id.
    EXPECT_EQ(avatars.iconPath(10001001), "images/avatars/10001018.png");
    EXPECT_EQ(avatars.hero_avatar.at(10001008), 10001013);
    EXPECT_EQ(frames.awaken_avatar, (std::vector<int64_t>{80010001, 80010002}));
    EXPECT_EQ(frames.vip(80010002), 12);
    EXPECT_EQ(frames.special_avatar.size(), 9u);
    EXPECT_EQ(frames.iconPath(80010011), "images/frame/10001012.png");
}

}  // namespace
}  // namespace ozu
