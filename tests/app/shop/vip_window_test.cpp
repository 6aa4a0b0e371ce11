// The VIP windows on a client logged in as the seeded veteran (VIP 3, charge 900) against the
// development server: the pages, the tiles, and recharges that arrive on the chat-room socket.
#include <chrono>
#include <functional>
#include <thread>

#include <httplib.h>

#include "app/core/color.h"
#include "app/core/text_format.h"
#include "app/net/message_ids.h"
#include "app/shop/nodes/vip_recharge_item.h"
#include "app/shop/windows/vip_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/vip_table.h"
#include "engine/layout/layout_loader.h"
#include "shop_fixture.h"
#include "support/screen_box.h"

namespace ozu::test {
namespace {

constexpr long long MONTH_CARD = 80001001;
constexpr long long PACK_6000 = 80001002;
constexpr long long PACK_60 = 80001007;

class VipWindowTest : public ShopWindowTest {
protected:
    std::shared_ptr<VipWindow> open(nlohmann::json params = nlohmann::json::object(),
                                    const char* name = "vip") {
        windows().openWindow(name, std::move(params));
        EXPECT_TRUE(client->waitForWindow(name));
        EXPECT_TRUE(client->waitForNetwork());
        // The dialog's opening bounce, then its dark layer.
        EXPECT_TRUE(client->frames(30));
        return std::dynamic_pointer_cast<VipWindow>(windows().getWindow(name));
    }
    std::string level(const std::string& node, const char* window = "vip") {
        return client->labelText(std::string(window) + "/" + node + "/num").value_or("(none)");
    }
    bool shown(const std::string& path) {
        engine::NodePtr n = client->findNode(path);
        return n && ScreenDriver::isShown(*n);
    }
    // The privilege lines of a page: their texts and the colour of each line's first piece.
    std::vector<std::pair<std::string, engine::Color4B>> lines(const char* side) {
        std::vector<std::pair<std::string, engine::Color4B>> out;
        engine::NodePtr list = client->findNode(std::string("vip/privileges_") + side);
        for (int i = 1; list; ++i) {
            engine::NodePtr row = engine::findNodeByName(list, "privilege_" + std::to_string(i));
            if (!row) break;
            std::string text = textBelow(row);
            engine::Color4B colour{};
            std::function<bool(const engine::NodePtr&)> first = [&](const engine::NodePtr& n) {
                if (auto l = std::dynamic_pointer_cast<engine::Label>(n)) {
                    colour = l->getTextColor();
                    return true;
                }
                for (const auto& c : n->getChildren())
                    if (first(c)) return true;
                return false;
            };
            first(row);
            out.emplace_back(text, colour);
        }
        return out;
    }
    std::string tile(int position, const char* node, const char* window = "vip") {
        return client
            ->labelText(std::string(window) + "/recharge_tile_" + std::to_string(position) + "/" + node)
            .value_or("(none)");
    }
    int sent(int mid) { return host.server().received(mid); }
    // The payment platform's notice, as an operator sends it: POST /charge on the server's port.
    void paid(long long chargeId) {
        httplib::Client http("127.0.0.1", host.server().port());
        const nlohmann::json payload = {{"player_id", self().playerID.value_or(0)}, {"charge_id", chargeId}};
        auto res = http.Post("/charge", httplib::Params{{"payload", payload.dump()}});
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    // Frames on real time until the push has come and done its work.
    testing::AssertionResult until(const std::function<bool()>& done, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return testing::AssertionFailure() << "timed out";
            if (auto r = client->frames(1); !r) return r;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return client->waitForNetwork();
    }
    testing::AssertionResult inStep() { return ShopWindowTest::inStep({"crystal", "vip", "charge"}); }
};

TEST_F(VipWindowTest, ThePrivilegePagesAndTheirLabelsAtTheLowestAndTheTopLevels) {
    const VipTable& vip = *context().tables().vip;
    struct Case {
        long long level, charge;
        const char *left, *right;
        bool showLast, showNext;
        const char *leftLabel, *rightLabel;  // "" for hidden
        const char* bar;
    } cases[] = {
        {0, 0, "1", "2", false, true, "NEXT_AWARD", "NEXT_AWARD", "0/30"},
        {14, 300000, "14", "15", true, false, "NOW_AWARD", "NEXT_AWARD", "300000/500000"},
        {15, 600000, "14", "15", true, false, "", "NOW_AWARD", "600000/500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        self().vip = c.level;
        self().charge = c.charge;
        ASSERT_TRUE(open({{"windowState", false}}));
        EXPECT_FALSE(shown("vip/list_1"));
        EXPECT_TRUE(shown("vip/list_2"));
        EXPECT_EQ(label("vip", "vip_btn_text"), tr("CHARGE"));
        EXPECT_EQ(level("vip_num_1"), std::to_string(c.level));
        EXPECT_EQ(level("vip_num_3"), c.left);
        EXPECT_EQ(level("vip_num_4"), c.right);
        EXPECT_EQ(shown("vip/last"), c.showLast);
        EXPECT_EQ(shown("vip/next"), c.showNext);
        EXPECT_EQ(shown("vip/left_label"), *c.leftLabel != 0);
        EXPECT_EQ(shown("vip/right_label"), *c.rightLabel != 0);
        if (*c.leftLabel) {
            EXPECT_EQ(label("vip", "left_label"), tr(c.leftLabel));
        }
        if (*c.rightLabel) {
            EXPECT_EQ(label("vip", "right_label"), tr(c.rightLabel));
        }
        EXPECT_EQ(label("vip", "bar_text"), c.bar);
        // The need line and the next level go at the top.
        const bool top = c.level == 15;
        for (const char* node : {"vip/top_des_text", "vip/need_coin", "vip/vip_num_2", "vip/vip_num_words_2"})
            EXPECT_EQ(shown(node), !top) << node;
        if (!top) {
            EXPECT_EQ(label("vip", "need_coin"),
                      std::to_string(static_cast<long long>(vip.chargeReq(c.level + 1)) - c.charge));
        }

        // A page's lines: both privilege texts, line by line; held ones white, the others blue.
        const long long leftLevel = std::stoll(c.left);
        const auto left = lines("left");
        const std::string expected = vip.vipPrivilege(leftLevel) + "\n" + vip.vipPrivilege2(leftLevel);
        std::string joined;
        for (const auto& [text, colour] : left) joined += (joined.empty() ? "" : "\n") + text;
        EXPECT_EQ(joined, expected);
        const Rgba held = leftLevel <= c.level ? color::WHITE_2 : color::BLUE_2;
        for (const auto& [text, colour] : left) {
            EXPECT_EQ(colour.r, held.r) << text;
            EXPECT_EQ(colour.a, held.a) << text;
        }
        EXPECT_TRUE(client->screenshot("vip_privileges_" + std::to_string(c.level)));
        windows().closeWindow("vip", {}, {.skipAnimation = true});
    }
}

// The header's level, need line and next level stay clear of each other and of the city's currency
// bar, which stands over the window, with the widest figures the table gives.
TEST_F(VipWindowTest, TheHeaderStaysClearOfTheCurrencyBar) {
    for (const auto& [level, charge] : {std::pair{3LL, 900LL}, std::pair{14LL, 0LL}}) {
        SCOPED_TRACE(level);
        self().vip = level;
        self().charge = charge;
        ASSERT_TRUE(open());
        engine::NodePtr bar = client->findNode("main_top_right/top_right_bg");
        ASSERT_TRUE(bar && shown("main_top_right/top_right_bg"));
        // With a little room around it: a figure flush against the bar's icons reads as one of them.
        engine::Rect barBox = screenBox(*bar);
        barBox.origin = barBox.origin - engine::Vec2{8, 8};
        barBox.size = {barBox.size.width + 16, barBox.size.height + 16};
        const char* row[] = {"vip/vip_num_1/num", "vip/top_des_text",    "vip/need_coin",    "vip/coin_img",
                             "vip/top_des_text2", "vip/vip_num_words_2", "vip/vip_num_2/num"};
        std::optional<engine::Rect> before;
        for (const char* path : row) {
            engine::NodePtr node = client->findNode(path);
            ASSERT_TRUE(node) << path;
            const engine::Rect box = screenBox(*node);
            EXPECT_FALSE(box.intersectsRect(barBox)) << path;
            // Left to right without touching the one before.
            if (before) {
                EXPECT_LT(before->getMaxX(), box.getMinX()) << path;
            }
            before = box;
        }
        EXPECT_TRUE(client->screenshot("vip_header_" + std::to_string(level)));
        windows().closeWindow("vip", {}, {.skipAnimation = true});
    }
}

TEST_F(VipWindowTest, TheArrowsPageThroughTheLevelsAndTheSwitchKeepsThePage) {
    auto window = open({{"windowState", false}});
    ASSERT_TRUE(window);
    ASSERT_TRUE(client->tap("vip/next"));
    EXPECT_EQ(level("vip_num_3"), "4");
    EXPECT_EQ(level("vip_num_4"), "5");
    // Both pages lie ahead of the player's level 3.
    EXPECT_EQ(label("vip", "left_label"), tr("NEXT_AWARD"));
    EXPECT_EQ(label("vip", "right_label"), tr("NEXT_AWARD"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client->tap("vip/last"));
    // Pages 1 and 2 lie below the player's level 3: no labels, the lines held.
    EXPECT_EQ(level("vip_num_3"), "1");
    EXPECT_FALSE(shown("vip/last"));
    EXPECT_FALSE(shown("vip/left_label"));
    EXPECT_FALSE(shown("vip/right_label"));
    for (const auto& [text, colour] : lines("right")) EXPECT_EQ(colour.a, color::WHITE_2.a) << text;

    // The tiles load on the first switch to them; the page stays where it was.
    const int loads = sent(mid::QUERY_CHARGE_DATA);
    ASSERT_TRUE(client->tap("vip/vip_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(sent(mid::QUERY_CHARGE_DATA), loads + 1);
    EXPECT_TRUE(shown("vip/list_1"));
    EXPECT_EQ(label("vip", "vip_btn_text"), tr("VIP_PRIVILEGE"));
    ASSERT_TRUE(client->tap("vip/vip_btn"));
    EXPECT_EQ(level("vip_num_3"), "1");
    EXPECT_EQ(window->pageLevel(), 1);
}

TEST_F(VipWindowTest, TheRechargeTilesShowTheMonthCardFirstAndEachPacksBonus) {
    auto window = open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->showsRecharge());
    EXPECT_TRUE(shown("vip/list_1"));
    // Seven charge rows: two grid rows of four and three.
    EXPECT_TRUE(client->findNode("vip/recharge_row_1"));
    EXPECT_TRUE(client->findNode("vip/recharge_row_2"));
    EXPECT_TRUE(client->findNode("vip/recharge_tile_7"));
    EXPECT_FALSE(client->findNode("vip/recharge_tile_8"));
    EXPECT_EQ(tile(1, "extra_desc"), tr("DAILY"));
    EXPECT_EQ(tile(1, "extra_coin_num"), "120");
    EXPECT_EQ(tile(1, "coin_num"), "250");
    EXPECT_EQ(tile(1, "price"), "150");
    EXPECT_EQ(tile(2, "extra_desc"), tr("GIVE_TEXT"));
    EXPECT_EQ(tile(2, "extra_coin_num"), "6000");
    EXPECT_EQ(tile(2, "coin_num"), "6000");
    EXPECT_EQ(tile(2, "price"), "3000");
    EXPECT_EQ(tile(7, "extra_coin_num"), "60");
    EXPECT_EQ(tile(7, "price_NTS"), tr("NTS"));
    EXPECT_EQ(tile(7, "coin"), tr("CRYSTAL"));
    EXPECT_EQ(label("vip", "bar_text"), "900/1500");
    EXPECT_TRUE(client->screenshot("vip_recharge_view"));

    // A month card that carried a bonus would show the bonus over its daily line.
    auto card = VipRechargeItem::create(windows());
    RechargeTile t;
    t.monthCard = true;
    t.extraDiamond = 30;
    card->setParams(t);
    EXPECT_EQ(card->require<engine::Label>("extra_desc")->getString(), tr("GIVE_TEXT"));
    EXPECT_EQ(card->require<engine::Label>("extra_coin_num")->getString(), "30");
    EXPECT_TRUE(card->require("extra")->isVisible());
}

// A recharge notice on the chat-room socket while the window is open: the level, the bar, the
// bonuses and the month-card days show, and the pages return to the new level.
TEST_F(VipWindowTest, ARechargePushWhileOpenRedrawsTheWindow) {
    auto window = open();
    ASSERT_TRUE(window);
    ASSERT_EQ(level("vip_num_1"), "3");
    paid(PACK_6000);  // 3000 towards VIP: 3900 reaches level 5
    ASSERT_TRUE(until([&] { return level("vip_num_1") == "5"; }));
    EXPECT_EQ(level("vip_num_2"), "6");
    EXPECT_EQ(label("vip", "bar_text"), "3900/6000");
    EXPECT_EQ(label("vip", "need_coin"), "2100");
    // Bought once: the later bonus.
    EXPECT_EQ(tile(2, "extra_coin_num"), "1280");
    EXPECT_TRUE(inStep());
    ASSERT_TRUE(client->waitForWindow("alert", 30));
    EXPECT_EQ(alertText(), formatText(tr("RECHARGE_SUC"), 12000LL));
    ASSERT_TRUE(answerAlert(true));

    // The month card: its days show on its tile.
    paid(MONTH_CARD);
    ASSERT_TRUE(until([&] { return shown("vip/recharge_tile_1/left_node"); }));
    EXPECT_EQ(tile(1, "left_days"), "30");
    EXPECT_EQ(tile(1, "day_text"), tr("UNIT_DAY"));
    EXPECT_FALSE(shown("vip/recharge_tile_1/extra_node"));
    EXPECT_TRUE(inStep());
    ASSERT_TRUE(client->waitForWindow("alert", 30));
    ASSERT_TRUE(answerAlert(true));

    // On the privileges, paged away: the pages come back to the new level.
    ASSERT_TRUE(client->tap("vip/vip_btn"));
    ASSERT_TRUE(client->tap("vip/last"));
    ASSERT_EQ(level("vip_num_3"), "4");
    paid(PACK_60);
    ASSERT_TRUE(until([&] { return self().charge == stored("charge"); }));
    ASSERT_TRUE(until([&] { return level("vip_num_3") == "5"; }));
    EXPECT_EQ(window->pageLevel(), 5);
    EXPECT_TRUE(inStep());
}

TEST_F(VipWindowTest, TheRechargeDialogShowsTheTilesAndFollowsRecharges) {
    ASSERT_TRUE(open({}, "vip_recharge") == nullptr);  // no VipWindow: a dialog of its own
    ASSERT_TRUE(windows().isWindowOpen("vip_recharge"));
    EXPECT_EQ(level("vip_num_1", "vip_recharge"), "3");
    EXPECT_EQ(tile(1, "extra_coin_num", "vip_recharge"), "120");
    EXPECT_EQ(tile(7, "coin_num", "vip_recharge"), "60");
    EXPECT_TRUE(client->screenshot("vip_recharge_dialog"));
    paid(PACK_6000);
    ASSERT_TRUE(until([&] { return level("vip_num_1", "vip_recharge") == "5"; }));
    EXPECT_EQ(label("vip_recharge", "bar_text"), "3900/6000");
    EXPECT_EQ(tile(2, "extra_coin_num", "vip_recharge"), "1280");
    EXPECT_TRUE(inStep());
}

// A tile tap pays nothing in a release build; a debug build asks the development server for a
// simulated payment, which comes back as a recharge notice.
TEST_F(VipWindowTest, ATileTapPaysOnlyInADebugBuildAndThroughTheServer) {
    auto window = open();
    ASSERT_TRUE(window);
    const long long charge = stored("charge");
    ASSERT_TRUE(client->tap("vip/recharge_tile_7"));
#ifdef OZU_DEBUG
    ASSERT_TRUE(until([&] { return stored("charge") == charge + 30; }));
    ASSERT_TRUE(until([&] { return self().charge == charge + 30; }));
    EXPECT_EQ(label("vip", "bar_text"), std::to_string(charge + 30) + "/1500");
    // Bought once, the smallest pack has no later bonus.
    EXPECT_FALSE(shown("vip/recharge_tile_7/extra"));
    EXPECT_TRUE(inStep());
#else
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(client->frames(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(stored("charge"), charge);
    EXPECT_EQ(self().charge, charge);
#endif
}

}  // namespace
}  // namespace ozu::test
