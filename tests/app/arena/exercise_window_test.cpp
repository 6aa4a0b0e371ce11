// The arena screen as the seeded player meets it: the count and tip by challenges, cool-down and
// VIP level; purchases; the returns after a battle; the defence; the opponents' card; and the rank
// a lost defence costs while the screen is open.
#include <gtest/gtest.h>

#include "app/arena/windows/arena_info_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/notice_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "arena_fixture.h"

namespace ozu::test {
namespace {

using ArenaScreenTest = ArenaFixture;

// The server's time in seconds, or 0 while the client does not know it yet.
long long serverNow(AppContext& c) {
    return c.serverTime().getServerTime().value_or(0);
}

// Whole hours are dropped: 3725 s is 1 h 2 min 5 s and shows 02:05, the same as 125 s. Anything
// below zero shows as zero.
TEST(ArenaCountDown, ShowsMinutesAndSecondsOfWhatIsLeftOfTheHour) {
    for (auto [seconds, text] : {std::pair{307LL, "05:07"},
                                 {125LL, "02:05"},
                                 {3725LL, "02:05"},
                                 {0LL, "00:00"},
                                 {-4LL, "00:00"},
                                 {3599LL, "59:59"}})
        EXPECT_EQ(ExerciseWindow::countDownText(seconds), text) << seconds;
}

TEST_F(ArenaScreenTest, TheCountAndTipFollowTheChallengesTheCoolDownAndTheVipLevel) {
    const long long price = 50;  // the first purchase of the refresh table, and the cut
    // left is the challenges remaining and wait the seconds of cool-down still to run. The fields
    // after vip are what the screen must show for them.
    struct Case {
        const char* what;
        long long left, wait, vip;
        bool add;
        const char* change;
        bool tip, time, cost;
        const char* timeText;
        const char* reset;
        bool counting;
    } cases[] = {
        {"none left in the cool-down", 0, 125, 3, true, "CLICK_BUY", true, false, true, "", "BUY", false},
        {"three left, 125 s, VIP 3", 3, 125, 3, false, "RESET_IME", true, true, true, "02:05", "RESET", true},
        {"three left, 125 s, VIP 2", 3, 125, 2, false, "RESET_IME", true, true, false, "02:05", "RESET",
         true},
        {"an hour and more", 3, 3725, 3, false, "RESET_IME", true, true, true, "02:05", "RESET", true},
        {"no cool-down", 3, 0, 3, false, "BATCH", false, false, true, "", "RESET", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPlayer("vip", c.vip);
        const long long now = serverNow(context());
        // The cool-down lasts 600 s from the last battle, so a wait of 125 is stored as now - 475.
        // The wait of 3725 needs a stamp in the future, now + 3125. No wait is stored as 0.
        edit({{"left_times", c.left}, {"buy_num", 0}, {"last_battle_time", c.wait ? now + c.wait - 600 : 0}});
        // The client must load the edited values before the screen is built from them.
        reload();
        auto w = openScreen();
        ASSERT_TRUE(w);
        EXPECT_EQ(shown(*w, "add_btn"), c.add);
        EXPECT_EQ(text(*w, "left_count_num"), std::to_string(c.left) + "/5");
        EXPECT_EQ(text(*w, "change_text"), tr(c.change));
        EXPECT_EQ(shown(*w, "tip_node"), c.tip);
        // With the tip hidden, what its children hold is not checked.
        if (c.tip) {
            EXPECT_EQ(shown(*w, "tip_time"), c.time);
            EXPECT_EQ(shown(*w, "after_challenge_text"), c.time);
            // The cost counts as shown only when all three nodes are visible. At VIP 2 the time
            // stays but the cost goes.
            EXPECT_EQ(shown(*w, "cost_num") && shown(*w, "coin_icon") && shown(*w, "reset_text"), c.cost);
            if (c.time) {
                EXPECT_EQ(text(*w, "tip_time"), c.timeText);
            }
            // The cut and the day's first purchase cost the same.
            if (c.cost) {
                EXPECT_EQ(text(*w, "cost_num"), std::to_string(price));
            }
            EXPECT_EQ(text(*w, "reset_text"), tr(c.reset));
        }
        // With no challenges left the count-down does not run even though the cool-down does,
        // because the button then sells challenges.
        EXPECT_EQ(w->countDownRunning(), c.counting);
    }
    // At VIP 2 the cut is shut: the button names the VIP level that opens it.
    ASSERT_TRUE(driver->waitForNetwork(300));
    auto w = std::dynamic_pointer_cast<ExerciseWindow>(windows().getWindow("exercise_window"));
    setPlayer("vip", 2);
    reload();
    const long long now = serverNow(context());
    // This leaves 125 s of cool-down again. The three challenges of the last case are still in the
    // store, so the button offers the cut and not a purchase.
    edit({{"last_battle_time", now - 475}});
    w = openScreen();
    ASSERT_EQ(w->resetIndex, ExerciseWindow::RESET_TIME);
    w->tapChange();
    ASSERT_TRUE(driver->waitForWindow("toast_color", 30));
    const nlohmann::json runs =
        windows().getWindow("toast_color")->openParams().value("messages", nlohmann::json());
    // The message is made of five runs, with the label and the needed level, 3, as the second and
    // third.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1]["message"], tr("VIP_LEVEL"));
    EXPECT_EQ(runs[2]["message"], "3");
    // The client refuses by itself: no request is sent.
    EXPECT_EQ(server.server().received(mid::ARENA_RESET_TIMER), 0);
}

TEST_F(ArenaScreenTest, TheCountDownsEndTurnsTheButtonBackToNewOpponents) {
    // Two seconds of the 600 remain, enough for the count-down to be running when the screen
    // opens.
    edit({{"left_times", 3}, {"last_battle_time", serverNow(context()) + 2 - 600}});
    auto w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->countDownRunning());
    // The count-down measures wall time; its last tick comes as it would.
    w->matchTick(1.2);
    EXPECT_EQ(text(*w, "tip_time"), "00:02");
    w->matchTick(0);
    EXPECT_FALSE(w->countDownRunning());
    EXPECT_FALSE(shown(*w, "tip_node"));
    EXPECT_EQ(text(*w, "change_text"), tr("BATCH"));
    EXPECT_EQ(w->resetIndex, ExerciseWindow::CHANGE);
}

TEST_F(ArenaScreenTest, PurchasesStopAtTheVipLimitWithoutAskingAndRedrawOnlyWhileTheScreenShows) {
    // The limit depends on the VIP level: one purchase at level 3, which is already used, and none
    // at level 0.
    struct Case {
        long long vip, bought;
    } full[] = {{3, 1}, {0, 0}};
    for (const Case& c : full) {
        setPlayer("vip", c.vip);
        reload();
        edit({{"left_times", 0}, {"buy_num", c.bought}});
        auto w = openScreen();
        ASSERT_TRUE(w);
        // A toast left from the previous case would have the same text and hide a missing one.
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        w->tapBuy();
        ASSERT_TRUE(driver->frames(3));
        EXPECT_EQ(toastText(), tr("BUY_TIMES_FULL")) << c.vip;
        EXPECT_FALSE(isOpen("alert"));
    }
    // Checked after both cases: a full limit is told by a toast, with neither the question nor a
    // request.
    EXPECT_EQ(server.server().received(mid::ARENA_BUY_TICKET), 0);

    setPlayer("vip", 3);
    reload();
    // With buy_num back at 0 the one purchase of VIP 3 is open again.
    edit({{"left_times", 0}, {"buy_num", 0}});
    auto w = openScreen();
    w->tapBuy();
    ASSERT_TRUE(driver->waitForWindow("alert", 30));
    EXPECT_EQ(alertText(), formatText(tr("ARENA_BUY_TIME_TIPS"), 50));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork(300));
    // The purchase refills the count from 0 to 5, and the button to buy more goes away with it.
    EXPECT_EQ(text(*w, "left_count_num"), "5/5");
    EXPECT_FALSE(shown(*w, "add_btn"));
    EXPECT_EQ(stored()["left_times"], 5);

