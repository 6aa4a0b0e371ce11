// Each reader's getters answer from their own columns: every row of the shipped table is read
// through the getter and compared with the cell found by the column's name in the file.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_mark_tables.h"
#include "app/tables/activity_page_tables.h"
#include "app/tables/activity_spending_tables.h"
#include "app/tables/app_tables.h"
#include "app/tables/arena_reward_table.h"
#include "app/tables/attr_table.h"
#include "app/tables/avatar_table.h"
#include "app/tables/battle_table.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_cityhall_table.h"
#include "app/tables/building_farm_table.h"
#include "app/tables/building_name_pos_table.h"
#include "app/tables/building_npc_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/charge_tables.h"
#include "app/tables/dropbox_table.h"
#include "app/tables/function_guide_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/gift_table.h"
#include "app/tables/guide_assist.h"
#include "app/tables/guide_not_force_table.h"
#include "app/tables/guide_table.h"
#include "app/tables/invite_mission_table.h"
#include "app/tables/item_table.h"
#include "app/tables/login_days_table.h"
#include "app/tables/lucky_board_tables.h"
#include "app/tables/mission_reward_table.h"
#include "app/tables/mission_table.h"
#include "app/tables/monster_boss_table.h"
#include "app/tables/new_guide_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/peak_arena_tables.h"
#include "app/tables/person_display_words_table.h"
#include "app/tables/player_table.h"
#include "app/tables/rank_table.h"
#include "app/tables/recharge_stalls_table.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/shop_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/tables/skill_price_table.h"
#include "app/tables/star_table.h"
#include "app/tables/summon_table.h"
#include "app/tables/team_campaign_tables.h"
#include "app/tables/treasure_tables.h"
#include "app/tables/vip_table.h"
#include "app/tables/world_boss_tables.h"
#include "getter_columns.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Pairs each getter of the reader with the name of the column it should answer from, then hands
// the list to expectGettersReadTheirColumns, which walks the shipped rows. The helper that builds
// an entry settles how the answer is held: number() widens it to double, text() turns it into a
// std::string. The tests below keep this shape, so a new getter is covered by adding one entry
// under its column's name.
TEST(GetterColumns, ActivitiesTable) {
    // The reader is dereferenced without a check, so the shipped tables must already hold it. The
    // lambdas capture t by reference and run inside the call below, which relies on
    // shippedAppTables() handing out tables that live past this statement.
    const auto& t = *shippedAppTables().activities;
    // The cells of the "id" column become the arguments of the getters. Rows that share an id are
    // left out, since a lookup by that id could answer from either of them. The is_show and
    // is_extension entries use number(), so the exact value counts: a cell of 2 needs the answer
    // 2, where flag() would have reduced the answer to 1.
    expectGettersReadTheirColumns("activity", "id",
                                  {
                                      number("gift", [&](int64_t id) { return t.gift(id); }),
                                      number("days", [&](int64_t id) { return t.days(id); }),
                                      text("icon", [&](int64_t id) { return t.icon(id); }),
                                      text("res", [&](int64_t id) { return t.res(id); }),
                                      number("is_show", [&](int64_t id) { return t.isShow(id); }),
                                      number("seque", [&](int64_t id) { return t.seque(id); }),
                                      number("level_req", [&](int64_t id) { return t.levelReq(id); }),
                                      number("is_extension", [&](int64_t id) { return t.is_extension(id); }),
                                  });
}

// The getter desc() answers from a column spelled "des". The string follows the header of the
// table file and not the method's name, because the column is looked up by it; a name the file
// lacks makes the test fail instead of skipping the entry.
TEST(GetterColumns, ActivityLevelUpTable) {
    const auto& t = *shippedAppTables().activityLevelUp;
    expectGettersReadTheirColumns("activity_levelup", "id",
                                  {
                                      text("name", [&](int64_t id) { return t.name(id); }),
                                      number("level", [&](int64_t id) { return t.level(id); }),
                                      text("des", [&](int64_t id) { return t.desc(id); }),
                                  });
}

// The prefix is dropped for one column and kept for the other: giftIcon() reads "icon", while
// giftDesc() reads "gift_desc". Deriving the column from the method name would therefore look for
// a "gift_icon" column, so the pairs have to be written out.
TEST(GetterColumns, ActivityNewLevUpTable) {
    const auto& t = *shippedAppTables().activityNewLevUp;
    expectGettersReadTheirColumns("activity_new_levelup", "id",
                                  {
                                      text("name", [&](int64_t id) { return t.name(id); }),
                                      number("level", [&](int64_t id) { return t.level(id); }),
                                      text("gift_desc", [&](int64_t id) { return t.giftDesc(id); }),
                                      text("icon", [&](int64_t id) { return t.giftIcon(id); }),
                                  });
}

// number() accepts getters that return a plain number as well as ones that return something to be
// tested and dereferenced, such as an optional. In the second case an empty result stays nullopt
// and is not turned into 0, so "no value" remains distinct from a real 0 in the gift column.
TEST(GetterColumns, ActivityFundTable) {
    const auto& t = *shippedAppTables().activityFund;
    expectGettersReadTheirColumns("activity_fund", "id",
                                  {
                                      text("name", [&](int64_t id) { return t.name(id); }),
                                      number("gift", [&](int64_t id) { return t.gift(id); }),
                                  });
}

// translated() builds the same entry as text() and then changes its form to TRANSLATED. The getter
// must still return a string or a pointer to one; the form is what lets the comparison tell this
// name column from a plain text cell. Entering it with text() would hold the answer to the rule
// for TEXT.
TEST(GetterColumns, ActivityFBTable) {
    const auto& t = *shippedAppTables().activityFB;
    expectGettersReadTheirColumns("activity_facebook_like", "id",
                                  {
                                      translated("name", [&](int64_t id) { return t.name(id); }),
                                      number("like_num", [&](int64_t id) { return t.likeNum(id); }),
                                  });
}

// numbers() copies a returned list into a vector of doubles. If the getter returns a pointer, null
// becomes the single element -1, while an empty list stays empty, so a row that was not found does
// not look like a row with nothing in it. Each entry covers one column, so the lengths of the
// three lists are not compared with one another.
TEST(GetterColumns, ActivityDailyRollTable) {
    const auto& t = *shippedAppTables().dailyRoll;
    expectGettersReadTheirColumns("activity_daily_rolling", "id",
                                  {
                                      numbers("item_id", [&](int64_t id) { return t.itemId(id); }),
                                      numbers("item_num", [&](int64_t id) { return t.itemNum(id); }),
                                      numbers("multiple", [&](int64_t id) { return t.multiple(id); }),
                                  });
}

// The consume answer passes through double, which holds integers exactly up to 2^53. Past that,
// neighbours merge: 9007199254740993 becomes 9007199254740992. Cells below that limit are compared
// without loss.
TEST(GetterColumns, ActivityConsumeTable) {
    const auto& t = *shippedAppTables().activityConsume;
    expectGettersReadTheirColumns("activity_consume", "id",
                                  {
                                      number("consume", [&](int64_t id) { return t.consume(id); }),
                                      text("name", [&](int64_t id) { return t.name(id); }),
                                  });
}

// Where a text getter returns a pointer, text() calls it twice, once to test for null and once to
// read the string, so the getter must give the same answer for the same id. A null result becomes
// "<no row>", which shows up as a mismatch instead of a crash.
TEST(GetterColumns, ActivityDailyChargeTable) {
    const auto& t = *shippedAppTables().activityDailyCharge;
    expectGettersReadTheirColumns("activity_daily_charge", "id",
                                  {
                                      text("name", [&](int64_t id) { return t.name(id); }),
                                  });
}

// This table has its own reader, separate from the one for "activity_daily_charge", although both
// have a name column. The table string and the reader must be changed together: the wrong pair
// still compiles, and the rows of one table would then be checked against answers from the other.
TEST(GetterColumns, ActivityDailyChargeNewTable) {
    const auto& t = *shippedAppTables().activityDailyChargeNew;
    expectGettersReadTheirColumns("activity_daily_charge_new", "id",
                                  {
                                      text("name", [&](int64_t id) { return t.name(id); }),
                                      number("recharge", [&](int64_t id) { return t.recharge(id); }),
                                      text("desc", [&](int64_t id) { return t.desc(id); }),
                                      text("icon", [&](int64_t id) { return t.icon(id); }),
                                  });
}

// Three readers of different types are checked in one body, so each has its own variable and the
// lambdas name the one they mean. These readers are obtained by calling a method on the tables,
// where the other tests reach theirs through a member.
TEST(GetterColumns, ActivityMarkTiers) {
    const AppTables& tables = shippedAppTables();
    const ActivityServerChargeTable& server = *tables.activityServerCharge();
    expectGettersReadTheirColumns("activity_server_charge", "id",
                                  {
                                      number("num", [&](int64_t id) { return server.num(id); }),
                                      number("vip", [&](int64_t id) { return server.vip(id); }),
                                  });
    // The day_min and day_max entries guard against the two bounds being swapped. A row with 1 and
    // 7 would read back as 7 and 1 and fail, whereas a row whose two cells are equal cannot show
    // the difference. The check is therefore as strong as the variety in the shipped rows.
    const ActivityStoneTable& stone = *tables.activityStone();
    expectGettersReadTheirColumns("activity_stone", "id",
                                  {
                                      number("day_min", [&](int64_t id) { return stone.dayMin(id); }),
                                      number("day_max", [&](int64_t id) { return stone.dayMax(id); }),
                                      number("recharge", [&](int64_t id) { return stone.recharge(id); }),
                                      number("level", [&](int64_t id) { return stone.level(id); }),
                                  });
    // The stone reader above also has a recharge() getter and is still in scope here. The lambda
    // must name sakura, since one that named stone would compile and answer from the wrong table.
    const ActivitySakuraChargeTable& sakura = *tables.activitySakuraCharge();
    expectGettersReadTheirColumns("activity_sakura_charge", "id",
                                  {
                                      number("recharge", [&](int64_t id) { return sakura.recharge(id); }),
                                  });
}

