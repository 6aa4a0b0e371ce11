// The shop window and its small windows on the client logged in as the seeded veteran against the
// development server: the grid, purchases through the detail, refreshes and their prompts, the
// count-down, the arrows and the list, and the ammo sale, with the store equal to the client.
#include <cmath>
#include <map>
#include <string>

#include "app/core/enums/shop_type.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/model/backpack.h"
#include "app/net/message_ids.h"
#include "app/shop/models/shop.h"
#include "app/shop/models/shop_coins.h"
#include "app/shop/windows/auto_sell_ammo_window.h"
#include "app/shop/windows/product_detail_window.h"
#include "app/shop/windows/shop_list_window.h"
#include "app/shop/windows/shop_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/shop_table.h"
#include "app/tables/sound_table.h"
#include "engine/audio/recording_audio.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"
#include "shop_fixture.h"

namespace ozu::test {
namespace {

// The tests act on real windows through taps and touches, then look at the result on the screen,
// in the client's models and in the server's store. A shop is opened in a fixed order: campaign
// stage in the store, goods loaded, window opened, frames run. Amounts are usually set on both
// sides before a purchase or refresh; a test that changes only one side does so to show which side
// decides. The ammo sale can come up over the shop, so tests about something else close it before
// they tap.
constexpr int GENERAL_SHOP = 1;
constexpr long long GENERAL_SHOP_STAGE = 200021;

class ShopScreenTest : public ShopWindowTest {
protected:
    Shop& shop() { return *context().models().load<Shop>(ModelType::SHOP); }
    // A running total of the messages received, so a test takes a count first where earlier
    // requests could be included.
    int sent(int mid) { return host.server().received(mid); }
    // The network comes first and the frames after it, so the windows get time to show what the
    // answers brought. A failed wait is returned at once, without running the frames.
    testing::AssertionResult settle(int frames = 20) {
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(frames);
    }
    // Opens the shop as its openers do: its goods first, then the window.
    std::shared_ptr<ShopWindow> open(int type = GENERAL_SHOP, int frames = 30) {
        // The general shop opens with a campaign stage the veteran has not reached yet.
        store("normal_campaign_id", GENERAL_SHOP_STAGE);
        // Starting empty tells a callback that never ran from one that reported success: an empty
        // optional is not equal to error::OK.
        std::optional<error> loaded;
        shop().loadShopInfo({{"shop_type", type}}, [&](error e, const nlohmann::json&) { loaded = e; });
        EXPECT_TRUE(settle(1));
        EXPECT_EQ(loaded, error::OK);
        windows().openWindow("shop_window", {{"shopType", type}});
        EXPECT_TRUE(client->waitForWindow("shop_window"));
        EXPECT_TRUE(settle(frames));
        // The result is null if the window is missing or of another type, so callers assert it
        // before use.
        return std::dynamic_pointer_cast<ShopWindow>(windows().getWindow("shop_window"));
    }
    // The loaded flag is dropped first so that the bag is fetched again. A failed ASSERT leaves
    // only this helper; the test is marked as failed, but the caller goes on.
    void reloadBag() {
        std::optional<error> done;
        self().backpackLoaded_ = false;
        self().loadBackpack([&](error e) { done = e; });
        ASSERT_TRUE(settle(1));
        ASSERT_EQ(done, error::OK);
    }
    // This changes the store alone; the client keeps its old bag until reloadBag. A count of 0
    // leaves a row holding 0 instead of removing it.
    void plant(long long item, long long num) {
        auto st = host.server().store().prepare(
            "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
        st.bind(1, self().playerID.value_or(0)).bind(2, item).bind(3, num);
        st.run();
    }
    // The bag as the client holds it equals the bag loaded again from the server.
    testing::AssertionResult bagInStep() {
        auto held = [this] {
            std::map<long long, long long> out;
            for (const auto& e : self().getBackpack()->getItems()) out[e->itemID] += e->itemNum;
            return out;
        };
        // The client's view has to be copied before the reload, which replaces the very list it is
        // read from.
        const auto before = held();
        reloadBag();
        if (before != held()) return testing::AssertionFailure() << "the bag differs from the store's";
        return testing::AssertionSuccess();
    }
    // A missing node counts as not shown, so a false result alone does not prove that the node
    // exists.
    bool shown(const std::string& path) {
        engine::NodePtr n = client->findNode(path);
        return n && n->isVisible();
    }
    // Frames for that many seconds of the loop's time, which count-downs count by.
    testing::AssertionResult runFor(double seconds) {
        const double interval = client->session().director().getAnimationInterval();
        // The frame count is rounded up so the time is never cut short: at an interval of 0.25
        // seconds, 3.5 seconds take 14 frames.
        if (auto r = client->frames(static_cast<int>(std::ceil(seconds / interval))); !r) return r;
        return settle(2);
    }
    // The close skips its animation so that the next tap meets the shop and not a window on its
    // way out. It does nothing when no sale is open.
    void closeAmmoSale() {
        if (windows().isWindowOpen("auto_sell_ammo"))
            windows().closeWindow("auto_sell_ammo", {}, {.skipAnimation = true});
    }
};

TEST_F(ShopScreenTest, TheGridShowsTheShopAndAPurchaseThroughTheDetailIsBookedOnBothSides) {
    auto window = open();
    ASSERT_TRUE(window);
    closeAmmoSale();
    // Six products: three columns, the lower row first, and no dragging.
    EXPECT_EQ(window->grid()->items().size(), 3u);
    EXPECT_TRUE(client->findNode("shop_window/column_3/product_6"));
    EXPECT_FALSE(client->findNode("shop_window/product_7"));
    EXPECT_EQ(label("shop_window", "shop_name"), context().tables().shop->name(GENERAL_SHOP));
    EXPECT_TRUE(shown("shop_window/coin_bg"));
    EXPECT_EQ(label("shop_window", "coin_num"), getDisplayNumber(static_cast<double>(self().crystal)));
    // Several shops are open: the arrows show.
    ASSERT_GT(window->shopKindList().size(), 1u);
    EXPECT_TRUE(shown("shop_window/next_btn"));

    // This is a copy, so the price and count of the product stay readable after the purchase has
    // changed the shop's stock.
    const nlohmann::json product = shop().products(GENERAL_SHOP)->at(0);
    const char* field = product["sell_type"] == 2 ? "crystal" : "mana";
    const long long price = product["sell_price"];
    // Exactly the price is enough.
    store(field, price);
    (field == std::string("crystal") ? self().crystal : self().mana) = price;
    ASSERT_TRUE(client->tap("shop_window/product_1"));
    ASSERT_TRUE(client->waitForWindow("product_detail_window", 30));
    auto detail =
        std::dynamic_pointer_cast<ProductDetailWindow>(windows().getWindow("product_detail_window"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->amount(), static_cast<double>(price));
    EXPECT_EQ(label("product_detail_window", "item_price"), std::to_string(price));
    const long long item = shop().products(GENERAL_SHOP)->at(0)["item_id"];
    // Taken before the purchase as the base for the check that the bag grew by exactly the
    // product's item_num.
    const long long held = self().getBackpack()->getItemNumByID(item);
    EXPECT_EQ(label("product_detail_window", "item_stock"), std::to_string(held));
    EXPECT_TRUE(client->screenshot("shop_detail"));

    ASSERT_TRUE(client->tap("product_detail_window/buy_btn"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(windows().isWindowOpen("product_detail_window"));
    EXPECT_EQ(sent(mid::BUY_SHOP), 1);
    EXPECT_TRUE(shown("shop_window/product_1/sold_out"));
    EXPECT_FALSE(shown("shop_window/product_2/sold_out"));
    // The amount was set to the price itself, so a correct payment leaves nothing.
    EXPECT_EQ(stored(field), 0);
    // Both currencies are compared, so a deduction made from the wrong one on the client would
    // show as well.
    EXPECT_TRUE(inStep({"crystal", "mana"}));
    EXPECT_EQ(self().getBackpack()->getItemNumByID(item), held + product["item_num"].get<long long>());
    EXPECT_TRUE(bagInStep());

    // A sold product takes no taps.
    ASSERT_TRUE(client->tap("shop_window/product_1"));
    // There is no window to wait for here, so a fixed number of frames gives a wrongly opened one
    // the time to appear.
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("product_detail_window"));
}

TEST_F(ShopScreenTest, ThePriceIsWeighedAgainstTheAmountAtOpeningAndTooLittleSendsNothing) {
    auto window = open();
    ASSERT_TRUE(window);
    closeAmmoSale();
    const nlohmann::json product = shop().products(GENERAL_SHOP)->at(1);
    const long long price = product["sell_price"];
    // A reference into the player's record, so the assignments below change the model itself. The
    // store is left alone, which means the refusal has to come from the client.
    long long& amount = product["sell_type"] == 2 ? self().crystal : self().mana;
    // One short of the price: for a price of 100 the window opens seeing 99, and the model then
    // rises to 1000 without changing the outcome.
    amount = price - 1;
    ASSERT_TRUE(client->tap("shop_window/product_2"));
    ASSERT_TRUE(client->waitForWindow("product_detail_window", 30));
    // Enough arriving later does not count: the window weighs what it saw.
    amount = price * 10;
    ASSERT_TRUE(client->tap("product_detail_window/buy_btn"));
    ASSERT_TRUE(client->waitForWindow("toast", 30));
    EXPECT_EQ(toastText(), tr("MONEY_NOT_ENOUGH"));
    EXPECT_TRUE(windows().isWindowOpen("product_detail_window"));
    // The network is settled before counting, so a purchase sent by mistake would have reached the
    // server and been counted.
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::BUY_SHOP), 0);
}

TEST_F(ShopScreenTest, RefreshPromptsAskTheServerPriceAndSendNothingWithoutTheCurrency) {
    auto window = open();
    ASSERT_TRUE(window);
    closeAmmoSale();
    const RefreshCostTable& costs = *context().tables().refreshCost;
    // The price of the first refresh; the shop's own count reads 1 once that refresh has gone
    // through below.
    const long long cost = static_cast<long long>(costs.shopCost(1));
    const nlohmann::json before = *shop().products(GENERAL_SHOP);

    // Too few crystals: the alert's yes toasts and nothing goes out.
    store("crystal", cost - 1);
    // The client's amount is set together with the store's, since writing the store does not
    // update the model.
    self().crystal = cost - 1;
    ASSERT_TRUE(client->tap("shop_window/refresh_btn"));
    ASSERT_TRUE(client->waitForWindow("alert", 30));
    EXPECT_NE(alertText().find(std::to_string(cost)), std::string::npos) << alertText();
    // The amount counts as it stood at the tap, not as it stands at the answer.
    self().crystal = cost;
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(client->waitForWindow("toast", 30));
    EXPECT_EQ(toastText(), formatText(tr("SHOP_REFRESH_NO_ENOUGH_GOLD"), tr("CRYSTAL")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::REFRESH_SHOP), 0);

    // Enough: the grid takes the new stock, which the store holds.
    store("crystal", cost);
    self().crystal = cost;
    ASSERT_TRUE(client->tap("shop_window/refresh_btn"));
    ASSERT_TRUE(client->waitForWindow("alert", 30));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::REFRESH_SHOP), 1);
    // The player held exactly the cost, so one charge leaves 0.
    EXPECT_EQ(stored("crystal"), 0);
    EXPECT_TRUE(inStep({"crystal"}));
    EXPECT_EQ(shop().refreshTimes(GENERAL_SHOP), 1);
    EXPECT_EQ(window->grid()->items().size(), 3u);
    EXPECT_TRUE(client->screenshot("shop_refreshed"));