    // An answer while the screen is hidden redraws nothing until the next reload.
    edit({{"left_times", 0}, {"buy_num", 0}});
    w = openScreen();
    // Only the visibility changes. The window stays open and still hears the answer, so the model
    // reaches 5 while the label keeps 0/5.
    w->setVisible(false);
    arena().buyTicket();
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(arena().getLeftCount(), 5);
    EXPECT_EQ(text(*w, "left_count_num"), "0/5");
}

TEST_F(ArenaScreenTest, EachNewBestRankOpensTheDialogOnceAndARecordsReplayNone) {
    // The current and the best rank start equal, so the screen's lastRank is 120 and each later
    // gain is measured from a known value.
    placeAt(120);
    edit({{"best_rank", 120}});
    auto w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->lastRank, 120);
    // One return to the screen: the rank the server holds, the crystals if a fight set them,
    // whether a record was being replayed, and the dialog's parameters if it opens.
    struct Return {
        const char* what;
        long long rank;
        std::optional<long long> award;
        bool recording;
        bool dialog;
        nlohmann::json shown;
    } returns[] = {
        {"no award yet", 95, std::nullopt, false, false, nullptr},
        {"a better rank with crystals",
         95,
         40,
         false,
         true,
         {{"bestRank", 120}, {"nowRank", 95}, {"rankDiff", 25}, {"crystalAward", 40}}},
        {"nothing gained since", 95, 40, false, false, nullptr},
        {"after a records replay", 90, 40, true, false, nullptr},
        {"the next return that gains",
         90,
         40,
         false,
         true,
         {{"bestRank", 95}, {"nowRank", 90}, {"rankDiff", 5}, {"crystalAward", 40}}},
    };
    // The rounds build on each other and must stay in this order. The first, without an award,
    // leaves lastRank at 120, so the second shows 120 - 95 = 25. The replay round reaches 90 but
    // leaves lastRank at 95, so the last round still shows the gain of 5.
    for (const Return& r : returns) {
        SCOPED_TRACE(r.what);
        windows().closeWindow("exer_win", {}, {.skipAnimation = true});
        placeAt(r.rank);
        // The award and the flag must be set before onRestorShow, which decides by them.
        w->crystalAward = r.award;
        w->inRecording = r.recording;
        w->onRestorShow();
        // The new rank comes with the server's answer, so the dialog can be judged only after it.
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(driver->frames(2));
        ASSERT_EQ(isOpen("exer_win"), r.dialog);
        if (r.dialog) {
            EXPECT_EQ(windows().getWindow("exer_win")->openParams(), r.shown);
        }
        // The flag covers a single return. Left standing, it would hold back the dialog of the
        // next gain too.
        EXPECT_FALSE(w->inRecording);
        // The label follows the rank on each return, with or without a dialog.
        EXPECT_EQ(text(*w, "rank_label"), std::to_string(r.rank));
    }
    EXPECT_EQ(w->crystalAward, 40) << "the screen never clears it";
}