// One reader class serves two tables, so a single list of columns is run against both. Only
// columns that go by the same name in both tables can be listed here; rank_reward_diamond and the
// daily coin columns differ between the two and are checked in ArenaRewardCoins.
TEST(GetterColumns, ArenaRewardTables) {
    for (const auto& [table, reader] : {std::pair<std::string, const ArenaRewardTable*>{
                                            "arena_reward", shippedAppTables().arenaReward.get()},
                                        std::pair<std::string, const ArenaRewardTable*>{
                                            "top_reward", shippedAppTables().peakArenaReward.get()}}) {
        // The lambdas use t and not reader because C++17 does not let a lambda capture a
        // structured binding. The pointer in the pair is borrowed through get(), so ownership
        // stays with the shipped tables.
        const auto& t = *reader;
        // The method dailyCrystal() answers from "daily_diamond", so the two words stand for the
        // same cell here. The daily_item and daily_item_num entries are lists, unlike the columns
        // of the same names in "world_boss_award", which are read as single numbers.
        expectGettersReadTheirColumns(
            table, "id",
            {
                number("range", [&](int64_t id) { return t.range(id); }),
                number("daily_diamond", [&](int64_t id) { return t.dailyCrystal(id); }),
                number("daily_mana", [&](int64_t id) { return t.dailyMana(id); }),
                numbers("daily_item", [&](int64_t id) { return t.dailyItem(id); }),
                numbers("daily_item_num", [&](int64_t id) { return t.dailyItemNum(id); }),
            });
    }
}

// The percent column is listed twice because two getters read it. For a cell of 1, percent() must
// give 1 and isPercent() must give true, which flag() turns into 1.0; for 0 they give 0 and false.
// A change to how that column is read has to keep both getters in step.
TEST(GetterColumns, AttrTable) {
    const auto& t = *shippedAppTables().attr;
    expectGettersReadTheirColumns("attr", "id",
                                  {
                                      translated("suffix", [&](int64_t id) { return t.suffix(id); }),
                                      number("power_param", [&](int64_t id) { return t.attrScore(id); }),
                                      number("percent", [&](int64_t id) { return t.percent(id); }),
                                      number("attr_type", [&](int64_t id) { return t.attrType(id); }),
                                      flag("percent", [&](int64_t id) { return t.isPercent(id); }),
                                  });
}

// The number entries say nothing about rows where the cell holds no number. If a time cell is
// blank, the default that getAvatarTime() returns for it is not compared, so a change to that
// default would pass here.
TEST(GetterColumns, AvatarTable) {
    const auto& t = *shippedAppTables().avatar;
    expectGettersReadTheirColumns("avatar", "id",
                                  {
                                      number("type", [&](int64_t id) { return t.avatarType(id); }),
                                      number("time", [&](int64_t id) { return t.getAvatarTime(id); }),
                                  });
}

// The frames have a table and a reader of their own, apart from "avatar". The getter is called
// vip() but reads "vip_level"; a column named plain "vip" is what other tables, such as "gift" and
// "mission", use.
TEST(GetterColumns, AvatarFrameTable) {
    const auto& t = *shippedAppTables().avatarFrame;
    expectGettersReadTheirColumns("avatar_frame", "id",
                                  {
                                      number("vip_level", [&](int64_t id) { return t.vip(id); }),
                                  });
}

// Rows are keyed by "fight_id" and not by "id", so the int64_t each lambda receives is a fight id.
// Passing the wrong key column would feed the getters numbers that select other rows or none.
TEST(GetterColumns, BattleTable) {
    const auto& t = *shippedAppTables().battle;
    // Here sound() reads "bgm", and the digit moves within the story names: storyID1() reads
    // "story1_id" and storyID2() reads "story2_id". Since is_npc is entered with number(), isNPC()
    // must return the cell's own value and not merely a true or false reading of it.
    expectGettersReadTheirColumns("battle", "fight_id",
                                  {
                                      number("campaign_type", [&](int64_t id) { return t.campaignType(id); }),
                                      text("map", [&](int64_t id) { return t.map(id); }),
                                      text("bgm", [&](int64_t id) { return t.sound(id); }),
                                      numbers("story1_id", [&](int64_t id) { return t.storyID1(id); }),
                                      numbers("story2_id", [&](int64_t id) { return t.storyID2(id); }),
                                      number("is_npc", [&](int64_t id) { return t.isNPC(id); }),
                                      numbers("ex_params", [&](int64_t id) { return t.exParams(id); }),
                                  });
}

// Several columns here are easy to confuse. "level" is a list read by openLev(), "max_level" is a
// single number read by getMaxLevel(), and "show_lev" is another number read by showLev(). The
// entry's helper must match the getter's return type: numbers() needs something with begin() and
// end(), so using it for a plain number would not compile.
TEST(GetterColumns, BuildFuncTable) {
    const auto& t = *shippedAppTables().buildFunc;
    // The desc() getter answers from "building_misc", and like the name it is entered as
    // translated text. The four coordinate columns are separate entries, so a getter that reads
    // its neighbour's column is caught in any compared row where the two cells differ.
    expectGettersReadTheirColumns("building_function", "id",
                                  {
                                      translated("name", [&](int64_t id) { return t.name(id); }),
                                      translated("building_misc", [&](int64_t id) { return t.desc(id); }),
                                      number("max_level", [&](int64_t id) { return t.getMaxLevel(id); }),
                                      number("func_id", [&](int64_t id) { return t.funcID(id); }),
                                      number("is_show", [&](int64_t id) { return t.isShow(id); }),
                                      number("x", [&](int64_t id) { return t.x(id); }),
                                      number("y", [&](int64_t id) { return t.y(id); }),
                                      number("rx", [&](int64_t id) { return t.rx(id); }),
                                      number("ry", [&](int64_t id) { return t.ry(id); }),
                                      numbers("level", [&](int64_t id) { return t.openLev(id); }),
                                      number("show_lev", [&](int64_t id) { return t.showLev(id); }),
                                  });
}

// The reader is named for the city hall, but its rows come from the table "building_government".
// The request data is spread over two list columns, type_request and function_request_level, and
// each getter is checked against its own column.
TEST(GetterColumns, BuildingCityhallTable) {
    const auto& t = *shippedAppTables().buildingCityhall;
    expectGettersReadTheirColumns(
        "building_government", "id",
        {
            translated("desc", [&](int64_t id) { return t.desc(id); }),
            numbers("resources_id", [&](int64_t id) { return t.resourcesId(id); }),
            numbers("resources_num", [&](int64_t id) { return t.resourcesNum(id); }),
            numbers("type_request", [&](int64_t id) { return t.typeRequest(id); }),
            numbers("function_request_level", [&](int64_t id) { return t.functionRequestLevel(id); }),
        });
}

// This reader shares the four resource and request columns with the city hall reader and adds
// single numbers of its own. They are listed again because the shipped table and the reader are
// different ones, so the first test says nothing about these rows.
TEST(GetterColumns, BuildingFarmTable) {
    const auto& t = *shippedAppTables().buildingFarm;
    // The "farmer_limit" entry uses absent(), since the shipped table has no such column:
    // peopleLimit() has to answer 0 for every row. With number() the same entry would fail as a
    // missing column. If a table that carries the column is shipped, the entry has to become a
    // number() entry so that the cells are compared.
    expectGettersReadTheirColumns(
        "building_farm", "id",
        {
            number("time", [&](int64_t id) { return t.time(id); }),
            numbers("resources_id", [&](int64_t id) { return t.resourcesId(id); }),
            numbers("resources_num", [&](int64_t id) { return t.resourcesNum(id); }),
            numbers("type_request", [&](int64_t id) { return t.typeRequest(id); }),
            numbers("function_request_level", [&](int64_t id) { return t.functionRequestLevel(id); }),
            absent("farmer_limit", 0, [&](int64_t id) { return t.peopleLimit(id); }),
            number("produce", [&](int64_t id) { return t.produce(id); }),
            number("survivor_limit", [&](int64_t id) { return t.survivorLimit(id); }),
        });
}

// returnX() and returnY() read the plain "x" and "y" columns, while attentionX() and attentionY()
// read the ones with the prefix. Listing both pairs side by side is what reveals a getter that
// answers from the other pair.
TEST(GetterColumns, BuildingNamePosTable) {
    const auto& t = *shippedAppTables().buildingNamePos;
    expectGettersReadTheirColumns("building_name_pos", "id",
                                  {
                                      number("x", [&](int64_t id) { return t.returnX(id); }),
                                      number("y", [&](int64_t id) { return t.returnY(id); }),
                                      number("attention_x", [&](int64_t id) { return t.attentionX(id); }),
                                      number("attention_y", [&](int64_t id) { return t.attentionY(id); }),
                                  });
}

