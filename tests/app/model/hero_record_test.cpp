// The hero record on its own: what a bare record fills in, the record handed on to a battle and
// back, experience against the level cap, the panel attributes and the equipment by colour.
#include <gtest/gtest.h>

#include "app/model/hero.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/partner_exp_table.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Feeds JSON records to Hero::populate and reads back what the hero made of them, first from the
// hero itself and then through a battle model on the shipped battle tables. A first populate fills
// in what the record omits, while a later partial one leaves skills and lock as they were. The
// panel attributes and skill levels are read after setPanelAttr has succeeded. Experience,
// practice and a set strength are tested as changes to such a hero, with no server or player model
// taking part.
constexpr long long HERO = 10001001;

// The static pointer keeps the tables loaded, so the reference handed out stays valid.
const battle::battle_tables& battleTables() {
    static const battle::tables_ptr loaded = battle::load_battle_tables(shippedTableDir());
    return *loaded;
}

Hero made(const nlohmann::json& record) {
    Hero h;
    h.populate(record);
    return h;
}

TEST(HeroRecordTest, AMinimalRecordTakesTheDefaults) {
    Hero h = made({{"table_id", HERO}, {"star", 1}, {"color", 7}});
    EXPECT_EQ(h.getLevel(), 1);
    EXPECT_EQ(h.getExp(), 0);
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        EXPECT_FALSE(h.isEquipped(slot));
        EXPECT_EQ(h.getMoneng(slot), 0);
        EXPECT_EQ(h.getFumoLevel(slot), 0);
    }
    ASSERT_TRUE(h.setPanelAttr(battleTables()));
    // Colour 7 without a skills list: the four slots read below get their starting levels, 10, 10,
    // 30 and 50.
    const auto& levels = h.battleModel()->getSkillLevel();
    EXPECT_EQ(levels[1], 10);
    EXPECT_EQ(levels[2], 10);
    EXPECT_EQ(levels[3], 30);
    EXPECT_EQ(levels[4], 50);
    // Colour 2 opens the first two skill slots only.
    Hero green = made({{"table_id", HERO}, {"star", 1}, {"color", 2}});
    ASSERT_TRUE(green.setPanelAttr(battleTables()));
    EXPECT_EQ(green.battleModel()->getSkillLevel()[3], 0);
    EXPECT_EQ(green.battleModel()->getSkillLevel()[4], 0);
}

TEST(HeroRecordTest, EnchantmentSurvivesTheTripThroughABattleModel) {
    const nlohmann::json record = {{"table_id", HERO},
                                   {"partner_id", 5},
                                   {"star", 2},
                                   {"color", 3},
                                   {"lev", 12},
                                   {"equips", {1, 1, 0, 0, 0, 1}},
                                   {"fumos", {40, 0, 0, 7, 0, 0}},
                                   {"fumo_levels", {2, 0, 0, 1, 0, 0}}};
    Hero h = made(record);
    // The hero's own record and the battle model's record, as the result screens rebuild heroes.
    const battle::pawn_model model(battleTables(), h.toParams());
    for (const nlohmann::json& params : {h.toParams(), Hero::paramsOf(model.toParams())}) {
        Hero again = made(params);
        // Getters count slots from 1, so the first and fourth entries of fumos answer with 40 and
        // 7.
        EXPECT_EQ(again.getMoneng(1), 40) << params.dump();
        EXPECT_EQ(again.getMoneng(4), 7);
        EXPECT_EQ(again.getFumoLevel(1), 2);
        EXPECT_TRUE(again.isEquipped(6));
        EXPECT_FALSE(again.isEquipped(3));
        EXPECT_EQ(again.getLevel(), 12);
    }
}

// A result screen sets the experience alone; the skills, marks and battle model stay the hero's.
TEST(HeroRecordTest, APartialRecordKeepsWhatOnlyTheRecordHolds) {
    Hero h = made({{"table_id", HERO},
                   {"partner_id", 5},
                   {"star", 2},
                   {"color", 4},
                   {"lev", 12},
                   {"exp", 900},
                   {"is_lock", 1},
                   {"skills", {3, 2, 1, 1}}});
    ASSERT_TRUE(h.setPanelAttr(battleTables()));
    // Taken before the partial record, to compare with the model rebuilt from what the hero kept.
    const long long power = h.getZhandouli();
    h.populate({{"exp", 0}});
    EXPECT_EQ(h.getExp(), 0);
    EXPECT_EQ(h.record()["skills"], nlohmann::json({3, 2, 1, 1}));
    EXPECT_TRUE(h.isLock());
    // Builds the model afresh; equal power then shows that the values it is built from survived
    // the partial record.
    ASSERT_TRUE(h.buildBattleModel(battleTables()));
    ASSERT_TRUE(h.setPanelAttr(battleTables()));
    EXPECT_EQ(h.getZhandouli(), power);
}

