// The new-year exchange as the hub opens it: a row's button follows the times left and the items
// held, row 4 pays crystals, and an exchange leaves the bag, the crystals and the times used equal
// to the store, or ends in "ACTIVITY_FINISHED" without a request once the festival is over.
#include <gtest/gtest.h>

#include "app/activities/windows/new_year_exchange_window.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/model/backpack.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_server.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu::test {
namespace {

constexpr long long TOKEN = 90010001;

TEST(NewYearExchangeRows, ARowNeedsTimesLeftAndItsPriceHeld) {
    const NewYearExchangeWindow::Row row{1, TOKEN, 800, 40001047, 80, 0, 1};
    struct Case {
        long long held, used;
        bool enabled;
    };
    for (const Case& c : {Case{800, 0, true}, Case{799, 0, false}, Case{5000, 1, false}, Case{0, 0, false}})
        EXPECT_EQ(NewYearExchangeWindow::rowEnabled(row, c.held, c.used), c.enabled)
            << c.held << " " << c.used;
}

class NewYearExchangeWindowTest : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        host.server().scheduleActivity(1016, host.clock().now() - 60, host.clock().now() + 6 * 86400, 7, 1);
        context().dispatcher().dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(10));
    }
    long long storedItem(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self().playerID.value_or(0)).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
    std::shared_ptr<NewYearExchangeWindow> openExchange() {
        EXPECT_TRUE(client->tap("main_building_main/new_year_monster_btn"));
        EXPECT_TRUE(client->waitForWindow("new_year_monster"));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(5));
        EXPECT_TRUE(client->tap("new_year_monster/exchange_btn"));
        EXPECT_TRUE(client->waitForWindow("new_year_exchange"));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(10));
        return std::dynamic_pointer_cast<NewYearExchangeWindow>(windows().getWindow("new_year_exchange"));
    }
};

TEST_F(NewYearExchangeWindowTest, AnExchangeIsKeptAndAnEndedFestivalSendsNothing) {
    give(TOKEN, 30);
    auto exchange = openExchange();
    ASSERT_TRUE(exchange);
    ASSERT_EQ(exchange->rows().size(), 16u);
    EXPECT_EQ(exchange->rows()[3].award, 0);
    EXPECT_EQ(exchange->rows()[3].gold, 20);
    // 30 held: row 16 (2) and row 4 (20) can be paid, row 1 (800) cannot.
    EXPECT_TRUE(exchange->enabled(15));
    EXPECT_TRUE(exchange->enabled(3));
    EXPECT_FALSE(exchange->enabled(0));
    ASSERT_TRUE(client->screenshot("new_year_exchange"));
    // Row 3's head frame is its bare picture, no quality frame around it, and shows its tips while
    // held; row 1's goods keep their frame.
    auto awardOf = [&](const char* row) {
        return engine::findNodeByName(engine::findNodeByName(exchange, row), "award_icon");
    };
    ASSERT_TRUE(awardOf("row_3"));
    EXPECT_TRUE(awardOf("row_3")->getChildByName("bare_icon"));
    EXPECT_EQ(awardOf("row_3")->getChildren().size(), 1u);
    EXPECT_FALSE(awardOf("row_1")->getChildByName("bare_icon"));
    press("row_3/award_icon");
    ASSERT_TRUE(client->frames(5));
    EXPECT_TRUE(windows().isWindowOpen("item_tips"));
    release();
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));

    const long long crystal = self().crystal;
    exchange->exchange(4);
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    if (windows().isWindowOpen("award")) windows().closeWindow("award");
    EXPECT_EQ(self().getBackpack()->getItemNumByID(TOKEN), 10);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(TOKEN), storedItem(TOKEN));
    EXPECT_EQ(self().crystal, crystal + 20);
    EXPECT_EQ(self().crystal, stored("crystal"));
    auto limit = std::dynamic_pointer_cast<engine::Label>(
        engine::findNodeByName(engine::findNodeByName(exchange, "row_4"), "limit_text"));
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->getString(), "1/20");
    EXPECT_FALSE(exchange->enabled(3)) << "10 left of the 20 it costs";

    // The festival is over: a toast and the window closes, nothing is exchanged.
    host.server().scheduleActivity(1016, host.clock().now() - 86400 * 2, host.clock().now() - 86400, 1, 1);
    const int sent = host.server().received(mid::NEW_YEAR_MONSTER_EXCHANGE);
    exchange->exchange(16);
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(host.server().received(mid::NEW_YEAR_MONSTER_EXCHANGE), sent);
    EXPECT_FALSE(windows().isWindowOpen("new_year_exchange"));
    EXPECT_NE(toastText().find(tr("ACTIVITY_FINISHED")), std::string::npos);
}

}  // namespace
}  // namespace ozu::test