// The column "type" is read by modelType(), and the plural getters walkDurations() and
// stayDurations() read columns with singular names. Both of those are entered as lists.
TEST(GetterColumns, BuildingNpcTable) {
    const auto& t = *shippedAppTables().buildingNpc;
    // is_show is a flag() entry, so isShow() may return anything that tests as true or false and
    // is recorded as 1.0 or 0.0. if_click is a number() entry, so ifclick() has to return the
    // numeric cell itself. The two helpers are not interchangeable for cells other than 0 and 1.
    expectGettersReadTheirColumns(
        "building_npc", "id",
        {
            number("type", [&](int64_t id) { return t.modelType(id); }),
            numbers("walk_duration", [&](int64_t id) { return t.walkDurations(id); }),
            numbers("stay_duration", [&](int64_t id) { return t.stayDurations(id); }),
            number("building_id", [&](int64_t id) { return t.buildingId(id); }),
            flag("is_show", [&](int64_t id) { return t.isShow(id); }),
            number("dis_time", [&](int64_t id) { return t.disTime(id); }),
            number("if_click", [&](int64_t id) { return t.ifclick(id); }),
            text("click_sound", [&](int64_t id) { return t.clicksound(id); }),
        });
}

// The key is "campaign_id", and several other columns also hold ids: relate_campaign_id,
// team_relate_id, next_campaign_id, fight_id and fight_id_2. A getter that returned the id it was
// given, or followed the wrong link, would fail in any compared row where the two cells differ.
TEST(GetterColumns, CampaignTable) {
    const auto& t = *shippedAppTables().campaign;
    // Some columns come in a plain and a numbered version, such as "monster_display" beside
    // "monster_display_2" and "fight_id" beside "fight_id_2". Each version has its own getter and
    // entry, so reading the first where the second is meant does not pass unless their cells agree
    // in every compared row.
    expectGettersReadTheirColumns(
        "campaign", "campaign_id",
        {
            number("campaign_type", [&](int64_t id) { return t.campaignType(id); }),
            number("challenge_type", [&](int64_t id) { return t.challengeType(id); }),
            translated("campaign_name", [&](int64_t id) { return t.campaignName(id); }),
            translated("campaign_des", [&](int64_t id) { return t.campaignDesc(id); }),
            number("chapter", [&](int64_t id) { return t.chapter(id); }),
            number("energy_cost", [&](int64_t id) { return t.energyCost(id); }),
            number("open_lv", [&](int64_t id) { return t.openLv(id); }),
            number("trial_lv", [&](int64_t id) { return t.trialLv(id); }),
            numbers("first_display", [&](int64_t id) { return t.firstDisplay(id); }),
            numbers("first_number", [&](int64_t id) { return t.firstNumber(id); }),
            numbers("monster_display", [&](int64_t id) { return t.monsterDisplay(id); }),
            numbers("monster_display_2", [&](int64_t id) { return t.monsterDisplay2(id); }),
            numbers("monster_star", [&](int64_t id) { return t.monsterStar(id); }),
            numbers("monster_quality", [&](int64_t id) { return t.monsterQuality(id); }),
            numbers("monster_level", [&](int64_t id) { return t.monsterLevel(id); }),
            numbers("item_display", [&](int64_t id) { return t.itemDisplay(id); }),
            number("x", [&](int64_t id) { return t.x(id); }),
            number("y", [&](int64_t id) { return t.y(id); }),
            text("icon", [&](int64_t id) { return t.icon(id); }),
            number("fight_id", [&](int64_t id) { return t.fightID(id); }),
            number("fight_id_2", [&](int64_t id) { return t.fightID2(id); }),
            number("mana_gain", [&](int64_t id) { return t.gainMana(id); }),
            number("relate_campaign_id", [&](int64_t id) { return t.relateCampaign(id); }),
            number("team_relate_id", [&](int64_t id) { return t.teamRelateCampaign(id); }),
            number("campaign_path", [&](int64_t id) { return t.campaignPath(id); }),
            number("daily_limit", [&](int64_t id) { return t.dailyLimit(id); }),
            number("next_campaign_id", [&](int64_t id) { return t.nextCampaign(id); }),
            number("combat", [&](int64_t id) { return t.combat(id); }),
            number("line_align", [&](int64_t id) { return t.lineAlign(id); }),
            number("box_id", [&](int64_t id) { return t.boxID(id); }),
            number("pic_x", [&](int64_t id) { return t.picX(id); }),
            number("pic_y", [&](int64_t id) { return t.picY(id); }),
        });
}

// The getter guild() reads the column "team", beside normal() and super(), whose names match their
// columns. All three are list entries, so the element order of the cell is part of the answer that
// is handed over for comparison.
TEST(GetterColumns, ChapterTable) {
    const auto& t = *shippedAppTables().chapter;
    // The position columns are written with a capital letter, as in "title_X" and "campaign_Y",
    // while the size columns are lower case. The strings are used to find columns by name, so that
    // spelling has to be kept. "images_width" and "images_height" are read by getters with the
    // singular imageWidth() and imageHeight().
    expectGettersReadTheirColumns(
        "chapter", "id",
        {
            translated("name", [&](int64_t id) { return t.name(id); }),
            numbers("normal", [&](int64_t id) { return t.normal(id); }),
            numbers("super", [&](int64_t id) { return t.super(id); }),
            numbers("team", [&](int64_t id) { return t.guild(id); }),
            number("title_X", [&](int64_t id) { return t.titleX(id); }),
            number("title_Y", [&](int64_t id) { return t.titleY(id); }),
            number("center_X", [&](int64_t id) { return t.centerX(id); }),
            number("center_Y", [&](int64_t id) { return t.centerY(id); }),
            number("campaign_X", [&](int64_t id) { return t.campaignX(id); }),
            number("campaign_Y", [&](int64_t id) { return t.campaignY(id); }),
            number("width", [&](int64_t id) { return t.width(id); }),
            number("height", [&](int64_t id) { return t.height(id); }),
            number("images_width", [&](int64_t id) { return t.imageWidth(id); }),
            number("images_height", [&](int64_t id) { return t.imageHeight(id); }),
            text("segmentation", [&](int64_t id) { return t.segmentation(id); }),
            number("box_coordinate", [&](int64_t id) { return t.boxCoordinate(id); }),
        });
}

// Here "charge_id" is the key and "charge" is an ordinary number column, so the two must not be
// mixed up when entries are edited. The diamond amounts are three separate columns: diamond,
// first_extra_diamond and extra_diamond, each with a getter of its own.
TEST(GetterColumns, ChargeTable) {
    const auto& t = *shippedAppTables().charge;
    // The first_recommend and recommend entries are both numbers, so the getters must return the
    // value in the cell and not just whether one is set. iconUrl() reads "icon", and its answer is
    // compared as plain text.
    expectGettersReadTheirColumns(
        "charge", "charge_id",
        {
            text("name", [&](int64_t id) { return t.chargeName(id); }),
            number("charge", [&](int64_t id) { return t.charge(id); }),
            number("diamond", [&](int64_t id) { return t.diamond(id); }),
            number("first_extra_diamond", [&](int64_t id) { return t.firstExtraDiamond(id); }),
            number("extra_diamond", [&](int64_t id) { return t.extraDiamond(id); }),
            number("month_card", [&](int64_t id) { return t.monthCard(id); }),
            text("icon", [&](int64_t id) { return t.iconUrl(id); }),
            text("ios_product_id", [&](int64_t id) { return t.iosProductID(id); }),
            number("first_recommend", [&](int64_t id) { return t.firstRecommend(id); }),
            number("recommend", [&](int64_t id) { return t.recommend(id); }),
        });
}

// The rows are keyed by "charge_id", as in "charge", but they belong to another table with another
// reader. An id that exists in both tables therefore leads to two unrelated lookups, and the name
// column has to be checked again for this reader.
TEST(GetterColumns, GiftbagTable) {
    const auto& t = *shippedAppTables().giftbag;
    // Five columns have "charge" in their names apart from the key: charge, charge_view,
    // original_charge, require_charge and next_charge. The entries tie each one to a single
    // getter, which is where a slip between them would surface. The condition column is read as
    // text, so the getter returns the cell unparsed or as a string, not as a number.
    expectGettersReadTheirColumns(
        "giftbag", "charge_id",
        {
            text("name", [&](int64_t id) { return t.chargeName(id); }),
            number("charge_view", [&](int64_t id) { return t.chargeView(id); }),
            number("type", [&](int64_t id) { return t.type(id); }),
            number("charge", [&](int64_t id) { return t.charge(id); }),
            number("original_charge", [&](int64_t id) { return t.originalCharge(id); }),
            number("diamond", [&](int64_t id) { return t.diamond(id); }),
            text("condition", [&](int64_t id) { return t.condition(id); }),
            number("start", [&](int64_t id) { return t.startTime(id); }),
            number("time", [&](int64_t id) { return t.time(id); }),
            number("require_charge", [&](int64_t id) { return t.requireCharge(id); }),
            number("next_charge", [&](int64_t id) { return t.nextCharge(id); }),
            number("total_value", [&](int64_t id) { return t.totalValue(id); }),
            text("icon", [&](int64_t id) { return t.icon(id); }),
            text("title", [&](int64_t id) { return t.title(id); }),
            number("gift_id", [&](int64_t id) { return t.giftId(id); }),
            number("recommend", [&](int64_t id) { return t.recommend(id); }),
            text("ios_product_id", [&](int64_t id) { return t.iosProductID(id); }),
        });
}

// The key column is "id", and dropbox_id is the value being read. The two must be kept apart:
// several rows may carry the same dropbox_id and still be compared, because only a repeated key
// takes a row out. Keying by "dropbox_id" would drop those rows.
TEST(GetterColumns, DropboxTable) {
    const auto& t = *shippedAppTables().dropbox;
    expectGettersReadTheirColumns("dropbox", "id",
                                  {
                                      number("dropbox_id", [&](int64_t id) { return t.dropboxId(id); }),
                                  });
}