TEST_F(ArenaScreenTest, AThreeHeroDefenceLeavesTwoEmptySlotsAndAdjustsWithExactlyThose) {
    // Every second hero is taken, so a defence filled simply from the front of the list would not
    // match.
    const auto& heroes = *self->getHeros();
    const nlohmann::json three = {heroes[0]->getHeroID(), heroes[2]->getHeroID(), heroes[4]->getHeroID()};
    // A hero given away since stays out of the cards.
    edit({{"defence_formation",
           {heroes[0]->getHeroID(), 999999, heroes[2]->getHeroID(), heroes[4]->getHeroID()}}});
    auto w = openScreen();
    ASSERT_TRUE(w);
    // The unknown id in the second place is dropped and the rest close up in their order.
    EXPECT_EQ(nlohmann::json(w->defenceTeam()), three);
    // Each slot has either a hero's node or an empty one, never both: 1 to 3 are filled, 4 and 5
    // empty.
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(static_cast<bool>(
                      w->require("defence_container")->getChildByName("defence_" + std::to_string(slot))),
                  slot <= 3)
            << slot;
        EXPECT_EQ(static_cast<bool>(
                      w->require("defence_container")->getChildByName("empty_" + std::to_string(slot))),
                  slot > 3)
            << slot;
    }
    ASSERT_TRUE(driver->tap("exercise_window/adjust_btn"));
    ASSERT_TRUE(driver->waitForWindow("select_team", 300));
    // The parameter is a list of teams, so the one defence is wrapped in an outer array. The
    // unknown hero must not reach the team selection.
    EXPECT_EQ(windows().getWindow("select_team")->openParams()["formationData"],
              nlohmann::json::array({three}));
}

