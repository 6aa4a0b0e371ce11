/*
 * Checks ItemTable on rows written by the test and once on the shipped table: enchant totals,
 * boxes, recipes, lists of items by kind, and the errors that stop a load. A test names just the
 * cells it cares about, row() fills up the other columns, ItemFixture stores the rows beside a
 * one-word translation table, and load() parses them into a reader. One row can affect answers
 * about another item, as the recipes of 20 and 21 do for canCompose(30).
 */
#include <gtest/gtest.h>

#include "app/core/script_error.h"
#include "app/tables/item_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

const std::vector<std::string> ITEM_KEYS = {
    "id",          "name",        "type",        "sub_type",    "use_type",    "attr_ids", "attr_values",
    "fumo_value1", "fumo_value2", "fumo_value3", "fumo_value4", "fumo_value5", "fumo",     "fumo_mana",
    "compose",     "compose_num", "quality",     "exp",         "map",         "gifts",    "one_in_more"};

struct ItemFixture {
    FixtureTables tables;
    ItemFixture(std::vector<std::vector<std::string>> rows) {
        tables.add("translation_zh_tw", {"name", "translation"}, {{"103a1", "電池"}});
        tables.add("item", ITEM_KEYS, rows);
    }
    TableParser parser() const { return tables.parser(); }
};

// Cells come out in ITEM_KEYS order whatever the map's order. A name given in cells wins even when
// its value is empty; otherwise id takes the argument, type takes 11 and the rest stay empty. A
// name that isn't in ITEM_KEYS is dropped without a word, so check the spelling when a cell seems
// to have no effect.
std::vector<std::string> row(const std::string& id, std::map<std::string, std::string> cells) {
    std::vector<std::string> out;
    for (const auto& k : ITEM_KEYS) {
        auto it = cells.find(k);
        out.push_back(it != cells.end() ? it->second : k == "id" ? id : k == "type" ? "11" : "");
    }
    return out;
}

// The parser and the translation end with this function, so the table handed back must answer
// without them.
ItemTable load(const ItemFixture& f) {
    TableParser p = f.parser();
    TranslationTable tr(p);
    return ItemTable(p, tr);
}

