// The simple building windows as they stand against the development server: the recycle window
// (over recycle rows of the test's own) with the awards of a recycle, and the farm window, which
// nothing in the city opens yet, and the distribute and detail windows their buttons open.
#include <gtest/gtest.h>

#include <tuple>

#include "app/city/windows/building_detail_window.h"
#include "app/city/windows/distribute_window.h"
#include "app/city/windows/farm_window.h"
#include "app/city/windows/recycle_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/dialogs/award_result_windows.h"
#include "app/model/backpack.h"
#include "app/model/event_centre.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/side_mode_model_tables.h"
#include "app/tables/table_source.h"
#include "app/tables/translation_table.h"
#include "app/ui/widgets/ui_list_view.h"
#include "city_support.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/list_view.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/text_field.h"
#include "framework/node_text.h"
#include "support/recycle_tables.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

constexpr long long WINDOW_ITEM = RECYCLABLE_ITEM;

// The first level of the recycle building lists one item of the dev player's bag (the data has no
// recycle table yet), and the client reads that item's fire cost and yields from the rows the
// server reads.
void addRecycleRows(ClientDriver& driver, const std::filesystem::path& tables) {
    FixtureTables recycle;
    recycle.add("event_centre_recycle", {"level", "recount_item", "cut_cost_energy"},
                {{"1", std::to_string(WINDOW_ITEM), "0.5"}});
    auto& shown = const_cast<AppTables&>(driver.context().tables());
    shown.eventCentreRecycleTable = std::make_unique<RecycleTable>(recycle.parser());
    const TableParser items(TableSource([tables](const std::string& relative) {
        return TableSource::readFile(tables / std::filesystem::path(relative).filename());
    }));
    shown.item = std::make_unique<ItemTable>(items, *shown.translation);
}

std::string labelOf(ClientDriver& driver, const std::string& path) {
    auto label = std::dynamic_pointer_cast<engine::Label>(driver.findNode(path));
    return label ? label->getString() : "(no label " + path + ")";
}

class BuildingWindowsTest : public testing::Test {
protected:
    BuildingWindowsTest() : dir(recycleTables()), server(1767225600, dir) {}
    ~BuildingWindowsTest() override { std::filesystem::remove_all(dir); }
    void SetUp() override {
        {
            ClientDriver first(loginAs(server, "dev"));
            ASSERT_TRUE(inCity(first));
        }
        auto st = server.server().store().prepare(
            "INSERT INTO items(player_id, item_id, num) SELECT player_id, ?, 4 FROM accounts WHERE sid = "
            "'dev' "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
        st.bind(1, WINDOW_ITEM);
        st.run();
        driver = std::make_unique<ClientDriver>(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(*driver));
        addRecycleRows(*driver, dir);
    }
    testing::AssertionResult open(const std::string& name, nlohmann::json params = nlohmann::json::object()) {
        driver->context().windowManager().openWindow(name, std::move(params));
        if (auto r = driver->waitForWindow(name, 120); !r) return r;
        return driver->frames(20);
    }

    std::filesystem::path dir;
    DevServerHost server;
    std::unique_ptr<ClientDriver> driver;
};

TEST_F(BuildingWindowsTest, TheRecycleWindowListsTheBagsRecyclableItemsAndLeadsToTheDetail) {
    ASSERT_TRUE(
        open("recycle", {{"recycleInfo", {{"energy", 10}, {"energy_limit", 50}, {"energy_time", 0}}}}));
    auto* window = windowOf<RecycleWindow>(*driver, "recycle");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->recyclable(), std::vector<long long>{WINDOW_ITEM});
    EXPECT_FALSE(window->isUpgrading());
    EXPECT_EQ(labelOf(*driver, "recycle/energy_text"), "10");
    // The recycle building's row names a top level of 0: the bar stays empty.
    EXPECT_EQ(labelOf(*driver, "recycle/top_text"), "0/0");
    auto levelBar = std::dynamic_pointer_cast<engine::LoadingBar>(driver->findNode("recycle/top_bar"));
    ASSERT_TRUE(levelBar);
    EXPECT_EQ(levelBar->getPercent(), 0);
    EXPECT_EQ(labelOf(*driver, "recycle/speed_up_txt"),
              driver->context().tables().translation->translation("LEV_UP"));
    EXPECT_FALSE(driver->findNode("recycle/cancel_btn")->isVisible());

