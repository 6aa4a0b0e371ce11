// What the advance button offers for a hero of colour 3 (green1): the verdicts, and what the bag,
// the potions and the mana give for them.
#include <gtest/gtest.h>

#include "app/heroes/models/advance_check.h"
#include "app/model/backpack.h"
#include "app/model/hero.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"
#include "support/dev_client.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

// Sets a stack to a count, making or emptying it.
void put(Backpack& bag, long long id, long long num) {
    if (const long long diff = num - bag.getItemNumByID(id)) bag.addItemsByID(id, diff);
}

constexpr int HERO = 10001001;
constexpr long long POTION = 40001001;

class AdvanceCheckTest : public testing::Test {
protected:
    const AppTables& t = shippedAppTables();
    Backpack bag{*t.item, [] { return std::optional<long long>(0); }};
    const std::vector<int>& pieces = *t.hero->equipList(HERO, 3);

    Hero hero(int lev, nlohmann::json equips = {0, 0, 0, 0, 0, 0}, long long exp = -1) {
        Hero h;
        const long long floor = static_cast<long long>(t.partnerExp->totalExp(lev - 1));
        h.populate({{"table_id", HERO},
                    {"star", 1},
                    {"color", 3},
                    {"lev", lev},
                    {"equips", equips},
                    {"exp", exp < 0 ? floor : exp}});
        return h;
    }
    AdvanceNeeds check(Hero& h, long long mana = 1'000'000, int maxLev = 30) {
        return AdvanceCheck(h, t, &bag, mana, maxLev).checkOneClick();
    }
    void hold(std::initializer_list<std::size_t> slots) {
        for (std::size_t s : slots) put(bag, pieces[s], 1);
    }
    void holdRecipeOf(std::size_t slot) {
        for (double part : t.item->compose(pieces[slot])) put(bag, static_cast<long long>(part), 1);
    }
    long long recipeMana(std::size_t slot) {
        return static_cast<long long>(t.item->composeMana(pieces[slot]).value_or(0));
    }
};

TEST_F(AdvanceCheckTest, VerdictsFollowTheBagAndTheMana) {
    {
        Hero h = hero(30, {1, 1, 1, 1, 1, 1});
        EXPECT_EQ(check(h).verdict, AdvanceType::EQUIP_FULL);
    }
    Hero h = hero(30);
    hold({0, 1, 2, 3, 4, 5});
    AdvanceNeeds all = check(h);
    EXPECT_EQ(all.verdict, AdvanceType::OK);
    EXPECT_EQ(all.needEquip.size(), 6u);
    EXPECT_EQ(all.needGold, 0);

    // The sixth from its recipe, paid with its mana.
    put(bag, pieces[5], 0);
    holdRecipeOf(5);
    AdvanceNeeds composed = check(h);
    EXPECT_EQ(composed.verdict, AdvanceType::OK);
    EXPECT_EQ(composed.needGold, recipeMana(5));
    EXPECT_EQ(composed.needEquip.count(pieces[5]), 0u) << "made, not taken";
    for (double part : t.item->compose(pieces[5]))
        EXPECT_EQ(composed.needEquip[static_cast<long long>(part)], 1);

    // Exactly the recipe's mana is enough.
    AdvanceNeeds exact;
    EXPECT_EQ(AdvanceCheck(h, t, &bag, recipeMana(5), 30).checkOneClickJinjie(exact), AdvanceType::OK);
    EXPECT_EQ(check(h, recipeMana(5)).verdict, AdvanceType::OK);

    // Too little mana for the recipe: the five held are worn in one go.
    AdvanceNeeds poor = check(h, recipeMana(5) - 1);
    EXPECT_EQ(poor.verdict, AdvanceType::ONE_KEY_EQUIP);
    EXPECT_EQ(poor.canEquipIndex, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(poor.needGold, 0);
    AdvanceNeeds strict;
    EXPECT_EQ(AdvanceCheck(h, t, &bag, recipeMana(5) - 1, 30).checkOneClickJinjie(strict),
              AdvanceType::MONEY_TOO_LOW);

    // Nothing for the sixth at all: its base materials are missing.
    for (double part : t.item->compose(pieces[5])) put(bag, static_cast<long long>(part), 0);
    AdvanceNeeds missing;
    EXPECT_EQ(AdvanceCheck(h, t, &bag, 1'000'000, 30).checkOneClickJinjie(missing), AdvanceType::NEED_ITEM);
}

TEST_F(AdvanceCheckTest, PiecesAboveTheHeroNeedPotionsAndAboveTheCapRefuse) {
    const long long level = t.item->level(pieces[0]).value_or(0);
    ASSERT_GT(level, 2);
    Hero h = hero(static_cast<int>(level) - 2);
    hold({0, 1, 2, 3, 4, 5});
    AdvanceNeeds dry = check(h);
    EXPECT_EQ(dry.verdict, AdvanceType::NEED_EXP);
    const long long need = static_cast<long long>(t.partnerExp->totalExp(level - 1)) - h.getExp();
    EXPECT_EQ(dry.needExp, need);

    const auto each = static_cast<long long>(t.item->exp(POTION).value_or(0));
    ASSERT_GT(each, 0);
    put(bag, POTION, need / each + 5);
    AdvanceNeeds fed = check(h);
    EXPECT_EQ(fed.verdict, AdvanceType::OK);
    EXPECT_EQ(fed.needPotion[POTION], (need + each - 1) / each) << "rounded up, no more";

    EXPECT_EQ(check(h, 1'000'000, static_cast<int>(level) - 1).verdict, AdvanceType::PLAYER_LEV);
}

TEST_F(AdvanceCheckTest, OneKeyWearDoesNotPromiseAPieceTwice) {
    // Slots 1 and 2 both made from their recipes; the bag holds one set of materials for the first
    // only, so the second is left out.
    Hero h = hero(30);
    holdRecipeOf(0);
    AdvanceNeeds out;
    AdvanceCheck check(h, t, &bag, 1'000'000, 30);
    ASSERT_TRUE(check.checkOneClickEquip(out));
    EXPECT_EQ(out.canEquipIndex, (std::vector<int>{1}));
    EXPECT_EQ(out.needGold, recipeMana(0));
}

// A recipe that names its own product stops instead of recursing for ever.
TEST(MaterialTest, ARecipeLoopEndsAsABaseMaterial) {
    FixtureTables f;
    f.add("item", {"id", "type", "compose", "compose_num", "compose_mana"},
          {{"1", "2", "2", "1", "10"}, {"2", "2", "1", "2", "5"}});
    f.add("translation_zh_tw", {"name", "translation"}, {});
    const TableParser parser = f.parser();
    TranslationTable translation(parser);
    AppTables tables;
    tables.item = std::make_unique<ItemTable>(parser, translation);
    Backpack empty(*tables.item, [] { return std::optional<long long>(0); });
    Hero h;
    AdvanceCheck check(h, tables, &empty, 0, 30);
    std::map<long long, long long> need;
    long long gold = 0;
    check.isMaterialEnough(1, need, gold);
    EXPECT_EQ(gold, 15);
    EXPECT_EQ(need[1], 2) << "the loop back to 1 counts 1 as a material";
    EXPECT_EQ(need.count(2), 0u);
}

}  // namespace
}  // namespace ozu::test
