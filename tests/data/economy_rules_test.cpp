// Each rule of the economy data check catches its fault: the shipped tables with one planted
// fault fail with the table, row and column of that fault.
#include <gtest/gtest.h>

#include "economy_rules.h"
#include "support/table_edit.h"

namespace ozu::economy_data {
namespace {

using test::EditedTables;
using test::PlantedCase;

// Fixture without state of its own: a case carries the edit, the rule to run, the expected message
// and the set of tables it concerns, so adding a fault means adding a row to CASES and no new test
// body.
class PlantedEconomyFault : public ::testing::TestWithParam<PlantedCase> {};

// Runs once per row of CASES as a separate test, so one rule that misses its fault does not hide
// the results of the others.
TEST_P(PlantedEconomyFault, IsReportedWithTableRowAndColumn) {
    // The place reported need not be the cell edited. TotalIsNotTheRunningSum changes exp at level
    // 30, yet the expected message names total_exp, the column that no longer agrees with the sum.
    // BonusTextWithoutItsNumber edits a translation and expects the treasure_skill row that uses
    // it.
    test::expectPlantedFaultReported(GetParam());
}

// Tables that refer to each other through gifts: giftbag.gift_id points to gift, gift.items to
// item, and the misc setting gift1_charge_id to a charge_id of giftbag. This set and the three
// below must stay above CASES, because objects at namespace scope in one file are initialised in
// order of definition and the rows of CASES read them.
const std::set<std::string> GIFTS = {"gift", "giftbag", "item", "dropbox", "misc"};
// Pools live in dropbox and are named from summon and the shop slots. An entry id is pool x 1000 +
// n, so entry 2 of pool 100001 is 100001002. Lowering the rate of entry 1 to 900 brings the pool's
// sum to 9990, ten short of the required 10000.
const std::set<std::string> POOLS = {"dropbox", "item", "summon", "gift", "shop_item", "arena_shop_item"};
// shop_config ties these together: its refresh_key must be a column of refresh_cost, and its
// slot_num must equal the slots of the shop's own table, so 5 against a table of 6 is reported.
// The numbering cases for shop_config and refresh_cost use this set too.
const std::set<std::string> SHOPS = {
    "shop_config",      "refresh_cost",      "shop_item",     "arena_shop_item", "crusade_shop_item",
    "goblin_shop_item", "black_market_item", "top_shop_item", "boss_shop_item",  "guild_shop_item",
    "team_shop7",       "team_shop8",        "team_shop9",    "team_shop10",     "team_shop11",
    "team_shop12",      "gold_raffle_item"};
// The translation table belongs here because vip cells hold text keys: vip_privilege2 of id 4 must
// be 112b4, made of prefix 112, column letter b and the row id.
const std::set<std::string> PROGRESSION = {"player", "vip", "translation_zh_tw"};

// Expected messages give both the row's position, counted from 1 after the edit, and its id. VIP
// ids start at 0, so id 4 is row 5; erasing player level 50 moves id 51 up to row 50; the
// duplicate of VIP 3 is row 17, behind the 16 real levels. Many expected texts stop partway
// through the message. The values are tied to the shipped tables, so inserting or reordering rows
// there shifts the numbers here. CampTextWithTheCommonKey covers an exception: id 3003 of
// treasure_type needs key 130a4003, not 130a3003.
const PlantedCase CASES[] = {
    {"ColumnsOutOfOrder",
     [](EditedTables& t) { std::swap(t.doc("vip")["keys"][1], t.doc("vip")["keys"][2]); }, checkKeys,
     "vip: keys are [id, sweep_card, charge_req", PROGRESSION},
    {"FrameColumnRenamed",
     [](EditedTables& t) { t.doc("avatar_frame")["keys"][12] = "show"; },
     checkKeys,
     "avatar_frame: keys are [id, avatar_type",
     {"avatar", "avatar_frame"}},
    {"RankColumnMissing",
     [](EditedTables& t) { t.doc("rank")["keys"].erase(3); },
     checkKeys,
     "rank: keys are [id, name, is_realtime, is_show]",
     {"rank"}},
    {"LevelGap", [](EditedTables& t) { t.erase("player", "50"); }, checkNumbering,
     "player, row 50 (id 51), column lev: \"51\" where 50 belongs", PROGRESSION},
    {"MissingTopLevel", [](EditedTables& t) { t.erase("vip", "15"); }, checkNumbering,
     "vip: column id ends at 14, expected 15", PROGRESSION},
    {"RepeatedLevel", [](EditedTables& t) { t.duplicate("vip", "3"); }, checkNumbering,
     "vip, row 17 (id 3), column id", PROGRESSION},
    {"TextKeyOfAnotherRow", [](EditedTables& t) { t.set("vip", "4", "vip_privilege2", "112b5"); },
     checkGeneratedTexts,
     "vip, row 5 (id 4), column vip_privilege2: \"112b5\" where the key \"112b4\" belongs", PROGRESSION},
    {"TextWithoutTranslation", [](EditedTables& t) { t.erase("translation_zh_tw", "112a7"); },
     checkGeneratedTexts, "vip, row 8 (id 7), column vip_privilege1: no translation for \"112a7\"",
     PROGRESSION},
    {"TotalIsNotTheRunningSum", [](EditedTables& t) { t.set("player", "30", "exp", "361"); },
     checkPlayerLevels, "player, row 30 (id 30), column total_exp", PROGRESSION},
    {"HeroAvatarOfAnItem",
     [](EditedTables& t) { t.set("avatar", "10001006", "partner_id", "50001001"); },
     checkAvatarsAndCamp,
     "avatar, row 6 (id 10001006), column partner_id: 50001001 is not a hero",
     {"avatar", "avatar_frame", "item"}},
    {"SpecialFrameWithoutItem",
     [](EditedTables& t) { t.set("avatar_frame", "80010001", "type", "4"); },
     checkAvatarsAndCamp,
     "avatar_frame, row 2 (id 80010001), column id: a special frame must be an item",
     {"avatar", "avatar_frame", "item"}},
    {"ChestOfNoItem",
     [](EditedTables& t) { t.set("treasure_type", "2004", "chest", "60001002|1|60001008"); },
     checkAvatarsAndCamp,
     "treasure_type, row 7 (id 2004), column chest: 1 is not an item",
     {"treasure_type", "treasure_location", "item"}},
    {"LocationOfUnknownKind",
     [](EditedTables& t) { t.set("treasure_location", "3", "treasure_type", "3002|3004"); },
     checkAvatarsAndCamp,
     "treasure_location, row 3 (id 3), column treasure_type: \"3004\"",
     {"treasure_type", "treasure_location", "item"}},
    {"CampTextWithTheCommonKey",
     [](EditedTables& t) { t.set("treasure_type", "3003", "name", "130a3003"); },
     checkGeneratedTexts,
     "treasure_type, row 17 (id 3003), column name: \"130a3003\" where the key \"130a4003\"",
     {"treasure_type", "translation_zh_tw"}},
    {"BonusTextWithoutItsNumber",
     [](EditedTables& t) {
         // Iterates by reference, since a copy would leave the document unchanged. If no row has
         // key 129a2, nothing is planted and the expected report cannot come from this edit.
         for (auto& r : t.doc("translation_zh_tw")["rows"]) {
             // Cell 0 is the key and cell 1 the text. The key stays valid and the new text is not
             // empty, so a mere lookup would still succeed; only a rule that looks for the number
             // inside the text can notice the change.
             if (r[0] == "129a2") r[1] = "拾荒金幣收益提升";
         }
     },
     checkGeneratedTexts,
     "treasure_skill, row 2 (id 2), column desc: the text",
     {"treasure_skill", "translation_zh_tw"}},
    {"GiftOfNoItem", [](EditedTables& t) { t.set("gift", "90001003", "items", "40001002|123"); }, checkGifts,
     "gift, row 3 (id 90001003), column items: 123 is not an item", GIFTS},
    {"GiftItemsWithoutCounts", [](EditedTables& t) { t.set("gift", "90001003", "item_nums", "1"); },
     checkGifts, "gift, row 3 (id 90001003), column item_nums: has 1 items where items has 2", GIFTS},
    {"GuildCoinsWithoutTheirExtra", [](EditedTables& t) { t.set("gift", "90001004", "badge", "10"); },
     checkGifts, "gift, row 4 (id 90001004), column ex_badge", GIFTS},
    {"PackOfNoGift", [](EditedTables& t) { t.set("giftbag", "80002001", "gift_id", "12345"); }, checkGifts,
     "giftbag, row 1 (id 80002001), column gift_id: \"12345\" is not a id of gift", GIFTS},
    {"OneChargeSettingNamesNoPack", [](EditedTables& t) { t.set("misc", "gift1_charge_id", "value", "9"); },
     checkGifts, "misc, row 53 (id gift1_charge_id), column value: 9 is not a charge_id of giftbag", GIFTS},
    {"ExperienceItemWithoutExperience",
     [](EditedTables& t) { t.set("misc", "exp_items", "value", "50001001|40001002"); },
     checkProducts,
     "misc, row 42 (id exp_items), column value: item 50001001 gives no experience",
     {"misc", "item"}},
    {"PoolEntryNumberedWrong", [](EditedTables& t) { t.set("dropbox", "100001002", "id", "100001005"); },
     checkPools, "dropbox, row 2 (id 100001005), column id: entry 2 of pool 100001", POOLS},
    {"PoolWeightsShort", [](EditedTables& t) { t.set("dropbox", "100001001", "drop_rate", "900"); },
     checkPools, "dropbox, row 1 (id 100001001), column drop_rate: the weights of pool 100001 add up to 9990",
     POOLS},
    {"SlotOfNoPool", [](EditedTables& t) { t.set("shop_item", "1", "slot5_drop", "100099"); }, checkPools,
     "shop_item, row 1 (id 1), column slot5_drop: \"100099\"", POOLS},
    {"SummonWithoutHeroes", [](EditedTables& t) { t.set("summon", "1", "dropbox", "100001"); }, checkPools,
     "summon, row 1 (id 1), column dropbox: pool 100001 holds no hero", POOLS},
    {"RefreshTimesOutOfOrder",
     [](EditedTables& t) { t.set("shop_config", "1", "refresh_time", "43200|32400"); }, checkShops,
     "shop_config, row 1 (id 1), column refresh_time", SHOPS},
    {"RefreshKeyOfNoColumn", [](EditedTables& t) { t.set("shop_config", "2", "refresh_key", "arena_cost"); },
     checkShops, "shop_config, row 2 (id 2), column refresh_key", SHOPS},
    {"SlotCountOfAnotherTable", [](EditedTables& t) { t.set("shop_config", "1", "slot_num", "5"); },
     checkShops, "shop_config, row 1 (id 1), column slot_num: the slot table has 6 slots", SHOPS},
    {"TeamShopWithoutChapter",
     [](EditedTables& t) { t.set("shop_config", "9", "team_dungeon_homologous_id", "0"); }, checkShops,
     "shop_config, row 9 (id 9), column team_dungeon_homologous_id", SHOPS},
    {"SlotWeightsShort", [](EditedTables& t) { t.set("arena_shop_item", "1", "slot3_rate", "9000"); },
     checkShops, "arena_shop_item, row 1 (id 1), column slot3_rate: the weights add up to 9000", SHOPS},
    {"ShopCodeGap", [](EditedTables& t) { t.erase("shop_config", "5"); }, checkNumbering,
     "shop_config, row 5 (id 6), column id: \"6\" where 5 belongs", SHOPS},
    {"UseCountGap", [](EditedTables& t) { t.erase("refresh_cost", "8"); }, checkNumbering,
     "refresh_cost, row 8 (id 9), column id", SHOPS},
    {"ProductIdOfOtherForm",
     [](EditedTables& t) { t.set("charge", "80001002", "ios_product_id", "com.plumvale.ruinfall.6000"); },
     checkProducts,
     "charge, row 2 (id 80001002), column ios_product_id: expected com.plumvale.ruinfall.6000d",
     {"charge", "giftbag"}},
    {"PackProductOfOtherPrice",
     [](EditedTables& t) { t.set("giftbag", "80002003", "ios_product_id", "com.plumvale.ruinfall.3000e"); },
     checkProducts,
     "giftbag, row 3 (id 80002003), column ios_product_id: expected com.plumvale.ruinfall.1500e",
     {"charge", "giftbag"}},
};

// The name of each case becomes the last part of its test name, as in
// Rules/PlantedEconomyFault.IsReportedWithTableRowAndColumn/LevelGap. GoogleTest therefore needs
// the names to be unique, not empty and made of letters, digits or underscores, without spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Rules, PlantedEconomyFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::economy_data
