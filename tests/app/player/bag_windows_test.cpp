// The item bag and its dialogs as the player works them, logged in against the development
// server: tabs, selling, energy items, select boxes, and the tip and usage cards.
#include <gtest/gtest.h>

#include <functional>

#include "app/app_context.h"
#include "app/core/event_names.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/models/bag_rules.h"
#include "app/player/windows/backpack_item_select.h"
#include "app/player/windows/backpack_use_more_window.h"
#include "app/player/windows/backpack_window.h"
#include "app/player/windows/item_detail_window.h"
#include "app/player/windows/item_tips_window.h"
#include "app/player/windows/item_usage_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_store.h"
#include "engine/nodes/label.h"
#include "player_fixture.h"

namespace ozu {
namespace {

constexpr long long EXP_SMALL = 40001001;  // 20 held, sells for 50 mana
constexpr long long ENERGY_30 = 40001011;  // no price
constexpr long long ENERGY_60 = 40001012;
constexpr long long BOX = 50001121;

class BagWindowsTest : public test::PlayerWindowTest {
protected:
    template <class W>
    std::shared_ptr<W> window(const std::string& name) {
        EXPECT_TRUE(client->waitForWindow(name, 120));
        EXPECT_TRUE(client->frames(20));
        return std::dynamic_pointer_cast<W>(windows().getWindow(name));
    }
    std::shared_ptr<BackpackWindow> openBag() {
        EXPECT_TRUE(client->tap("main_bottom_main/bag_btn"));
        return window<BackpackWindow>("backpack");
    }
    void setEnergy(long long mine, long long stored) {
        self().energy = mine;
        store("energy", stored);
    }
    long long held(long long id) { return self().getBackpack()->getItemNumByID(id); }
    std::string toast() {
        WindowPtr t = windows().getWindow("toast");
        return t ? t->openParams().value("message", "") : "";
    }
    int sent(int mid) { return host.server().received(mid); }
};

TEST_F(BagWindowsTest, TabsListTheirKindsAndAnEmptyTabKeepsTheSelection) {
    auto bag = openBag();
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->displayOption(), 1);
    EXPECT_TRUE(client->screenshot("backpack"));
    // The dev player's three consumables, best quality first, the first selected.
    ASSERT_EQ(bag->tabList(1).size(), 3u);
    EXPECT_EQ(bag->rowCount(1), 2);
    EXPECT_EQ(bag->itemID(), bag->tabList(1).front()->itemID);
    ASSERT_TRUE(bag->cellAt(1));
    EXPECT_TRUE(bag->cellAt(1)->getChildByName("selected_mark"));

    // Equipment: none held. The notice shows and the panel keeps the item.
    const auto selected = bag->itemID();
    ASSERT_TRUE(client->tap("backpack/item_btn_dark"));
    EXPECT_EQ(bag->displayOption(), 3);
    EXPECT_TRUE(client->findNode("backpack/no_items_tip")->isVisible());
    EXPECT_EQ(bag->itemID(), selected);
    EXPECT_TRUE(client->screenshot("backpack_empty_tab"));

