/*
 * Builds a tiny set of battle tables and checks how hero, monster and summon models turn rows and
 * parameters into attributes, skill levels, skill ids and a score. Setup writes and loads the rows
 * before each test, and the models are then made from that one result. The expected values are
 * worked out by hand from those rows, so changing a cell in the setup can shift numbers in several
 * tests.
 */
#include "lib/battle/model/pawn_model.h"

#include <gtest/gtest.h>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/table_fixture.h"

namespace {

using namespace battle;
using battle::test::table_fixture;
using nlohmann::json;
namespace attr = enums::attr;

// One hero (10001) with growth 3, 1, 2 at every star, a colour list that is 0 but for
// HP 100, skill powers 50, 0, 0, 0 and an item 500 (+7 AD, enchant +1 AD per level) in
// equipment slot 1 of every colour; one monster (20001) and a swap skill.
class PawnModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::map<std::string, std::string> h = {{"id", "10001"},    {"class_name", "pawn"},
                                                {"attr_type", "1"}, {"model_ids", "1"},
                                                {"skill0", "1"},    {"skill1", "2"},
                                                {"skill2", "3"},    {"skill3", "4"},
                                                {"skill4", "5"},    {"skill_power", "50|0|0|0"}};
        for (int s = 1; s <= 5; ++s) {
            h["strength_star" + std::to_string(s)] = "3";
            h["intellect_star" + std::to_string(s)] = "1";
            h["agile_star" + std::to_string(s)] = "2";
        }
        for (const char* g : {"white", "green", "green1", "blue", "blue1", "blue2", "purple", "purple1",
                              "purple2", "purple3", "purple4"})
            h[g] = "500|0|0|0|0|0";
        auto h3 = h;
        h3["id"] = "10003";
        h3["attr_type"] = "3";
        auto swap = h;
        swap["id"] = "10004";
        swap["skill0"] = "80";
        swap["skill2"] = "61";
        swap["skill3"] = "63";
        f.rows("battle_partner", {h, h3, swap});
        std::string colour;
        // Positions count from 1, so the fourth of the 45 entries is HP; the separator goes before
        // each entry but the first.
        for (int i = 1; i <= 45; ++i) colour += (i > 1 ? "|" : "") + std::string(i == 4 ? "100" : "0");
        std::map<std::string, std::string> pa = {{"id", "10001"}};
        // All ten colours share one list, so changing colour in a test moves the skill levels
        // without moving the base attributes.
        for (int c = 1; c <= 10; ++c) pa["attr_color_" + std::to_string(c)] = colour;
        auto pa3 = pa;
        pa3["id"] = "10003";
        auto pa4 = pa;
        pa4["id"] = "10004";
        f.rows("partner_attr", {pa, pa3, pa4});
        f.rows("monster", {{{"id", "20001"},
                            {"class_name", "monster"},
                            {"attr_type", "1"},
                            {"model_ids", "2"},
                            {"level", "5"},
                            {"color", "2"},
                            {"pa_time", "20"},
                            {"hp", "1000"},
                            {"strength_star", "2"},
                            {"skill0", "1"},
                            {"skill1", "0"},
                            {"skill2", "0"},
                            {"skill3", "0"},
                            {"skill4", "0"}}});
        f.rows("model", {{{"id", "1"}}, {{"id", "2"}, {"standup_stiff", "15"}}});
        f.rows("item", {{{"id", "500"},
                         {"attr_ids", "5"},
                         {"attr_values", "7"},
                         {"fumo_value1", "1"},
                         {"fumo_value2", "1"}}});
        const std::map<std::string, std::string> usable = {{"skill_component", "skill"},
                                                           {"unit_component", "unit"}};
        auto skill = [&](std::map<std::string, std::string> r) {
            r.insert(usable.begin(), usable.end());
            return r;
        };
        f.rows("skill", {skill({{"id", "80"}, {"ex_type", "8"}, {"ex_param", "61|62|62|64|63"}}),
                         skill({{"id", "2"}, {"father", "3"}}), skill({{"id", "3"}})});
        tables = f.load();
    }
    json params(int color, json skills = nullptr) {
        json p = {{"table_id", 10001}, {"star", 2}, {"lev", 10}, {"color", color}};
        if (!skills.is_null()) p["skills"] = skills;
        return p;
    }
    table_fixture f;
    tables_ptr tables;
};

TEST_F(PawnModelTest, WorkedExampleOfAttributesAndScore) {
    // At level 10, growth 3, 1, 2 gives 30, 10 and 20. HP is the list's 100 plus 18 per point of
    // strength: 100 + 540 = 640. No equips are passed, so the item's 7 AD is absent.
    pawn_model m(*tables, params(1, {1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(m.getAttr(attr::STRENGTH), 30);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::INTELLECT), 10);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::AGILE), 20);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::HP), 640);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::AD), 38);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::AP), 24);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::HUJIA), 5.6);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::MOKANG), 1);
    EXPECT_DOUBLE_EQ(m.getAttr(attr::AD_BAOJI), 8);
    EXPECT_EQ(m.getAttrScore(), 108);

    // With attr_type 3, agility takes the place in AD that strength has with type 1: 20 instead of
    // 30, so 38 falls to 28.
    json agile = params(1, {1, 1, 1, 1});
    agile["table_id"] = 10003;
    EXPECT_DOUBLE_EQ(pawn_model(*tables, agile).getAttr(attr::AD), 28);
}