// The four getKuang getters read "x", "y", "k_width" and "k_height", so the prefix of the method
// appears in only two of the column names. dx() and dy() read columns of their own and are not
// derived from the first pair.
TEST(GetterColumns, FunctionGuideTable) {
    const auto& t = *shippedAppTables().functionGuide;
    // dflip and is_move are flag() entries: the lambda turns the answer into 1.0 or 0.0 before it
    // is compared. A getter that answers true for every row would thus fail at the first compared
    // row that should read as 0.
    expectGettersReadTheirColumns("function_guide", "id",
                                  {
                                      number("x", [&](int64_t id) { return t.getKuangX(id); }),
                                      number("y", [&](int64_t id) { return t.getKuangY(id); }),
                                      number("k_width", [&](int64_t id) { return t.getKuangWidth(id); }),
                                      number("k_height", [&](int64_t id) { return t.getKuangHeight(id); }),
                                      number("dx", [&](int64_t id) { return t.dx(id); }),
                                      number("dy", [&](int64_t id) { return t.dy(id); }),
                                      flag("dflip", [&](int64_t id) { return t.dflip(id); }),
                                      flag("is_move", [&](int64_t id) { return t.isMove(id); }),
                                      text("desc", [&](int64_t id) { return t.desc(id); }),
                                  });
}

// The reader's table is called simply "function". Its desc() is translated text, whereas desc() in
// "function_guide" is plain text, so the form belongs to the table's column and cannot be inferred
// from the method's name.
TEST(GetterColumns, FunctionOpenTable) {
    const auto& t = *shippedAppTables().functionOpen;
    // "images" is a text column read by the singular image(), while "icon" is read as a number
    // here, unlike the icon columns that other tables enter as text. An icon cell that holds no
    // number is not compared, because number entries skip such cells.
    expectGettersReadTheirColumns(
        "function", "id",
        {
            translated("name", [&](int64_t id) { return t.name(id); }),
            translated("desc", [&](int64_t id) { return t.desc(id); }),
            text("images", [&](int64_t id) { return t.image(id); }),
            number("condition", [&](int64_t id) { return t.condition(id); }),
            number("icon", [&](int64_t id) { return t.icon(id); }),
            number("is_on_levelup_wnd", [&](int64_t id) { return t.isOnLevelupWnd(id); }),
        });
}

// Most of the columns are amounts that differ only in what they count, so a getter copied from its
// neighbour and not fully edited is the likely slip this list catches. The pair badge and
// ex_badge, read by badge() and exBadge(), is the closest in name.
TEST(GetterColumns, GiftTable) {
    const auto& t = *shippedAppTables().gift;
    // itemNum() is singular but reads the list column "item_nums", which sits beside the list
    // "items". In "item" a getter of the same name, itemNum(), reads the single number "item_num",
    // so the helper must be chosen for each table.
    expectGettersReadTheirColumns("gift", "id",
                                  {
                                      numbers("items", [&](int64_t id) { return t.items(id); }),
                                      numbers("item_nums", [&](int64_t id) { return t.itemNum(id); }),
                                      numbers("drops", [&](int64_t id) { return t.drops(id); }),
                                      number("crystal", [&](int64_t id) { return t.crystal(id); }),
                                      number("mana", [&](int64_t id) { return t.mana(id); }),
                                      number("arena_coin", [&](int64_t id) { return t.arenaCoin(id); }),
                                      number("march_coin", [&](int64_t id) { return t.marchCoin(id); }),
                                      number("lucky_coin", [&](int64_t id) { return t.luckyCoin(id); }),
                                      number("exp", [&](int64_t id) { return t.exp(id); }),
                                      number("soul", [&](int64_t id) { return t.soul(id); }),
                                      number("badge", [&](int64_t id) { return t.badge(id); }),
                                      number("vip", [&](int64_t id) { return t.vip(id); }),
                                      number("ex_badge", [&](int64_t id) { return t.exBadge(id); }),
                                      text("desc", [&](int64_t id) { return t.desc(id); }),
                                  });
}

// The rows are keyed by "assist_id", and the partner a row refers to is a separate column,
// partner_id. getLevle() is the method's name as the reader declares it, while its column is
// spelled "level".
TEST(GetterColumns, GuideAssist) {
    const auto& t = *shippedAppTables().guideAssist;
    expectGettersReadTheirColumns("guide_assist", "assist_id",
                                  {
                                      number("partner_id", [&](int64_t id) { return t.getPartnerID(id); }),
                                      number("level", [&](int64_t id) { return t.getLevle(id); }),
                                      number("star", [&](int64_t id) { return t.getStar(id); }),
                                      number("quality", [&](int64_t id) { return t.getQuality(id); }),
                                  });
}

// This reader has both x and y and the separate pair dx and dy, as well as width and height. All
// six are compared as numbers, row by row, so a getter that returned a sum or an offset position
// instead of the raw cell would fail wherever the result differs from the cell.
TEST(GetterColumns, GuideNotForceTable) {
    const auto& t = *shippedAppTables().guideNotForceTable;
    // dialog and dflip are entered with flag(), while kind and step are entered with number(). The
    // difference matters for cells above 1: a step of 3 must come back as 3, but a flag getter's
    // answer is cut down to 1.0 or 0.0 before the comparison.
    expectGettersReadTheirColumns("guide_not_force", "id",
                                  {
                                      number("kind", [&](int64_t id) { return t.kind(id); }),
                                      number("step", [&](int64_t id) { return t.step(id); }),
                                      text("window_name", [&](int64_t id) { return t.windowName(id); }),
                                      number("x", [&](int64_t id) { return t.x(id); }),
                                      number("y", [&](int64_t id) { return t.y(id); }),
                                      number("width", [&](int64_t id) { return t.width(id); }),
                                      number("height", [&](int64_t id) { return t.height(id); }),
                                      flag("dialog", [&](int64_t id) { return t.dialog(id); }),
                                      number("dx", [&](int64_t id) { return t.dx(id); }),
                                      number("dy", [&](int64_t id) { return t.dy(id); }),
                                      flag("dflip", [&](int64_t id) { return t.dflip(id); }),
                                      text("desc", [&](int64_t id) { return t.desc(id); }),
                                  });
}

// The ui_res column is read by UIRes(), and mask by mask(); both are compared as text, so the
// answer has to be the string from the cell. An answer with a folder or a suffix added would not
// match.
TEST(GetterColumns, GuideTable) {
    const auto& t = *shippedAppTables().guide;
    expectGettersReadTheirColumns("guide", "id",
                                  {
                                      number("record", [&](int64_t id) { return t.record(id); }),
                                      number("dx", [&](int64_t id) { return t.dx(id); }),
                                      number("dy", [&](int64_t id) { return t.dy(id); }),
                                      flag("dflip", [&](int64_t id) { return t.dflip(id); }),
                                      text("desc", [&](int64_t id) { return t.desc(id); }),
                                      text("mask", [&](int64_t id) { return t.mask(id); }),
                                      text("ui_res", [&](int64_t id) { return t.UIRes(id); }),
                                  });
}

// The getter condition() reads the list column "task_num". The name "condition" is also a column
// in "giftbag", where it is text, and in "function", where it is a number, so an entry copied from
// one of those tests would need both its column and its helper changed.
TEST(GetterColumns, InviteMissionTable) {
    const auto& t = *shippedAppTables().inviteMission;
    expectGettersReadTheirColumns("invitation_mission", "id",
                                  {
                                      text("name", [&](int64_t id) { return t.name(id); }),
                                      text("icon", [&](int64_t id) { return t.icon(id); }),
                                      number("type", [&](int64_t id) { return t.type(id); }),
                                      text("desc", [&](int64_t id) { return t.desc(id); }),
                                      number("diamond", [&](int64_t id) { return t.diamond(id); }),
                                      numbers("task_num", [&](int64_t id) { return t.condition(id); }),
                                  });
}

// Most getters here return one number, but the compose data mixes kinds: compose and compose_num
// are lists, while compose_item and compose_mana are single values. The lists are read by
// compose() and composeNum(), and itemNum() reads the separate single column "item_num".
TEST(GetterColumns, ItemTable) {
    const auto& t = *shippedAppTables().item;
    // gifts and one_in_more use numbersOrNone(), which sets zeroIsNone: a cell of "0" then stands
    // for no list at all. The getters are thus expected to give an empty answer for it and not a
    // list with the element 0. The other list columns keep the flag false, so they have no such
    // exception.
    expectGettersReadTheirColumns(
        "item", "id",
        {
            translated("name", [&](int64_t id) { return t.name(id); }),
            translated("desc1", [&](int64_t id) { return t.desc1(id); }),
            translated("desc2", [&](int64_t id) { return t.desc2(id); }),
            number("type", [&](int64_t id) { return t.type(id); }),
            number("sub_type", [&](int64_t id) { return t.subType(id); }),
            number("level", [&](int64_t id) { return t.level(id); }),
            number("level_visible", [&](int64_t id) { return t.level_visible(id); }),
            number("use_type", [&](int64_t id) { return t.useType(id); }),
            numbers("fumo", [&](int64_t id) { return t.fumo(id); }),
            numbers("compose", [&](int64_t id) { return t.compose(id); }),
            numbers("compose_num", [&](int64_t id) { return t.composeNum(id); }),
            number("compose_item", [&](int64_t id) { return t.composeItem(id); }),
            number("item_num", [&](int64_t id) { return t.itemNum(id); }),
            number("compose_mana", [&](int64_t id) { return t.composeMana(id); }),
            number("mana", [&](int64_t id) { return t.mana(id); }),
            number("price_mana", [&](int64_t id) { return t.priceMana(id); }),
            number("energy", [&](int64_t id) { return t.energy(id); }),
            number("moneng", [&](int64_t id) { return t.moneng(id); }),
            number("exp", [&](int64_t id) { return t.exp(id); }),
            number("stack", [&](int64_t id) { return t.stack(id); }),
            number("quality", [&](int64_t id) { return t.quality(id); }),
            number("partner_id", [&](int64_t id) { return t.heroID(id); }),
            numbers("map", [&](int64_t id) { return t.map(id); }),
            numbers("special_drops", [&](int64_t id) { return t.specialDrops(id); }),
            numbersOrNone("gifts", [&](int64_t id) { return t.gifts(id); }),
            numbersOrNone("one_in_more", [&](int64_t id) { return t.chooseGift(id); }),
        });
}

