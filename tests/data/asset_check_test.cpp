// Every picture, skeleton and sound the shipped tables name ships under res/, and a table naming
// one that does not is reported with its table, row and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "asset_rules.h"
#include "support/table_edit.h"

namespace ozu::asset_data {
namespace {

using test::EditedTables;

using Rule = void (*)(const LoadedTables&, CheckReport&);

TEST(AssetTables, ShippedTablesNameOnlyFilesThatShip) {
    // Each rule gets a fresh report, so the text printed on a failure belongs to that rule alone
    // and one failing rule does not hide the next.
    for (Rule rule : {checkPictures, checkSkeletons, checkSounds}) {
        CheckReport report;
        rule(LoadedTables::shipped(), report);
        EXPECT_TRUE(report.ok()) << report.text();
    }
}

// Beside the tables, the client's code names pictures and skeletons of its own (an award window's
// title effect, a fallback avatar): each of those ships too.
TEST(AssetCode, EveryFileTheCodeNamesByAConstantShips) {
    // resourceRoot() ends in "res", so its parent is the source tree in which src lies beside it.
    const std::filesystem::path src = asset_data::resourceRoot().parent_path() / "src";
    for (const char* folder : {"app", "framework"}) {
        CheckReport report;
        checkCodeNamedFiles(src / folder, report);
        EXPECT_TRUE(report.ok()) << report.text();
    }
    // A constant naming a file that is not there is reported with its place.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ozu_code_named" / "app";
    // The scanned folder is itself called app because places are reported relative to its parent,
    // which gives "app/window.cpp" below. An existing folder is no error here.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "window.cpp")
        << "// fine\nconstexpr const char* TITLE = \"skeletons/effect/no_such_title.json\";\n"
        << "auto p = \"images/common/default_icon.png\";\n";
    CheckReport report;
    checkCodeNamedFiles(dir, report);
    // ASSERT leaves the test if the count is wrong, which keeps failures()[0] from being read in
    // an empty list.
    ASSERT_EQ(report.failures().size(), 1u) << report.text();
    EXPECT_EQ(report.failures()[0],
              "app/window.cpp:2: skeleton \"skeletons/effect/no_such_title.json\" does not ship");
    std::filesystem::remove_all(dir.parent_path());
}

using Case = test::PlantedCase;

// The fixture has no state of its own; it exists to hand one Case to each run of the test below.
class AssetPlantedFault : public ::testing::TestWithParam<Case> {};

TEST_P(AssetPlantedFault, IsReportedWithTableRowAndColumn) {
    test::expectPlantedFaultReported(GetParam());
}

// The clip check of checkSkeletons runs only with these three tables loaded. The set must stay
// above CASES, which uses it while being initialised: objects of one source file are set up in the
// order they are written.
const std::set<std::string> FIGHTERS = {"model", "skill_model", "skill"};

// A case holds its test name, one edit of the shipped tables, the rule to run, text expected in
// the report and the tables involved. The row numbers follow the shipped order: a row inserted
// above item 20001001 moves it from 191 to 192 and this text with it.
const Case CASES[] = {
    {"ItemIconMissing",
     [](EditedTables& t) { t.set("item", "20001001", "icon", "images/icon/items/no_such_item.png"); },
     checkPictures,
     "item, row 191 (id 20001001), column icon: picture \"images/icon/items/no_such_item.png\"",
     {"item"}},
    {"OneBackdropOfAListMissing",
     [](EditedTables& t) {
         // The expected text quotes the second name only, which shows that the pieces of a list
         // are checked one by one.
         t.set("battle", "11001", "map", "images/stage/jy_01.png|images/stage/no_such_stage.png");
     },
     checkPictures,
     "battle, row 1 (id 11001), column map: picture \"images/stage/no_such_stage.png\"",
     {"battle"}},
    {"PortraitMissing",
     [](EditedTables& t) { t.set("model", "10001001", "avatars", "images/avatars/no_such_hero.png"); },
     checkPictures,
     "model, row 1 (id 10001001), column avatars",
     {"model"}},
    {"EffectSkeletonMissing",
     [](EditedTables& t) {
         t.set("skill_model", "10010001", "json_dandao", "skill/kaluoer/no_such_bullet.json");
     },
     checkSkeletons,
     "skill_model, row 1 (id 10010001), column json_dandao: skeleton \"skill/kaluoer/no_such_bullet.json\"",
     FIGHTERS},
    {"AtlasMissing",
     [](EditedTables& t) { t.set("model", "10001001", "atlas", "character/kaluoer/no_such.atlas"); },
     checkSkeletons, "model, row 1 (id 10001001), column atlas", FIGHTERS},
    // An effect's descriptor carries no fighter's clips.
    {"FighterWithoutItsClips",
     [](EditedTables& t) { t.set("model", "10001001", "json", "skill/common/fx_hit01.json"); },
     checkSkeletons,
     "model, row 1 (id 10001001), column json: \"skill/common/fx_hit01.json\" has no clip wait3", FIGHTERS},
    {"SkillClipTheFighterLacks", [](EditedTables& t) { t.set("skill", "10010001", "anim_name", "skill9"); },
     checkSkeletons, "column json: \"character/kaluoer/kaluoer.json\" has no clip skill9", FIGHTERS},
    {"CityFigureClipMissing",
     [](EditedTables& t) { t.set("building_npc", "1", "stay_animations", "no_such_clip"); },
     checkSkeletons,
     "building_npc, row 1 (id 1), column json",
     {"building_npc", "model", "skill_model", "skill"}},
    {"SoundFileMissing",
     [](EditedTables& t) { t.set("sound", "home_bg_music", "sound", "sound/battle_sound/no_such_tune.mp3"); },
     checkSounds,
     "sound, row 1 (id home_bg_music), column sound: sound \"sound/battle_sound/no_such_tune.mp3\"",
     {"sound"}},
    {"SkillSoundMissing",
     [](EditedTables& t) {
         // hit_sound holds a file path and takes the same way as the pictures. The dead_sound of
         // the next case holds a key of the sound table, so the two cases cover both halves of
         // checkSounds.
         t.set("skill_model", "10010001", "hit_sound", "sound/battle_sound/no_such_hit.mp3");
     },
     checkSounds,
     "skill_model, row 1 (id 10010001), column hit_sound",
     {"sound", "skill_model"}},
    {"SoundKeyWithoutRow",
     [](EditedTables& t) { t.set("model", "10001001", "dead_sound", "no_such_cry"); },
     checkSounds,
     "model, row 1 (id 10001001), column dead_sound",
     {"sound", "model"}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AssetPlantedFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::asset_data