    // Eleven stacks make a spacer and rows of 5, 5 and 1.
    for (long long id : {20001001, 20001002, 20001003, 20001004, 20001005, 20001006, 20001007, 20001008,
                         20001009, 20001010, 20001011})
        give(id, 1);
    client->context().dispatcher().dispatchEvent(Event(event::ITEM_CHANGED));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(bag->tabList(3).size(), 11u);
    EXPECT_EQ(bag->rowCount(3), 4);
    EXPECT_FALSE(client->findNode("backpack/no_items_tip")->isVisible());
}

TEST_F(BagWindowsTest, SellingTheWholeStackMovesTheSelectionAndARefusedSaleKeepsTheWindowReady) {
    auto bag = openBag();
    ASSERT_TRUE(bag);
    bag->updateItemDetail(EXP_SMALL);
    const int index = bag->itemIndex();
    ASSERT_TRUE(client->tap("backpack/sell_btn"));
    auto detail = window<ItemDetailWindow>("item_detail");
    ASSERT_TRUE(detail);
    EXPECT_TRUE(client->screenshot("item_detail"));
    EXPECT_EQ(detail->onePrice(), 50);
    const long long mana = self().mana;
    detail->max();
    EXPECT_EQ(detail->sellNum(), 20);
    detail->sell();
    ASSERT_TRUE(client->waitFor(!Condition::window("item_detail"), 120));
    EXPECT_EQ(held(EXP_SMALL), 0);
    EXPECT_EQ(self().mana, mana + 20 * 50);
    EXPECT_NE(toast().find("1000"), std::string::npos) << toast();
    // The item is gone: the entry now at its place is selected.
    ASSERT_EQ(bag->tabList(1).size(), 2u);
    EXPECT_EQ(bag->itemID(), bag->tabList(1)[std::min<std::size_t>(index, 2) - 1]->itemID);

    // An item without a price: the server refuses, the window stays and can try again.
    give(ENERGY_30, 2);
    bag->refreshDisplayOptionAfterSell();
    bag->updateItemDetail(ENERGY_30);
    bag->sellItem();
    detail = window<ItemDetailWindow>("item_detail");
    const int before = sent(mid::SELL_ITEM);
    detail->sell();
    EXPECT_TRUE(detail->isSelling());
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(sent(mid::SELL_ITEM), before + 1);
    EXPECT_FALSE(detail->isSelling());
    EXPECT_TRUE(windows().isWindowOpen("item_detail"));
    EXPECT_EQ(held(ENERGY_30), 2);
}

TEST_F(BagWindowsTest, AShortTapStepsTheSellCountByOneAndAHeldButtonRunsToTheStack) {
    auto bag = openBag();
    ASSERT_TRUE(bag);
    bag->updateItemDetail(EXP_SMALL);
    bag->sellItem();
    auto detail = window<ItemDetailWindow>("item_detail");
    ASSERT_TRUE(detail);
    // Released within a frame: no step while held, one on release.
    press("item_detail/plus_btn");
    ASSERT_TRUE(client->frames(1));
    EXPECT_EQ(detail->sellNum(), 1);
    release();
    EXPECT_EQ(detail->sellNum(), 2);
    // Held on minus until it has stepped: the release adds nothing more.
    detail->max();
    press("item_detail/minus_btn");
    ASSERT_TRUE(client->frames(8));
    const long long held = detail->sellNum();
    EXPECT_LT(held, 20);
    release();
    EXPECT_EQ(detail->sellNum(), held) << "a press that stepped adds nothing on release";
    // Held on plus: it climbs to the 20 held and stops there with the notice.
    press("item_detail/plus_btn");
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(detail->sellNum(), 20);
    EXPECT_EQ(toast(), tr("SELL_NUM_MAX"));
    release();
    EXPECT_EQ(detail->sellNum(), 20);
    EXPECT_EQ(client->labelText("item_detail/get_num"), "1,000");
    // A repeat stopped at a bound does not keep the next press from repeating.
    windows().closeWindow("toast");
    ASSERT_TRUE(client->frames(2));
    press("item_detail/minus_btn");
    ASSERT_TRUE(client->frames(8));
    EXPECT_LT(detail->sellNum(), 20);
    release();
}

TEST_F(BagWindowsTest, EnergyItemsFollowOneLimitRuleInTheBagAndInTheUseSeveralDialog) {
    give(ENERGY_30, 1);
    auto bag = openBag();
    ASSERT_TRUE(bag);
    bag->updateItemDetail(ENERGY_30);

    // 480 and 30 would pass 500: nothing is sent, though the energy alone is below the limit.
    setEnergy(480, 480);
    const int before = sent(mid::USE_ENERGY_ITEM);
    bag->useItem();
    EXPECT_EQ(toast(), tr("TILI_LIMIT_INFO"));
    EXPECT_EQ(sent(mid::USE_ENERGY_ITEM), before);

    // The client's figure is stale and the server refuses: the bag is ready again.
    setEnergy(400, 480);
    bag->useItem();
    EXPECT_TRUE(bag->isUsing());
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(bag->isUsing());
    EXPECT_EQ(held(ENERGY_30), 1);

    // 470 and 30 make exactly 500: used, and the panel still shows the item with none left.
    setEnergy(470, 470);
    bag->useItem();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(held(ENERGY_30), 0);
    EXPECT_EQ(bag->itemID(), ENERGY_30);
    EXPECT_EQ(client->labelText("backpack/own_num"), "0");

    // Held three times, the same rule counts every piece chosen.
    give(ENERGY_60, 3);
    bag->refreshDisplayOptionAfterSell();
    bag->updateItemDetail(ENERGY_60);
    setEnergy(380, 380);
    bag->useItem();
    auto more = window<BackpackUseMoreWindow>("backpack_use_more");
    ASSERT_TRUE(more);
    EXPECT_EQ(client->labelText("backpack_use_more/select_num"), "1/3");
    more->step(10);
    EXPECT_EQ(more->selectNum(), 3);
    EXPECT_TRUE(client->screenshot("backpack_use_more"));
    more->confirm();
    EXPECT_EQ(toast(), tr("TILI_LIMIT_INFO"));
    EXPECT_TRUE(windows().isWindowOpen("backpack_use_more"));
    more->step(-1);
    more->confirm();
    ASSERT_TRUE(client->waitFor(!Condition::window("backpack_use_more"), 120));
    EXPECT_EQ(held(ENERGY_60), 1);
    EXPECT_EQ(self().energy, 500);
}

TEST_F(BagWindowsTest, ASelectBoxHeldTwiceOpensTwoBoxesWithOneChoice) {
    give(BOX, 2);
    auto bag = openBag();
    ASSERT_TRUE(bag);
    bag->updateItemDetail(BOX);
    EXPECT_EQ(client->labelText("backpack/use_text"), tr("USE"));
    bag->useItem();
    auto more = window<BackpackUseMoreWindow>("backpack_use_more");
    ASSERT_TRUE(more);
    more->step(1);
    more->confirm();
    auto select = window<BackpackItemSelect>("backpack_item_select");
    ASSERT_TRUE(select);
    EXPECT_FALSE(windows().isWindowOpen("backpack_use_more"));
    EXPECT_EQ(select->selectNum(), 2);
    ASSERT_EQ(select->gifts().size(), 3u);
    EXPECT_TRUE(select->list()) << "three options scroll";
    EXPECT_TRUE(client->screenshot("backpack_item_select"));

    const long long before = held(60001009);
    select->choose(2);
    ASSERT_TRUE(client->waitForWindow("award", 120));
    EXPECT_FALSE(windows().isWindowOpen("backpack_item_select"));
    EXPECT_EQ(held(BOX), 0);
    EXPECT_EQ(held(60001009), before + 20);
}

// The screens the use button leads to: each opens with the item, and nothing goes to the server
// but the summon information a ticket loads first and the festival's records. Those of later
// features are stand-ins.
TEST_F(BagWindowsTest, TheUseButtonOpensTheScreensOfLaterFeaturesWithoutARequest) {
    struct Case {
        long long item;
        const char* window;
        const char* param;   // where the screen's parameters carry the item, when they do
        int loads;           // the one request allowed on the way, if any
        bool built = false;  // the real screen, not a stand-in
        int before = 0;      // a request that must come ahead of it
        int loadTimes = 1;   // how often `loads` is sent, on the way and by the screen itself
    };
    const Case cases[] = {
        {EXP_SMALL, "use_exp", "/itemID", 0, true},
        {60001001, "hero_honor", "/itemId", 0, true},
        // The exchange needs the kept new-year record, asked for before the activity; the exchange
        // asks for the activity again for its time line.
        {90010001, "new_year_exchange", nullptr, mid::LOAD_SINGLE_ACTIVITY, true, mid::NEW_YEAR_MONSTER_INFO,
         2},
        {20001001, "hero_equip_compose", "/item/table_id", 0, true},
    };
    for (const Case& c : cases) give(c.item, 1);
    // The festival exchange asks whether the new-year activity runs; the store runs it.
    auto festival = host.server().store().prepare(
        "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(1016, 1, "
        "0, 0)");
    festival.run();
    auto bag = openBag();
    ASSERT_TRUE(bag);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        bag->updateItemDetail(c.item);
        const int before = host.server().receivedAll();
        const int loadsBefore = c.loads ? sent(c.loads) : 0;
        const int firstBefore = c.before ? sent(c.before) : 0;
        bag->useItem();
        ASSERT_TRUE(client->waitForWindow(c.window, 60));
        ASSERT_TRUE(client->frames(10));
        EXPECT_EQ(standInOpen(c.window), !c.built);
        if (!c.built) {
            EXPECT_TRUE(client->screenshot(std::string("stand_in_") + c.window));
        }
        if (c.param) {
            const nlohmann::json& params = windows().getWindow(c.window)->openParams();
            EXPECT_EQ(params.value(nlohmann::json::json_pointer(c.param), 0LL), c.item);
        }
        const int loads =
            (c.loads ? sent(c.loads) - loadsBefore : 0) + (c.before ? sent(c.before) - firstBefore : 0);
        EXPECT_EQ(loads, (c.loads ? c.loadTimes : 0) + (c.before ? 1 : 0));
        EXPECT_EQ(host.server().receivedAll(), before + loads);

        if (c.built)
            windows().closeWindow(c.window);
        else
            ASSERT_TRUE(client->tap(std::string(c.window) + "/close"));
        ASSERT_TRUE(client->waitFor(!Condition::window(c.window), 60)) << "it closes";
    }
    // After the festival the record still comes, the activity answers closed, and the item's use
    // ends in "ACTIVITY_FINISHED" rather than a refusal of the record.
    host.server().store().exec("DELETE FROM activity_opens WHERE activity_id = 1016");
    bag->updateItemDetail(90010001);
    const int records = sent(mid::NEW_YEAR_MONSTER_INFO);
    const int activities = sent(mid::LOAD_SINGLE_ACTIVITY);
    bag->useItem();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(sent(mid::NEW_YEAR_MONSTER_INFO), records + 1);
    EXPECT_EQ(sent(mid::LOAD_SINGLE_ACTIVITY), activities + 1);
    EXPECT_FALSE(windows().isWindowOpen("new_year_exchange"));
    EXPECT_EQ(toast(), tr("ACTIVITY_FINISHED"));
}

