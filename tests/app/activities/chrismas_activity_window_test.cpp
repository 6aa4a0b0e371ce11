// The Christmas bags' window: its bought rule, and the bags as the veteran meets them from the
// city's right column, a bag bought by a charge turning bought while the window stays open.
#include <gtest/gtest.h>

#include "app/activities/windows/chrismas_activity_window.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_server.h"

namespace ozu::test {
namespace {

// A bag counts as bought unless an entry with its id has a count of zero. A missing entry or a
// missing list therefore also gives bought, so absent data never offers a bag for sale.
TEST(ChrismasBagRules, ABagIsUnboughtOnlyWhileAnEntryOfItsIdCountsNothing) {
    // The infos stay a parameter of any JSON kind, so the last case can pass null in place of the
    // list.
    auto record = [](nlohmann::json infos) {
        return nlohmann::json{{"details", {{"charge_ids", {1, 2, 3}}, {"charge_infos", infos}}}};
    };
    struct Case {
        const char* what;
        nlohmann::json infos;
        bool bought;
    };
    // With two entries for bag 2, counting 2 and 0, the zero decides and the bag is unbought;
    // neither the first entry nor the sum would give that answer.
    const Case cases[] = {
        {"not yet bought", {{{"charge_id", 2}, {"charge_count", 0}}}, false},
        {"bought", {{{"charge_id", 2}, {"charge_count", 1}}}, true},
        {"no entry of its id", {{{"charge_id", 3}, {"charge_count", 0}}}, true},
        {"one entry of two counts nothing",
         {{{"charge_id", 2}, {"charge_count", 2}}, {{"charge_id", 2}, {"charge_count", 0}}},
         false},
        {"no list", nullptr, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChrismasActivityWindow::bagBought(record(c.infos), 2), c.bought) << c.what;
}

class ChrismasActivityWindowTest : public PlayerWindowTest {
protected:
    std::string text(const std::string& node) { return label("chrismas_activity", node); }
};

TEST_F(ChrismasActivityWindowTest, TheColumnOpensTheBagsAndAChargedBagTurnsBoughtOnItsTab) {
    const long long now = host.clock().now();
    host.server().scheduleActivity(1050, now - 10, now + 3 * 86400, 3, 1);
    // The run was scheduled on the server alone. The event makes the client refresh its charge
    // activities, and the button is tapped only after the network wait.
    context().dispatcher().dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    ASSERT_TRUE(client->tap("main_building_main/chrismas_activity_btn"));
    ASSERT_TRUE(client->waitForWindow("chrismas_activity"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(text("act1_text"), "NT$150");
    EXPECT_EQ(text("act2_text"), "NT$500");
    EXPECT_EQ(text("btn_words"), tr("BUY_TEXT"));
    ASSERT_TRUE(client->screenshot("chrismas_bags"));
    ASSERT_TRUE(client->tap("chrismas_activity/act2_btn"));
    ASSERT_TRUE(client->frames(5));
    auto window = std::dynamic_pointer_cast<ChrismasActivityWindow>(windows().getWindow("chrismas_activity"));
    ASSERT_TRUE(window);
    // Remembered as the chosen bag, since the refresh after the charge must not move the choice
    // back to the first.
    EXPECT_EQ(window->currentIndex(), 2);

    host.server().bookCharge(self().playerID.value_or(0), 90002002);
    // The wait watches the button's text and not the crystals, because the text changes last, once
    // the open window has taken in the new record. It gives up after 600 frames, and the next
    // check then fails.
    for (int k = 0; k < 600 && text("btn_words") != tr("ALREADY_BUY"); ++k) ASSERT_TRUE(client->frames(1));
    EXPECT_EQ(text("btn_words"), tr("ALREADY_BUY"));
    EXPECT_EQ(window->currentIndex(), 2);
    EXPECT_EQ(self().crystal, stored("crystal"));
    ASSERT_TRUE(client->screenshot("chrismas_bag_bought"));
    // Bag 1 is still on sale.
    if (windows().isWindowOpen("alert")) {
        ASSERT_TRUE(answerAlert(true));
    }
    ASSERT_TRUE(client->tap("chrismas_activity/act1_btn"));
    ASSERT_TRUE(client->frames(5));
    // The button follows the chosen bag, so buying bag 2 leaves bag 1 for sale.
    EXPECT_EQ(text("btn_words"), tr("BUY_TEXT"));
}

}  // namespace
}  // namespace ozu::test