TEST(HeroRecordTest, ExperienceFollowsTheCap) {
    const PartnerExpTable& levels = *shippedAppTables().partnerExp;
    Hero h = made({{"table_id", HERO}, {"star", 1}, {"color", 1}});
    // Experience is a running total, not the rest within a level: 60 leads from level 1 to 3 and
    // still reads 60.
    EXPECT_TRUE(h.addExp(60, 10, levels));
    EXPECT_EQ(h.getLevel(), 3);
    EXPECT_EQ(h.getExp(), 60);

    // What completes level 10, the cap itself. Three times as much is cut to this total, and the
    // hero stops at 10.
    const auto full = static_cast<long long>(levels.totalExp(10));
    EXPECT_TRUE(h.addExp(full * 3, 10, levels));
    EXPECT_EQ(h.getExp(), full);
    EXPECT_EQ(h.getLevel(), 10);
    // Still true: an add that the cap swallows is no refusal.
    EXPECT_TRUE(h.addExp(100, 10, levels));
    EXPECT_EQ(h.getExp(), full) << "a full bar takes nothing more";

    // No cap known: refused, nothing lost.
    EXPECT_FALSE(h.addExp(5, 0, levels));
    // A cap of 0 or below refuses and leaves experience and level as they were, even where the new
    // value is 0.
    EXPECT_FALSE(h.setExp(0, -1, levels));
    EXPECT_EQ(h.getExp(), full);
    EXPECT_EQ(h.getLevel(), 10);

    // A cap below the level keeps the level, the bar cut to what the cap completes.
    EXPECT_TRUE(h.addExp(0, 5, levels));
    EXPECT_EQ(h.getLevel(), 10);
    EXPECT_EQ(h.getExp(), static_cast<long long>(levels.totalExp(5)));

    // Experience that already completes the level raises it on an add of 0.
    Hero behind = made({{"table_id", HERO}, {"star", 1}, {"color", 1}, {"lev", 1}, {"exp", 60}});
    EXPECT_TRUE(behind.addExp(0, 10, levels));
    EXPECT_EQ(behind.getLevel(), 3);
}

TEST(HeroRecordTest, PanelAttributesSplitBaseFromBonusWithTheDerivedRules) {
    Hero bare = made({{"table_id", HERO}, {"star", 1}, {"color", 3}, {"lev", 20}});
    Hero worn =
        made({{"table_id", HERO}, {"star", 1}, {"color", 3}, {"lev", 20}, {"equips", {1, 1, 1, 1, 1, 1}}});
    ASSERT_TRUE(bare.setPanelAttr(battleTables()));
    ASSERT_TRUE(worn.setPanelAttr(battleTables()));
    namespace attr = battle::enums::attr;
    const auto& base = worn.panelPrefixAttr();
    const auto& bonus = worn.panelSuffixAttr();
    EXPECT_EQ(base, bare.panelPrefixAttr()) << "equipment is bonus, never base";
    bool anyBonus = false;
    // Attributes count from 1. One that differs is enough, since a set of pieces need not touch
    // them all.
    for (int i = 1; i <= attr::TOTAL_ATTR_NUM; ++i)
        anyBonus = anyBonus || bonus[i] != bare.panelSuffixAttr()[i];
    EXPECT_TRUE(anyBonus);
    // Base plus bonus is what the battle model fights with.
    for (int i = 1; i <= attr::TOTAL_ATTR_NUM; ++i)
        EXPECT_NEAR(base[i] + bonus[i], worn.getAttr(i), 1e-6) << "attribute " << i;
    EXPECT_GT(worn.getZhandouli(), bare.getZhandouli());
    EXPECT_FALSE(made({{"table_id", 1}, {"star", 1}, {"color", 1}}).setPanelAttr(battleTables()));
}

TEST(HeroRecordTest, EquipmentListsByColourMarkOnlyTheCurrentColour) {
    const AppTables& t = shippedAppTables();
    Hero h = made({{"table_id", HERO},
                   {"star", 1},
                   {"color", 3},
                   {"equips", {1, 0, 1, 0, 0, 0}},
                   {"fumos", {9, 0, 0, 0, 0, 0}}});
    const std::vector<int>& green1 = *t.hero->equipList(static_cast<int>(HERO), 3);
    const std::vector<Item>& list = h.getEquipList(3, *t.hero, *t.item, nullptr);
    ASSERT_EQ(list.size(), green1.size());
    // The item id is made from colour and slot, 3 and 1 here; the first piece of colour 11 below
    // is 111 in the same way.
    EXPECT_EQ(list[0].getItemID(), 31);
    EXPECT_EQ(list[0].getTableID(), green1[0]);
    EXPECT_EQ(list[0].moneng_, 9);
    EXPECT_TRUE(list[0].isCollected());
    EXPECT_FALSE(list[1].isCollected());
    EXPECT_TRUE(list[2].isCollected());
    // One colour below the hero's and one above: the equips belong to colour 3, so neither list
    // may show a piece as owned.
    for (int colour : {2, 11}) {
        const std::vector<Item>& other = h.getEquipList(colour, *t.hero, *t.item, nullptr);
        EXPECT_FALSE(other.empty()) << colour;
        for (const Item& item : other) EXPECT_FALSE(item.isCollected()) << colour;
    }
    EXPECT_EQ(h.getEquipList(11, *t.hero, *t.item, nullptr).front().getItemID(), 111);
    EXPECT_TRUE(h.getEquipList(12, *t.hero, *t.item, nullptr).empty());
}