TEST_F(BagWindowsTest, TheTipCardAndTheUsageListDescribeTheItem) {
    windows().openWindow("item_tips", {{"table_id", 20001002}, {"x", 640}, {"y", 300}});
    auto tips = window<ItemTipsWindow>("item_tips");
    ASSERT_TRUE(tips);
    EXPECT_TRUE(client->screenshot("item_tips"));
    ASSERT_FALSE(tips->lines().empty());
    windows().closeWindow("item_tips");

    // Equipment dropping in three stages: the last rows are the source title and the stage cards.
    windows().openWindow("item_usage", {{"id", 20001001}});
    auto usage = window<ItemUsageWindow>("item_usage");
    ASSERT_TRUE(usage);
    EXPECT_TRUE(client->screenshot("item_usage"));
    const auto& rows = usage->rows();
    ASSERT_GE(rows.size(), 5u);
    const auto& source = rows[rows.size() - 3];
    EXPECT_EQ(source.front().kind, UsageEntry::TITLE);
    EXPECT_EQ(source.front().text, "ITEM_SOURCE");
    EXPECT_EQ(rows[rows.size() - 2].size(), 2u);
    EXPECT_EQ(rows.back().size(), 1u);
    EXPECT_FALSE(rows[rows.size() - 4].front().shown) << "the hero section has no entries and no title";

    // A stage past the player's progress is locked; the player's current stage opens the map.
    usage->enterStage(100006);
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->waitForWindow("toast"));
    EXPECT_EQ(toast(), tr("CAMPAIGN_LOCKED"));
    EXPECT_FALSE(usage->isEntering());
    windows().closeWindow("item_usage");
    windows().openWindow("item_usage", {{"id", 20001002}});
    usage = window<ItemUsageWindow>("item_usage");
    usage->enterStage(100001);
    ASSERT_TRUE(client->waitForWindow("campaign_map", 300));
    ASSERT_TRUE(client->waitFor(!Condition::window("item_usage"), 120));
}