    ASSERT_TRUE(driver->tap("recycle/item_" + std::to_string(WINDOW_ITEM)));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(window->chosen(), WINDOW_ITEM);
    EXPECT_EQ(window->count(), 1);
    ASSERT_TRUE(driver->tap("recycle/lev_btn_2"));
    ASSERT_TRUE(driver->tap("recycle/lev_btn_2"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(window->count(), 3);
    EXPECT_EQ(labelOf(*driver, "recycle/count_text"), "3");
    // Three of 7 fire at half the cost: 3 x 4, more than the 10 held, so no confirm.
    EXPECT_EQ(labelOf(*driver, "recycle/cost_text"), "12");
    EXPECT_FALSE(driver->findNode("recycle/ok_btn")->isVisible());
    // Its magic dust and liquid, left to right from x 10, 20 apart.
    engine::NodePtr yield = driver->findNode("recycle/yield_node");
    ASSERT_TRUE(yield);
    std::vector<std::tuple<std::string, float, float>> icons;
    for (const engine::NodePtr& child : yield->getChildren())
        if (auto icon = std::dynamic_pointer_cast<engine::Sprite>(child))
            icons.emplace_back(icon->getResourceName(), icon->getPositionX(), icon->getPositionY());
    EXPECT_EQ(icons, (std::vector<std::tuple<std::string, float, float>>{
                         {"images/icon/eco/magic_dust_small.png", 10, 25},
                         {"images/icon/eco/magic_liquid_small.png", 70, 25}}));
    ASSERT_TRUE(driver->screenshot("recycle_window"));

    ASSERT_TRUE(driver->tap("recycle/detail_btn"));
    ASSERT_TRUE(driver->waitForWindow("building_detail", 120));
    ASSERT_TRUE(driver->frames(20));
    EXPECT_EQ(labelOf(*driver, "building_detail/title"),
              driver->context().tables().translation->translation("BUILDING_LEV_UP_DES"));
    ASSERT_TRUE(driver->screenshot("building_detail"));
}

TEST_F(BuildingWindowsTest, ARecycleShowsWhatItYieldedAsTheStoreCountedIt) {
    std::optional<nlohmann::json> info;
    driver->context()
        .models()
        .load<EventCentre>(ModelType::EVENTCENTRE)
        ->getRecycleInfo(nlohmann::json::object(), [&](error e, const nlohmann::json& a) {
            if (e == error::OK) info = a;
        });
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(info);
    const long long dust = storedPlayer(server, "dev")->get("magic_11");
    const long long liquid = storedPlayer(server, "dev")->get("magic_12");
    ASSERT_TRUE(open("recycle", {{"recycleInfo", *info}}));
    ASSERT_TRUE(driver->tap("recycle/item_" + std::to_string(WINDOW_ITEM)));
    ASSERT_TRUE(driver->tap("recycle/lev_btn_2"));
    ASSERT_TRUE(driver->frames(5));
    ASSERT_TRUE(driver->tap("recycle/ok_btn"));
    ASSERT_TRUE(driver->frames(10));
    if (driver->context().windowManager().isWindowOpen("alert")) {
        ASSERT_TRUE(driver->tap("alert/yes"));
    }
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->waitForWindow("recycle_award", 120));
    ASSERT_TRUE(driver->frames(45));

    // Two items of two dust and three liquid each, as the store counted them.
    auto* award = windowOf<RecycleAwardWindow>(*driver, "recycle_award");
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->records(), (nlohmann::json{{{"kind", 11}, {"num", 4}, {"crit", 1}},
                                                {{"kind", 12}, {"num", 6}, {"crit", 1}}}));
    EXPECT_EQ(storedPlayer(server, "dev")->get("magic_11"), dust + 4);
    EXPECT_EQ(storedPlayer(server, "dev")->get("magic_12"), liquid + 6);
    const TranslationTable& tr = *driver->context().tables().translation;
    ASSERT_EQ(award->pageItems().size(), 2u);
    const std::pair<std::string, std::string> shown[] = {{tr.translation("MAGIC_DUST"), "4"},
                                                         {tr.translation("MAGIC_LIQUID"), "6"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::NodePtr& cell = award->pageItems()[i];
        auto name = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(cell, "name"));
        auto count = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(cell, "count"));
        ASSERT_TRUE(name && count) << i;
        EXPECT_EQ(name->getString(), shown[i].first);
        EXPECT_EQ(count->getString(), shown[i].second);
    }
    // The bag and the store agree on what is left.
    auto* self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    auto st = server.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
    st.bind(1, self->playerID.value_or(0)).bind(2, WINDOW_ITEM);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 2);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(WINDOW_ITEM), 2);
    ASSERT_TRUE(driver->screenshot("recycle_award_after_recycle"));

    // A tap anywhere closes it over the recycle window.
    for (int i = 0; i < 3 && driver->context().windowManager().isWindowOpen("recycle_award"); ++i) {
        ASSERT_TRUE(driver->tap(engine::Vec2{40, 40}));
        ASSERT_TRUE(driver->frames(30));
    }
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("recycle_award"));
    EXPECT_TRUE(driver->context().windowManager().isWindowOpen("recycle"));
}

