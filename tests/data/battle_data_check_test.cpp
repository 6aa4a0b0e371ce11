// The shipped battle tables hold together: heroes, monsters, models, skills, buffs and
// states name only what exists, lists pair up and every code is one the battle knows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/core/enums/hero_type.h"
#include "app/core/enums/item_type.h"
#include "battle_data_rules.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu::battle_data {
namespace {

// The translation source and the generator script are both located from this folder, not from the
// one the tests are started in.
const std::filesystem::path ROOT = OZU_SOURCE_DIR;

const LoadedTables& shipped() {
    return LoadedTables::shipped();
}

// Translation keys as shipped; before the merged table carries the battle keys, their source rows.
std::set<std::string> translationKeys() {
    // The merged table is used as soon as it yields one name; an absent table or an empty name
    // column leads to the TSV rows. If that file cannot be opened, the loop ends at once and the
    // set stays empty, leaving checkTranslated no key to match.
    std::set<std::string> out;
    if (const LoadedTable* table = shipped().table("translation_zh_tw")) out = table->values("name");
    if (out.empty()) {
        std::ifstream tsv(ROOT / "tools/tables/translations/battle.tsv");
        std::string line;
        while (std::getline(tsv, line)) {
            // The key is what stands before the first tab, so a row with further columns still
            // gives one key and a line without a tab gives none.
            auto tab = line.find('\t');
            if (tab != std::string::npos) out.insert(line.substr(0, tab));
        }
    }
    return out;
}

using Rule = void (*)(const LoadedTables&, CheckReport&);

// Pairs a rule with the name its test case gets, so that a failing rule can be told and filtered
// by name.
struct NamedRule {
    const char* name;
    Rule rule;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of NamedRule. Without it a failed case would show its parameter as raw bytes.
void PrintTo(const NamedRule& r, std::ostream* os) {
    *os << r.name;
}

// The cases built on this fixture run under the prefix of their instantiation, as in
// Rules/ShippedBattleTables.Hold/CodesAreKnown, while the plain tests below keep the bare suite
// name. A filter of ShippedBattleTables.* therefore picks the plain tests and none of the rules.
class ShippedBattleTables : public ::testing::TestWithParam<NamedRule> {};

// The presence check comes first because the rules return or skip quietly when a table is absent;
// without it a rule could pass with nothing to look at. Both write to one report, printed once at
// the end.
TEST_P(ShippedBattleTables, Hold) {
    CheckReport report;
    requireBattleTables(shipped(), report);
    GetParam().rule(shipped(), report);
    EXPECT_TRUE(report.ok()) << report.text();
}

// A rule with the Rule signature runs here only once it is listed. The name becomes part of the
// test name, so it must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ShippedBattleTables,
                         ::testing::Values(NamedRule{"HeroTablesAgree", checkHeroTables},
                                           NamedRule{"MonsterIdsAreNoHeroIds", checkMonsterIds},
                                           NamedRule{"NamedRowsExist", checkReferences},
                                           NamedRule{"CastSkillsHaveLooks", checkCastSkillsHaveLooks},
                                           NamedRule{"ParallelListsPairUp", checkParallelLists},
                                           NamedRule{"AttributeIdsAndVectors", checkAttributes},
                                           NamedRule{"CodesAreKnown", checkCodes},
                                           NamedRule{"IdsAreUnique", checkUniqueIds}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands apart from the list above because checkTranslated also takes the key set and so does not
// fit the Rule signature.
TEST(ShippedBattleTables, TranslatedCellsResolve) {
    CheckReport report;
    checkTranslated(shipped(), translationKeys(), report);
    EXPECT_TRUE(report.ok()) << report.text();
}

// The battle tables are the generator's output; an edit by hand would be lost at its next run.
TEST(ShippedBattleTables, AreTheGeneratorsOutput) {
    // A machine without python3 skips the test instead of failing it, since the tables cannot be
    // compared there.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // The quotes keep a checkout path with spaces in one argument. Only the exit status is looked
    // at: 0 passes, anything else fails.
    const std::string cmd = "python3 \"" + (ROOT / "tools/gen/battle_tables.py").string() + "\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen/battle_tables.py and commit its output";
}

// The battle library's readers take every shipped battle table; they stop on a repeated id.
TEST(ShippedBattleTables, LoadThroughTheBattleReaders) {
    battle::tables_ptr tables;
    // The readers report bad data by throwing. FAIL leaves the test function, so the null tables
    // pointer is not used further down.
    try {
        tables = battle::load_battle_tables(LoadedTables::shippedDir());
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    const LoadedTable* bp = shipped().table("battle_partner");
    const LoadedTable* monster = shipped().table("monster");
    ASSERT_TRUE(bp && monster);
    // Hero and monster ids are both asked of tables->hero: the battle library answers for either
    // kind of fighter from one table, which is why the two id ranges must not meet.
    for (const LoadedTable* pawns : {bp, monster}) {
        for (size_t r = 0; r < pawns->rowCount(); ++r) {
            const int id = static_cast<int>(number(pawns->id(r)).value_or(0));
            EXPECT_TRUE(tables->hero.hasID(id)) << pawns->name << " " << id;
        }
    }
    // Fixed values of one hero, read through the library's own accessors. They catch a reader that
    // loads the rows but takes a wrong column or position, and they need changing when that hero's
    // data does.
    EXPECT_EQ(tables->hero.getSkill(10001001, 1), 10020001);
    EXPECT_EQ(tables->hero.getColorAttr(10001001, 1, 1), 13);
}

// Every shipped fighter builds into a pawn model with usable attributes: heroes as the
// developer tests field them, monsters from their own rows.
TEST(ShippedBattleTables, EveryFighterBuildsAPawnModel) {
    const auto tables = battle::load_battle_tables(LoadedTables::shippedDir());
    CheckReport report;
    // Reads back the 45 attributes of a built pawn. Attribute 4 is hit points, as the base list of
    // the colour test below shows. A NaN there is caught by the finite check alone, because a NaN
    // compares false with 0.
    auto usable = [&](const battle::pawn_model& m, const LoadedTable& t, size_t r) {
        for (int id = 1; id <= 45; ++id) {
            if (!std::isfinite(m.getAttr(id)))
                report.fail(t, r, "id", "attribute " + std::to_string(id) + " is not finite");
        }
        if (m.getAttr(4) <= 0) report.fail(t, r, "id", "builds a pawn without hit points");
    };
    const LoadedTable* bp = shipped().table("battle_partner");
    const LoadedTable* monster = shipped().table("monster");
    ASSERT_TRUE(bp && monster);
    for (size_t r = 0; r < bp->rowCount(); ++r) {
        // One fixed build for all heroes: colour 10 is the highest that has an attribute column in
        // partner_attr, and the six equips match the six items of a colour.
        const nlohmann::json params = {{"table_id", static_cast<int>(number(bp->id(r)).value_or(0))},
                                       {"color", 10},
                                       {"lev", 25},
                                       {"star", 3},
                                       {"skills", {80, 80, 60, 40}},
                                       {"equips", {1, 1, 1, 1, 1, 1}}};
        // The try block sits inside the loop, so a fighter that throws is recorded against its own
        // row and the rows after it are still built.
        try {
            usable(battle::pawn_model(*tables, params), *bp, r);
        } catch (const std::exception& e) {
            report.fail(*bp, r, "id", e.what());
        }
    }
    for (size_t r = 0; r < monster->rowCount(); ++r) {
        try {
            usable(battle::monster_model(*tables, static_cast<int>(number(monster->id(r)).value_or(0))),
                   *monster, r);
        } catch (const std::exception& e) {
            report.fail(*monster, r, "id", e.what());
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

// Item kinds and hero kinds are the app's enumeration members, so the bag and the hero
// screens file every row.
TEST(ShippedBattleTables, KindsAreTheAppsEnumerations) {
    // The -1 is no enumeration member: it marks the item row that stands for a hero, which
    // checkHeroTables asks of each hero.
    const std::set<int> itemTypes = {
        -1,
        static_cast<int>(ItemType::EQUIPMENT),
        static_cast<int>(ItemType::REEL),
        static_cast<int>(ItemType::STONE),
        static_cast<int>(ItemType::BOOK_FRAGMENT),
        static_cast<int>(ItemType::REEL_FRAGMENT),
        static_cast<int>(ItemType::EQUIPMENT_FRAGMENT),
        static_cast<int>(ItemType::CONSUMABLES),
        static_cast<int>(ItemType::INSCRIPTION),
        static_cast<int>(ItemType::PET_EQUIP),
        static_cast<int>(ItemType::PET_STONE),
    };
    const std::set<int> heroTypes = {static_cast<int>(HeroType::STRENGTH), static_cast<int>(HeroType::WISE),
                                     static_cast<int>(HeroType::AGILE)};
    CheckReport report;
    const LoadedTable* item = shipped().table("item");
    const LoadedTable* partner = shipped().table("partner");
    const LoadedTable* bp = shipped().table("battle_partner");
    ASSERT_TRUE(item && partner && bp);
    for (size_t r = 0; r < item->rowCount(); ++r) {
        if (!itemTypes.count(static_cast<int>(number(item->text(r, "type")).value_or(0)))) {
            report.fail(*item, r, "type", "is no item kind");
        }
    }
    // Main attributes by hero id, both kept as cell text. The comparison below is thus one of
    // text, and a partner without a battle_partner row is passed over here because checkHeroTables
    // reports it.
    std::map<std::string, std::string> mainAttr;
    for (size_t r = 0; r < bp->rowCount(); ++r) mainAttr[bp->id(r)] = bp->text(r, "attr_type");
    for (size_t r = 0; r < partner->rowCount(); ++r) {
        const auto& type = partner->text(r, "type");
        if (!heroTypes.count(static_cast<int>(number(type).value_or(0))))
            report.fail(*partner, r, "type", "is no hero kind");
        // The kind icon and the main attribute tell the player the same thing.
        if (mainAttr.count(partner->id(r)) && mainAttr[partner->id(r)] != type) {
            report.fail(*partner, r, "type", "differs from the hero's main attribute");
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

// The rows other parts of the game name by id.
TEST(ShippedBattleTables, RowsNamedElsewhereExist) {
    struct Named {
        const char* table;
        std::vector<long long> ids;
    };
    // Removing or renumbering one of these rows fails here, even when the tables still agree among
    // themselves.
    const std::vector<Named> named = {
        {"battle_partner",
         {10001001, 10001004, 10001018, 10001023, 10001025, 10001027, 10001032, 10001040, 10001043, 10001044,
          10001047, 10001095}},
        {"monster", {90000001, 90000005, 80110500, 80110512, 80110514, 80110519, 80110609,
                     80110612, 80110614, 20001508, 20001512, 20001525, 60016001, 60017001,
                     60018001, 90001001, 91001001, 70719008, 80719013, 91071169}},
        {"item", {50001001, 50001008, 50001012, 50001013, 50001017, 50001019, 50001020, 40001003,
                  40001004, 40001040, 40001041, 40001047, 90010001, 80010007, 20001001, 20001127,
                  30001030, 30001037, 60001001, 60001018, 70001014, 70001027}},
        {"auro", {90001001, 90002001, 90003001}},
        {"buff", {100200161, 10110001, 10110002, 10030023, 10050023, 10030044}},
        {"skill_state", {90040001}},
    };
    CheckReport report;
    for (const auto& [name, ids] : named) {
        const LoadedTable* t = shipped().table(name);
        ASSERT_NE(t, nullptr) << name;
        // Ids are compared as numbers, so the way a cell writes its number does not matter.
        std::set<long long> have;
        for (size_t r = 0; r < t->rowCount(); ++r) {
            if (auto n = number(t->id(r))) have.insert(static_cast<long long>(*n));
        }
        for (long long id : ids) {
            if (!have.count(id)) report.fail(std::string(name) + ": no row " + std::to_string(id));
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

// A hero's attribute vector of colour N is the one of colour N - 1 with the six items
// of colour N - 1 and 2 x (N - 1) x N / 2 on each main attribute added.
TEST(ShippedBattleTables, ColourVectorsFollowEquipment) {
    const LoadedTable* bp = shipped().table("battle_partner");
    const LoadedTable* pa = shipped().table("partner_attr");
    const LoadedTable* item = shipped().table("item");
    ASSERT_TRUE(bp && pa && item);
    // Rows are indexed by the text of their id, the same text the colour lists and battle_partner
    // use, so no number conversion is needed for the lookups.
    std::map<std::string, size_t> itemRow, attrRow;
    for (size_t r = 0; r < item->rowCount(); ++r) itemRow[item->id(r)] = r;
    for (size_t r = 0; r < pa->rowCount(); ++r) attrRow[pa->id(r)] = r;
    const char* colors[] = {"white", "green",  "green1",  "blue",   "blue1",
                            "blue2", "purple", "purple1", "purple2"};
    CheckReport report;
    for (size_t r = 0; r < bp->rowCount(); ++r) {
        auto ar = attrRow.find(bp->id(r));
        // A hero without a partner_attr row has nothing to compare; checkHeroTables is the rule
        // that reports it.
        if (ar == attrRow.end()) continue;
        // Reads one colour's vector, with attribute id k at index k - 1. An unreadable entry
        // counts 0 and the resize pads or cuts to 45, so the indexing below stays in bounds;
        // checkAttributes is what reports a short list.
        auto vec = [&](int color) {
            std::vector<double> v;
            for (const auto& s : splitBar(pa->text(ar->second, "attr_color_" + std::to_string(color)))) {
                v.push_back(number(s).value_or(0));
            }
            v.resize(45);
            return v;
        };
        // The battle_partner columns that give a hero's starting values, each with the attribute
        // id it feeds.
        const std::vector<std::pair<const char*, int>> base = {
            {"strength", 1}, {"intellect", 2}, {"agile", 3}, {"hp", 4}, {"ad", 5}, {"ap", 6}};
        auto first = vec(1);
        for (const auto& [column, id] : base) {
            if (std::abs(first[id - 1] - number(bp->text(r, column)).value_or(0)) > 1e-6) {
                report.fail(*pa, ar->second, "attr_color_1",
                            std::string("differs from the hero's ") + column);
            }
        }
        // Each step starts from the shipped vector of the colour before, not from a computed one,
        // so a wrong value shows at its own colour and perhaps the next, but does not spread
        // through all later ones.
        for (int n = 2; n <= 10; ++n) {
            auto expect = vec(n - 1);
            // Colour n adds the items of colour n - 1, and the array starts at 0, hence n - 2:
            // colour 2 adds the "white" items, colour 10 the "purple2" ones. An item listed twice
            // is added twice.
            for (const auto& part : splitBar(bp->text(r, colors[n - 2]))) {
                auto it = itemRow.find(part);
                if (it == itemRow.end()) continue;
                auto attrIds = splitBar(item->text(it->second, "attr_ids"));
                auto values = splitBar(item->text(it->second, "attr_values"));
                for (size_t k = 0; k < attrIds.size() && k < values.size(); ++k) {
                    int id = static_cast<int>(number(attrIds[k]).value_or(0));
                    // An id outside 1 to 45 would index past the vector, so it is left out of the
                    // sum.
                    if (id >= 1 && id <= 45) expect[id - 1] += number(values[k]).value_or(0);
                }
            }
            // For n = 4 this adds 3 x 4 = 12 to strength, intellect and agile, on top of what
            // colour 3 already holds.
            for (int id = 1; id <= 3; ++id) expect[id - 1] += (n - 1) * n;
            auto got = vec(n);
            for (int id = 1; id <= 45; ++id) {
                if (std::abs(got[id - 1] - expect[id - 1]) > 1e-6) {
                    report.fail(*pa, ar->second, "attr_color_" + std::to_string(n),
                                "attribute " + std::to_string(id) + " is " + std::to_string(got[id - 1]) +
                                    ", the rule gives " + std::to_string(expect[id - 1]));
                    // One differing attribute per colour is enough; the search goes on with the
                    // next colour.
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

}  // namespace
}  // namespace ozu::battle_data