// Experience items carry the same text in both description cells; the panel says it once.
TEST_F(BagWindowsTest, TheDetailPanelShowsARepeatedDescriptionOnce) {
    auto bag = openBag();
    ASSERT_TRUE(bag);
    bag->updateItemDetail(EXP_SMALL);
    ASSERT_TRUE(client->frames(5));
    const std::string& desc = client->context().tables().item->desc1(EXP_SMALL);
    ASSERT_FALSE(desc.empty());
    ASSERT_EQ(client->context().tables().item->desc2(EXP_SMALL), desc);
    int shown = 0;
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& n) {
        if (auto label = std::dynamic_pointer_cast<engine::Label>(n); label && label->getString() == desc)
            ++shown;
        for (const auto& child : n->getChildren()) walk(child);
    };
    walk(bag);
    EXPECT_EQ(shown, 1);
}

TEST(BagRules, StagesOpenByTheCampaignProgress) {
    CampaignProgress p;
    p.normalChapter = 2;
    p.normalStage = 200005;
    p.superChapter = 1;
    p.superStage = 100003;
    p.stars = {{100002, 3}, {200005, 0}};
    struct Case {
        long long stage;
        double chapter, type, related;
        const char* lock;
    } cases[] = {
        {200004, 2, 1, 0, nullptr},
        {200006, 2, 1, 0, "CAMPAIGN_LOCKED"},
        {300001, 3, 2, 0, "CAMPAIGN_LOCKED"},
        {100003, 1, 3, 100002, nullptr},
        {100004, 1, 3, 100003, "CAMPAIGN_LOCKED"},
        {100003, 1, 3, 200005, "NOT_PASS_NORMAL_CAMPAIGN"},
        {100003, 1, 3, 200006, "NOT_PASS_NORMAL_CAMPAIGN"},
    };
    for (const Case& c : cases) {
        auto lock = stageLock(c.stage, c.chapter, c.type, c.related, p);
        EXPECT_EQ(lock.has_value(), c.lock != nullptr) << c.stage << "/" << c.related;
        if (lock && c.lock) {
            EXPECT_EQ(*lock, c.lock);
        }
    }
}