// The same reader class is loaded from two tables, and the loop runs one column list against both.
// Each pass gets its own table string and reader, so adding a third table of this shape takes
// another pair. A column found in only one of the two tables must not be added to the shared list,
// because it would fail for the other.
TEST(GetterColumns, LoginDaysTables) {
    for (const auto& [table, reader] : {std::pair<std::string, const LoginDaysTable*>{
                                            "activity_week", shippedAppTables().activitySevenLogin.get()},
                                        std::pair<std::string, const LoginDaysTable*>{
                                            "activity_sign_in", shippedAppTables().activitySignIn.get()}}) {
        // The dereference gives the lambdas an ordinary reference to capture. It is declared
        // inside the loop body, so each pass binds the reader of its own table, and the entries
        // are rebuilt for every pass.
        const auto& t = *reader;
        expectGettersReadTheirColumns(table, "id",
                                      {
                                          text("name", [&](int64_t id) { return t.name(id); }),
                                          text("gift_tip", [&](int64_t id) { return t.giftTip(id); }),
                                          numbers("glow_item", [&](int64_t id) { return t.glowItem(id); }),
                                          text("gift_icon", [&](int64_t id) { return t.giftIcon(id); }),
                                      });
    }
}

// Two tables of the same shape, one of them with the suffix "_new", are read through one class.
// The pairs spell out their type so that both elements agree and the braces can be deduced as a
// single initializer list for the loop to walk.
TEST(GetterColumns, ActivityGoldIndianaTables) {
    for (const auto& [table, reader] :
         {std::pair<std::string, const ActivityGoldIndianaTable*>{"activity_gold_indiana",
                                                                  shippedAppTables().goldIndiana.get()},
          std::pair<std::string, const ActivityGoldIndianaTable*>{"activity_gold_indiana_new",
                                                                  shippedAppTables().goldIndianaTwo.get()}}) {
        const auto& t = *reader;
        // num() reads "item_numb", spelled with the final b as the lookup needs it, and isValua()
        // reads "is_valua". The latter is a flag, so only its truth value takes part in the
        // comparison.
        expectGettersReadTheirColumns(table, "id",
                                      {
                                          number("item_id", [&](int64_t id) { return t.itemId(id); }),
                                          translated("name", [&](int64_t id) { return t.name(id); }),
                                          number("item_numb", [&](int64_t id) { return t.num(id); }),
                                          flag("is_valua", [&](int64_t id) { return t.isValua(id); }),
                                      });
    }
}

// This table has an item_id column and a gift_id column beside its own key, so there are three ids
// in a row and two of them are answers. raffleTime() is singular but reads "raffle_times", which
// is entered as a single number and not as a list.
TEST(GetterColumns, ActivityGoldIndianaGiftTable) {
    const auto& t = *shippedAppTables().goldIndianaGift;
    expectGettersReadTheirColumns("activity_gold_indiana_gift", "id",
                                  {
                                      number("raffle_times", [&](int64_t id) { return t.raffleTime(id); }),
                                      number("item_id", [&](int64_t id) { return t.itemId(id); }),
                                      number("gift_id", [&](int64_t id) { return t.giftId(id); }),
                                      number("item_numb", [&](int64_t id) { return t.num(id); }),
                                  });
}

// The method names do not tell which column they read: gift() answers from "gift_exp" and gift2()
// from "gift_march_coin". The pairs here are the place to look that up, and exchanging the two
// getters would fail in any compared row where the cells differ.
TEST(GetterColumns, MissionRewardTable) {
    const auto& t = *shippedAppTables().missionReward;
    expectGettersReadTheirColumns("mission_reward_daily", "id",
                                  {
                                      number("medal", [&](int64_t id) { return t.medal(id); }),
                                      number("gift_exp", [&](int64_t id) { return t.gift(id); }),
                                      number("gift_march_coin", [&](int64_t id) { return t.gift2(id); }),
                                  });
}

// Many getters use another word than their column: gold() reads "money", crystal() reads
// "diamond", spiritStone() reads "soul", guildCoin() reads "badge" and exCoin() reads "ex_badge".
// Renaming either side on the strength of the other would break the link that is checked here.
TEST(GetterColumns, MissionTable) {
    const auto& t = *shippedAppTables().mission;
    // The description getter is des() while its column is "desc", the reverse of
    // "activity_levelup", where desc() reads "des". award_num() reads the column "num". Of the
    // text columns, name and desc are translated and icon is plain.
    expectGettersReadTheirColumns("mission", "id",
                                  {
                                      translated("name", [&](int64_t id) { return t.name(id); }),
                                      translated("desc", [&](int64_t id) { return t.des(id); }),
                                      text("icon", [&](int64_t id) { return t.icon(id); }),
                                      number("type", [&](int64_t id) { return t.type(id); }),
                                      number("display", [&](int64_t id) { return t.display(id); }),
                                      number("medal", [&](int64_t id) { return t.medal(id); }),
                                      number("task_req", [&](int64_t id) { return t.task_req(id); }),
                                      number("money", [&](int64_t id) { return t.gold(id); }),
                                      number("exp", [&](int64_t id) { return t.exp(id); }),
                                      number("diamond", [&](int64_t id) { return t.crystal(id); }),
                                      number("soul", [&](int64_t id) { return t.spiritStone(id); }),
                                      number("badge", [&](int64_t id) { return t.guildCoin(id); }),
                                      number("num", [&](int64_t id) { return t.award_num(id); }),
                                      number("vip", [&](int64_t id) { return t.vip(id); }),
                                      number("ex_badge", [&](int64_t id) { return t.exCoin(id); }),
                                  });
}

// Each row has the key "id" and a separate boss_id, so a getter that echoed its argument would
// fail where the two differ. Apart from boss_id, the entries here are text.
TEST(GetterColumns, MonsterBossTable) {
    const auto& t = *shippedAppTables().monsterBoss;
    // pianyi_x and boss_pos are handed over as strings and not as numbers. For text, the exact
    // characters count: "10" and "10.0" would be equal as doubles but are different strings, so a
    // getter that parsed and printed the cell again could fail.
    expectGettersReadTheirColumns("monster_boss", "id",
                                  {
                                      number("boss_id", [&](int64_t id) { return t.boss_id(id); }),
                                      text("pianyi_x", [&](int64_t id) { return t.boss_pianyi(id); }),
                                      text("skill_icon", [&](int64_t id) { return t.skill_icon(id); }),
                                      text("boss_name", [&](int64_t id) { return t.boss_name(id); }),
                                      text("boss_desc", [&](int64_t id) { return t.boss_desc(id); }),
                                      text("boss_pos", [&](int64_t id) { return t.boss_pos(id); }),
                                      text("boss_dazhao", [&](int64_t id) { return t.boss_dazhao(id); }),
                                  });
}

// The table name comes from the reader itself and is not written out here, so the rows that are
// walked and the rows the reader answers from are meant to be the same ones whichever name
// tableName() gives. Writing a fixed name would tie the test to one table.
TEST(GetterColumns, NewGuideTable) {
    const auto& t = *shippedAppTables().newGuide;
    // The columns listed must exist in whatever table tableName() names, as a missing column
    // fails. The two flags dflip and is_move are reduced to 1.0 or 0.0, while dx and dy keep their
    // numeric cells.
    expectGettersReadTheirColumns(t.tableName(), "id",
                                  {
                                      number("dx", [&](int64_t id) { return t.dx(id); }),
                                      number("dy", [&](int64_t id) { return t.dy(id); }),
                                      flag("dflip", [&](int64_t id) { return t.dflip(id); }),
                                      flag("is_move", [&](int64_t id) { return t.isMove(id); }),
                                      text("desc", [&](int64_t id) { return t.desc(id); }),
                                      text("mask", [&](int64_t id) { return t.mask(id); }),
                                      text("ui_res", [&](int64_t id) { return t.UIRes(id); }),
                                  });
}

// The reader is named for the new year monster, but its table is "nianshou_rank_award". item_id
// and item_num are single numbers here, so each row yields one item and one count; in
// "activity_daily_rolling" the columns with the same names are lists.
TEST(GetterColumns, NewYearMonsterAwardTable) {
    const auto& t = *shippedAppTables().newYearMonsterAward;
    expectGettersReadTheirColumns("nianshou_rank_award", "id",
                                  {
                                      number("range", [&](int64_t id) { return t.getRange(id); }),
                                      number("item_id", [&](int64_t id) { return t.getItem(id); }),
                                      number("item_num", [&](int64_t id) { return t.getItemNum(id); }),
                                  });
}

// The key column is "lv", so the argument passed to the getters is a level. exp() and totalExp()
// read two separate columns; totalExp() is compared with the stored total and is not checked here
// against a running sum of exp. The same table is read again through another class in
// SkillPriceAndExperienceTables.
TEST(GetterColumns, PartnerExpTable) {
    const auto& t = *shippedAppTables().partnerExp;
    expectGettersReadTheirColumns("partner_exp", "lv",
                                  {
                                      number("exp", [&](int64_t id) { return t.exp(id); }),
                                      number("total_exp", [&](int64_t id) { return t.totalExp(id); }),
                                  });
}

