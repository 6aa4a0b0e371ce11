/*
 * Loads small tables through the real readers and checks what they refuse, which error wins, and
 * what a missing or empty cell turns into. Each test fills a table_fixture, loads it, and then
 * either compares the text of the battle_error or queries the loaded tables. The error tests go
 * through load_error, while the others call load, or load_unchecked where the rows are only meant
 * for the readers. Error texts are mostly compared in full, so rewording a reader's message means
 * changing the expected text here too.
 */
#include <gtest/gtest.h>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/table_fixture.h"
#include "lib/battle/tables/battle_tables.h"
#include "lib/battle/tables/table_prologue.h"

namespace {

using namespace battle;
using battle::test::table_fixture;

using row = std::map<std::string, std::string>;

// The smallest row these tests use for both battle_partner and monster. Every skill slot is filled
// because an empty one stops the load; tests blank a single slot to get a bad row whose id is
// still readable.
row hero(int id) {
    return {{"id", std::to_string(id)},
            {"class_name", "pawn"},
            {"skill0", "1"},
            {"skill1", "0"},
            {"skill2", "0"},
            {"skill3", "0"},
            {"skill4", "0"},
            {"model_ids", "1"}};
}

// Returns the message of the error that stopped the load, or an empty string if the load
// succeeded. An exception that is not a battle_error passes through and fails the test by itself.
std::string load_error(const table_fixture& f) {
    try {
        f.load();
    } catch (const battle_error& e) {
        return e.what();
    }
    return "";
}

TEST(Readers, RepeatedIdsStopTheLoadWithTheReadersMessage) {
    struct c {
        std::string table;
        std::vector<row> rows;
        std::string message;
    };
    // The wording does not follow the table names: battle_partner reports "hero", skill_state
    // reports "state". Each case therefore spells out its full message.
    const std::vector<c> cases = {
        {"battle_partner", {hero(7), hero(7)}, "duplicated hero table id 7"},
        {"model", {{{"id", "3"}}, {{"id", "3"}}}, "duplicated model table id 3"},
        {"skill", {{{"id", "9"}}, {{"id", "9"}}}, "duplicated skill table id 9"},
        {"skill_state", {{{"id", "-1"}}, {{"id", "-1"}}}, "duplicated state table id -1"},
        {"buff", {{{"id", "4"}}, {{"id", "4"}}}, "duplicated buff table id 4"},
        {"buff_attr", {{{"id", "4"}}, {{"id", "4"}}}, "duplicated buff table attr id 4"},
        {"buff_state", {{{"id", "4"}}, {{"id", "4"}}}, "duplicated buff state table id 4"},
        {"buff_view", {{{"id", "4"}}, {{"id", "4"}}}, "duplicated buff view table id 4"},
        {"buff_hp_mp", {{{"id", "4"}}, {{"id", "4"}}}, "duplicated buff hp mp table id 4"},
        {"buff_shield", {{{"id", "4"}}, {{"id", "4"}}}, "duplicated buff shield table id 4"},
        {"auro", {{{"id", "4"}}, {{"id", "4"}}}, "duplicated auro table attr id 4"},
    };
    for (const auto& k : cases) {
        // A new fixture per case keeps the bad rows of one table from stopping the load in the
        // next case.
        table_fixture f;
        f.rows(k.table, k.rows);
        EXPECT_EQ(load_error(f), k.message) << k.table;
    }
    table_fixture f;
    // Rows here are unique by skill and model together, so both cells must repeat. The table is
    // written with set because rows would put an id column in front.
    f.set("skill_model", {"skill_id", "model_id"}, {{"5", "6"}, {"5", "6"}});
    EXPECT_EQ(load_error(f), "duplicated skill_model table skill id 5 with model id 6");

    table_fixture m;  // a monster may not reuse a hero id
    m.rows("battle_partner", {hero(7)});
    // Heroes and monsters share one set of ids, so the message speaks of the hero table even
    // though the second row is a monster.
    auto mon = hero(7);
    m.rows("monster", {mon});
    EXPECT_EQ(load_error(m), "duplicated hero table id 7");

    table_fixture p;
    // A partner_attr row extends an existing battle_partner row; that table is empty here, so id 5
    // has nothing to attach to.
    p.rows("partner_attr", {{{"id", "5"}}});
    EXPECT_EQ(load_error(p), "parse hero error with table id 5");

    table_fixture s;  // every skill cell must hold a number
    auto bad = hero(8);
    bad["skill3"] = "";
    s.rows("battle_partner", {bad});
    EXPECT_NE(load_error(s), "");

    table_fixture i;  // a repeated item replaces the earlier row
    i.rows("item", {{{"id", "2"}, {"attr_ids", "1"}}, {{"id", "2"}, {"attr_ids", "4"}}});
    EXPECT_EQ(i.load()->item.attrIds(2), (std::vector<int>{4}));
}

// The readers are parsed side by side; with several bad tables the error is still the
// one of the first reader in the fixed order.
TEST(Readers, SeveralBadTablesReportTheFirstReader) {
    const row dup_model = {{"id", "3"}};
    const row dup_skill = {{"id", "9"}};
    const row dup_auro = {{"id", "4"}};
    struct c {
        std::vector<std::pair<std::string, std::vector<row>>> bad;
        std::string message;
    };
    // Taken together the cases pin the order battle_partner, skill, model, auro. The table
    // expected to be reported is listed last in each case, so the order of writing cannot produce
    // the right answer by accident.
    const std::vector<c> cases = {
        {{{"auro", {dup_auro, dup_auro}},
          {"skill", {dup_skill, dup_skill}},
          {"battle_partner", {hero(7), hero(7)}}},
         "duplicated hero table id 7"},
        {{{"model", {dup_model, dup_model}}, {"skill", {dup_skill, dup_skill}}},
         "duplicated skill table id 9"},
        {{{"auro", {dup_auro, dup_auro}}, {"model", {dup_model, dup_model}}}, "duplicated model table id 3"},
    };
    for (const auto& k : cases) {
        table_fixture f;
        for (const auto& [table, rows] : k.bad) f.rows(table, rows);
        EXPECT_EQ(load_error(f), k.message);
    }
}

// Monster rows are read beside the hero rows; the error is still the first one met reading
// the heroes, then the monsters, row by row.
TEST(Readers, MonsterErrorsComeInRowOrder) {
    auto bad = [](int id) {
        auto r = hero(id);
        r["skill3"] = "";
        return r;
    };
    struct c {
        std::vector<row> monsters;
        std::string message;
    };
    // What counts is the row where an error shows, and a repeat shows at its second row. With 40,
    // 41, 42, 43, 41 and bad 44, the repeat in the fifth row beats the bad sixth. With 50, 51, 52,
    // bad 53, 54 and 50, the bad fourth row beats the repeat in the sixth.
    const std::vector<c> cases = {
        {{hero(7), bad(21)}, "duplicated hero table id 7"},     // a repeat before a later bad row
        {{bad(7)}, "duplicated hero table id 7"},               // a repeated id in the bad row itself
        {{hero(20), hero(20)}, "duplicated hero table id 20"},  // two monsters alike
        {{bad(30), hero(30)}, "monster 30: skill3 is not a number"},
        {{hero(31), bad(32), hero(7)}, "monster 32: skill3 is not a number"},
        {{hero(40), hero(41), hero(42), hero(43), hero(41), bad(44)}, "duplicated hero table id 41"},
        {{hero(50), hero(51), hero(52), bad(53), hero(54), hero(50)}, "monster 53: skill3 is not a number"},
        {{hero(60), hero(61), hero(62), hero(63), hero(64), bad(65)}, "monster 65: skill3 is not a number"},
    };
    for (const auto& k : cases) {
        table_fixture f;
        f.rows("battle_partner", {hero(7)});
        f.rows("monster", k.monsters);
        f.rows("skill", {{{"id", "9"}}, {{"id", "9"}}});  // a later reader's error waits
        EXPECT_EQ(load_error(f), k.message) << k.monsters.size();
        // The same read in runs of rows on threads of their own.
        const table_source src(f.dir());
        // Some cases have a single monster row, so this also covers asking for more runs than
        // there are rows.
        for (size_t runs : {2, 3, 4}) {
            std::string e;
            try {
                // Both steps sit in one try block because the test accepts the error from either:
                // reading the monster rows or joining them to the heroes. The temporary
                // table_partner lives until the whole statement ends, so its rows stay valid while
                // table_hero is built.
                table_hero(table_partner(src).rows(), read_monster_rows(src, runs));
            } catch (const battle_error& x) {
                e = x.what();
            }
            EXPECT_EQ(e, k.message) << k.monsters.size() << " rows in " << runs << " runs";
        }
    }
    table_fixture ok;
    ok.rows("battle_partner", {hero(7)});
    ok.rows("monster", {hero(20), hero(21), hero(22), hero(23)});
    const auto t = ok.load();
    EXPECT_TRUE(t->hero.hasID(7) && t->hero.hasID(20) && t->hero.hasID(21) && t->hero.hasID(23));
    // One hero and four monsters end up in the same table, while the partner table keeps to the
    // hero.
    EXPECT_EQ(t->hero.rows().size(), 5u);
    EXPECT_FALSE(t->partner.hasID(20));
}

// The colour rows are read beside the hero rows; the error is still the first one met reading
// battle_partner, then partner_attr, row by row.
TEST(Readers, ColourRowErrorsComeInRowOrder) {
    auto bad_hero = hero(8);
    bad_hero["skill3"] = "";
    struct c {
        std::vector<row> heroes, colours;
        std::string message;
    };
    // In the first case the bad hero row wins, although colour row 5 has no hero either. The other
    // two cases hold the same colour rows with the last two swapped, and the error follows
    // whichever comes first.
    const std::vector<c> cases = {
        {{hero(7), bad_hero}, {{{"id", "5"}}}, "battle_partner 8: skill3 is not a number"},
        {{hero(7)}, {{{"id", "7"}}, {{"id", "5"}}, {{"id", "x"}}}, "parse hero error with table id 5"},
        {{hero(7)}, {{{"id", "7"}}, {{"id", "x"}}, {{"id", "5"}}}, "partner_attr: id is not a number"},
    };
    for (const auto& k : cases) {
        table_fixture f;
        f.rows("battle_partner", k.heroes);
        f.rows("partner_attr", k.colours);
        EXPECT_EQ(load_error(f), k.message);
    }
    table_fixture f;  // a repeated colour row replaces the earlier one
    f.rows("battle_partner", {hero(7), hero(9)});
    f.rows("partner_attr", {{{"id", "7"}, {"attr_color_2", "1|2"}},
                            {{"id", "9"}, {"attr_color_2", "5"}},
                            {{"id", "7"}, {"attr_color_2", "3|4"}}});
    const auto t = f.load();
    // The second argument is a place in the list counted from 1, the third the colour in the
    // column name. Place 2 of "3|4" is 4; the replaced row "1|2" would have given 2. Hero 9 has
    // one entry, so place 2 gives no value below.
    EXPECT_EQ(t->partner.getColorAttr(7, 2, 2), 4);
    EXPECT_EQ(t->partner.getColorAttr(9, 1, 2), 5);
    EXPECT_FALSE(t->partner.getColorAttr(9, 2, 2).has_value());
}

// Defaults apply both to a cell that is present but empty, like cd_time here, and to a column the
// fixture never writes, like the one behind killMPBonus. Heroes and monsters share the accessors
// but not all defaults: star is 0 for the hero and 1 for the monster, and level is missing for the
// hero but 1 for the monster.
TEST(Readers, HeroAndMonsterRowsTakeTheirDefaults) {
    table_fixture f;
    auto h = hero(10001);
    h["cd_time"] = "";
    h["skill2"] = "12";
    h["intellect_star3"] = "1.5";
    f.rows("battle_partner", {h});
    auto m = hero(20001);
    m["class_name"] = "monster";
    m["strength_star"] = "2";
    f.rows("monster", {m});
    const auto t = f.load();
    const auto& hr = t->hero;
    EXPECT_EQ(hr.CDTime(10001), 90);
    EXPECT_EQ(hr.killMPBonus(10001), 300);
    EXPECT_TRUE(hr.buff(10001).empty());
    EXPECT_EQ(hr.getInterval(10001, 1), 0);
    EXPECT_EQ(hr.star(10001), 0);
    EXPECT_EQ(hr.star(20001), 1);
    EXPECT_EQ(hr.level(20001), 1);
    EXPECT_FALSE(hr.level(10001).has_value());
    EXPECT_FALSE(hr.isBoss(20001));
    EXPECT_FALSE(hr.isBoss(10001));
    // Monster slots filled with 0: the highest slot naming an id wins.
    EXPECT_EQ(hr.skill2color(20001, 0), 4);
    // The result is the number of the slot holding the skill: 12 was put in skill2. A skill found
    // in no slot gives -1.
    EXPECT_EQ(hr.skill2color(10001, 12), 2);
    EXPECT_EQ(hr.skill2color(10001, 99), -1);
    EXPECT_EQ(hr.getHeroMainAttr(10001, 4, 3, 10), 0);
    // The star's growth is multiplied by the last argument: intellect_star3 is 1.5, and 1.5 * 10 =
    // 15. The attribute asked for just above has no cell, so it counts as 0.
    EXPECT_EQ(hr.getHeroMainAttr(10001, 2, 3, 10), 15);
    // A monster has one strength_star for all stars, so each of the five gives 2 * 3 = 6.
    for (int star = 1; star <= 5; ++star) EXPECT_EQ(hr.getHeroMainAttr(20001, 1, star, 3), 6);
    EXPECT_EQ(hr.getColorAttr(20001, 4, 1), 10);
    // A monster gets a list that exists but is empty, whereas the hero without equipment gets a
    // null pointer. Code that dereferences the result for a hero has to check it first.
    EXPECT_TRUE(hr.equipList(20001, 7)->empty());
    EXPECT_EQ(hr.equipList(10001, 12), nullptr);
    EXPECT_EQ(hr.getInitialAttr(20001, 23), 2);  // fixed crit factor
    // The partner reader holds the hero rows only.
    EXPECT_TRUE(t->partner.hasID(10001));
    EXPECT_FALSE(t->partner.hasID(20001));
    // Monsters have no table of their own to look up; their rows are reached through "hero".
    EXPECT_EQ(t->get_table("monster"), nullptr);
    EXPECT_EQ(t->get_table("hero"), &t->hero);
}

TEST(Readers, ModelsAndItems) {
    table_fixture f;
    f.rows("model", {{{"id", "1"}, {"model_scale", "0.45"}, {"walk_speed", "19"}},
                     {{"id", "2"}, {"walk_speed", "3|4"}, {"json", ""}}});
    f.rows("item", {{{"id", "5"},
                     {"attr_ids", "1|2"},
                     {"fumo_value1", "10|20"},
                     {"fumo_value2", "5|5"},
                     {"fumo_value3", ""},
                     {"fumo_value4", "1|1"},
                     {"fumo_value5", ""}},
                    {{"id", "6"}, {"attr_ids", "0"}}});
    const auto t = f.load();
    std::pmr::vector<double> walk{9, 9, 9};  // replaced, not added to
    t->model.fixed_walk_tb(1, walk);
    ASSERT_EQ(walk.size(), 1u);
    // Walk speeds come back multiplied by the model's scale: 19 * 0.45 = 8.55. The product is
    // rounded, hence the comparison with tolerance. Model 2 has no scale, which counts as 1 and
    // leaves 3 and 4 unchanged.
    EXPECT_DOUBLE_EQ(walk[0], 8.55);
    t->model.fixed_walk_tb(2, walk);
    EXPECT_EQ(walk, (std::pmr::vector<double>{3, 4}));
    EXPECT_FALSE(t->model.json(2).has_value());
    EXPECT_EQ(t->model.modelScale(2), 1);
    EXPECT_EQ(t->item.fumoValues(5, 1), (std::vector<double>{10, 20}));
    // Each level adds its values to those of the level before, place by place: 10 + 5 and 20 + 5.
    // The empty level 3 gives an empty list and breaks the chain, so level 4 starts again with its
    // own 1 and 1.
    EXPECT_EQ(t->item.fumoValues(5, 2), (std::vector<double>{15, 25}));
    EXPECT_TRUE(t->item.fumoValues(5, 3).empty());
    EXPECT_EQ(t->item.fumoValues(5, 4), (std::vector<double>{1, 1}));
    // A cell of "0" is a list holding the id 0, not an empty list; an unknown item is what gives
    // an empty one.
    EXPECT_EQ(t->item.attrIds(6), (std::vector<int>{0}));
    EXPECT_TRUE(t->item.attrIds(999).empty());
}

TEST(Readers, SkillRowsAndSkillModelFallback) {
    table_fixture f;
    f.rows("skill", {{{"id", "30"}, {"ex_param", "40|0|5|0"}, {"anim_name2", ""}},
                     {{"id", "31"}, {"father", "30"}, {"ex_param", "7|skill"}, {"scope_target", "2"}}});
    f.set("skill_model", {"skill_id", "model_id", "json_dandao", "atlas_dandao", "layer_shifa", "shake"},
          {{"30", "1", "", "a.atlas", "2|2|2", ""}});
    const auto t = f.load_unchecked();  // the reader's own defaults, before any row check
    const auto& s = t->skill;
    // A skill without a father cell is its own father, so callers always get an id for a loaded
    // skill.
    EXPECT_EQ(s.father(30), 30);
    EXPECT_EQ(s.father(31), 30);
    EXPECT_EQ(s.height(30), 10);
    EXPECT_EQ(s.collisionNum(30), 1);
    EXPECT_EQ(s.hitNum(30), 1);
    EXPECT_EQ(s.trajectory(30), 1);
    EXPECT_FALSE(s.attackType(30).has_value());
    EXPECT_FALSE(s.animName2(30).has_value());
    EXPECT_EQ(s.exType(12345), 0);
    EXPECT_EQ(s.scopetarget(31), 2);
    // Zeros inside the list are kept, so a parameter stays at its written position: the 5 of
    // "40|0|5|0" is at index 2.
    ASSERT_EQ(s.exParam(30).size(), 4u);
    EXPECT_EQ(std::get<double>(s.exParam(30)[2]), 5);
    EXPECT_EQ(std::get<std::string>(s.exParam(31)[1]), "skill");
    // With no skill_model row for skill 99, both halves are present but empty. The row for skill
    // 30 and model 1 gives a move resource with no value in either half, so the two results need
    // different checks.
    auto cast = s.castResource(99, 1);
    EXPECT_TRUE(cast.first->empty() && cast.second->empty());
    auto move = s.moveResource(30, 1);
    EXPECT_FALSE(move.first.has_value());
    EXPECT_FALSE(move.second.has_value());
    // The cell holds "2|2|2", which is not a single number, so the layer falls back to 0.
    EXPECT_EQ(s.layerShifa(30, 1), 0);
    EXPECT_TRUE(s.shake(30, 1).empty());
}

TEST(Readers, BuffsStatesAurasAndThePrologue) {
    table_fixture f;
    f.rows("buff", {{{"id", "1"}, {"time", "180"}, {"time_step", "0"}, {"clean", ""}}});
    f.rows("buff_attr", {{{"id", "1"}, {"attr_id", "1|2|3"}, {"init", "5"}}});
    f.rows("buff_state", {{{"id", "1"}, {"state", "1|8"}, {"anim_scale", ""}}});
    f.rows("buff_view", {{{"id", "1"}, {"scale", ""}}});
    f.rows("buff_hp_mp", {{{"id", "1"}, {"base_hp", "-48"}, {"step_hp", "-8"}}});
    f.rows("buff_shield", {{{"id", "1"}, {"base_hp", "360"}, {"step_hp", "60"}}});
    f.rows("skill_state", {{{"id", "1"}, {"buff", "3|4"}}, {{"id", "2"}, {"buff", "3"}, {"condition", "x"}}});
    f.rows("auro", {{{"id", "1"}, {"target_type", "1|3"}, {"attr_id", "5"}, {"init", "10"}, {"step", "2"}}});
    f.rows("prologue_battle", {{{"id", "1"}, {"time", "30"}, {"postionX", "7"}},
                               {{"id", "2"}},
                               {{"id", "4"}, {"monster_id", "90000001"}}});
    const auto t = f.load_unchecked();  // the reader's own defaults, before any row check
    EXPECT_EQ(t->buff.time(1, 30), 180);
    EXPECT_FALSE(t->buff.clean(1).has_value());
    // The amount is base plus level times step: -48 + 10 * -8 = -128. The shield below follows the
    // same rule at level 0, which leaves its base of 360.
    EXPECT_EQ(t->buff.hpDelta(1, 10), -128);
    EXPECT_EQ(t->buff.shieldValue(1, 0), 360);
    // Three attribute ids share one init value, and the list is returned as written, not stretched
    // to three entries.
    EXPECT_EQ(t->buff.attrInit(1), (std::vector<double>{5}));
    // The two scales differ when their cell is empty: the view scale becomes 0, the animation
    // scale 1.
    EXPECT_EQ(t->buff.viewScale(1), 0);
    EXPECT_EQ(t->buff.animScale(1), 1);
    // A state takes a single buff id; "3|4" is not a number and reads as 0, not as its first part.
    EXPECT_EQ(t->state.buff(1), 0);
    EXPECT_EQ(t->state.buff(2), 3);
    EXPECT_EQ(t->state.condition(2), 0);
    EXPECT_EQ(t->auro.targetType(1), (std::vector<int>{1, 3}));
    table_prologue prologue(f.source());
    // Three rows are written but two are counted: id 4, which follows a gap at 3, is left out.
    EXPECT_EQ(prologue.rowCount(), 2);
    EXPECT_EQ(prologue.time(1), 30);
    EXPECT_EQ(prologue.pos_x(1), 7);
}

TEST(Readers, RowReaderTakesShortRowsAndNumberCells) {
    table_fixture f;
    // Written as raw text because set turns every cell into a string. The first row stops after
    // its id and gets defaults for the rest; the second mixes JSON numbers with a numeric string,
    // and both kinds must read as numbers.
    f.write(
        "model",
        R"({"keys": ["id", "model_scale", "hurt_stiff", "skin"], "rows": [["1"], [2, 0.5, "3", "a::b|c"]]})");
    const auto t = f.load();
    EXPECT_EQ(t->model.modelScale(1), 1);
    EXPECT_EQ(t->model.hitStiffTime(1), 0);
    EXPECT_EQ(t->model.modelScale(2), 0.5);
    EXPECT_EQ(t->model.hitStiffTime(2), 3);
    EXPECT_EQ(t->model.skin(2), (std::vector<std::string>{"a::b", "c"}));

    table_fixture bad;
    bad.write("auro", "{not json");
    // Only part of the message is checked. If the load succeeded, load_error would return an empty
    // string, the search would find nothing and the test would fail.
    EXPECT_NE(load_error(bad).find("malformed data table"), std::string::npos);
    table_fixture missing;
    // The fixture creates every table up front, so the file has to be deleted: an empty table
    // loads, a missing one does not.
    std::filesystem::remove(missing.dir() / "buff.json");
    EXPECT_NE(load_error(missing).find("data table not found"), std::string::npos);
}

}  // namespace