TEST_F(ArenaScreenTest, TheOpponentsCardShowsBesideTheCardHeld) {
    auto w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->enemyCards().size(), 3u);
    float first = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        // Holding opens the card and letting go closes it, so each round has to release before the
        // next card is held.
        w->holdCard(k, true);
        ASSERT_TRUE(driver->frames(2));
        WindowPtr card = windows().getWindow("arena_info");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->openParams()["info"], w->response()["enemies"][k]);
        // The first card's height on the screen is the measure for the second: 120 lower for k =
        // 1.
        if (k == 0) first = card->getPositionY();
        // Each card lower: by its background's height and 20.
        EXPECT_FLOAT_EQ(card->getPositionY(), first - static_cast<float>(k) * 120);
        w->holdCard(k, false);
        ASSERT_TRUE(driver->frames(2));
        EXPECT_FALSE(isOpen("arena_info"));
    }
    // The guild id decides and not the name: with id 0 the card says there is no guild, although a
    // name is given.
    struct Info {
        nlohmann::json guild;
        std::string name;
        std::size_t heroes;
        std::string shows;
    } infos[] = {
        {0, "Old Guard", 2, tr("NO_GUILD_DES")},
        {12, "Old Guard", 5, "Old Guard"},
    };
    for (const Info& i : infos) {
        nlohmann::json team = nlohmann::json::array();
        for (std::size_t k = 0; k < i.heroes; ++k)
            team.push_back({{"table_id", 10001001 + static_cast<long long>(k)},
                            {"color", 2},
                            {"star", 1},
                            {"level", 9}});
        windows().openWindow(
            "arena_info",
            {{"info",
              {{"win_times", 7}, {"guild_id", i.guild}, {"guild_name", i.name}, {"defence_info", team}}}});
        ASSERT_TRUE(driver->frames(2));
        WindowPtr card = windows().getWindow("arena_info");
        EXPECT_EQ(text(*card, "guild_name"), i.shows);
        EXPECT_EQ(text(*card, "win_num"), "7");
        // The card has one child per hero given, so a team of two leaves no placeholders.
        EXPECT_EQ(card->require("hero_container")->getChildren().size(), i.heroes);
        windows().closeWindow("arena_info", {}, {.skipAnimation = true});
    }
}

TEST_F(ArenaScreenTest, TheRankALostDefenceCostShowsOnTheOpenScreen) {
    auto w = openScreen();
    ASSERT_TRUE(w);
    const long long before = arena().rank;
    ASSERT_EQ(text(*w, "rank_label"), std::to_string(before));
    // A challenger took three places from the player: its record is the newest.
    placeAt(before + 3);
    // A lost defence of three places. The time is put 5 s ahead, so it sorts as the newest of the
    // player's records.
    const nlohmann::json record = {{"id", 99},
                                   {"time", serverNow(context()) + 5},
                                   {"is_attack", 0},
                                   {"win", 0},
                                   {"rank_diff", 3},
                                   {"attacker_name", "x"},
                                   {"defencer_name", "dev"},
                                   {"report_key", "k"}};
    auto st = store().prepare("INSERT INTO arena_records(player_id, kind, time, record) VALUES(?, 1, ?, ?)");
    // The time goes into its own column as well as into the record's text, and both must agree.
    st.bind(1, playerId).bind(2, record["time"].get<long long>()).bind(3, record.dump());
    st.run();
    // The notice is raised on the client's own dispatcher, in place of one pushed by the server.
    Event notice(event::PLAYER_NOTICE,
                 {{"notice_type", wire(NoticeType::ARENA)}, {"params", nlohmann::json::object()}});
    context().dispatcher().dispatchEvent(notice);
    ASSERT_TRUE(driver->waitForNetwork(300));
    // First the model, then the label: the rank must arrive and the open screen must redraw by
    // itself.
    EXPECT_EQ(arena().rank, before + 3);
    EXPECT_EQ(text(*w, "rank_label"), std::to_string(before + 3));
}