// getIsLeft() is a flag entry, and the two coordinates are number entries. A getter that negated
// or mirrored a coordinate according to is_left would fail here, because the answers are compared
// with the raw cells.
TEST(GetterColumns, PeakPointTable) {
    const auto& t = *shippedAppTables().peakPoint;
    expectGettersReadTheirColumns("peak_point", "id",
                                  {
                                      number("x", [&](int64_t id) { return t.getX(id); }),
                                      number("y", [&](int64_t id) { return t.getY(id); }),
                                      flag("is_left", [&](int64_t id) { return t.getIsLeft(id); }),
                                  });
}

// integral_min and integral_max are read as two independent numbers. The test pins which bound
// each getter returns, but it does not look at whether the ranges of different rows meet or
// overlap.
TEST(GetterColumns, TopHourRewardTable) {
    const auto& t = *shippedAppTables().topHourReward;
    expectGettersReadTheirColumns("top_hour_reward", "id",
                                  {
                                      number("integral_min", [&](int64_t id) { return t.integralMin(id); }),
                                      number("integral_max", [&](int64_t id) { return t.integralMax(id); }),
                                      number("hour_reward", [&](int64_t id) { return t.hourReward(id); }),
                                  });
}

// "range" is text in this table, whereas "arena_reward" and "world_boss_award" have a number
// column of the same name. With number(), any range cell that does not hold a number would be
// passed over without a comparison.
TEST(GetterColumns, PersonDisplayWordsTable) {
    const auto& t = *shippedAppTables().personDisplayWords;
    expectGettersReadTheirColumns(
        "person_display_words", "id",
        {
            translated("person_display_desc", [&](int64_t id) { return t.personDisplayDesc(id); }),
            text("range", [&](int64_t id) { return t.range(id); }),
        });
}

// The rows are keyed by "lev". diffExp() reads the plain "exp" column and totalExp() reads
// "total_exp", so the difference is taken from the table and the test holds it to that cell.
// maxEnergy() reads "energy", which is not the same as "award_energy".
TEST(GetterColumns, PlayerTable) {
    const auto& t = *shippedAppTables().player;
    expectGettersReadTheirColumns("player", "lev",
                                  {
                                      number("energy", [&](int64_t id) { return t.maxEnergy(id); }),
                                      number("exp", [&](int64_t id) { return t.diffExp(id); }),
                                      number("award_energy", [&](int64_t id) { return t.awardEnergy(id); }),
                                      number("total_exp", [&](int64_t id) { return t.totalExp(id); }),
                                      number("hero_lev", [&](int64_t id) { return t.heroMaxLev(id); }),
                                  });
}

// Only the translation column is marked as translated; the icon is compared as plain text. Both
// getters carry a get prefix that their columns do not have.
TEST(GetterColumns, HeroGetWayTable) {
    const auto& t = *shippedAppTables().heroGetWay;
    expectGettersReadTheirColumns(
        "hero_get_way", "id",
        {
            text("icon", [&](int64_t id) { return t.getIcon(id); }),
            translated("translation", [&](int64_t id) { return t.getTranslation(id); }),
        });
}

// Two recharge tables are read through one class, so their columns are listed once and checked for
// both. Should one table gain or lose one of the three columns, that entry has to leave the shared
// list and be checked per table, as ArenaRewardCoins does.
TEST(GetterColumns, RechargeStallsTables) {
    for (const auto& [table, reader] :
         {std::pair<std::string, const RechargeStallsTable*>{"activity_charge",
                                                             shippedAppTables().activityCharge.get()},
          std::pair<std::string, const RechargeStallsTable*>{"activity_charge_new",
                                                             shippedAppTables().activityNewCharge.get()}}) {
        const auto& t = *reader;
        // The two gift_operation columns differ in a single word, card or stone, and so do their
        // getters. In a row with 2 cards and 5 stones, reading the wrong one returns 5 for 2 and
        // fails; a row with equal counts would not show it.
        expectGettersReadTheirColumns(
            table, "id",
            {
                number("recharge", [&](int64_t id) { return t.recharge(id); }),
                number("gift_operation_card_nums", [&](int64_t id) { return t.giftOperationCardNums(id); }),
                number("gift_operation_stone_nums", [&](int64_t id) { return t.giftOperationStoneNums(id); }),
            });
    }
}

// The member is called redEnvelope, the reader's table is "activity_redpackets", and the columns
// shorten the word to "pac". amount() and packetAmount() read different columns, "amount" and
// "pac_amount", which is the pair most easily mistaken here.
TEST(GetterColumns, ActivityRedPacketTable) {
    const auto& t = *shippedAppTables().redEnvelope;
    expectGettersReadTheirColumns("activity_redpackets", "id",
                                  {
                                      number("amount", [&](int64_t id) { return t.amount(id); }),
                                      number("pac_amount", [&](int64_t id) { return t.packetAmount(id); }),
                                      number("pac_money", [&](int64_t id) { return t.packetMoney(id); }),
                                      number("pac_min", [&](int64_t id) { return t.packetMin(id); }),
                                  });
}

// isTeamShop() is checked with number(), so its result is converted to double as it stands: a bool
// would become 1.0 or 0.0, and an integer keeps its value. refreshTimes() is plural and reads the
// list column "refresh_time", next to the single number refresh_type.
TEST(GetterColumns, ShopTable) {
    const auto& t = *shippedAppTables().shop;
    expectGettersReadTheirColumns("shop_config", "id",
                                  {
                                      text("shop_icon", [&](int64_t id) { return t.shopIcon(id); }),
                                      text("shop_image", [&](int64_t id) { return t.shopImage(id); }),
                                      number("is_team_shop", [&](int64_t id) { return t.isTeamShop(id); }),
                                      number("refresh_type", [&](int64_t id) { return t.refreshType(id); }),
                                      numbers("refresh_time", [&](int64_t id) { return t.refreshTimes(id); }),
                                  });
}

// The key is "trial_type_id". The list columns are trials, open_date and item_display, and the
// last of them is read by showItems(). openDates() reads "open_date", so here too the plural is
// found in the method and not in the column.
TEST(GetterColumns, TrialConfigTable) {
    const auto& t = *shippedAppTables().trialConfig;
    // The column of name() is written "trail_type_name" while that of desc() is "trial_type_des".
    // The spelling matters, since a string that does not match the header would be reported as a
    // missing column. limit() reads "daily_limit" as a number, but the column of that name in
    // "challenge_config" is entered as text.
    expectGettersReadTheirColumns("trial_config", "trial_type_id",
                                  {
                                      numbers("trials", [&](int64_t id) { return t.trials(id); }),
                                      numbers("open_date", [&](int64_t id) { return t.openDates(id); }),
                                      number("energy_cost", [&](int64_t id) { return t.energyCost(id); }),
                                      translated("trial_type_des", [&](int64_t id) { return t.desc(id); }),
                                      numbers("item_display", [&](int64_t id) { return t.showItems(id); }),
                                      translated("trail_type_name", [&](int64_t id) { return t.name(id); }),
                                      number("daily_limit", [&](int64_t id) { return t.limit(id); }),
                                      text("icon", [&](int64_t id) { return t.icon(id); }),
                                      text("text_icon", [&](int64_t id) { return t.textIcon(id); }),
                                      text("card_icon", [&](int64_t id) { return t.cardIcon(id); }),
                                      text("name_bg", [&](int64_t id) { return t.nameBg(id); }),
                                  });
}

// Rows are keyed by "challenge_id", and next_challenge_id is a value to be read from the row. The
// skill data comes in two numbered sets, each with a title and a translation, and skillType1() and
// skillType2() read the title columns.
TEST(GetterColumns, ChallengeConfigTable) {
    const auto& t = *shippedAppTables().challengeConfig;
    // The forms differ between columns that look alike: challenge_type_name is translated but
    // challenge_type_des is plain text, and daily_limit is text and not a number. Changing an
    // entry to the form used elsewhere for a similar name would alter what is compared.
    expectGettersReadTheirColumns(
        "challenge_config", "challenge_id",
        {
            translated("challenge_type_name", [&](int64_t id) { return t.challengeName(id); }),
            number("next_challenge_id", [&](int64_t id) { return t.nextChallenge(id); }),
            text("challenge_type_des", [&](int64_t id) { return t.challengeTypedes(id); }),
            translated("skill_title1", [&](int64_t id) { return t.skillType1(id); }),
            translated("skill_translation1", [&](int64_t id) { return t.skillTranslation1(id); }),
            translated("skill_title2", [&](int64_t id) { return t.skillType2(id); }),
            translated("skill_translation2", [&](int64_t id) { return t.skillTranslation2(id); }),
            text("daily_limit", [&](int64_t id) { return t.dailyLimit(id); }),
            numbers("item_display", [&](int64_t id) { return t.itemDisplay(id); }),
            text("icon", [&](int64_t id) { return t.icon(id); }),
            numbers("challenges", [&](int64_t id) { return t.challenges(id); }),
            number("energy_cost", [&](int64_t id) { return t.energyCost(id); }),
            number("last_campaign_80", [&](int64_t id) { return t.lastCampEighty(id); }),
            number("last_campaign_85", [&](int64_t id) { return t.lastCampEightyFive(id); }),
            number("last_campaign_90", [&](int64_t id) { return t.lastCampNinety(id); }),
            numbers("hero_recommend", [&](int64_t id) { return t.hero_recommend(id); }),
            number("monster_modle", [&](int64_t id) { return t.monster(id); }),
            number("modle_scale", [&](int64_t id) { return t.modleScale(id); }),
            number("battle_modle_scale", [&](int64_t id) { return t.battleModleScale(id); }),
            number("modle_postion", [&](int64_t id) { return t.upPosition(id); }),
        });
}