TEST_F(BuildingWindowsTest, TheFarmLeadsToTheDistributionWhoseQuickButtonSendsAndCloses) {
    ASSERT_TRUE(open("farm"));
    auto* farm = windowOf<FarmWindow>(*driver, "farm");
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->buildingType(), wire(BuildingType::FARM));
    EXPECT_EQ(driver->context().tables().translation->translation("FARM_TITLE"),
              labelOf(*driver, "farm/title"));
    EXPECT_EQ(labelOf(*driver, "farm/top_bar_text"), "1/30");
    auto list = std::dynamic_pointer_cast<engine::ListView>(driver->findNode("farm/food_list"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getItems().size(), 4u);
    EXPECT_EQ(list->getDirection(), engine::ScrollView::Direction::NONE);
    // Level 1's harvest, then the three fixed figures.
    const std::string expected[] = {"100", "9999", "9999", "9999"};
    for (std::size_t i = 0; i < 4; ++i) {
        auto value = std::dynamic_pointer_cast<engine::Label>(
            engine::findNodeByName(list->getItems()[i], "row_value"));
        ASSERT_TRUE(value) << i;
        EXPECT_EQ(value->getString(), expected[i]) << "row " << i + 1;
    }
    ASSERT_TRUE(driver->screenshot("farm_window"));

    ASSERT_TRUE(driver->tap("farm/distribute_btn"));
    ASSERT_TRUE(driver->waitForWindow("distribute", 120));
    ASSERT_TRUE(driver->frames(20));
    auto* distribute = windowOf<DistributeWindow>(*driver, "distribute");
    ASSERT_NE(distribute, nullptr);
    ASSERT_EQ(distribute->rows().size(), 3u);
    EXPECT_EQ(labelOf(*driver, "distribute/people_total_text"), "/10");
    auto rows = std::dynamic_pointer_cast<UIListView>(driver->findNode("distribute/rows"));
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->isBounceable());
    // A tap on a row's plus inside the bouncing list sends one more survivor there.
    ASSERT_EQ(rows->items().size(), 3u);
    engine::NodePtr plus = engine::findNodeByName(rows->items()[1]->getContent(), "plus_btn");
    ASSERT_TRUE(plus);
    const engine::Size box = plus->getContentSize();
    ASSERT_TRUE(driver->tap(Target::at(plus->convertToWorldSpace({box.width / 2, box.height / 2}))));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(distribute->rows()[1].num, 1);
    EXPECT_EQ(labelOf(*driver, "distribute/people_num_text"), "1");
    // The plus is no part of the row's edit box: its count is not taken into the box.
    auto input = std::dynamic_pointer_cast<engine::TextField>(
        engine::findNodeByName(rows->items()[1]->getContent(), "num_input"));
    ASSERT_TRUE(input);
    EXPECT_FALSE(input->isAttached());
    EXPECT_TRUE(engine::findNodeByName(rows->items()[1]->getContent(), "num_text")->isVisible());
    ASSERT_TRUE(driver->screenshot("distribute_window"));

    // A client that counts more survivors than the store sends rows the server refuses: the
    // window stays with its rows, and the store keeps its own.
    auto* self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const auto survivors = self->survivors;
    self->survivors = 30;
    ASSERT_TRUE(driver->tap("distribute/now_btn"));
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->frames(30));
    EXPECT_TRUE(driver->context().windowManager().isWindowOpen("distribute"));
    EXPECT_EQ(labelOf(*driver, "distribute/people_num_text"), "20");
    EXPECT_EQ(storedPlayer(server, "dev")->raw()["_buildings"]["12"]["detail_info"]["dist_info"],
              (nlohmann::json{{"8", 0}, {"13", 0}, {"16", 0}}));
    self->survivors = survivors;

    ASSERT_TRUE(driver->tap("distribute/now_btn"));
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("distribute"));
    auto stored = storedPlayer(server, "dev");
    ASSERT_TRUE(stored);
    const nlohmann::json dist = stored->raw()["_buildings"]["12"]["detail_info"]["dist_info"];
    // The rows come in the order of the camp record: the farm takes none, the next row all ten.
    EXPECT_EQ(dist, (nlohmann::json{{"8", 0}, {"13", 0}, {"16", 10}}));
}

}  // namespace
}  // namespace ozu::test
