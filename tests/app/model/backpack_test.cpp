// The bag's stacks and order, and the item records' enchant and compose rules, on a small table.
#include <gtest/gtest.h>

#include "app/model/backpack.h"
#include "app/model/item.h"
#include "app/tables/item_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

// Runs a real Backpack and real Item records over an item table held in memory, so the expected
// numbers below can be traced by hand to the cells of rows(). The fixture builds parser,
// translation table, item table and bag in that order, each from the ones before it. A test then
// fills the bag through populate, acts on it, and reads it back through the getters. Item records
// get the item table, and also the bag where a recipe is checked against what is held.
const std::vector<std::string> KEYS = {"id",    "name", "type",    "quality",
                                       "stack", "fumo", "compose", "compose_num"};

// Consumables 1 (quality 1), 2 (quality 5), 3 (quality 0); equipment 10 (quality 2) and 11
// (quality 4). Equipment 20 takes 2 x reel 21, a reel takes 3 x fragment 22. 30 and 31 name each
// other as a material.
std::vector<std::vector<std::string>> rows() {
    // Cells follow the order of KEYS, so a new column needs a cell in the same place in these
    // rows. For equipment 20 the last two cells, 21 and 2, mean two of item 21.
    return {
        {"1", "", "11", "1", "99", "", "", ""},         {"2", "", "11", "5", "99", "", "", ""},
        {"3", "", "11", "0", "99", "", "", ""},         {"10", "", "1", "2", "99", "10|20|30", "", ""},
        {"11", "", "1", "4", "99", "30|20|10", "", ""}, {"12", "", "1", "4", "99", "0", "", ""},
        {"20", "", "1", "3", "99", "", "21", "2"},      {"21", "", "2", "2", "99", "", "22", "3"},
        {"22", "", "5", "1", "999", "", "", ""},        {"30", "", "1", "1", "99", "", "31", "1"},
        {"31", "", "2", "1", "99", "", "30", "1"},
    };
}

class BackpackTest : public testing::Test {
protected:
    // The tables must be added before the parser is taken from them. The bag's clock is fixed at
    // 5000, which lets a test expect an exact itemTime.
    BackpackTest() {
        tables.add("translation_zh_tw", {"name", "translation"}, {});
        tables.add("item", KEYS, rows());
        parser = std::make_unique<TableParser>(tables.parser());
        translation = std::make_unique<TranslationTable>(*parser);
        items = std::make_unique<ItemTable>(*parser, *translation);
        bag = std::make_unique<Backpack>(*items, [] { return std::optional<long long>(5000); });
    }
    void fill(const nlohmann::json& list) { bag->populate({{"list", list}}); }
    std::vector<long long> ids(const std::vector<BagEntryPtr>& entries) {
        std::vector<long long> out;
        for (const auto& e : entries) out.push_back(e->itemID);
        return out;
    }

    // Declared in the order they are built, so destruction runs backwards and the bag goes before
    // the tables it was made from.
    FixtureTables tables;
    std::unique_ptr<TableParser> parser;
    std::unique_ptr<TranslationTable> translation;
    std::unique_ptr<ItemTable> items;
    std::unique_ptr<Backpack> bag;
};

TEST_F(BackpackTest, StacksMergeUpToTheirSizeAndGoAtZero) {
    fill({{{"table_id", 1}, {"item_num", 98}, {"time", 7}}});
    bag->addItem(BagEntry::of(1, 5));
    // 98 + 5 would be 103; the merge stops at the stack size of 99 and the other 4 are lost.
    EXPECT_EQ(bag->getItemNumByID(1), 99);
    // A new stack is not cut to the stack size.
    bag->addItem(BagEntry::of(2, 150));
    EXPECT_EQ(bag->getItemNumByID(2), 150);
    // The merge kept the time the stack was loaded with, while a stack added without one has none.
    EXPECT_EQ(bag->getItemByID(1)->startTime, 7);
    EXPECT_FALSE(bag->getItemByID(2)->startTime);

    bag->addItemsByID(10, 2);
    // addItemsByID stamps the new stack with the bag's clock.
    EXPECT_EQ(bag->getItemByID(10)->itemTime, 5000);
    bag->addItemsByID(999, 2);  // not in the table
    bag->addItemsByID(11, 0);
    EXPECT_FALSE(bag->getItemByID(999));
    EXPECT_FALSE(bag->getItemByID(11));
    // A negative award that empties a stack takes it out.
    bag->addItemsByID(10, -2);
    EXPECT_FALSE(bag->getItemByID(10));

    // Taking 500 from a stack of 150 removes it instead of leaving a negative count.
    bag->removeItem(2, 500);
    EXPECT_FALSE(bag->getItemByID(2));
    bag->setItemNumByID(1, 0);
    EXPECT_TRUE(bag->getItems().empty());
    bag->removeItem(1, 1);  // an empty bag
    EXPECT_TRUE(bag->getItems().empty());
}