TEST(ItemTable, EnchantLevelMapsStopAtTheFirstEmptyLevel) {
    ItemFixture f({row("1", {{"name", "103a1"},
                             {"attr_ids", "5|6"},
                             {"attr_values", "1|2"},
                             {"fumo_value1", "10|20"},
                             {"fumo_value2", "5|5"},
                             {"fumo_value4", "1|1"},
                             {"fumo", "100|200|300"},
                             {"fumo_mana", "10"}}),
                   row("2", {{"attr_ids", "1|2"},
                             {"attr_values", "3|4"},
                             {"fumo_value1", "10|5"},
                             {"fumo_value2", "10|5"},
                             {"fumo_value3", "20|10"}}),
                   row("3", {{"attr_ids", "0"}, {"attr_values", "0"}})});
    ItemTable items = load(f);
    EXPECT_EQ(items.name(1), "電池");
    // Each level adds to the one before: 10|20 and then 5|5 give 15 and 25 for attributes 5 and 6.
    // fumo_value3 is empty, so the list stops at two levels although fumo_value4 is filled.
    const auto& levels = items.fumoValuesByKey(1);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], (ItemTable::LevelMap{{5, 10}, {6, 20}}));
    EXPECT_EQ(levels[1], (ItemTable::LevelMap{{5, 15}, {6, 25}}));
    EXPECT_EQ(items.fumoValuesByLevel(1, 3), nullptr);
    // After the empty level the battle totals start again from the level's own values.
    EXPECT_EQ(items.fumoValues(1, 4), (std::vector<double>{1, 1}));
    // Levels count from 1 and sum up: 10 + 10 + 20 is 40 and 5 + 5 + 10 is 20.
    EXPECT_EQ(*items.fumoValuesByLevel(2, 3), (ItemTable::LevelMap{{1, 40}, {2, 20}}));
    EXPECT_EQ(items.attrs(1), (ItemTable::LevelMap{{5, 1}, {6, 2}}));
    // A cell of 0 is a real entry here, key 0 with value 0, and not an empty map.
    EXPECT_EQ(items.attrs(3), (ItemTable::LevelMap{{0, 0}}));
    EXPECT_EQ(items.fumo(1), (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(items.fumoMana(1), 10);
    // An item the table lacks: logged, nothing returned, no crash.
    EXPECT_TRUE(items.fumoValuesByKey(99).empty());
    EXPECT_EQ(items.fumoValuesByLevel(99, 1), nullptr);
}

TEST(ItemTable, BoxesComposeIndexAndDefaults) {
    ItemFixture f({row("10", {{"gifts", "0"}, {"one_in_more", "3|4"}}),
                   row("11", {{"gifts", "1|2"}, {"one_in_more", "3|4"}}), row("12", {{"gifts", ""}}),
                   row("20", {{"compose", "30|30|31"}, {"compose_num", "1|2|1"}, {"type", "1"}}),
                   row("21", {{"compose", "30"}, {"compose_num", "5"}, {"type", "1"}}),
                   row("30", {{"compose", "0"}, {"map", "0|100001|0"}, {"use_type", ""}}),
                   row("40", {{"sub_type", "3"}, {"exp", "50"}}),
                   row("41", {{"sub_type", "3"}, {"exp", "20"}})});
    ItemTable items = load(f);
    EXPECT_TRUE(items.gifts(10).empty());  // "0" is no box, whatever one_in_more holds
    EXPECT_TRUE(items.chooseGift(10).empty());
    EXPECT_EQ(items.gifts(11), (std::vector<double>{1, 2}));
    EXPECT_EQ(items.chooseGift(11), (std::vector<double>{3, 4}));
    EXPECT_TRUE(items.gifts(12).empty());

    // 20 names 30 twice: listed once; the list is in file order.
    EXPECT_EQ(items.canCompose(30), (std::vector<int64_t>{20, 21}));
    EXPECT_EQ(items.canCompose(31), (std::vector<int64_t>{20}));
    EXPECT_TRUE(items.canCompose(20).empty());
    EXPECT_EQ(items.compose(30), (std::vector<double>{0}));
    // The second argument is a position counted from 0, so 2 is the third part, 31, and 3 is past
    // the end.
    EXPECT_EQ(items.compose(20, 2), 31);
    EXPECT_FALSE(items.compose(20, 3).has_value());
    EXPECT_TRUE(items.compose(99).empty());

    EXPECT_EQ(items.useType(30), 1);
    EXPECT_EQ(items.quality(99), 0);
    EXPECT_EQ(items.crystal(20), 0);
    EXPECT_FALSE(items.type(99).has_value());
    EXPECT_EQ(items.getItemsByTypes(1), (std::vector<int64_t>{20, 21}));
    // Ordered by exp and not by row: 41 has 20 and 40 has 50.
    EXPECT_EQ(items.getPetUseItems(), (std::vector<int64_t>{41, 40}));
    EXPECT_EQ(items.icon(99), nullptr);
    ASSERT_NE(items.icon(10), nullptr);
    EXPECT_EQ(*items.icon(10), "");
}

TEST(ItemTable, BadRowsStopTheLoadNamingTheItem) {
    // Gives the error text, or the word loaded when nothing was thrown, so a bad row that gets
    // accepted shows up as a mismatch.
    auto message = [](std::vector<std::vector<std::string>> rows) {
        ItemFixture f(rows);
        try {
            load(f);
        } catch (const ScriptError& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    EXPECT_EQ(message({row("5", {}), row("5", {})}), "item id is duplicated 5");
    // Two ids against one value: the lists have to be of equal length.
    EXPECT_EQ(message({row("6", {{"attr_ids", "5|6"}, {"attr_values", "10"}})}),
              "item attr id does not match attr 6");
}

TEST(ItemTable, AKindThatIsNoNumberGivesNothingAndListsTheItemUnderNoKind) {
    ItemFixture f({row("7", {{"type", ""}}), row("8", {{"type", "x"}}), row("9", {{"type", "4"}})});
    ItemTable items = load(f);
    EXPECT_EQ(items.type(7), std::nullopt);
    EXPECT_EQ(items.type(8), std::nullopt);
    EXPECT_TRUE(items.hasItem(8));
    EXPECT_EQ(items.type(9), 4);
    EXPECT_EQ(items.getItemsByTypes(4), std::vector<int64_t>{9});
    // Items 7 and 8 aren't filed under 0 either, so a failed number doesn't turn into a kind.
    EXPECT_TRUE(items.getItemsByTypes(0).empty());
}

TEST(ItemTable, BuildsFromTheShippedTable) {
    TableParser p = test::shippedTables();
    TranslationTable tr(p);
    ItemTable items(p, tr);
    // Here -1 is a value the caller gets, unlike the empty optional for a missing item.
    EXPECT_EQ(items.type(10001001), -1);
    EXPECT_FALSE(items.name(10001001).empty());
    EXPECT_FALSE(items.canCompose(30001001).empty());  // a recipe makes its equipment
    for (int64_t ticket : {50001017, 50001019, 50001020, 50001013, 40001003})
        EXPECT_TRUE(items.hasItem(ticket));
}

}  // namespace
}  // namespace ozu