    // A use the table prices at 0 goes out at once, without an alert.
    nlohmann::json info = {{"shop_type", GENERAL_SHOP},
                           {"refresh_times", costs.maxTimes()},
                           {"is_open", 1},
                           {"items", *shop().products(GENERAL_SHOP)}};
    // The event gives the new refresh count to the client only; the server still has the one
    // refresh made above. The goods are passed along unchanged so that the grid keeps its
    // products.
    context().dispatcher().dispatchEvent(Event(event::LOAD_SHOP, info));
    ASSERT_TRUE(client->tap("shop_window/refresh_btn"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    ASSERT_TRUE(settle());
    // The total covers the paid refresh and this free one.
    EXPECT_EQ(sent(mid::REFRESH_SHOP), 2);
}

TEST_F(ShopScreenTest, TheCountDownsEndReloadsOnceAndACloseStopsIt) {
    // Two seconds before the refresh point of 09:00 at UTC+8, read before a second has passed.
    constexpr long long NINE = 1767225600 + 3600;
    // 1767225600 is a midnight in UTC, so one hour later is 01:00 UTC, or 09:00 at UTC+8. The
    // server's clock is set before the shop loads, so the time left comes out as 2 seconds.
    host.clock().set(NINE - 2);
    // No extra frames are run after opening, because they would use up part of the two seconds
    // that the label is about to be checked for.
    auto window = open(GENERAL_SHOP, 0);
    ASSERT_TRUE(window);
    closeAmmoSale();
    EXPECT_TRUE(window->countingDown());
    EXPECT_EQ(label("shop_window", "left_time_txt"), shopTimeText(2));
    // Counted after the opening, whose own load must not be taken for the reload.
    const int loads = sent(mid::LOAD_SHOP);
    host.clock().set(NINE);
    // Three and a half seconds outlast the two on the count, with enough left over for a second,
    // unwanted reload to show in the total.
    ASSERT_TRUE(runFor(3.5));
    EXPECT_EQ(sent(mid::LOAD_SHOP), loads + 1);
    // The new contents were taken at 09:00: the count runs on to 12:00.
    EXPECT_TRUE(window->countingDown());
    EXPECT_NE(label("shop_window", "left_time_txt"), shopTimeText(0));
    EXPECT_EQ(window->grid()->items().size(), 3u);

    // Closed two seconds before noon, the window sends nothing when the time comes.
    windows().closeWindow("shop_window", {}, {.skipAnimation = true});
    // Three hours after 09:00 is 12:00, the next refresh point, so the reopened window again
    // starts two seconds short of one.
    host.clock().set(NINE + 3 * 3600 - 2);
    window = open();
    ASSERT_TRUE(window);
    closeAmmoSale();
    // The count must be running at this point, or the silence after the close would prove nothing.
    ASSERT_TRUE(window->countingDown());
    const int before = sent(mid::LOAD_SHOP);
    windows().closeWindow("shop_window", {}, {.skipAnimation = true});
    // The test's own pointer keeps the closed window alive, so it can still be asked.
    EXPECT_FALSE(window->countingDown());
    host.clock().set(NINE + 3 * 3600);
    ASSERT_TRUE(runFor(3.5));
    EXPECT_EQ(sent(mid::LOAD_SHOP), before);
}

TEST_F(ShopScreenTest, ArrowsGoRoundTheOpenShopsAndTheListJumpsToOne) {
    auto window = open();
    ASSERT_TRUE(window);
    closeAmmoSale();
    const std::vector<int> list = window->shopKindList();
    // Three shops are needed because the second and the third entry are both stepped or jumped to
    // below.
    ASSERT_GE(list.size(), 3u);
    ASSERT_EQ(list.front(), GENERAL_SHOP);
    ASSERT_TRUE(client->tap("shop_window/last_btn"));
    ASSERT_TRUE(settle());
    // Going back from the first shop wraps to the end of the list, and the next step forward wraps
    // to its start.
    EXPECT_EQ(window->shopType(), list.back());
    closeAmmoSale();
    ASSERT_TRUE(client->tap("shop_window/next_btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->shopType(), GENERAL_SHOP);
    // A press shrinks the arrow and a move brings it back; the release steps on all the same.
    engine::NodePtr arrow = client->findNode("shop_window/next_btn");
    ASSERT_TRUE(arrow);
    const engine::Size box = arrow->getContentSize();
    // Half the content size is the arrow's centre in its own space; touches are given in world
    // coordinates, so it is converted.
    const engine::Vec2 at = arrow->convertToWorldSpace({box.width / 2, box.height / 2});
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    // The touch is sent in parts, because a whole tap would leave no moment to read the scale in
    // between. The id 9 stays the same so that the three calls belong to one finger.
    touches.touchBegan(9, at);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.9f);
    touches.touchMoved(9, {at.x + 2, at.y});
    EXPECT_FLOAT_EQ(arrow->getScale(), 1.0f);
    touches.touchEnded(9, {at.x + 2, at.y});
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->shopType(), list[1]);
    EXPECT_EQ(label("shop_window", "shop_name"), context().tables().shop->name(list[1]));
    // Two products share a column and an odd one gets its own: 5 products give (5 + 1) / 2 = 3
    // columns.
    EXPECT_EQ(window->grid()->items().size(), (shop().products(list[1])->size() + 1) / 2);

    ASSERT_TRUE(client->tap("shop_window/list_btn"));
    ASSERT_TRUE(client->waitForWindow("shoplist", 30));
    ASSERT_TRUE(settle());
    auto picker = std::dynamic_pointer_cast<ShopListWindow>(windows().getWindow("shoplist"));
    ASSERT_TRUE(picker);
    // The list has three shops to a row, rounded up: 3 shops make one row and 4 make two.
    EXPECT_EQ(picker->grid()->items().size(), (list.size() + 2) / 3);
    // A press shrinks the whole tile; the release restores it, sounds and jumps.
    engine::NodePtr tile = client->findNode("shoplist/shop_3");
    ASSERT_TRUE(tile);
    auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::audio());
    ASSERT_TRUE(audio);
    // Remembering the number of calls shows that the last sound came from this press and not from
    // an earlier tap.
    const std::size_t heard = audio->calls().size();
    press("shoplist/shop_3/icon_back");
    EXPECT_FLOAT_EQ(tile->getScale(), ShopListWindow::PRESSED_SCALE);
    release();
    EXPECT_FLOAT_EQ(tile->getScale(), 1.0f);
    ASSERT_GT(audio->calls().size(), heard);
    EXPECT_EQ(audio->calls().back().path, context().tables().sound->getSound("ui_button_click"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(windows().isWindowOpen("shoplist"));
    EXPECT_EQ(window->shopType(), list[2]);
}

TEST_F(ShopScreenTest, TheDetailsJumpToTheArenaOpensTheArenaWithItsAnswer) {
    // The detail is opened by itself with its product given in the parameters, so no arena shop
    // has to be loaded first.
    windows().openWindow("product_detail_window", {{"shopType", static_cast<int>(ShopType::ARENA)},
                                                   {"item_id", 50001008},
                                                   {"sell_type", 1},
                                                   {"sell_price", 1},
                                                   {"index", 1}});
    ASSERT_TRUE(client->waitForWindow("product_detail_window", 30));
    auto detail =
        std::dynamic_pointer_cast<ProductDetailWindow>(windows().getWindow("product_detail_window"));
    ASSERT_TRUE(detail);
    const int loads = sent(mid::LOAD_ARENA);
    detail->openWindowType();
    ASSERT_TRUE(client->waitForWindow("exercise_window", 60));
    EXPECT_EQ(sent(mid::LOAD_ARENA), loads + 1);
}

TEST_F(ShopScreenTest, HeldAmmoIsOfferedForItsManaAndTheSaleIsBookedOnBothSides) {
    const ItemTable& items = *context().tables().item;
    constexpr long long SMALL = 50001008, LARGE = 50001010;
    // Every kind of ammo is cleared first, since any seeded stock would be offered too and raise
    // the expected mana.
    for (long long ammo : AMMO_ITEMS) plant(ammo, 0);
    plant(SMALL, 3);
    plant(LARGE, 5);
    // The client must hold the planted counts before the shop opens, as the offer is checked
    // against them.
    reloadBag();
    // Each count is multiplied by the item's mana price: at prices of 10 and 20 the sale would
    // bring 3 x 10 + 5 x 20 = 130. An item without a price counts as 0.
    const long long worth =
        static_cast<long long>(items.mana(SMALL).value_or(0) * 3 + items.mana(LARGE).value_or(0) * 5);
    // If neither item had a price, the comparisons below would hold with 0 on both sides and show
    // nothing.
    ASSERT_GT(worth, 0);
    auto window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(client->waitForWindow("auto_sell_ammo", 30));
    auto sale = std::dynamic_pointer_cast<AutoSellAmmoWindow>(windows().getWindow("auto_sell_ammo"));
    ASSERT_TRUE(sale);
    // Kinds are counted, not pieces: 2 here, although 8 pieces are held.
    EXPECT_EQ(sale->held().size(), 2u);
    EXPECT_TRUE(client->findNode("auto_sell_ammo/ammo_2"));
    EXPECT_EQ(label("auto_sell_ammo", "award_num"), getDisplayNumber(static_cast<double>(worth)));
    // Read just before the sale, so the later difference is the sale's mana alone.
    const long long mana = stored("mana");
    ASSERT_TRUE(client->tap("auto_sell_ammo/confirm"));
    ASSERT_TRUE(client->waitForWindow("toast", 60));
    // The toast gives the plain number, while the window's label shows it through
    // getDisplayNumber.
    EXPECT_EQ(toastText(), formatText(tr("SELL_NOTICE"), tr("MANA"), worth));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(windows().isWindowOpen("auto_sell_ammo"));
    EXPECT_EQ(stored("mana"), mana + worth);
    EXPECT_TRUE(inStep({"mana"}));
    EXPECT_EQ(self().getBackpack()->getItemNumByID(SMALL), 0);
    EXPECT_TRUE(bagInStep());
}

}  // namespace
}  // namespace ozu::test