// The key column is "star" itself, as the rows are looked up by star and have no other id passed
// in. The getters fall into two pairs, a count and a price for evolve and the same for summon, and
// the four columns are checked one by one.
TEST(GetterColumns, StarTable) {
    const auto& t = *shippedAppTables().star;
    expectGettersReadTheirColumns("star", "star",
                                  {
                                      number("evolve_num", [&](int64_t id) { return t.evolveNum(id); }),
                                      number("evolve_price", [&](int64_t id) { return t.evolvePrice(id); }),
                                      number("summon_num", [&](int64_t id) { return t.summonNum(id); }),
                                      number("summon_price", [&](int64_t id) { return t.summonPrice(id); }),
                                  });
}

// Two getters, summonCost() and crystals(), are both held to the list column "summon_cost", so it
// appears twice on purpose and neither entry is redundant. If the two are ever meant to return
// different things, one of the entries has to name another column.
TEST(GetterColumns, SummonTable) {
    const auto& t = *shippedAppTables().summon;
    // desc() reads a column spelled "dec". The dropbox column is taken as text, so the answer is
    // the string in the cell and is not resolved to rows of the "dropbox" table.
    expectGettersReadTheirColumns("summon", "id",
                                  {
                                      number("cost_type", [&](int64_t id) { return t.costType(id); }),
                                      text("name_pic", [&](int64_t id) { return t.getNamePic(id); }),
                                      text("summon_name", [&](int64_t id) { return t.summonName(id); }),
                                      numbers("summon_cost", [&](int64_t id) { return t.summonCost(id); }),
                                      numbers("summon_cost", [&](int64_t id) { return t.crystals(id); }),
                                      translated("dec", [&](int64_t id) { return t.desc(id); }),
                                      text("dropbox", [&](int64_t id) { return t.dropbox(id); }),
                                  });
}

// Team campaigns have their own table and reader but are keyed by "campaign_id" like the ordinary
// ones. Many columns have the same names in both, so an entry can be carried over, though the
// getters may differ: nextCampaignID() here is nextCampaign() in the other reader.
TEST(GetterColumns, TeamCampaignTable) {
    const auto& t = *shippedAppTables().teamCampaign;
    // Three columns link a row to other campaigns: relate_campaign_id, last_campaign_id and
    // next_campaign_id. The getters are compared with the stored ids, so the links are not
    // followed, and nothing here requires the campaigns they name to exist.
    expectGettersReadTheirColumns(
        "team_campaign", "campaign_id",
        {
            number("campaign_type", [&](int64_t id) { return t.campaignType(id); }),
            translated("campaign_name", [&](int64_t id) { return t.campaignName(id); }),
            translated("campaign_des", [&](int64_t id) { return t.campaignDesc(id); }),
            number("chapter", [&](int64_t id) { return t.chapter(id); }),
            number("energy_cost", [&](int64_t id) { return t.energyCost(id); }),
            numbers("item_display", [&](int64_t id) { return t.itemDisplay(id); }),
            number("x", [&](int64_t id) { return t.x(id); }),
            number("y", [&](int64_t id) { return t.y(id); }),
            text("icon", [&](int64_t id) { return t.icon(id); }),
            number("open_lv", [&](int64_t id) { return t.openLv(id); }),
            number("fight_id", [&](int64_t id) { return t.fightID(id); }),
            number("relate_campaign_id", [&](int64_t id) { return t.relateCampaign(id); }),
            number("last_campaign_id", [&](int64_t id) { return t.lastCampaignID(id); }),
            number("next_campaign_id", [&](int64_t id) { return t.nextCampaignID(id); }),
        });
}

// dungeon_open and head_portrait are compared as numbers, so the getters return the cell's value
// without turning it into a yes or no or into an image name. coin_reward and addition_reward are
// separate columns, and coinReward() must not include the second.
TEST(GetterColumns, TeamDungeonSelectTable) {
    const auto& t = *shippedAppTables().teamDungeonSelect;
    expectGettersReadTheirColumns(
        "team_dungeon_select", "id",
        {
            number("head_portrait", [&](int64_t id) { return t.headPortrait(id); }),
            translated("chapter_name", [&](int64_t id) { return t.chapterName(id); }),
            numbers("item_display", [&](int64_t id) { return t.itemDisplay(id); }),
            number("dungeon_open", [&](int64_t id) { return t.dungeonOpen(id); }),
            number("coin_reward", [&](int64_t id) { return t.coinReward(id); }),
            number("addition_reward", [&](int64_t id) { return t.additionReward(id); }),
            number("plot_num", [&](int64_t id) { return t.plotNum(id); }),
        });
}

// treasure_type is a list in this table, while "treasure_type" is also the name of another table
// with a reader of its own. The getter is compared with the numbers in the cell; the rows they may
// refer to are checked separately in TreasureTypeTable.
TEST(GetterColumns, TreasureLocationTable) {
    const auto& t = *shippedAppTables().treasureLocation;
    // scale and offset pass through double, so a fractional cell keeps its fraction as long as the
    // getter does: an integer return type would turn 0.8 into 0 before number() sees it.
    expectGettersReadTheirColumns(
        "treasure_location", "id",
        {
            translated("name", [&](int64_t id) { return t.name(id); }),
            numbers("treasure_type", [&](int64_t id) { return t.treasureType(id); }),
            number("max_member", [&](int64_t id) { return t.maxMember(id); }),
            text("icon", [&](int64_t id) { return t.icon(id); }),
            number("base_ice", [&](int64_t id) { return t.baseIce(id); }),
            number("base_time", [&](int64_t id) { return t.baseTime(id); }),
            number("scale", [&](int64_t id) { return t.scale(id); }),
            number("offset", [&](int64_t id) { return t.offset(id); }),
        });
}

// req_type and req are two columns that differ only by a suffix, and reqType() and req() must each
// read their own. chest_num is a list, whereas the other numeric columns hold one number per row.
TEST(GetterColumns, TreasureTypeTable) {
    const auto& t = *shippedAppTables().treasureType;
    expectGettersReadTheirColumns("treasure_type", "id",
                                  {
                                      translated("name", [&](int64_t id) { return t.name(id); }),
                                      number("product_type", [&](int64_t id) { return t.productType(id); }),
                                      numbers("chest_num", [&](int64_t id) { return t.chestNum(id); }),
                                      number("req_type", [&](int64_t id) { return t.reqType(id); }),
                                      number("req", [&](int64_t id) { return t.req(id); }),
                                  });
}

// The number sits in its own column and is not taken from the description: num() is compared with
// "num", and desc() with the translated "desc". Nothing here checks that the text has the number
// filled in.
TEST(GetterColumns, TreasureSkillTable) {
    const auto& t = *shippedAppTables().treasureSkill;
    expectGettersReadTheirColumns("treasure_skill", "id",
                                  {
                                      translated("desc", [&](int64_t id) { return t.desc(id); }),
                                      number("num", [&](int64_t id) { return t.num(id); }),
                                  });
}

// vipLevel() is compared with the key column itself, so for the row with id 3 it has to return 3.
// That looks circular but still catches a reader that answers with a row position or a default
// instead of the stored id.
TEST(GetterColumns, VipTable) {
    const auto& t = *shippedAppTables().vip;
    // Seven entries use absent() because the shipped table has no such column. num_study has the
    // default 1 and the other six have 0, so the second argument must be set for each one. Of the
    // present columns, dianJinNum() reads "num_midas", resetFuben() reads "num_elite", employee()
    // reads "num_mercenary" and yuanZhengNum() reads "crusade".
    expectGettersReadTheirColumns(
        "vip", "id",
        {
            number("id", [&](int64_t id) { return t.vipLevel(id); }),
            number("charge_req", [&](int64_t id) { return t.chargeReq(id); }),
            number("sweep_card", [&](int64_t id) { return t.sweepCard(id); }),
            number("num_energy", [&](int64_t id) { return t.numEnergy(id); }),
            number("num_midas", [&](int64_t id) { return t.dianJinNum(id); }),
            number("num_elite", [&](int64_t id) { return t.resetFuben(id); }),
            number("num_arena", [&](int64_t id) { return t.numArena(id); }),
            flag("sweep_buy", [&](int64_t id) { return t.sweepBuy(id); }),
            flag("skill_buy", [&](int64_t id) { return t.skillBuy(id); }),
            flag("arena_reset", [&](int64_t id) { return t.arenaReset(id); }),
            flag("quick_sweep", [&](int64_t id) { return t.quickSweep(id); }),
            number("skill_max", [&](int64_t id) { return t.skillPoint(id); }),
            flag("goblin", [&](int64_t id) { return t.goblinMarket(id); }),
            number("crusade", [&](int64_t id) { return t.yuanZhengNum(id); }),
            flag("black_market", [&](int64_t id) { return t.blackMarket(id); }),
            number("soul_box", [&](int64_t id) { return t.soulBox(id); }),
            number("num_mercenary", [&](int64_t id) { return t.employee(id); }),
            number("treasure_team_open", [&](int64_t id) { return t.treasureTeamOpen(id); }),
            number("treasure_num_sp", [&](int64_t id) { return t.treasureNumSP(id); }),
            translated("vip_privilege1", [&](int64_t id) { return t.vipPrivilege(id); }),
            translated("vip_privilege2", [&](int64_t id) { return t.vipPrivilege2(id); }),
            number("tresure_reward", [&](int64_t id) { return t.tresureReward(id); }),
            number("world_boss_times", [&](int64_t id) { return t.buyWorldBossTime(id); }),
            number("nianshou_times", [&](int64_t id) { return t.buyNewYearMonsterTime(id); }),
            absent("bless_value", 0, [&](int64_t id) { return t.getBlessValue(id); }),
            absent("num_worship", 0, [&](int64_t id) { return t.numWorship(id); }),
            absent("advadnce_worship", 0, [&](int64_t id) { return t.advanceWorship(id); }),
            number("crusade_production", [&](int64_t id) { return t.yuanzhengProduct(id); }),
            absent("num_study", 1, [&](int64_t id) { return t.numStudy(id); }),
            absent("reward_item", 0, [&](int64_t id) { return t.gift(id); }),
            absent("incubus", 0, [&](int64_t id) { return t.incubusReset(id); }),
            absent("paradise_buy_num", 0, [&](int64_t id) { return t.illusionReset(id); }),
        });
}

