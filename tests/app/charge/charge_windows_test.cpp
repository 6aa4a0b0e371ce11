// The city's activity buttons and the windows they open, as the seeded veteran taps them against
// the development server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "app/charge/windows/first_charge_window.h"
#include "app/charge/windows/function_open_guide.h"
#include "app/charge/windows/lucky_crystal_window.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enums/activities.h"
#include "app/dialogs/award_window.h"
#include "app/model/activities.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/summon/windows/summon_hero_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/lucky_board_tables.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "framework/ui_scroll_view.h"
#include "support/dev_client.h"
#include "support/screen_box.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

constexpr long long CITY_PACK = 80001003;

class ChargeWindowsTest : public PlayerWindowTest {
protected:
    MainBuildingWindow* city() {
        return dynamic_cast<MainBuildingWindow*>(windows().getWindow("main_building_main").get());
    }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const auto& e : city()->activityButtons()->buttons()) out.push_back(e.nodeName);
        return out;
    }
    void openActivity(Activities a, long long start, long long end) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, 1, "
            "?, ?)");
        st.bind(1, static_cast<long long>(a)).bind(2, start).bind(3, end);
        st.run();
    }
    // Lays the rows out again from a fresh load.
    testing::AssertionResult relayout() {
        city()->checkButtonOpen();
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(5);
    }
    // Frames until the condition holds, at most `limit` of them; `paced`, each frame also waits a
    // little real time, for a notice that comes over the chat-room socket.
    testing::AssertionResult until(const std::function<bool()>& done, int limit, bool paced = false) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return testing::AssertionSuccess();
            if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (auto r = client->frames(1); !r) return r;
        }
        return done() ? testing::AssertionSuccess()
                      : testing::AssertionFailure() << "not within " << limit << " frames";
    }
    // The lucky ring opened for a day from the city's button; with `draws`, that many draws
    // already made in the period and no box claimed.
    std::shared_ptr<LuckyCrystalWindow> openRing(std::optional<long long> draws = std::nullopt) {
        const long long now = host.clock().now();
        openActivity(Activities::LuckyCrystal, now - 10, now + 86400);
        if (draws) {
            auto st = host.server().store().prepare(
                "INSERT INTO lucky_rings(player_id, activity_id, span_start, summon_times, lucky_num, boxes) "
                "VALUES(?, ?, ?, ?, 0, '0|0|0|0|0|0')");
            st.bind(1, self().playerID.value_or(0))
                .bind(2, static_cast<long long>(Activities::LuckyCrystal))
                .bind(3, now - 10)
                .bind(4, *draws);
            st.run();
        }
        if (!relayout() || !client->tap("main_building_main/lucky_crystal_btn") ||
            !client->waitForWindow("lucky_crystal") || !client->frames(10))
            return nullptr;
        return std::dynamic_pointer_cast<LuckyCrystalWindow>(windows().getWindow("lucky_crystal"));
    }
    std::shared_ptr<FirstChargeWindow> firstCharge() {
        return std::dynamic_pointer_cast<FirstChargeWindow>(windows().getWindow("first_charge"));
    }
};

