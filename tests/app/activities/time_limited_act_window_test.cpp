// The time-limited hero offer: the figure's geometry, the model's action choice and the offer's
// resolution, and the offer as the veteran meets it from the city's right column, both views,
// until a charge buys its pack.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/activities/windows/time_limited_act_window.h"
#include "app/city/windows/city_activity_buttons.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "devserver/dev_server.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/sprite.h"

namespace ozu::test {
namespace {
namespace time_limited_offer {

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Axis 1 points to 120 degrees and each further axis lies 60 degrees clockwise, so axis 4 is at
// 120 - 180 = -60. The length is 0.8 times the rate: 50 gives 40, and 125 gives 100, beyond the 80
// of a full rate.
TEST(TimeLimitedOfferRules, RatesSetEachMarkerOnItsAxisUnclipped) {
    const engine::Vec2 c = TimeLimitActWindow::FIGURE_CENTER;
    struct Case {
        int axis;
        double rate;
        float length;
        float degrees;
    };
    for (const Case& k : {Case{1, 0, 0, 120}, Case{1, 100, 80, 120}, Case{3, 100, 80, 0},
                          Case{4, 50, 40, -60}, Case{6, 125, 100, -180}}) {
        SCOPED_TRACE(k.axis);
        const engine::Vec2 p = TimeLimitActWindow::attrPoint(k.axis, k.rate);
        EXPECT_NEAR(distance(p, c), k.length, 1e-3);
        // At rate 0 the point sits on the centre and has no direction to compare.
        if (k.length > 0) {
            // Axis 6 points straight left, where atan2 reports 180 for the table's -180.
            EXPECT_NEAR(std::atan2(p.y - c.y, p.x - c.x) * 180 / M_PI, k.degrees == -180 ? 180 : k.degrees,
                        1e-3);
        }
    }
}

TEST(TimeLimitedOfferRules, WedgesRunClockwiseAlternateRedAndGreyAndCloseTheRing) {
    // Six different rates, so a wedge that took its neighbour's rate would miss its point.
    const std::array<double, 6> rates{10, 20, 30, 40, 50, 60};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const AttrWedge w = TimeLimitActWindow::attrWedge(k, rates);
        // Axes count from 1 while the rates count from 0. For k = 6 this gives 6 % 6 + 1 = 1, so
        // the last wedge ends on the first axis.
        const int next = k % 6 + 1;
        // The corners come in a fixed order: the centre, the wedge's own axis, then the next axis
        // clockwise.
        EXPECT_NEAR(distance(w.points[0], TimeLimitActWindow::FIGURE_CENTER), 0, 1e-4);
        EXPECT_NEAR(distance(w.points[1], TimeLimitActWindow::attrPoint(k, rates[k - 1])), 0, 1e-4);
        EXPECT_NEAR(distance(w.points[2], TimeLimitActWindow::attrPoint(next, rates[next - 1])), 0, 1e-4);
        const engine::Color4B want =
            k % 2 == 1 ? engine::Color4B{102, 30, 30, 179} : engine::Color4B{185, 185, 185, 179};
        // Compares the four channels as one tuple, alpha included.
        EXPECT_EQ(std::tie(w.color.r, w.color.g, w.color.b, w.color.a),
                  std::tie(want.r, want.g, want.b, want.a));
    }
    // All rates 0: every wedge collapses on the centre.
    const AttrWedge flat = TimeLimitActWindow::attrWedge(2, {});
    for (const engine::Vec2& p : flat.points)
        EXPECT_NEAR(distance(p, TimeLimitActWindow::FIGURE_CENTER), 0, 1e-4);
}

TEST(TimeLimitedOfferRules, TheModelNeverRepeatsAnActionAndSkipsWhatItLacks) {
    const std::set<std::string> all{"win",    "run",    "attack", "skill1", "skill2",
                                    "skill3", "skill4", "skill5", "skill6"};
    // The predicate keeps its own copy of the names, so it does not depend on the case it was made
    // from.
    auto having = [](std::set<std::string> names) {
        return [names](const std::string& n) { return names.count(n) > 0; };
    };
    // The step is added to the last id, with none counting as 0, and the sum wraps at nine: 8 + 4
    // = 12 becomes 3. From there the search goes up one id at a time past unusable actions: 2 + 1
    // = 3, but 3 and 4 are missing, so 5. For 9 + 8 = 17 it starts at 8, finds neither 8 nor 9
    // usable and wraps to 1. A model with nothing but the last action yields no id.
    struct Case {
        const char* what;
        std::optional<int> moveId;
        int step;
        std::set<std::string> names;
        std::string last;
        std::optional<int> next;
    };
    const Case cases[] = {
        {"the first tap steps from nothing", std::nullopt, 3, all, "", 3},
        {"past nine wraps", 8, 4, all, "", 3},
        {"the same action is skipped", 1, 2, all, "run", 3},
        {"a missing action is skipped", 2, 1, {"win", "run", "skill2"}, "", 5},
        {"nine and one more wraps to one", 9, 8, {"win", "skill6"}, "skill6", 1},
        {"nothing but the last", 1, 1, {"run"}, "run", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeLimitActWindow::nextAction(c.moveId, c.step, having(c.names), c.last), c.next)
            << c.what;
    // For win the flag decides between wait3 and win1; skill2 rests in wait3 even with the flag
    // set.
    EXPECT_EQ(TimeLimitActWindow::restingAction("win", false), "wait3");
    EXPECT_EQ(TimeLimitActWindow::restingAction("win", true), "win1");
    EXPECT_EQ(TimeLimitActWindow::restingAction("run", true), "run");
    EXPECT_EQ(TimeLimitActWindow::restingAction("skill2", true), "wait3");
}

TEST(TimeLimitedOfferRules, PortraitScaleAndBadge) {
    // Without a scale in the data the portrait falls back to 1.1; a given scale is used as it is.
    EXPECT_FLOAT_EQ(TimeLimitActWindow::portraitScale(std::nullopt), 1.1f);
    EXPECT_FLOAT_EQ(TimeLimitActWindow::portraitScale(0.8), 0.8f);
    // The badge is for exactly 3 stars, so both neighbours, 2 and 4, are among the values without
    // it.
    for (double star : {0.0, 1.0, 2.0, 4.0, 5.0})
        EXPECT_FALSE(TimeLimitActWindow::threeStarBadge(star)) << star;
    EXPECT_TRUE(TimeLimitActWindow::threeStarBadge(3));
}

class TimeLimitActWindowTest : public PlayerWindowTest {
protected:
    // The cast gives null for a window of another type, so callers check the result before using
    // it.
    std::shared_ptr<TimeLimitActWindow> window() {
        return std::dynamic_pointer_cast<TimeLimitActWindow>(windows().getWindow("time_limited_act"));
    }
    // False for a missing node as well as for a hidden one; a test that needs the node to exist
    // has to look it up itself.
    bool visible(const std::string& path) {
        engine::NodePtr n = client->findNode(path);
        return n && n->isVisible();
    }
    // Announces the change as an event, then lets the requests finish before drawing the frames in
    // which the buttons settle. A network failure is returned at once, and the caller's
    // ASSERT_TRUE reports it.
    testing::AssertionResult refreshCity() {
        context().dispatcher().dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(10);
    }
};

TEST_F(TimeLimitActWindowTest, AnOfferWithoutAPackRowResolvesToNothing) {
    const TimeLimitTable& table = *context().tables().timeLimit;
    // Only a charge id with a pack row resolves. An id without a row, details without an id and a
    // record without details all give nothing instead of failing.
    EXPECT_TRUE(resolveTimeLimitOffer(table, {{"details", {{"charge_id", 90001001}}}}));
    EXPECT_FALSE(resolveTimeLimitOffer(table, {{"details", {{"charge_id", 80001003}}}}));
    EXPECT_FALSE(resolveTimeLimitOffer(table, {{"details", nlohmann::json::object()}}));
    EXPECT_FALSE(resolveTimeLimitOffer(table, nlohmann::json::object()));
}

// The city button's head is the hero of the pack row the record's charge id names, whatever
// else the record carries.
TEST_F(TimeLimitActWindowTest, TheCityHeadIsThePackRowsHero) {
    const TimeLimitTable& table = *context().tables().timeLimit;
    const std::string dir = CityActivityButtons::HERO_HEAD_PATH;
    // The record names hero 10001035, but the row of charge 90001002 names 10001038, and the row
    // wins.
    EXPECT_EQ(CityActivityButtons::heroHeadPath(
                  table, {{"details", {{"charge_id", 90001002}, {"hero_id", 10001035}}}}),
              dir + "10001038.png");
    EXPECT_EQ(CityActivityButtons::heroHeadPath(table, {{"details", {{"charge_id", 90001001}}}}),
              dir + "10001035.png");
    // Without a pack row the path is empty; the record's hero_id is no fallback.
    EXPECT_EQ(CityActivityButtons::heroHeadPath(
                  table, {{"details", {{"charge_id", 80001003}, {"hero_id", 10001035}}}}),
              "");
}

TEST_F(TimeLimitActWindowTest, TheCityHeadOpensTheOfferInBothViewsUntilItsPackIsBought) {
    const long long now = host.clock().now();
    // The activity began 10 seconds ago and runs three more days by the server's clock, so it is
    // open for the whole test.
    host.server().scheduleActivity(1027, now - 10, now + 3 * 86400, 3, 1);
    ASSERT_TRUE(refreshCity());
    ASSERT_TRUE(visible("main_building_main/time_limited_btn"));
    engine::NodePtr head = client->findNode("main_building_main/hero_head/head");
    ASSERT_TRUE(head);

    ASSERT_TRUE(client->tap("main_building_main/time_limited_btn"));
    ASSERT_TRUE(client->waitForWindow("time_limited_act"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(20));
    auto w = window();
    ASSERT_TRUE(w);
    // The pack is taken from the offer on show, so the charge booked at the end buys exactly this
    // one.
    const long long pack =
        static_cast<long long>(context().tables().timeLimit->getChargeid(w->offer().rowId).value_or(0));
    EXPECT_EQ(w->currentIndex(), 1);
    EXPECT_TRUE(visible("time_limited_act/container1"));
    EXPECT_FALSE(visible("time_limited_act/hero_model"));
    EXPECT_EQ(label("time_limited_act", "skill_words"), tr("SKILL_INTRODUCTION"));
    EXPECT_FALSE(label("time_limited_act", "hero_name").empty());
    EXPECT_TRUE(client->findNode("time_limited_act/portrait"));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(client->findNode("time_limited_act/wedge_" + std::to_string(k))) << k;
        EXPECT_TRUE(client->findNode("time_limited_act/point_" + std::to_string(k))) << k;
    }
    // Exactly one of the two star rows is shown; which one depends on the hero.
    EXPECT_NE(visible("time_limited_act/star_node"), visible("time_limited_act/star_node2"));
    ASSERT_TRUE(client->screenshot("time_limited_offer"));

    ASSERT_TRUE(client->tap("time_limited_act/skill_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(w->currentIndex(), 2);
    EXPECT_TRUE(visible("time_limited_act/hero_model"));
    EXPECT_FALSE(visible("time_limited_act/container1"));
    EXPECT_EQ(label("time_limited_act", "skill_words"), tr("CHARACTER_INTRODUCION"));
    ASSERT_TRUE(client->findNode("time_limited_act/hero_model/model"));
    // This button belongs to the second skill row and selects a skill; the window's own skill_btn
    // switches the views.
    ASSERT_TRUE(client->tap("time_limited_act/skill_item_2/skill_btn"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(w->currentSkill(), 2);
    EXPECT_TRUE(visible("time_limited_act/skill_item_2/select_container"));
    EXPECT_FALSE(visible("time_limited_act/skill_item_1/select_container"));
    ASSERT_TRUE(client->screenshot("time_limited_offer_model"));

    // Back and forth again: view 2 clears the selection and builds a new model.
    engine::NodePtr firstModel = client->findNode("time_limited_act/hero_model/model");
    ASSERT_TRUE(client->tap("time_limited_act/skill_btn"));
    ASSERT_TRUE(client->frames(5));
    // View 1 still has the old model node, so the replacement happens on entering view 2 again.
    EXPECT_TRUE(client->findNode("time_limited_act/hero_model/model"));
    ASSERT_TRUE(client->tap("time_limited_act/skill_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(w->currentSkill(), std::nullopt);
    EXPECT_NE(client->findNode("time_limited_act/hero_model/model"), firstModel);

    // Bought by a charge, the offer leaves the column.
    windows().closeWindow("time_limited_act");
    // The charge is booked on the server side, without the client asking for it, so the client has
    // to catch up on its own.
    host.server().bookCharge(self().playerID.value_or(0), pack);
    // Runs frame by frame until the client's crystal matches the stored amount, for at most 600
    // frames. Running out is not a failure here; the comparison at the end decides.
    for (int k = 0; k < 600 && self().crystal != stored("crystal"); ++k) ASSERT_TRUE(client->frames(1));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(20));
    // The purchase may leave an alert open, which is answered before the city is refreshed.
    if (windows().isWindowOpen("alert")) {
        ASSERT_TRUE(answerAlert(true));
    }
    ASSERT_TRUE(refreshCity());
    EXPECT_FALSE(visible("main_building_main/time_limited_btn"));
    EXPECT_EQ(self().crystal, stored("crystal"));
}

}  // namespace time_limited_offer
}  // namespace
}  // namespace ozu::test