TEST_F(BackpackTest, MalformedStacksAreSkipped) {
    // Numbers sent as text are read as numbers, for the id and for the count. An id that is no
    // number, or is absent, drops that entry alone, and the ones after it still load.
    fill({{{"table_id", "1"}, {"item_num", 3}},
          {{"table_id", "x"}, {"item_num", 3}},
          {{"item_num", 3}},
          {{"table_id", 2}, {"item_num", "4"}}});
    EXPECT_EQ(ids(bag->getItems()), (std::vector<long long>{1, 2}));
    EXPECT_EQ(bag->getItemNumByID(2), 4);
}

TEST_F(BackpackTest, DisplayOrderIsKindThenQuality) {
    fill({{{"table_id", 10}, {"item_num", 1}},
          {{"table_id", 1}, {"item_num", 1}},
          {{"table_id", 11}, {"item_num", 1}},
          {{"table_id", 3}, {"item_num", 1}},
          {{"table_id", 2}, {"item_num", 1}}});
    // Consumables first whatever the order asked, best quality first; quality 0 is never listed.
    EXPECT_EQ(ids(bag->getItemsByTypes({1, 11})), (std::vector<long long>{2, 1, 11, 10}));
    // The flag turns round the quality order within a kind, but consumables still come before
    // equipment.
    EXPECT_EQ(ids(bag->getItemsByTypes({1, 11}, true)), (std::vector<long long>{1, 2, 10, 11}));
    EXPECT_EQ(ids(bag->getItemsByTypes({1})), (std::vector<long long>{11, 10}));
}

TEST_F(BackpackTest, EnchantLevelsFromThePoints) {
    struct Case {
        long long item;
        double points;
        int level;
        double current;
    };
    // Item 10 has the steps 10, 20 and 30. With 35 points the first two are paid (30), giving
    // level 2 with 5 towards the next. At 60 all three are paid, and the current value reads as
    // the full last step, 30, not 0; 1000 points give the same. Item 12 has the single step 0 and
    // stays at level 0 whatever its points.
    const Case cases[] = {
        {10, 0, 0, 0},     {10, 10, 1, 0},  {10, 35, 2, 5}, {10, 60, 3, 30},
        {10, 1000, 3, 30}, {11, 45, 1, 10}, {12, 50, 0, 0},
    };
    for (const Case& c : cases) {
        Item item(*items);
        item.populate({{"item_id", 1}, {"table_id", c.item}, {"moneng", c.points}});
        EXPECT_EQ(item.getFumoLev(), c.level) << c.item << " at " << c.points;
        EXPECT_EQ(item.getCurrentLevelMoneng(), c.current) << c.item << " at " << c.points;
    }
    Item none(*items);
    none.populate({{"table_id", 12}});
    EXPECT_EQ(none.getMaxFumoStar(), 0);
    EXPECT_TRUE(none.getFumoAttr().empty());
    Item copy(*items);
    Item original(*items);
    original.populate({{"item_id", 4}, {"table_id", 10}, {"moneng", 35}, {"is_collected", true}});
    // The exported parameters must be enough to rebuild the record, so a copy exports the same
    // ones again.
    copy.populate(original.toParams());
    EXPECT_EQ(copy.toParams(), original.toParams());
}

TEST_F(BackpackTest, CanBeMadeFromTheBagWhichStaysAsItWas) {
    struct Case {
        long long fragments;
        long long reels;
        bool expected;
    };
    // Two reels from six fragments; five fragments are one short; one reel and three fragments do.
    const Case cases[] = {{6, 0, true}, {5, 0, false}, {3, 1, true}, {0, 2, true}, {0, 1, false}};
    for (const Case& c : cases) {
        nlohmann::json list = nlohmann::json::array();
        if (c.fragments) list.push_back({{"table_id", 22}, {"item_num", c.fragments}});
        if (c.reels) list.push_back({{"table_id", 21}, {"item_num", c.reels}});
        // Each fill replaces what the bag held, so no case inherits the stacks of the one before.
        fill(list);
        Item equipment(*items, bag.get());
        equipment.populate({{"table_id", 20}});
        EXPECT_EQ(equipment.isHasMaterial(), c.expected)
            << c.fragments << " fragments, " << c.reels << " reels";
        // The check must not spend stacks or leave half-made reels behind while it works through
        // the recipe.
        EXPECT_EQ(bag->getItemNumByID(22), c.fragments);
        EXPECT_EQ(bag->getItemNumByID(21), c.reels);
        EXPECT_EQ(bag->getItemNumByID(20), 0);
    }
    Item fragment(*items, bag.get());
    fragment.populate({{"table_id", 22}});
    EXPECT_FALSE(fragment.isHasMaterial());  // no recipe
    // Recipes that name each other end with false.
    fill(nlohmann::json::array());
    // 30 needs 31 and 31 needs 30. With neither held, a search that did not notice the repeat
    // would recurse without end.
    Item loop(*items, bag.get());
    loop.populate({{"table_id", 30}});
    EXPECT_FALSE(loop.isHasMaterial());
}

}  // namespace
}  // namespace ozu