TEST_F(ChargeWindowsTest, TheRowsCloseUpFromTheRightForTheVeteran) {
    ASSERT_TRUE(city());
    ASSERT_TRUE(relayout());
    // Level 30, no charge yet, binding never reported, no activity open.
    const std::vector<std::string> row = {"rank_btn", "activity_btn", "sign_btn", "first_btn", "invite_btn"};
    EXPECT_EQ(shown(), row);
    CityActivityButtons& b = *city()->activityButtons();
    for (std::size_t k = 0; k < row.size(); ++k) {
        EXPECT_TRUE(b.node(row[k])->isVisible());
        EXPECT_EQ(b.node(row[k])->getPosition(), activity_rows::slotPosition(1, static_cast<int>(k) + 1));
    }
    EXPECT_FALSE(b.node("binding_btn")->isVisible());
    EXPECT_TRUE(b.stripShown(1));
    EXPECT_FALSE(b.stripShown(2));

    const long long now = host.clock().now();
    openActivity(Activities::OneCharge, now - 10, now + 86400);
    openActivity(Activities::LuckyCrystal, now - 10, now + 86400);
    ASSERT_TRUE(relayout());
    EXPECT_TRUE(b.node("lucky_crystal_btn")->isVisible());
    EXPECT_TRUE(b.node("one_charge_btn")->isVisible());
    EXPECT_EQ(b.node("one_charge_btn")->getPosition(), activity_rows::slotPosition(2, 1));
    EXPECT_TRUE(b.stripShown(2));
    // A charge during the one-charge activity takes the bag: the player's recharge notice lays
    // the rows out again without it.
    host.server().bookCharge(self().playerID.value_or(0), CITY_PACK);
    // The notice comes over the chat-room socket, which a loaded machine can hold back a while.
    ASSERT_TRUE(until([&] { return !b.node("one_charge_btn")->isVisible(); }, 1500, true));
    EXPECT_FALSE(b.stripShown(2));
}

// Every reward of the one-charge bag, with its count, lies on the bag's panel.
TEST_F(ChargeWindowsTest, TheOneChargeBagsRewardsLieOnItsPanel) {
    windows().openWindow("one_charge", nlohmann::json::object());
    ASSERT_TRUE(client->waitForWindow("one_charge"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(30));
    engine::NodePtr panel = client->findNode("one_charge/background");
    engine::NodePtr row = client->findNode("one_charge/gift_list");
    ASSERT_TRUE(panel && row);
    const engine::Rect box = screenBox(*panel);
    ASSERT_GE(row->getChildren().size(), 4u) << "the shipped bag holds four rewards";
    for (const engine::NodePtr& square : row->getChildren()) {
        const engine::Rect r = screenBox(*square);
        EXPECT_TRUE(box.containsPoint(r.origin) && box.containsPoint({r.getMaxX(), r.getMaxY()}))
            << "a reward at x " << r.origin.x << " to " << r.getMaxX() << ", the panel ends at "
            << box.getMaxX();
    }
    EXPECT_TRUE(client->screenshot("one_charge_rewards"));
}

TEST_F(ChargeWindowsTest, FirstChargeFromTheButtonThroughTheClaimToTheSecondPage) {
    // The veteran as though it had never charged.
    store("charge", 0);
    ASSERT_TRUE(relayout());
    ASSERT_TRUE(client->tap("main_building_main/first_btn"));
    ASSERT_TRUE(client->waitForWindow("first_charge"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(label("first_charge", "btn_words"), tr("CHARGE_NOW"));
    EXPECT_TRUE(client->findNode("first_charge/first_container")->isVisible());

    // The recharge notice redraws the open window.
    host.server().bookCharge(self().playerID.value_or(0), CITY_PACK);
    ASSERT_TRUE(until([&] { return label("first_charge", "btn_words") == tr("GET_AWARD"); }, 500, true));
    // The notice of the recharge comes as an alert over it.
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("alert"); }, 200, true));
    ASSERT_TRUE(answerAlert(true));
    const long long mana = stored("mana");
    ASSERT_TRUE(client->tap("first_charge/btn"));
    // The gift's hero is revealed first.
    ASSERT_TRUE(client->waitForWindow("summon_hero", 300));
    ASSERT_TRUE(until(
        [&] { return firstCharge() && !firstCharge()->nodeByName("first_container")->isVisible(); }, 300));
    EXPECT_TRUE(firstCharge()->nodeByName("next_container")->isVisible());
    EXPECT_GT(stored("mana"), mana);
    EXPECT_EQ(self().mana, stored("mana"));
    EXPECT_EQ(firstCharge()->params().value("firstIsAward", 0), 1);
    EXPECT_TRUE(client->screenshot("first_charge_second_page"));
}