TEST(BagRules, TheSellCountRepeatsFasterTheLongerAButtonIsHeld) {
    long long num = 1;
    int steps = 0;
    for (int tick = 1; tick <= 200; ++tick) {
        if (!sellStepOnTick(tick)) continue;
        num = stepSellNum(num, 100000, sellStepSize(tick), true).num;
        ++steps;
        if (tick == 100) {
            EXPECT_EQ(num, 1 + 69);
        }
    }
    EXPECT_EQ(num, 1 + 419);
    struct Case {
        long long num, held;
        int size;
        bool plus;
        long long next;
        const char* bound;
    } cases[] = {
        {1, 1, 1, true, 1, "SELL_NUM_MAX"},    {1, 1, 1, false, 1, "SELL_NUM_LOWEST"},
        {8, 10, 5, true, 10, nullptr},         {3, 10, 5, false, 1, nullptr},
        {10, 10, 2, true, 10, "SELL_NUM_MAX"},
    };
    for (const Case& c : cases) {
        const SellStep s = stepSellNum(c.num, c.held, c.size, c.plus);
        EXPECT_EQ(s.num, c.next);
        EXPECT_EQ(s.bound.has_value(), c.bound != nullptr);
        if (c.bound && s.bound) {
            EXPECT_EQ(*s.bound, c.bound);
        }
    }
}

TEST(BagRules, ASaleThatShortensTheListPullsTheOffsetBackOnlyPastBothHeights) {
    EXPECT_EQ(offsetAfterSell(500, 10, 300), 250);
    EXPECT_EQ(offsetAfterSell(200, 10, 300), 200);
    EXPECT_EQ(offsetAfterSell(0, 0, 300), 0);
}

TEST(BagRules, TheEnergyLimitCountsWhatTheItemsGive) {
    EXPECT_TRUE(energyFits(450, 2 * 25, 500));
    EXPECT_FALSE(energyFits(450, 3 * 25, 500));
    EXPECT_FALSE(energyFits(499, 100, 500));
}

}  // namespace
}  // namespace ozu
