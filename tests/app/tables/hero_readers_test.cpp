/*
 * Runs the hero, skill and model readers on a temporary folder that mixes shipped battle tables
 * with rows made by the test, then checks the hero reader on the shipped tables alone.
 * BattleFolder prepares the files and hands out a battle::table_source for them; HeroTable takes
 * that source plus a TranslationTable, which must exist first, and joins battle rows with partner
 * rows by id. A test's folder has to stay until its readers are built, because it is deleted with
 * the object.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/core/script_error.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/skill_table.h"
#include "support/table_check.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

namespace fs = std::filesystem;

// A folder with the shipped battle rows of heroes and monsters and a partner table of the test's own.
class BattleFolder {
public:
    explicit BattleFolder(const std::vector<std::vector<std::string>>& partnerRows) {
        // The process id and the test name keep apart runs and tests that go on at the same time.
        // Two BattleFolder objects alive in one test would share the folder, and the second would
        // wipe the first.
        dir_ = fs::temp_directory_path() / ("hero_readers_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : {"battle_partner", "partner_attr", "monster", "skill", "model"}) {
            // This form of copy_file throws on failure, so a shipped table that isn't there ends
            // the test here and not later in a reader.
            fs::copy_file(test::LoadedTables::shippedDir() / (std::string(name) + ".json"),
                          dir_ / (std::string(name) + ".json"));
        }
        nlohmann::json doc = {{"keys",
                               {"id",
                                "name",
                                "position",
                                "specialty",
                                "character",
                                "hero_des",
                                "is_show",
                                "is_call",
                                "type",
                                "gender",
                                "honor_id",
                                "treasure_location",
                                "treasure_skill",
                                "treasure_desc",
                                "attr1",
                                "attr2",
                                "attr3",
                                "attr4",
                                "attr5",
                                "attr6"}},
                              {"rows", partnerRows}};
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a reader opens it.
        std::ofstream(dir_ / "partner.json") << doc.dump();
    }
    ~BattleFolder() { fs::remove_all(dir_); }
    // Opening the stream cuts the file to nothing first, so writing a name that was copied above,
    // as the skill test does, replaces the shipped table as a whole.
    void write(const std::string& name, const std::vector<std::string>& keys,
               const std::vector<std::vector<std::string>>& rows) const {
        std::ofstream(dir_ / (name + ".json")) << nlohmann::json({{"keys", keys}, {"rows", rows}}).dump();
    }
    battle::table_source source() const { return battle::table_source(dir_); }

private:
    fs::path dir_;
};

TranslationTable translations() {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"},
          {{"H1", "卡蘿"},
           {"P1", "後排"},
           {"D1", "電工出身"},
           {"119a80110500", "屍王"},
           {"詹雲", "詹雲"}});  // the battle row's name of 10001005, which partner lacks
    // The fixture ends with this function, so the table given back can't depend on it.
    return TranslationTable(t.parser());
}

TEST(HeroTable, PartnerRowsAddDisplayFieldsAndIndexes) {
    BattleFolder folder({
        {"10001001", "H1", "P1", "",     "",     "D1", "1", "1", "2", "2",
         "60001001", "1",  "2",  "desc", "84.0", "76", "",  "",  "",  "9"},
        {"10001002", "", "", "", "", "", "0", "0", "3", "1", "", "0", "", "", "", "", "", "", "", ""},
        {"10001003", "", "", "", "", "", "1", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"10001004", "", "", "", "", "", "1", "", "", "", "", "1", "", "", "", "", "", "", "", ""},
    });
    TranslationTable tr = translations();
    HeroTable heroes(folder.source(), tr);

    EXPECT_EQ(heroes.getAllHeros(), (std::vector<int>{10001001, 10001003, 10001004}));
    EXPECT_TRUE(heroes.isHero(10001001));
    EXPECT_FALSE(heroes.isHero(10001002));  // is_show 0
    EXPECT_FALSE(heroes.isHero(99));
    EXPECT_EQ(heroes.name(10001001), "卡蘿");
    EXPECT_EQ(heroes.position(10001001), "後排");
    EXPECT_EQ(heroes.heroDes(10001001), "電工出身");
    EXPECT_EQ(heroes.name(10001005), "");           // a hero that partner lacks
    EXPECT_EQ(heroes.name(80110500), "屍王");       // a monster: its own name key
    EXPECT_EQ(heroes.stoneID(10001001), 60001001);  // honor_id
    EXPECT_EQ(heroes.stoneID(10001002), 0);
    EXPECT_TRUE(heroes.isCall(10001001));
    EXPECT_FALSE(heroes.isCall(10001003));
    EXPECT_EQ(heroes.getTreasureHeros(1), (std::vector<int>{10001001, 10001004}));
    // The empty location of 10001003 isn't filed under 0, so asking for 0 doesn't collect the
    // heroes without one.
    EXPECT_TRUE(heroes.getTreasureHeros(0).empty());
    EXPECT_TRUE(heroes.getTreasureHeros(2).empty());
    EXPECT_EQ(heroes.treasureSkill(10001001), 2);
    EXPECT_EQ(heroes.treasureSkill(10001003), 0);
    EXPECT_EQ(heroes.treasureDesc(80110500), "");
    // The cell 84.0 is read as a number; CONTROL lands on an empty cell and gives 0.
    EXPECT_EQ(heroes.attrRate(10001001, AttrRateIndex::ATTACK), 84);
    EXPECT_EQ(heroes.attrRate(10001001, AttrRateIndex::CONTROL), 0);
    EXPECT_EQ(heroes.attrRate(10001001, AttrRateIndex::SUPPORT), 9);
    // A hero hidden by is_show still has its row, so its type can be read; 10001005 has a battle
    // row but no partner row and gives an empty optional.
    EXPECT_EQ(heroes.heroType(10001002), 3);
    EXPECT_FALSE(heroes.heroType(10001005).has_value());
    EXPECT_EQ(heroes.modelID(10001001), 10001001);
    EXPECT_GT(heroes.initHp(10001001), 0);
    // The battle getters keep working on the same rows.
    EXPECT_EQ(heroes.getSkill(10001001, 0), 10010001);
}

TEST(HeroTable, PartnerRowOfNoHeroOrMonsterStopsTheLoad) {
    BattleFolder folder(
        {{"12345", "", "", "", "", "", "1", "", "", "", "", "", "", "", "", "", "", "", "", ""}});
    TranslationTable tr = translations();
    try {
        HeroTable heroes(folder.source(), tr);
        // Reached when the constructor doesn't throw; without it the test would pass even if the
        // bad row were accepted.
        FAIL() << "loaded";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "absence of partner table id 12345");
    }
}

TEST(SkillAndModelTables, DisplayColumnsWithoutTheSkillLooks) {
    // No skill_model file in the folder: the app's skill reader must not ask for it.
    BattleFolder folder({});
    folder.write("skill", {"id", "skillname", "desc", "desc2", "desc3", "desc_num_init", "skill_icon"},
                 {{"7", "111a7", "111b7", "111c7", "111d7", "10|20", "images/skill/7.png"}, {"8", "111a8"}});
    SkillTable skills(folder.source());
    EXPECT_EQ(skills.skillName(7), "111a7");  // keys, not texts
    EXPECT_EQ(skills.skillDesc(7), "111b7");
    // The number picks the column, 2 for desc2 and 3 for desc3, and a number with no column gives
    // an empty string.
    EXPECT_EQ(skills.skillUpgrade(7, 2), "111c7");
    EXPECT_EQ(skills.skillUpgrade(7, 3), "111d7");
    EXPECT_EQ(skills.skillUpgrade(7, 4), "");
    EXPECT_EQ(skills.skillNumInit(7), "10|20");
    EXPECT_EQ(skills.skillIcon(7), "images/skill/7.png");
    EXPECT_EQ(skills.skillIcon(8), "");  // the row is short
    EXPECT_EQ(skills.skillNumStep(8), "");
    EXPECT_EQ(skills.skillName(9), "");

    ModelTable models(folder.source());
    EXPECT_EQ(models.card(10001001), "images/card/10001001.png");
    EXPECT_FALSE(models.draw(10001001).empty());
    EXPECT_EQ(models.card(1), "");
    // Compared with the field of the same row, so new shipped scales don't break the check.
    EXPECT_DOUBLE_EQ(models.modelScale(10001001), models.row(10001001).model_scale);
}

TEST(HeroTable, BuildsFromTheShippedTables) {
    TableParser parser = test::shippedTables();
    TranslationTable tr(parser);
    HeroTable heroes(battle::table_source(test::LoadedTables::shippedDir()), tr);
    // The count follows the shipped partner table, so a hero added or hidden there changes it.
    // ASSERT ends the test on a mismatch, which also keeps an empty list from passing the loop
    // below unchecked.
    ASSERT_EQ(heroes.getAllHeros().size(), 95u);
    for (int id : heroes.getAllHeros()) {
        EXPECT_FALSE(heroes.name(id).empty()) << id;
        EXPECT_NE(heroes.stoneID(id), 0) << id;
    }
}

}  // namespace
}  // namespace ozu