TEST_F(ArenaScreenTest, TheBestRankDialogAsksForARatingFromRank3000OnlyThroughItsButton) {
    // The previous best decides, not the new rank: a best of 3001 becomes 2996 and still asks for
    // nothing. 3000 itself qualifies, but only when the dialog is closed by its button.
    struct Case {
        long long best;
        bool button;
        bool rated;
    } cases[] = {{3001, true, false}, {3000, false, false}, {3000, true, true}};
    for (const Case& c : cases) {
        windows().openWindow(
            "exer_win",
            {{"bestRank", c.best}, {"nowRank", c.best - 5}, {"rankDiff", 5}, {"crystalAward", 9}});
        ASSERT_TRUE(driver->waitForWindow("exer_win", 60));
        ASSERT_TRUE(driver->frames(20));
        // The point at 40, 40 lies outside the dialog. Tapping there closes it as the button does,
        // but without the follow-up.
        ASSERT_TRUE(driver->tap(c.button ? Target("exer_win/confirm_btn") : Target(engine::Vec2{40, 40})));
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(driver->frames(20));
        EXPECT_FALSE(isOpen("exer_win"));
        EXPECT_EQ(isOpen("evaluate"), c.rated) << c.best << (c.button ? " button" : " outside");
        // A rating window left open would make the next case look rated.
        windows().closeWindow("evaluate", {}, {.skipAnimation = true});
    }
}

TEST_F(ArenaScreenTest, TheScreensButtonsOpenTheirWindowsOnlyOnAnAnswer) {
    auto w = openScreen();
    ASSERT_TRUE(w);
    // The arena ladder's board, handed to the rank window as its realtime arena board.
    ASSERT_TRUE(driver->tap("exercise_window/rank_btn"));
    ASSERT_TRUE(driver->waitForWindow("rank_window", 300));
    EXPECT_EQ(server.server().received(mid::LOAD_ARENA_RANK), 1);
    // A missing parameter reads as 0 and fails the comparison instead of throwing.
    EXPECT_EQ(windows().getWindow("rank_window")->openParams().value("rankType", 0), 1);
    windows().closeWindow("rank_window", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(2));
    // Only the listed parameters are compared, so a window may be given more than these.
    struct Opens {
        const char* button;
        const char* window;
        nlohmann::json params;
    } opens[] = {
        {"exercise_window/record_btn", "arena_record", {{"type", 4}}},
        {"exercise_window/rule_btn",
         "exer_rule_desc",
         {{"rank", arena().getRank()}, {"bestRank", arena().getBestRank()}}},
        {"exercise_window/supply_btn", "shop_window", {{"shopType", 2}}},
    };
    for (const Opens& o : opens) {
        SCOPED_TRACE(o.window);
        ASSERT_TRUE(driver->tap(o.button));
        ASSERT_TRUE(driver->waitForWindow(o.window, 300));
        // The opened window may send requests of its own, and they are let finish before it is
        // closed.
        ASSERT_TRUE(driver->waitForNetwork(300));
        const nlohmann::json& given = windows().getWindow(o.window)->openParams();
        for (auto it = o.params.begin(); it != o.params.end(); ++it)
            EXPECT_EQ(given[it.key()], it.value()) << it.key();
        windows().closeWindow(o.window, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
}

}  // namespace
}  // namespace ozu::test
