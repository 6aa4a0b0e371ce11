// The server's notices: report marks, caps, reloads, new achievements and the play-off timer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/enum_value.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/enums/notice_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/model/achievement.h"
#include "app/model/model_access.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/storage/database.h"
#include "local_player_fixture.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Each test hands a notice to the client's own dispatcher, checks what the model changes on the
// spot, then pumps so that the scripted server's answers arrive and checks the model again. The
// gap between notice() and pump() is what separates an effect of the notice itself from an effect
// of the answer, so moving a pump changes what a test proves. Handlers must be registered on the
// fake before the pump that needs them.
class NoticesTest : public LocalPlayerTest {
protected:
    // Dispatches the event synchronously in the shape {notice_type, params}, with the enum turned
    // into its wire value, so listeners have already run when this returns.
    void notice(NoticeType type, nlohmann::json params = nlohmann::json::object()) {
        Event e(event::PLAYER_NOTICE, {{"notice_type", wire(type)}, {"params", std::move(params)}});
        services->dispatcher.dispatchEvent(e);
    }
    // Times count down from 100 in the order of the keys, so the first key is the newest record:
    // records({"new", "old"}) gives "new" 100 and "old" 99.
    static nlohmann::json records(std::initializer_list<const char*> keys) {
        nlohmann::json list = nlohmann::json::array();
        long long t = 100;
        for (const char* k : keys) list.push_back({{"report_key", k}, {"time", t--}, {"rank_diff", 0}});
        return list;
    }
};

// The notice raises the mark first and asks for the records; the answer then keeps or drops the
// mark by comparing them with the keys stored for the player. The third case holds the key "a"
// twice with "a" already seen, and still counts as marked, so a repeated key is not the same as a
// seen one.
TEST_F(NoticesTest, AnAttackMarksTheArenaOnlyForReportsNotSeenYet) {
    std::vector<nlohmann::json> marks;
    Subscription listen(services->dispatcher, event::CHECK_MIDDLE_RED_MARK,
                        [&](Event& e) { marks.push_back(e.params); });
    struct Case {
        nlohmann::json records;
        std::vector<std::string> seen;
        bool marked;
    } cases[] = {
        {records({"a", "b", "c"}), {"a", "b"}, true},
        {records({"a", "b", "c"}), {"a", "b", "c"}, false},
        {records({"a", "a"}), {"a"}, true},
        {nlohmann::json::array(), {}, false},
    };
    for (const auto& c : cases) {
        // The stored keys outlive a round of the loop, so they are cleared before this case's own
        // are written.
        db->arenaReportKeys()->deleteAllReportKeys(PLAYER);
        for (const auto& k : c.seen) db->arenaReportKeys()->setArenaReportKeys(PLAYER, k);
        // The handler reads c by reference and so belongs to this round alone; the next round, and
        // the code after the loop, register another before sending a notice.
        fake.on(mid::LOAD_ARENA_FIGHT_RECORDS, [&](const auto&) {
            return FakeGameServer::json({{"records", c.records}});
        });
        marks.clear();
        notice(NoticeType::ARENA);
        EXPECT_TRUE(self().arenaRedMarkEnable) << "set by the notice itself";
        pump();
        EXPECT_EQ(self().arenaRedMarkEnable, c.marked) << c.records.dump();
        // The event goes out once when something is unseen and not at all otherwise; an unmarked
        // case must stay silent, not send a cleared mark.
        EXPECT_EQ(marks.size(), c.marked ? 1u : 0u);
    }
    // Oldest first.
    EXPECT_EQ(self().newReportKeyTable, std::vector<std::string>{});
    // The last case left no stored keys, so both records are new here. They arrive newest first
    // (100, 99) and the table must hold them reversed.
    fake.on(mid::LOAD_ARENA_FIGHT_RECORDS, [](const auto&) {
        return FakeGameServer::json({{"records", records({"new", "old"})}});
    });
    notice(NoticeType::ARENA);
    pump();
    EXPECT_EQ(self().newReportKeyTable, (std::vector<std::string>{"old", "new"}));

    // A failed load keeps the mark the notice set.
    self().arenaRedMarkEnable = false;
    // The flag was lowered just before, so finding it raised at the end can only come from this
    // notice and not from an earlier round.
    fake.on(mid::LOAD_ARENA_FIGHT_RECORDS, [](const auto&) {
        return FakeGameServer::json({{"error_code", 20002}});
    });
    notice(NoticeType::ARENA);
    pump();
    EXPECT_TRUE(self().arenaRedMarkEnable);
}

