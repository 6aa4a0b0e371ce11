/*
 * Checks that start-up builds a fixed list of table readers in a fixed order, and that they can be
 * reached by registry name and by activity class. The fixture points the context at the shipped
 * scripts, and its tests run the namespace fill before they read the context's tables. Lookups by
 * registry name go through find, while activityTable takes a class name and can also build a
 * reader on request. The last test leaves the context out and calls buildAppTables twice on one
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "app/namespace_fill.h"
#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_spending_tables.h"
#include "app/tables/activity_table.h"
#include "app/tables/activity_table_factory.h"
#include "app/tables/function_open_table.h"
#include "app/tables/login_days_table.h"
#include "app/tables/lucky_board_tables.h"
#include "app/tables/monster_boss_table.h"
#include "app/tables/new_guide_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/tables/recharge_stalls_table.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "app/tables/side_mode_tables.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_source.h"
#include "app/tables/world_boss_tables.h"
#include "support/startup_fixture.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

// The registry's names in their order of construction, translation first and the new guide last.
const std::vector<std::string_view> REGISTRY = {
    "translation",
    "atlas",
    "bmfont",
    "misc",
    "windows",
    "skill",
    "hero",
    "model",
    "avatar",
    "avatarFrame",
    "player",
    "partnerExp",
    "heroExp",
    "attr",
    "item",
    "sound",
    "rank",
    "mission",
    "skillPrice",
    "vip",
    "star",
    "personDisplayWords",
    "message",
    "refreshCost",
    "arenaReward",
    "peakPoint",
    "peakPoints",
    "mail",
    "buildFunc",
    "summon",
    "battle",
    "buildingFarm",
    "buildingCityhall",
    "dailyConsume",
    "treasureLocation",
    "treasureSkill",
    "treasureType",
    "gift",
    "charge",
    "campaign",
    "chapter",
    "giftbag",
    "activities",
    "marchAdvanced",
    "marchStage",
    "messagePush",
    "chatConfig",
    "shop",
    "buildingNamePos",
    "buildingNpc",
    "dropbox",
    "guide",
    "guideAssist",
    "missionReward",
    "achievementLevel",
    "achievement",
    "trialConfig",
    "functionOpen",
    "peakArenaReward",
    "activityNewLevUp",
    "ActivityLevelUpTable",
    "activitySevenLogin",
    "activityFB",
    "guideNotForceTable",
    "activityFund",
    "dailyRoll",
    "activityCharge",
    "activityNewCharge",
    "mapEffectSound",
    "inviteMission",
    "topHourReward",
    "ActivityConsumeTable",
    "WorldBossTable",
    "WorldBossAwardTable",
    "heroGetWay",
    "teamDungeonSelect",
    "teamCampaign",
    "ActivityDailyChargeTable",
    "TimeLimitTable",
    "MonsterBossTable",
    "ChallengeConfigTable",
    "ActivityGoldIndianaTable",
    "ActivityGoldIndianaTwoTable",
    "ActivityGoldIndianaGiftTable",
    "redEnvelope",
    "ActivityDailyChargeNewTable",
    "ActivitySignInTable",
    "NewYearMonsterTable",
    "NewYearMonsterAwardTable",
    "NewYearMonsterBuffTable",
    "NewYearMonsterExchangeTable",
    "FunctionGuide",
    "petCampaign",
    "conquerSchoolCampaign",
    "stage",
    "map",
    "illusionCampaign",
    "eventCentreRecycleTable",
    "teacherMission",
    "teacherExp",
    "friendRecall",
    "beachBoss",
    "starTreasureExplore",
    "kite",
    "activitySakura2Cook",
    "activitySakura2Monster",
    "nianBoss",
    "newGuide",
};

class ReaderRegistry : public testing::Test {
protected:
    // The body runs after the members below are built and before a test body starts, so the path
    // is in place when the fill looks for tables.
    ReaderRegistry() { context.startup().scriptSearchPaths = {test::shippedScripts().string() + "/"}; }

    // Members are built top down and destroyed in reverse, so the install made from the context is
    // gone before the context, and the sandbox outlives both.
    test::StartupSandbox box;
    AppContext context;
    AppInstall install{context};
};

TEST_F(ReaderRegistry, StartUpBuildsExactlyTheRegistryInItsOrder) {
    NamespaceFill::run(context, [](std::string_view) {});
    const AppTables& tables = context.tables();
    // Comparing whole vectors catches a missing, extra, repeated or misplaced name at once. The
    // loop after it shows that each listed name also resolves to a reader.
    EXPECT_EQ(tables.names(), REGISTRY);
    for (std::string_view name : REGISTRY) EXPECT_NE(tables.find(name), nullptr) << name;
    // Neither name is in the list, so find must give null for both: it builds nothing on request,
    // and "worldBoss" does not match the listed "WorldBossTable".
    EXPECT_EQ(tables.find("ActivityChristmasLoginTable"), nullptr);
    EXPECT_EQ(tables.find("worldBoss"), nullptr);
    ASSERT_NE(tables.newGuide, nullptr);
    // The registry name and the table behind it can differ: the reader listed as "newGuide" reads
    // "new_guide1".
    EXPECT_EQ(tables.newGuide->tableName(), "new_guide1");
    // Both lucky boards are the one reader class over their own tables.
    EXPECT_NE(tables.goldIndiana->itemId(1), tables.goldIndianaTwo->itemId(1));
}

TEST_F(ReaderRegistry, ActivityPagesTakeTheirReaderFromTheRegistry) {
    NamespaceFill::run(context, [](std::string_view) {});
    const AppTables& tables = context.tables();
    // Equal pointers show that the class name leads to the registry's own reader and not to a
    // second one with the same contents.
    EXPECT_EQ(tables.activityTable("ActivitySevenLoginTable"), tables.activitySevenLogin.get());
    EXPECT_EQ(tables.activityTable("ActivityChargeTable"), tables.activityCharge.get());
    // A class the registry does not hold is built by its name once and kept.
    const ActivityTable* festival = tables.activityTable("ActivityChristmasLoginTable");
    ASSERT_NE(festival, nullptr);
    // The five gifts come from the shipped data, so changing that table means changing this
    // number.
    EXPECT_EQ(festival->rewardGifts()->size(), 5u);
    EXPECT_EQ(tables.activityTable("ActivityChristmasLoginTable"), festival);
    EXPECT_EQ(tables.activityTable("ActivityNoSuchTable"), nullptr);
    // Walks the shipped activities, so a new row naming a class without a reader fails here. Rows
    // with an empty class name are skipped.
    for (int64_t id : tables.activities->ids()) {
        const std::string& cls = tables.activities->tableName(id);
        if (!cls.empty()) {
            EXPECT_NE(tables.activityTable(cls), nullptr) << cls;
        }
    }
}

TEST(ReaderRegistryBuild, BuildingAgainGivesNewReadersWithTheSameContents) {
    TableParser parser = test::shippedTables();
    // This is the folder of the table files itself, whereas the fixture's search path stops at the
    // scripts root above it.
    const std::filesystem::path battle = test::shippedScripts() / "data" / "tables";
    AppTables first;
    buildAppTables(first, parser, battle);
    // Do not read through this pointer after the second build, which replaces the reader. That is
    // why the stage is copied out first.
    const FunctionOpenTable* before = first.functionOpen.get();
    const double shopStage = before->stage(5);
    buildAppTables(first, parser, battle);
    EXPECT_NE(first.functionOpen.get(), nullptr);
    EXPECT_EQ(first.functionOpen->stage(5), shopStage);
    // A rebuild must start the name list afresh; appending to it would give twice the registry's
    // size.
    EXPECT_EQ(first.names().size(), REGISTRY.size());
}

}  // namespace
}  // namespace ozu