// The second gift's claim hides the button at once; a refused claim leaves it hidden until the
// window opens again.
TEST_F(ChargeWindowsTest, ARefusedSecondGiftClaimKeepsTheButtonHidden) {
    auto claimed = [&](Activities a) {
        auto st = host.server().store().prepare(
            "INSERT INTO activity_claims(player_id, activity_id, award_id) VALUES(?, ?, 0)");
        st.bind(1, self().playerID.value_or(0)).bind(2, static_cast<long long>(a));
        st.run();
    };
    store("charge", 3000);
    claimed(Activities::FirstCharge);
    ASSERT_TRUE(relayout());
    ASSERT_TRUE(client->tap("main_building_main/first_btn"));
    ASSERT_TRUE(client->waitForWindow("first_charge"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    ASSERT_EQ(label("first_charge", "btn_words"), tr("GET_AWARD"));
    ASSERT_TRUE(client->findNode("first_charge/next_container")->isVisible());

    claimed(Activities::FirstStoreAward);  // the server now refuses the claim
    ASSERT_TRUE(client->tap("first_charge/btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    ASSERT_TRUE(firstCharge()) << "a refused claim leaves the window open";
    EXPECT_FALSE(firstCharge()->nodeByName("btn")->isVisible());
    EXPECT_FALSE(firstCharge()->nodeByName("btn_words")->isVisible());
}

// A second gift wider than its list scrolls along it, built a few cells at a time, and keeps
// every entry with its own count, the mana last.
TEST_F(ChargeWindowsTest, ALongSecondGiftScrollsAndKeepsEveryEntry) {
    constexpr int ITEMS = 12;
    nlohmann::json gifts = nlohmann::json::parse(std::ifstream(shippedTableDir() / "gift.json"));
    std::string ids, nums;
    for (int i = 1; i <= ITEMS; ++i) {
        ids += (i > 1 ? "|" : "") + std::string(i % 2 ? "40001004" : "50001013");
        nums += (i > 1 ? "|" : "") + std::to_string(i);
    }
    for (auto& row : gifts["rows"])
        if (row[0] == "90001002") row[2] = ids, row[3] = nums, row[6] = "0";
    FixtureTables fixture;
    fixture.add("gift", gifts.dump());
    auto& tables = const_cast<AppTables&>(context().tables());
    tables.gift = std::make_unique<GiftTable>(fixture.parser());
    struct Restore {
        AppTables& t;
        ~Restore() { t.gift = std::make_unique<GiftTable>(shippedTables()); }
    } restore{tables};

    windows().openWindow("first_charge", {{"table_id", 1},
                                          {"is_open", 1},
                                          {"details", {{"charge", 0}, {"is_awarded", 0}}},
                                          {"firstIsAward", 1}});
    ASSERT_TRUE(client->waitForWindow("first_charge"));
    ASSERT_TRUE(client->frames(10));
    auto list = std::dynamic_pointer_cast<UIListView>(client->findNode("first_charge/next_gift_view"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getDirection(), UIScrollView::DIRECTION_HORIZONTAL);
    EXPECT_LT(list->items().size(), static_cast<std::size_t>(ITEMS + 1))
        << "cells are built as they come into view";
    std::map<int, std::pair<std::string, std::string>> seen;
    auto look = [&] {
        for (const UIListViewItemPtr& item : list->items()) {
            engine::NodePtr cell = item->getContent();
            if (!cell) continue;
            auto text = [&](const char* n) {
                auto l = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(cell, n));
                return l ? l->getString() : std::string("(none)");
            };
            seen[item->idx_] = std::make_pair(text("name_text"), text("num_text"));
        }
    };
    look();
    const engine::Rect box = screenBox(*client->findNode("first_charge/next_gift_list"));
    for (int i = 0; i < 12 && seen.size() < ITEMS + 1; ++i) {
        ASSERT_TRUE(client->drag(engine::Vec2{box.getMidX() + 150, box.getMidY()}, {-300, 0}));
        ASSERT_TRUE(client->frames(20));
        look();
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(ITEMS + 1));
    for (int i = 1; i <= ITEMS; ++i) {
        EXPECT_EQ(seen[i].second, "x" + std::to_string(i)) << "entry " << i;
        EXPECT_FALSE(seen[i].first.empty()) << "entry " << i;
    }
    EXPECT_EQ(seen[ITEMS + 1], std::make_pair(tr("MANA"), std::string("x0")));
    EXPECT_TRUE(client->screenshot("first_charge_long_gift"));
}

TEST_F(ChargeWindowsTest, TheArenaFramesMoveOnByEndedTouchesAndCloseOnTheLast) {
    struct Case {
        const char* what;
        int function;
        int taps;
    } cases[] = {{"the arena's three frames", 1, 3}, {"a function without frames", 99, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int called = 0;
        // Over the arena's screen, a stand-in until the arena is built.
        windows().openWindow("exercise_window");
        ASSERT_TRUE(client->waitForWindow("exercise_window"));
        auto guide = std::dynamic_pointer_cast<FunctionOpenGuide>(
            windows().openWindow("function_open_guide", {{"function_guide", c.function}}));
        ASSERT_TRUE(guide);
        guide->setCallback([&] { ++called; });
        ASSERT_TRUE(client->frames(10));
        EXPECT_EQ(guide->dimmed(), c.taps > 1);
        auto& touches = client->session().director().getTouchDispatcher();
        // A cancelled touch moves nothing on.
        touches.touchBegan(3, {640, 360});
        touches.touchCancelled(3);
        ASSERT_TRUE(client->frames(2));
        EXPECT_EQ(guide->shownFrame(), c.taps > 1 ? 1u : 0u);
        for (int tap = 1; tap <= c.taps; ++tap) {
            EXPECT_TRUE(windows().isWindowOpen("function_open_guide")) << "before tap " << tap;
            if (c.function == 1) {
                EXPECT_TRUE(client->screenshot("function_guide_frame_" + std::to_string(tap)));
            }
            ASSERT_TRUE(client->tap(engine::Vec2{640, 215}));
            // The next bubble slides in.
            ASSERT_TRUE(client->frames(20));
            if (tap < c.taps) {
                EXPECT_EQ(guide->shownFrame(), static_cast<std::size_t>(tap + 1));
            }
        }
        EXPECT_FALSE(windows().isWindowOpen("function_open_guide"));
        EXPECT_EQ(called, 1);
        windows().closeWindow("exercise_window");
        ASSERT_TRUE(client->frames(5));
    }
}

TEST_F(ChargeWindowsTest, ALuckyDrawKeepsTheClientInStepWithTheStore) {
    store("crystal", 5000);
    auto ring = openRing();
    ASSERT_TRUE(ring);
    // The one valuable hero cell carries its pink tab and mask on no blue ground; the others show
    // their blue ground and no tab.
    EXPECT_EQ(client->labelText("lucky_crystal/award_1/rare_text"), tr("VALUA"));
    auto shown = [&](const std::string& path) {
        engine::NodePtr n = client->findNode("lucky_crystal/" + path);
        EXPECT_TRUE(n) << path;
        return n && n->isVisible();
    };
    EXPECT_TRUE(shown("award_1/rare_text"));
    EXPECT_TRUE(shown("award_1/tab_pink"));
    EXPECT_TRUE(shown("award_1/super_mask"));
    EXPECT_FALSE(shown("award_1/item_bg_blue"));
    EXPECT_FALSE(shown("award_1/tab_green"));
    for (const char* hidden :
         {"award_2/rare_text", "award_2/tab_pink", "award_2/super_mask", "award_2/tab_green"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("award_2/item_bg_blue"));
    EXPECT_TRUE(client->findNode("lucky_crystal/award_2/award_container/img_btn"));
    ASSERT_TRUE(client->tap("lucky_crystal/five_btn"));
    ASSERT_TRUE(until([&] { return ring->running(); }, 300));
    // Skipped after its third stop: the last two awards come at the touch, each once.
    ASSERT_TRUE(until([&] { return ring->delivered() >= 3; }, 2000));
    EXPECT_EQ(ring->delivered(), 3);
    // Each delivered award stands in the list under its name; only a new hero is revealed.
    const nlohmann::json& awards = ring->reply()["awards"];
    bool newHero = false;
    for (int k = 1; k <= 3; ++k) {
        const nlohmann::json& a = awards[static_cast<std::size_t>(k - 1)];
        newHero = newHero || a.value("is_partner", false);
        const AwardShown shown = readAward(a);
        const std::string name =
            shown.currencyName ? tr(*shown.currencyName) : context().tables().item->name(shown.id);
        EXPECT_EQ(client->labelText("lucky_crystal/award_item_" + std::to_string(k) + "/name"), name) << k;
    }
    EXPECT_EQ(windows().isWindowOpen("summon_hero"), newHero);
    ring->skip();
    EXPECT_EQ(ring->delivered(), 5);
    EXPECT_FALSE(ring->running());
    ASSERT_TRUE(client->frames(120));
    EXPECT_EQ(ring->delivered(), 5);
    EXPECT_EQ(ring->awardListIndex(), 1);
    EXPECT_EQ(self().crystal, stored("crystal"));
    EXPECT_EQ(stored("crystal"), 5000 - 450);
    EXPECT_EQ(ring->record()["details"].value("summon_times", 0), 5);
    // The new total in the ring's own digits, right-aligned on its holder.
    engine::NodePtr holder = client->findNode("lucky_crystal/week_total");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->getChildren().size(), 1u);
    auto total = std::dynamic_pointer_cast<engine::Label>(holder->getChildByName("total"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->getString(), "5");
    EXPECT_TRUE(total->isBitmapFont());
    EXPECT_EQ(total->getFontFile(), "fonts/lucky_value.fnt");
    EXPECT_FLOAT_EQ(total->getScale(), 0.7f);
    EXPECT_EQ(total->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
    // The activities list holds the same record: it sees the new details too.
    auto* activities = context().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    ASSERT_TRUE(activities);
    ActivityRecord listed = activities->getActivityInfo(static_cast<long long>(Activities::LuckyCrystal));
    ASSERT_TRUE(listed);
    EXPECT_EQ((*listed)["details"], ring->record()["details"]);
}

// Only a new hero is revealed: plain fragments go to the bag, and a new hero that came as its
// fragments reveals the hero they make.
TEST_F(ChargeWindowsTest, OnlyANewHeroOfADrawOpensItsReveal) {
    auto ring = openRing();
    ASSERT_TRUE(ring);
    const int hero = static_cast<int>(context().tables().goldIndiana->itemId(1));
    const auto stone = static_cast<long long>(context().tables().hero->stoneID(hero));
    ASSERT_GT(stone, 0);
    const nlohmann::json details = ring->record()["details"];
    ring->onDrawReply(
        {{"awards", {{{"table_id", stone}, {"item_num", 10}, {"to_stone", true}, {"is_partner", false}}}},
         {"self_info", details}},
        false);
    ring->skip();
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("summon_hero"));
    windows().closeWindow("award", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(5));
    ring->onDrawReply(
        {{"awards", {{{"table_id", stone}, {"item_num", 10}, {"to_stone", true}, {"is_partner", true}}}},
         {"self_info", details}},
        false);
    ring->skip();
    ASSERT_TRUE(client->waitForWindow("summon_hero", 30));
    auto reveal = std::dynamic_pointer_cast<SummonHeroWindow>(windows().getWindow("summon_hero"));
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->heroID(), hero);
}

engine::Vec2 centreOf(const engine::NodePtr& node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// While the ring is open the top-right bar shows the crystal counter alone, in the power
// counter's place; closing the ring puts the counters back.
TEST_F(ChargeWindowsTest, TheRingLeavesOnlyTheCrystalCounterUpWhileOpen) {
    ASSERT_TRUE(windows().isWindowOpen("main_top_right"));
    engine::NodePtr mana = client->findNode("main_top_right/mana_bg");
    engine::NodePtr power = client->findNode("main_top_right/power_bg");
    engine::NodePtr crystal = client->findNode("main_top_right/crystal_bg");
    ASSERT_TRUE(mana && power && crystal);
    const engine::Vec2 home = crystal->getPosition();
    ASSERT_NE(home, power->getPosition());
    ASSERT_TRUE(openRing());
    EXPECT_FALSE(mana->isVisible());
    EXPECT_FALSE(power->isVisible());
    EXPECT_EQ(crystal->getPosition(), power->getPosition());
    windows().closeWindow("lucky_crystal", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("lucky_crystal"));
    EXPECT_TRUE(mana->isVisible());
    EXPECT_TRUE(power->isVisible());
    EXPECT_EQ(crystal->getPosition(), home);
}

// The six boxes stand in one column inside a bouncing vertical list just under its holder's
// height: a drag carries them with the finger, and they spring back once it lets go.
TEST_F(ChargeWindowsTest, TheBoxesLieInABouncingListThatADragMoves) {
    auto ring = openRing();
    ASSERT_TRUE(ring);
    engine::NodePtr area = client->findNode("lucky_crystal/extra_list");
    auto list = std::dynamic_pointer_cast<UIScrollView>(client->findNode("lucky_crystal/box_list"));
    ASSERT_TRUE(area && list);
    EXPECT_EQ(list->getParent(), area.get());
    EXPECT_EQ(list->getDirection(), UIScrollView::DIRECTION_VERTICAL);
    EXPECT_TRUE(list->isBounceable());
    EXPECT_EQ(list->getViewRect().size.width, area->getContentSize().width);
    EXPECT_EQ(list->getViewRect().size.height, area->getContentSize().height - 4);
    std::vector<engine::NodePtr> boxes;
    for (int b = 1; b <= 6; ++b) {
        engine::NodePtr box = client->findNode("lucky_crystal/box_" + std::to_string(b));
        ASSERT_TRUE(box) << b;
        EXPECT_EQ(box->getParent(), list->getScrollNode().get()) << b;
        if (!boxes.empty()) {
            EXPECT_LT(centreOf(box).y, centreOf(boxes.back()).y) << b;
        }
        boxes.push_back(box);
    }
    // Box 1 starts at the top of the view, within it.
    const engine::Rect view = list->getViewRectInWorldSpace();
    EXPECT_LE(centreOf(boxes.front()).y, view.getMaxY());
    EXPECT_GE(centreOf(boxes.back()).y, view.getMinY());

    const engine::Vec2 rest = centreOf(boxes[2]);
    auto& touches = client->session().director().getTouchDispatcher();
    touches.touchBegan(7, rest);
    touches.touchMoved(7, rest + engine::Vec2{0, 10});
    touches.touchMoved(7, rest + engine::Vec2{0, 30});
    EXPECT_GT(centreOf(boxes[2]).y, rest.y + 15);
    EXPECT_TRUE(ring->boxDragging());
    touches.touchEnded(7, rest + engine::Vec2{0, 30});
    ASSERT_TRUE(client->frames(60));
    EXPECT_NEAR(centreOf(boxes[2]).y, rest.y, 0.5);
}

TEST(LuckyBoxTouch, OnlyAVerticalMoveOfFivePointsIsADrag) {
    struct Case {
        engine::Vec2 to;
        bool drag;
    } cases[] = {{{0, 4.9f}, false}, {{0, 5}, true}, {{0, -5}, true}, {{40, 3}, false}, {{2, -12}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(LuckyCrystalWindow::isBoxDrag({100, 200}, engine::Vec2{100, 200} + c.to), c.drag)
            << c.to.x << "," << c.to.y;
}

// Six draws made: the first box is ready and glows, the second is locked. Holding the locked one
// shows what it holds until the touch ends; a drag over the ready one claims nothing, a tap claims
// it once and its glow gives way to the burst.
TEST_F(ChargeWindowsTest, TheBoxListTipsALockedBoxAndADragClaimsNothing) {
    ASSERT_TRUE(openRing(6));
    engine::NodePtr ready = client->findNode("lucky_crystal/box_1");
    engine::NodePtr locked = client->findNode("lucky_crystal/box_2");
    auto window = windows().getWindow("lucky_crystal");
    ASSERT_TRUE(ready && locked && window);
    ASSERT_TRUE(ready->getChildByName("box_glow"));
    EXPECT_TRUE(ready->getChildByName("box_glow")->isVisible());
    EXPECT_FALSE(locked->getChildByName("box_glow"));
    auto& touches = client->session().director().getTouchDispatcher();

    touches.touchBegan(1, centreOf(locked));
    ASSERT_TRUE(client->frames(2));
    ASSERT_TRUE(window->getChildByName("tips"));
    EXPECT_TRUE(client->screenshot("lucky_locked_box_tip"));
    touches.touchEnded(1, centreOf(locked));
    EXPECT_FALSE(window->getChildByName("tips"));
    touches.touchBegan(2, centreOf(locked));
    touches.touchCancelled(2);
    EXPECT_FALSE(window->getChildByName("tips"));

    const int claims = host.server().received(mid::LUCKY_CRYSTAL_AWARD);
    touches.touchBegan(3, centreOf(ready));
    touches.touchMoved(3, centreOf(ready) + engine::Vec2{0, -5});
    touches.touchEnded(3, centreOf(ready) + engine::Vec2{0, -5});
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(host.server().received(mid::LUCKY_CRYSTAL_AWARD), claims);
    EXPECT_TRUE(engine::findNodeByName(ready, "box_close")->isVisible());

    touches.touchBegan(4, centreOf(ready));
    touches.touchMoved(4, centreOf(ready) + engine::Vec2{0, 4});
    touches.touchEnded(4, centreOf(ready) + engine::Vec2{0, 4});
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(host.server().received(mid::LUCKY_CRYSTAL_AWARD), claims + 1);
    EXPECT_TRUE(engine::findNodeByName(ready, "box_open")->isVisible());
    EXPECT_FALSE(ready->getChildByName("box_glow"));
    EXPECT_TRUE(ready->getChildByName("box_burst"));
}

// Six draws made and the first box ready when the activity runs out under the open window: at
// the first tick with no time left the clock gives way to the finished text, the ready box shows
// as open and stays so on the ticks after, and a draw only brings the toast.
TEST_F(ChargeWindowsTest, TheActivityEndingWhileOpenClosesTheClockAndTheReadyBox) {
    auto ring = openRing(6);
    ASSERT_TRUE(ring);
    const long long end = ring->record().value("end_time", 0LL);
    ASSERT_GT(end, host.clock().now());
    engine::NodePtr box = ring->boxNode(1);
    ASSERT_TRUE(box);
    EXPECT_TRUE(engine::findNodeByName(box, "box_close")->isVisible());
    EXPECT_TRUE(client->findNode("lucky_crystal/over_node")->isVisible());
    EXPECT_FALSE(client->findNode("lucky_crystal/activity_over_text")->isVisible());

    // Seconds left: still running.
    host.clock().advance(end - 5 - host.clock().now());
    context().serverTime().resetServerTime(static_cast<double>(end - 5));
    ASSERT_TRUE(client->frames(70));
    EXPECT_FALSE(ring->activityOver());
    EXPECT_EQ(client->labelText("lucky_crystal/day"), "0");
    EXPECT_EQ(client->labelText("lucky_crystal/time").value_or("").substr(0, 7), "00:00:0");
    host.clock().advance(end - host.clock().now());
    context().serverTime().resetServerTime(static_cast<double>(end));
    ASSERT_TRUE(client->frames(70));
    EXPECT_TRUE(ring->activityOver());
    EXPECT_FALSE(client->findNode("lucky_crystal/over_node")->isVisible());
    EXPECT_TRUE(client->findNode("lucky_crystal/activity_over_text")->isVisible());
    EXPECT_FALSE(engine::findNodeByName(box, "box_close")->isVisible());
    EXPECT_TRUE(engine::findNodeByName(box, "box_open")->isVisible());
    EXPECT_FALSE(box->getChildByName("box_glow")->isVisible());
    ASSERT_TRUE(client->frames(70));
    EXPECT_TRUE(engine::findNodeByName(box, "box_open")->isVisible());

    const int draws = host.server().received(mid::LUCKY_CRYSTAL_DRAW);
    ASSERT_TRUE(client->tap("lucky_crystal/once_btn"));
    ASSERT_TRUE(client->frames(5));
    ASSERT_TRUE(windows().isWindowOpen("toast"));
    EXPECT_EQ(windows().getWindow("toast")->openParams().value("message", ""), tr("ACTIVITY_FINISHED"));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(host.server().received(mid::LUCKY_CRYSTAL_DRAW), draws);
    EXPECT_TRUE(client->screenshot("lucky_activity_over"));
}

TEST(FirstChargeSkillDesc, ABubbleStaysOnTheScreenWithRoomToSpare) {
    struct Case {
        float bottom, top, shift;
    } cases[] = {{100, 300, 0}, {500, 702, 0}, {500, 703, -1}, {600, 760, -58},
                 {-5, 100, 0},  {-6, 100, 1},  {-40, 60, 35}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FirstChargeWindow::skillDescShift(c.bottom, c.top), c.shift)
            << c.bottom << ".." << c.top;
}

// A tap on a skill icon shows its description; the next touch anywhere hides it and still reaches
// the control it lands on.
TEST_F(ChargeWindowsTest, ASkillTapShowsItsDescriptionUntilTheNextTouch) {
    store("charge", 0);
    ASSERT_TRUE(relayout());
    ASSERT_TRUE(client->tap("main_building_main/first_btn"));
    ASSERT_TRUE(client->waitForWindow("first_charge"));
    ASSERT_TRUE(client->frames(10));
    auto window = firstCharge();
    ASSERT_TRUE(window);
    engine::NodePtr list = window->require("first_gift_list_1");
    for (int slot = 1; slot <= 4; ++slot) {
        ASSERT_TRUE(list->getChildByName("desc_" + std::to_string(slot))) << slot;
        EXPECT_FALSE(list->getChildByName("desc_" + std::to_string(slot))->isVisible());
    }
    ASSERT_TRUE(client->tap("first_charge/first_gift_list_1/skill_2"));
    EXPECT_EQ(window->currentSkillDesc(), 2);
    EXPECT_TRUE(list->getChildByName("desc_2")->isVisible());
    EXPECT_FALSE(list->getChildByName("desc_1")->isVisible());
    EXPECT_TRUE(client->screenshot("first_charge_skill_desc"));

    // The next touch lands on the third icon: the bubble goes and the icon takes the tap.
    ASSERT_TRUE(client->tap("first_charge/first_gift_list_1/skill_3"));
    EXPECT_FALSE(list->getChildByName("desc_2")->isVisible());
    EXPECT_TRUE(list->getChildByName("desc_3")->isVisible());
    ASSERT_TRUE(client->tap("first_charge/award_words"));
    EXPECT_FALSE(list->getChildByName("desc_3")->isVisible());
    EXPECT_TRUE(windows().isWindowOpen("first_charge"));
}

}  // namespace
}  // namespace ozu::test