// Unlike the arena, the peak notice sends its event before any answer, and the answer sends no
// second one. The only record was already seen, so the flag falls, yet its key is still listed in
// newPeakReportKeyTable.
TEST_F(NoticesTest, ThePeakMarkIsAskedForBeforeTheRecordsAnswer) {
    std::vector<nlohmann::json> marks;
    Subscription listen(services->dispatcher, event::CHECK_MIDDLE_RED_MARK,
                        [&](Event& e) { marks.push_back(e.params); });
    db->peakArenaReportKeys()->setReportKeys(PLAYER, "p1");
    fake.on(mid::PEAK_RECORDS, [](const auto&) {
        return FakeGameServer::json({{"records", {{{"report_key", "p1"}}}}});
    });
    notice(NoticeType::TOP);
    // Checked before the pump on purpose: after it, the order of event and answer could no longer
    // be told apart.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], wire(CheckMiddleRed::PEAK));
    pump();
    EXPECT_FALSE(self().peakArenaRedMarkEnable);
    EXPECT_EQ(self().newPeakReportKeyTable, std::vector<std::string>{"p1"});
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(NoticesTest, CapsCampaignAndBagReloadOnlyFromAnswersTheServerGave) {
    self().maxTeamLev = 40;
    // The refusal also carries a max_lev of 1. Taking the field without looking at error_code
    // first would drop the cap from 40 to 1.
    fake.on(mid::GET_MAXLEVEL, [](const auto&) {
        return FakeGameServer::json({{"error_code", 20002}, {"max_lev", 1}});
    });
    notice(NoticeType::OPEN_LEVEL);
    pump();
    EXPECT_EQ(self().maxTeamLev, 40);
    // The level comes as the string "50" and the color as a number; the level must end up as the
    // number 50.
    fake.on(mid::GET_MAXLEVEL, [](const auto&) {
        return FakeGameServer::json({{"max_lev", "50"}, {"max_color", 6}});
    });
    notice(NoticeType::OPEN_LEVEL);
    pump();
    EXPECT_EQ(self().maxTeamLev, 50);
    EXPECT_EQ(self().maxHeroColor, 6);

    // With the loaded flag already set, a plain load could be answered from memory; the one
    // request shows that the notice forces a reload. The backpack below is tested the same way.
    self().worldMapLoaded_ = true;
    notice(NoticeType::OPEN_CAMPAIGN);
    pump();
    EXPECT_EQ(fake.requestsFor(mid::LOAD_WORLD_MAP).size(), 1u);
    self().backpackLoaded_ = true;
    notice(NoticeType::FIREWORK);
    pump();
    EXPECT_EQ(fake.requestsFor(mid::LOAD_BACKPACK).size(), 1u);
    // Unknown kinds and notices without a kind change nothing.
    Event odd(event::PLAYER_NOTICE, {{"notice_type", 99}});
    services->dispatcher.dispatchEvent(odd);
    Event empty(event::PLAYER_NOTICE, nlohmann::json());
    services->dispatcher.dispatchEvent(empty);
    // Two level requests, one world map and one backpack make four; the two odd notices add none.
    EXPECT_EQ(fake.requests().size(), 4u);
}

// Outside the city the id is queued and the notice's other fields, such as rank, still reach the
// achievement model at once. The next notice in "MainScene" takes the whole queue, 7 and 8, and
// asks for the list a single time.
TEST_F(NoticesTest, AchievementsReachedInABattleWaitForTheCity) {
    services->runningScene = "view";
    notice(NoticeType::ACHIEVEMENT, {{"achieve_id", 7}, {"rank", 3}});
    EXPECT_EQ(self().newAchievementIds, std::vector<long long>{7});
    auto* achievements = services->models->load<Achievement>(ModelType::ACHIEVEMENT);
    EXPECT_EQ(achievements->baseInfo["rank"], 3);
    EXPECT_TRUE(fake.requestsFor(mid::LOAD_ACHIEVEMENT_INFO).empty());

    services->runningScene = "MainScene";
    notice(NoticeType::ACHIEVEMENT, {{"achieve_id", 8}});
    // The queue is emptied before the answer comes, so the ids are held by the pending load from
    // here on.
    EXPECT_TRUE(self().newAchievementIds.empty());
    pump();
    EXPECT_EQ(fake.requestsFor(mid::LOAD_ACHIEVEMENT_INFO).size(), 1u) << "the list loads before the window";
}

// The window needs the list first; when that load fails, the ids are shown with the next ones.
TEST_F(NoticesTest, AchievementsOfAFailedListLoadWaitForTheNextNotice) {
    services->runningScene = "MainScene";
    fake.on(mid::LOAD_ACHIEVEMENT_INFO, [](const auto&) {
        return FakeGameServer::json({{"error_code", 20002}});
    });
    notice(NoticeType::ACHIEVEMENT, {{"achieve_id", 7}});
    EXPECT_TRUE(self().newAchievementIds.empty()) << "taken out for the window";
    pump();
    // The failed load puts the id back. Without that step 7 would be lost, since it left the queue
    // when the load began.
    EXPECT_EQ(self().newAchievementIds, std::vector<long long>{7});

    services->runningScene = "view";
    notice(NoticeType::ACHIEVEMENT, {{"achieve_id", 8}});
    // Returned ids stay ahead of later ones. The scene is no longer the city, so no second load is
    // tried and the request count stays at one.
    EXPECT_EQ(self().newAchievementIds, (std::vector<long long>{7, 8}));
    EXPECT_EQ(fake.requestsFor(mid::LOAD_ACHIEVEMENT_INFO).size(), 1u);
}

// Covers the life of the timer: the first notice creates it, a second one leaves it alone, firing
// clears the handle, and a later notice may start a new one.
TEST_F(NoticesTest, ThePlayOffTimerStartsOnceAndEndsWithTheModel) {
    const nlohmann::json first = {{"is_open", 1}, {"stage", 0}, {"round", 1}};
    notice(NoticeType::PLAYOFFS, first);
    ASSERT_TRUE(self().playoffsHandle);
    // Copied out as a plain number, because the handle itself could be replaced by the second
    // notice.
    const int timer = *self().playoffsHandle;
    notice(NoticeType::PLAYOFFS, {{"is_open", 1}, {"stage", 0}, {"round", 2}});
    EXPECT_EQ(self().playoffsHandle, timer);
    // One second is not enough; the selection happens on the second update, at two seconds in all,
    // even though another notice came in between.
    services->scheduler.update(1.0f);
    EXPECT_EQ(self().playoffSelections_, 0);
    services->scheduler.update(1.0f);
    EXPECT_EQ(self().playoffSelections_, 1);
    EXPECT_FALSE(self().playoffsHandle);

    // A timer still running when the account goes is cancelled with its model.
    notice(NoticeType::PLAYOFFS, first);
    ASSERT_TRUE(self().playoffsHandle);
    services->models->reset();
    // These two updates would have fired the timer. If it were still scheduled, its callback would
    // run for a model that the reset has destroyed.
    services->scheduler.update(1.0f);
    services->scheduler.update(1.0f);
    self();
    EXPECT_EQ(self().playoffSelections_, 0);
}

// A jigsaw festival of twenty pieces: pieces 1 to 10 of type 1, the rest of type 2, each needing 5.
class FakeJigsaw : public JigsawAccess {
public:
    // Piece 2 starts at 5, its full amount, and the others at 4, which gives the test one piece
    // that is complete beforehand.
    FakeJigsaw() {
        for (long long id = 1; id <= 20; ++id)
            pieces.push_back({{"jigsaw_id", id}, {"count", id == 2 ? 5 : 4}});
    }
    // Returns a pointer to the list itself, so counts raised by the notice show up in pieces. Null
    // stands for details that have not been loaded.
    nlohmann::json* jigsawPieces() override { return loaded ? &pieces : nullptr; }
    std::optional<long long> pieceType(long long id) const override { return id <= 10 ? 1 : 2; }
    std::optional<long long> pieceAmount(long long) const override { return 5; }
    void updateRedMark() override { ++marks; }
    nlohmann::json pieces = nlohmann::json::array();
    bool loaded = true;
    int marks = 0;
};

// A count raised past a piece's amount marks it just completed; one already there does not. The ids
// wait for the jigsaw view, which cannot open here.
TEST_F(NoticesTest, AJigsawCountThatReachesAPiecesAmountMarksItAndOnlyItsTypeChanges) {
    auto jigsaw = std::make_shared<FakeJigsaw>();
    setModelAccess(ModelType::JIGSAW, jigsaw);
    // Model access is global, so the fake is removed by a destructor, which also runs when an
    // ASSERT leaves the test early.
    struct Clear {
        ~Clear() { clearModelAccess(); }
    } clear;
    jigsaw->loaded = false;
    notice(NoticeType::JIGSAW_CHANGE, {{"type", 1}, {"count", 6}});
    // The id list is created even without details; it is present but empty, which differs from
    // never having been set.
    ASSERT_TRUE(self().newJigIds);
    EXPECT_TRUE(self().newJigIds->empty());
    EXPECT_EQ(jigsaw->marks, 0) << "no details: nothing more";

    jigsaw->loaded = true;
    notice(NoticeType::JIGSAW_CHANGE, {{"type", 1}, {"count", 6}});
    std::vector<long long> expected;
    // Raising type 1 from 4 to 6 crosses the amount 5 for pieces 1 and 3 to 10. Piece 2 goes from
    // 5 to 6 and was complete already.
    for (long long id = 1; id <= 10; ++id)
        if (id != 2) expected.push_back(id);
    EXPECT_EQ(*self().newJigIds, expected) << "4 to 6 of 5 completes; 5 to 6 does not";
    EXPECT_EQ(jigsaw->pieces[0]["count"], 6);
    EXPECT_EQ(jigsaw->pieces[10]["count"], 4) << "another type";
    EXPECT_EQ(jigsaw->marks, 1);
}

class FakeSingleDay : public SingleDayAccess {
public:
    // Calls back before returning, so the test below needs no pump.
    void loadInfo(const nlohmann::json&, std::function<void()> callback) override {
        ++loads;
        callback();
    }
    int loads = 0;
};

TEST_F(NoticesTest, ASingleDayNoticeLoadsTheFestival) {
    auto day = std::make_shared<FakeSingleDay>();
    setModelAccess(ModelType::SINGLE_DAY, day);
    struct Clear {
        ~Clear() { clearModelAccess(); }
    } clear;
    notice(NoticeType::SINGLE_DAY, {{"type", 3}});
    EXPECT_EQ(day->loads, 1);
}

}  // namespace
}  // namespace ozu::test
