// The city's new-function tip: which function it names for a player, what its panels say, how they
// slide, and that nothing shows them.
#include <gtest/gtest.h>

#include "app/city/models/new_func_tip.h"
#include "app/core/event_names.h"
#include "app/tables/function_open_table.h"
#include "city_support.h"
#include "engine/nodes/label.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

TEST(NewFuncTip, NamesTheNextLevelFunctionWithinTheCapElseTheNextStageFunction) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {{"n2", "商店"}, {"d2", "購買物資"}});
    tables.add("function",
               {"id", "name", "desc", "images", "level", "condition", "icon", "is_on_levelup_wnd"},
               {{"2", "n2", "d2", "images/2.png", "1|5", "1", "1", "0"},
                {"3", "n3", "d3", "", "1|8", "1", "1", "0"},
                {"4", "n4", "d4", "", "1|5", "1", "1", "0"},
                {"6", "n6", "d6", "", "2|200021", "1", "1", "0"},
                {"7", "n7", "d7", "", "2|100010", "1", "1", "0"},
                {"9", "n9", "d9", "", "1|1", "1", "1", "0"},
                {"10", "n10", "d10", "", "1|40", "1", "1", "0"}});
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    FunctionOpenTable table(parser, translation);
    using C = NewFuncTip::Condition;
    struct Case {
        long long lev, cap, stage;
        int64_t id;  // 0: no tip
        C condition;
        const char* text;
    } cases[] = {
        {3, 30, 0, 2, C::LEVEL, "5"},           // the lowest id among equal levels
        {5, 30, 0, 3, C::LEVEL, "8"},           // a level already reached is passed over
        {1, 4, 100005, 6, C::STAGE, "2-21"},    // nothing within the cap: the first stage by id
        {8, 30, 100005, 6, C::STAGE, "2-21"},   //
        {8, 30, 100010, 6, C::STAGE, "2-21"},   //
        {8, 30, 200022, 0, C::LEVEL, ""},       // every stage passed
        {8, 40, 0, 10, C::LEVEL, "40"},         // the cap itself counts
        {13, 50, 100005, 10, C::LEVEL, "40"},   //
        {14, 50, 100005, 6, C::STAGE, "2-21"},  // from 14 to 17 the stage comes first
        {17, 50, 150000, 6, C::STAGE, "2-21"},  //
        {15, 50, 300000, 10, C::LEVEL, "40"},   // unless no stage is left
        {18, 50, 100005, 10, C::LEVEL, "40"},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lev << " " << c.cap << " " << c.stage);
        const std::optional<NewFuncTip> tip = new_func_tip::getNewTip(table, c.lev, c.cap, c.stage);
        ASSERT_EQ(tip.has_value(), c.id != 0);
        if (!tip) continue;
        EXPECT_EQ(tip->id, c.id);
        EXPECT_EQ(tip->condition, c.condition);
        EXPECT_EQ(tip->conditionText, c.text);
    }
    const std::optional<NewFuncTip> shop = new_func_tip::getNewTip(table, 1, 30, 0);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->name, "商店");
    EXPECT_EQ(shop->desc, "購買物資");
    EXPECT_EQ(shop->image, "images/2.png");
    EXPECT_EQ(shop->level, 5);
    EXPECT_EQ(new_func_tip::stageText(100001), "1-01");
}

std::string tipLabel(ClientDriver& driver, const std::string& name) {
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    auto label =
        std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(city->shared_from_this(), name));
    return label ? label->getString() : "<none>";
}

// As "dev": a level-up and the return from a battle fill the panels for the player's level, and
// they stay hidden; the small panel's slide brings the main one in and a touch beside it takes it
// back.
TEST_F(CityAsDevTest, TheNewFunctionTipIsKeptForThePlayersLevelAndNeverShown) {
    CityNewFuncTip* tip = city->newFuncTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->mainContainer()->isVisible());
    EXPECT_FALSE(tip->smallContainer()->isVisible());
    const float mainWidth = tip->mainContainer()->getContentSize().width;
    const float smallWidth = tip->smallContainer()->getContentSize().width;
    EXPECT_EQ(tip->mainContainer()->getPositionX(), mainWidth);

    SelfPlayer& self = *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    auto& translate = driver->context().windowManager().hooks();
    // A level below a level function within the cap names that function.
    self.lev = 3;
    self.maxTeamLev = 100;
    driver->context().dispatcher().dispatchEvent(Event(event::PLAYER_LEVEL_UP, {}));
    std::optional<NewFuncTip> expected = tip->getNewTip();
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->condition, NewFuncTip::Condition::LEVEL);
    EXPECT_TRUE(tip->showNewTip());
    ASSERT_TRUE(tip->tip());
    EXPECT_EQ(tip->tip()->id, expected->id);
    EXPECT_EQ(tipLabel(*driver, "main_title"), expected->name);
    EXPECT_EQ(tipLabel(*driver, "small_open_level"),
              expected->conditionText + " " + translate.translate("LEVEL2"));
    EXPECT_NE(tipLabel(*driver, "main_open_level"), translate.translate("LEVEL_CONDITION"));
    EXPECT_FALSE(tip->mainContainer()->isVisible());
    EXPECT_FALSE(tip->smallContainer()->isVisible());

    // Back from a battle, with every function and stage behind the player: no tip.
    self.lev = 999;
    self.normal_campaign_id = 99999999;
    city->onRestorShow();
    EXPECT_FALSE(tip->showNewTip());
    EXPECT_FALSE(tip->mainContainer()->isVisible());

    tip->toMainTip();
    ASSERT_TRUE(driver->frames(40));
    EXPECT_EQ(tip->mainContainer()->getPositionX(), 0);
    EXPECT_EQ(tip->smallContainer()->getPositionX(), smallWidth);
    ASSERT_TRUE(tip->fullLayer());
    // A touch on the main panel keeps it in; one beside it slides it back.
    const engine::Vec2 onMain = tip->mainContainer()->convertToWorldSpace({10, 10});
    ASSERT_TRUE(driver->tap(onMain));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_EQ(tip->mainContainer()->getPositionX(), 0);
    ASSERT_TRUE(driver->tap(engine::Vec2{200, 200}));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(tip->fullLayer());
    EXPECT_EQ(tip->mainContainer()->getPositionX(), mainWidth);
    EXPECT_EQ(tip->smallContainer()->getPositionX(), 0);
    // Sliding back only starts from the panel being out.
    tip->toSmallTip();
    ASSERT_TRUE(driver->frames(40));
    EXPECT_EQ(tip->mainContainer()->getPositionX(), mainWidth);
}

}  // namespace
}  // namespace ozu::test
