// The shipped story scripts hold together with what opens them, and each rule catches its fault.
#include <gtest/gtest.h>

#include "story_rules.h"
#include "support/table_edit.h"

namespace ozu::story_data {
namespace {

using test::EditedTables;

// Climbs three levels from the folder of the tables and enters res there, so a/b/c/d gives a/res.
// Moving the shipped tables to another depth breaks this path. A trailing slash would use up one
// of the three steps.
std::filesystem::path resDir() {
    return LoadedTables::shippedDir().parent_path().parent_path().parent_path() / "res";
}

TEST(StoryTables, ShippedScriptsPassEveryRule) {
    CheckReport named;
    checkStoriesNamed(LoadedTables::shipped(), named);
    EXPECT_TRUE(named.ok()) << named.text();
    CheckReport scripts;
    checkStoryScripts(LoadedTables::shipped(), resDir(), scripts);
    EXPECT_TRUE(scripts.ok()) << scripts.text();
}

struct Fault {
    const char* name;
    std::function<void(EditedTables&)> plant;
    bool named;  // which rule: the names, or the scripts themselves
    const char* expected;
};

class StoryPlantedFault : public ::testing::TestWithParam<Fault> {};

TEST_P(StoryPlantedFault, IsReported) {
    const Fault& f = GetParam();
    // Has to name each table that a fault edits or drops.
    EditedTables edited({"battle", "story1000121", "story1000122", "story1205", "story2018", "story1228",
                         "story10000", "story1201"});
    f.plant(edited);
    // The edit must come before write, since the rules run on the tables it returns.
    const LoadedTables tables = edited.write();
    CheckReport report;
    if (f.named)
        checkStoriesNamed(tables, report);
    else
        checkStoryScripts(tables, resDir(), report);
    EXPECT_FALSE(report.ok());
    // Being not ok isn't enough: the report must hold the text of the planted fault, whatever else
    // it lists. The portrait check looks in the real res folder, so the planted picture name must
    // not exist there.
    EXPECT_NE(report.text().find(f.expected), std::string::npos) << report.text();
}

const Fault FAULTS[] = {
    {"ABattlesScriptMissing", [](EditedTables& t) { t.drop("story1000121"); }, true,
     "battle, row 42 (id 110001), column story1_id: no table story1000121"},
    {"AScriptTheGuideOpensMissing", [](EditedTables& t) { t.drop("story1228"); }, true, "no table story1228"},
    {"ASideThatIsNeither", [](EditedTables& t) { t.set("story1205", "3", "position", "0"); }, false,
     "story1205, row 3 (id 3), column position: \"0\" is not side 1 or 2"},
    {"APortraitWithoutFile",
     [](EditedTables& t) { t.set("story2018", "2", "img", "images/story/nobody.png"); }, false,
     "story2018, row 2 (id 2), column img: no file res/images/story/nobody.png"},
    {"ASevenDigitScriptWithoutTheRewardColumns",
     [](EditedTables& t) {
         // The last two keys are reward and reward_num. Without them 15 columns are left, while an
         // id of 1000000 or more, such as 1000122, needs 17.
         auto& keys = t.doc("story1000122")["keys"];
         keys.erase(keys.end() - 2, keys.end());
     },
     false, "story1000122: keys are not the 17 script columns"},
};

INSTANTIATE_TEST_SUITE_P(Rules, StoryPlantedFault, ::testing::ValuesIn(FAULTS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::story_data