TEST(HeroRecordTest, ARepresentativeCarriesItsOwnerAndPoint) {
    RepHero rep;
    // A point sent as text is read as a number, and a missing name stays without a value rather
    // than empty.
    rep.populate({{"table_id", HERO}, {"star", 1}, {"color", 1}, {"point", "120"}});
    EXPECT_EQ(rep.getPoint(), 120);
    EXPECT_FALSE(rep.getPlayerName());
    rep.populate({{"table_id", HERO}, {"star", 1}, {"color", 1}, {"player_name", "Ana"}, {"point", 3.5}});
    EXPECT_EQ(rep.getPlayerName(), "Ana");
    EXPECT_EQ(rep.toParams()["point"], 3.5);
    EXPECT_EQ(rep.toParams()["player_name"], "Ana");
}

}  // namespace
}  // namespace ozu::test

namespace ozu::test {
namespace {

// Each trained value at or past its rule's need earns that rule's award; a later setting that
// falls short takes it back, and rules of another length leave the awards as they were.
TEST(HeroRecordTest, PracticeAwardsFollowTheTrainedValues) {
    Hero h = made({{"table_id", HERO}});
    // Each rule is the need, the attribute it raises and the award. For {10, 20, 30} the first and
    // third rule both raise attribute 1, 5 + 3 = 8, and the second gives 7 to attribute 2.
    const std::vector<HeroPracticeRule> rules = {{10, 1, 5}, {20, 2, 7}, {30, 1, 3}};
    struct Case {
        std::array<double, 3> values;
        double award1, award2;
    } cases[] = {
        {{0, 0, 0}, 0, 0}, {{9, 19, 29}, 0, 0}, {{10, 0, 0}, 5, 0}, {{10, 20, 30}, 8, 7}, {{0, 20, 0}, 0, 7},
    };
    // One hero goes through all rows, so the last row also shows the 8 of the row before falling
    // back to 0.
    for (const Case& c : cases) {
        h.setPractice(c.values, rules);
        EXPECT_EQ(h.getPracticeAwardAttr(1), c.award1) << c.values[0];
        EXPECT_EQ(h.getPracticeAwardAttr(2), c.award2) << c.values[1];
        EXPECT_EQ(h.getPracticeAttr(2), c.values[1]);
    }
    // The trained values are still replaced; only the awards are held, here the 7 left by the last
    // row.
    h.setPractice({0, 0, 0}, {{1, 1, 1}});
    EXPECT_EQ(h.getPracticeAwardAttr(2), 7) << "two rules are not the hero's three";
    EXPECT_EQ(h.getPracticeAttr(2), 0);
}

TEST(HeroRecordTest, ASetStrengthReplacesTheSlotsAndClosesTheSkillsItLeavesOut) {
    Hero h = made({{"table_id", HERO}, {"color", 3}, {"lev", 9}, {"equips", {1, 1, 1, 1, 1, 1}}});
    // Gives the hero a battle model, so that setBuild has one to drop.
    ASSERT_TRUE(h.setPanelAttr(battleTables()));
    Hero::Build b;
    b.color = 7;
    b.level = 60;
    // A slot without a value is stored as null and keeps its place: the 50 stays fourth.
    b.skills = {90, 90, std::nullopt, 50, std::nullopt, std::nullopt};
    // The hero wore all six; the 0 takes the first one off instead of leaving it.
    b.equips = {0, 1, 1, 1, 1, 1};
    b.fumos = {0, 1, 1, 1, 1, 1};
    b.fumoLevels = {0, 2, 2, 2, 2, 2};
    h.setBuild(b);
    EXPECT_EQ(h.getColor(), 7);
    EXPECT_EQ(h.getLevel(), 60);
    EXPECT_FALSE(h.isEquipped(1));
    EXPECT_TRUE(h.isEquipped(6));
    EXPECT_EQ(h.getFumoLevel(2), 2);
    EXPECT_FALSE(h.battleModel()) << "the old battle model is dropped";
    EXPECT_EQ(h.record()["skills"], nlohmann::json({90, 90, nullptr, 50, nullptr, nullptr}));
    EXPECT_EQ(h.toParams()["color"], 7);
    EXPECT_FALSE(h.isAwakenTwiceDone());
    h.populate({{"is_awaken_twice", 1}});
    EXPECT_TRUE(h.isAwakenTwiceDone());
}

}  // namespace
}  // namespace ozu::test