// The rows are keyed by "order_num", so the lambdas receive an order number although their
// parameter is called id. Neither campaign_id nor monster_id is the key; both are answers read
// from the row.
TEST(GetterColumns, WorldBossTable) {
    const auto& t = *shippedAppTables().worldBoss;
    // Two time spans lie side by side, show_time and open_time, each with a start and an end. The
    // four getters are tied to four columns, so taking a bound from the other span fails where the
    // cells differ. The test does not check that a start comes before its end.
    expectGettersReadTheirColumns(
        "world_boss", "order_num",
        {
            number("week", [&](int64_t id) { return t.week(id); }),
            number("day_num", [&](int64_t id) { return t.dayNum(id); }),
            number("campaign_id", [&](int64_t id) { return t.campaignId(id); }),
            number("monster_id", [&](int64_t id) { return t.monsterId(id); }),
            number("show_time_start", [&](int64_t id) { return t.showTimeStart(id); }),
            number("show_time_end", [&](int64_t id) { return t.showTimeEnd(id); }),
            number("open_time_start", [&](int64_t id) { return t.openTimeStart(id); }),
            number("open_time_end", [&](int64_t id) { return t.openTimeEnd(id); }),
            numbers("show_skill", [&](int64_t id) { return t.showSkill(id); }),
            text("pic_address", [&](int64_t id) { return t.picPath(id); }),
        });
}

// The table looks like the two arena reward tables but has another reader. dailyDiamond() matches
// its column here, where the arena reader calls the same thing dailyCrystal(), and daily_item and
// daily_item_num are single numbers and not lists.
TEST(GetterColumns, WorldBossAwardTable) {
    const auto& t = *shippedAppTables().worldBossAward;
    expectGettersReadTheirColumns(
        "world_boss_award", "id",
        {
            number("range", [&](int64_t id) { return t.range(id); }),
            number("daily_diamond", [&](int64_t id) { return t.dailyDiamond(id); }),
            number("daily_mana", [&](int64_t id) { return t.dailyMana(id); }),
            number("daily_coin", [&](int64_t id) { return t.dailyCoin(id); }),
            number("daily_item", [&](int64_t id) { return t.dailyItem(id); }),
            number("daily_item_num", [&](int64_t id) { return t.dailyItemNum(id); }),
        });
}

// Covers the getters of the arena reader whose columns are not the same in its two tables, which
// is why they cannot join the loop in ArenaRewardTables. Each lambda goes through
// shippedAppTables() again for every row, so no local reader has to be kept alive.
TEST(GetterColumns, ArenaRewardCoins) {
    expectGettersReadTheirColumns("arena_reward", "id", {number("rank_reward_diamond", [&](int64_t id) {
                                      return shippedAppTables().arenaReward->rankRewardCrystal(id);
                                  })});
    // The peak table has no rank_reward_diamond column, so the same getter that returns real cells
    // for "arena_reward" must answer 0 for each row here. A reader that required the column would
    // not meet this entry.
    expectGettersReadTheirColumns("top_reward", "id", {absent("rank_reward_diamond", 0, [&](int64_t id) {
                                      return shippedAppTables().peakArenaReward->rankRewardCrystal(id);
                                  })});
    // dailyArenaCoin() reads a different column depending on the table it was loaded from:
    // "daily_arena_coin" here and "daily_top_coin" in the call below. The reader must therefore
    // know which table it serves; one fixed column name could not satisfy both calls.
    expectGettersReadTheirColumns(
        "arena_reward", "id",
        {
            number("daily_arena_coin",
                   [&](int64_t id) { return shippedAppTables().arenaReward->dailyArenaCoin(id); }),
        });
    // The method keeps its arena name although the column is the one for the top table. Using
    // "daily_arena_coin" here would ask the file for another column than the one dailyArenaCoin()
    // is meant to answer from.
    expectGettersReadTheirColumns(
        "top_reward", "id",
        {
            number("daily_top_coin",
                   [&](int64_t id) { return shippedAppTables().peakArenaReward->dailyArenaCoin(id); }),
        });
}

// One table holds the costs of many unrelated purchases, one column for each, and the row key n is
// shared by all of them. Columns may hold a number for some rows and none for others; where the
// cell holds none, the getter's default answers and that row is not compared for that column.
TEST(GetterColumns, RefreshCostTable) {
    const auto& t = *shippedAppTables().refreshCost;
    // Several pairs cannot be guessed from the names. worldBossCost() reads "boss_shop_cost" while
    // buyBossCost() reads "buy_boss_cost"; peakCost() reads "buy_top_cost" while topShopCost()
    // reads "top_shop_cost". honorShopCost() reads "guild_battle_shop_cost", magicShopCost() reads
    // "library_shop_cost" and teaTalkShopCost() reads "guild_friend_shop_cost".
    expectGettersReadTheirColumns(
        "refresh_cost", "id",
        {
            number("buy_energy_cost", [&](int64_t n) { return t.buyEnergyCost(n); }),
            number("buy_mana_cost", [&](int64_t n) { return t.buyCoinCost(n); }),
            number("shop_cost", [&](int64_t n) { return t.shopCost(n); }),
            number("arena_shop_cost", [&](int64_t n) { return t.arenaShopCost(n); }),
            number("crusade_shop_cost", [&](int64_t n) { return t.crusadeShopCost(n); }),
            number("goblin_shop_cost", [&](int64_t n) { return t.goblinShopCost(n); }),
            number("black_market_cost", [&](int64_t n) { return t.blackMarketCost(n); }),
            number("buy_mana_ratio", [&](int64_t n) { return t.buyManaRatio(n); }),
            number("refresh_elite_cost", [&](int64_t n) { return t.refreshEliteCost(n); }),
            number("buy_skill_cost", [&](int64_t n) { return t.buySkillCost(n); }),
            number("buy_arena_cost", [&](int64_t n) { return t.buyArenaCost(n); }),
            number("treasure_buy_sp", [&](int64_t n) { return t.treasureBuySP(n); }),
            number("top_shop_cost", [&](int64_t n) { return t.topShopCost(n); }),
            number("boss_shop_cost", [&](int64_t n) { return t.worldBossCost(n); }),
            number("buy_top_cost", [&](int64_t n) { return t.peakCost(n); }),
            number("space_trip_shop_cost", [&](int64_t n) { return t.spaceShopCost(n); }),
            number("guild_shop_cost", [&](int64_t n) { return t.guildShopCost(n); }),
            number("buy_boss_cost", [&](int64_t n) { return t.buyBossCost(n); }),
            number("region_shop_cost", [&](int64_t n) { return t.regionShopCost(n); }),
            number("skin_shop_cost", [&](int64_t n) { return t.skinShopCost(n); }),
            number("incubus_buy_cost", [&](int64_t n) { return t.incubusBuyCost(n); }),
            number("guild_battle_shop_cost", [&](int64_t n) { return t.honorShopCost(n); }),
            number("buy_paradise_cost", [&](int64_t n) { return t.illusionBuyCost(n); }),
            number("paradise_shop_cost", [&](int64_t n) { return t.illusionShopCost(n); }),
            number("skycity_hard_cost", [&](int64_t n) { return t.skycityHardCost(n); }),
            number("library_shop_cost", [&](int64_t n) { return t.magicShopCost(n); }),
            number("guild_friend_shop_cost", [&](int64_t n) { return t.teaTalkShopCost(n); }),
            number("team_shop_cost", [&](int64_t n) { return t.teamShopCost(n); }),
            number("supremacy_shop_cost", [&](int64_t n) { return t.academyShopCost(n); }),
            number("buy_maze_reborn_cost", [&](int64_t n) { return t.mazeRebornCost(n); }),
        });
}

// Checks two readers whose rows are looked up by level, though the key column is "lev" in one
// table and "lv" in the other. The key string goes with the table, so the two calls cannot share
// it.
TEST(GetterColumns, SkillPriceAndExperienceTables) {
    const auto& price = *shippedAppTables().skillPrice;
    expectGettersReadTheirColumns("skill_price", "lev",
                                  {
                                      number("mana", [&](int64_t lev) { return price.mana(lev); }),
                                  });
    // This reader uses the same table, "partner_exp", as the one in PartnerExpTable, but is a
    // separate member. Its addExp() must agree with the "exp" column that the other reader exposes
    // as exp(). Changing a column of that table therefore affects two readers and two tests.
    const auto& hero = *shippedAppTables().heroExp;
    expectGettersReadTheirColumns("partner_exp", "lv",
                                  {
                                      number("exp", [&](int64_t lv) { return hero.addExp(lv); }),
                                      number("total_exp", [&](int64_t lv) { return hero.totalExp(lv); }),
                                  });
}

}  // namespace
}  // namespace ozu::test