TEST_F(PawnModelTest, SkillLevelsFollowColourAndOffsets) {
    struct c {
        int color;
        json skills;
        // Slot 0 keeps the hero's level even when skills are given. Colour 4 has slot 3 open at 20
        // above its base and colour 7 has slot 4 open at 40 above, so level 10 gives 30 and 50.
        std::array<double, 5> levels;
        // Values for slots 1 to 4 with the offset taken off again: a given 3 is held as 23 and
        // written back as 3. A closed slot is written as 0, so the given 9 is lost at colour 4.
        json to_params;
    };
    const std::vector<c> cases = {
        {1, nullptr, {10, 10, 0, 0, 0}, {10, 0, 0, 0}},
        {4, nullptr, {10, 10, 10, 30, 0}, {10, 10, 10, 0}},
        {7, nullptr, {10, 10, 10, 30, 50}, {10, 10, 10, 10}},
        {4, {12, 7, 3, 9}, {10, 12, 7, 23, 0}, {12, 7, 3, 0}},
    };
    for (const auto& k : cases) {
        pawn_model m(*tables, params(k.color, k.skills));
        EXPECT_EQ(m.getSkillLevel(), k.levels) << "colour " << k.color;
        EXPECT_EQ(m.toParams()["skills"], k.to_params) << "colour " << k.color;
    }
}

TEST_F(PawnModelTest, EquipmentEnchantsAndTheRecordRoundTrip) {
    json p = params(4, {3, 3, 3, 3});
    p["equips"] = {0, 0, 0, 0, 0, 0};
    p["fumo_levels"] = {2, 0, 0, 0, 0, 0};  // enchanted but not worn: still counts
    p["fumos"] = {9, 0, 0, 0, 0, 0};
    p["partner_id"] = 77;
    pawn_model m(*tables, p);
    EXPECT_DOUBLE_EQ(m.attr_equip[attr::AD], 0);
    EXPECT_DOUBLE_EQ(m.attr_fumo[attr::AD], 2);
    p["equips"] = {1, 0, 0, 0, 0, 0};
    pawn_model worn(*tables, p);
    EXPECT_DOUBLE_EQ(worn.attr_equip[attr::AD], 7);
    EXPECT_EQ(worn.rent_id, 77);

    // The record writes under fumo what the request gave as fumos. Slot 3 must go out as 3 and not
    // as the 23 it holds, or the model rebuilt from the record would add the offset twice and
    // reach 43.
    const json rec = worn.toParams();
    EXPECT_FALSE(rec.contains("fumos"));
    EXPECT_EQ(rec["fumo"][0], 9);
    pawn_model again(*tables, rec);
    EXPECT_EQ(again.attr, worn.attr);
    EXPECT_EQ(again.getSkillLevel(), worn.getSkillLevel());
    EXPECT_EQ(again.getAttrScore(), worn.getAttrScore());
    EXPECT_EQ(again.moneng[1], 0);
}

TEST_F(PawnModelTest, ScoreIsCachedUntilRenewed) {
    pawn_model m(*tables, params(1, {1, 1, 1, 1}));
    const auto before = m.getAttrScore();
    m.level = 20;
    m.setAttr();
    // setAttr works out the attributes anew but leaves the score alone. This check has to come
    // before setAttrScore, which replaces the cached value.
    EXPECT_EQ(m.getAttrScore(), before);
    EXPECT_GT(m.setAttrScore(), before);
}

TEST_F(PawnModelTest, SwapSkillsApplyPairsInOrder) {
    json p = params(7);
    p["table_id"] = 10004;
    pawn_model m(*tables, p);
    // Pairs (61, 62) then (62, 64); the odd last entry is ignored.
    EXPECT_EQ(m.getSkillID(2), 64);
    EXPECT_EQ(m.getSkillID(3), 63);
    // The 80 names the skill whose pairs apply, here to a list passed in directly: 61 again goes
    // through 62 to 64.
    EXPECT_EQ(m.ex_type_8(80, {61, 0, 0, 0, 0})[0], 64);
    EXPECT_EQ(pawn_model(*tables, params(7)).getSkillColorByID(2), 2);  // root of 2 is 3, in slot 2
}

TEST_F(PawnModelTest, MonstersAndSummons) {
    monster_model mon(*tables, 20001);
    EXPECT_EQ(mon.partner_id, -1);
    EXPECT_EQ(mon.level, 5);
    // Colour 2 has slots 1 and 2 open, and they take the monster's level even though their skill
    // ids are 0 in the row.
    EXPECT_EQ(mon.getSkillLevel(), (std::array<double, 5>{5, 5, 5, 0, 0}));
    EXPECT_DOUBLE_EQ(mon.getAttr(attr::STRENGTH), 10);
    EXPECT_DOUBLE_EQ(mon.getAttr(attr::HP), 1000 + 18 * 10);
    EXPECT_EQ(mon.paTime, 20);
    EXPECT_EQ(mon.standUp, 15);
    EXPECT_EQ(monster_model(*tables, 20001, 9).partner_id, 9);

    // Level 8 and colour 7 stand in for the row's 5 and 2. Every slot is open, but without the 20
    // and 40 a hero's slots 3 and 4 gain, and the row's pa_time of 20 is not taken over.
    summon_model sum(*tables, 20001, json{{"lev", 8}, {"color", 7}});
    EXPECT_EQ(sum.partner_id, -1);
    EXPECT_EQ(sum.paTime, 0);
    EXPECT_EQ(sum.getSkillLevel(), (std::array<double, 5>{8, 8, 8, 8, 8}));

    EXPECT_THROW(monster_model(*tables, 424242), battle_error);
    try {
        pawn_model(*tables, json{{"table_id", 5}, {"star", 1}, {"color", 1}});
        // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
        // below cannot mistake it for the expected error.
        FAIL();
    } catch (const battle_error& e) {
        EXPECT_STREQ(e.what(), "hero doesn't exist, table id: 5");
    }
}

}  // namespace
