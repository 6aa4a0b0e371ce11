// The mentor class state of the friends model: the mission sort and update, the relations of a
// base, the application mark, the start-up block; and two players of one development server
// making a class and claiming a mission award, their models equal to the store.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/chat/models/message_manager.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/social_system.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Tests the class part of SocialSystem in two settings. In the first, one client works against a
// fake server, and tests set the model's lists by hand, dispatch events or change the scripted
// answer, then read the lists and the mark events. In the second, two clients are logged in to one
// development server and are pumped together, since what one of them does reaches the other only
// while that one runs as well. There the models are compared with values read from the server's
// store.
nlohmann::json mission(long long id, int complete, int awarded) {
    return {{"table_id", id}, {"is_complete", complete}, {"is_awarded", awarded}};
}

// Keeps the order of the list, so one comparison checks sorting and dropping together. A mission
// without an id shows up as 0 instead of throwing.
std::vector<long long> tableIds(const nlohmann::json& list) {
    std::vector<long long> out;
    for (const nlohmann::json& m : list) out.push_back(m.value("table_id", 0LL));
    return out;
}

// One client against a server that answers what the test sets; the mark events it heard.
class MentorClassTest : public testing::Test {
protected:
    void SetUp() override {
        // The handler reads info when a request arrives, not now, so a test changes the next
        // answer by assigning to the member. It is in place before the client is made.
        fake.on(mid::GET_CLASS_INFO,
                [this](const FakeGameServer::Request&) { return FakeGameServer::json(info); });
        services = std::make_unique<ClientServices>(fake.url("/api"));
        // The mark travels in the event's extra and not in its params.
        services->dispatcher.addEventListener(event::REFRESH_CLASS_MISSION_RED,
                                              [this](Event& e) { marks.push_back(e.extra); });
    }
    // Tests call this before they dispatch anything, so that the model exists to hear the events.
    SocialSystem& social() { return *services->models->load<SocialSystem>(ModelType::SOCIAL_SYSTEM); }
    void dispatch(std::string_view name, nlohmann::json params) {
        services->dispatcher.dispatchEvent(Event(name, std::move(params)));
    }

    FakeGameServer fake;
    nlohmann::json info = nlohmann::json::object();
    std::unique_ptr<ClientServices> services;
    std::vector<nlohmann::json> marks;
};

TEST_F(MentorClassTest, TheSortKeepsWaitingThenOpenMissionsAndDropsAwardedAndHiddenOnes) {
    SocialSystem& s = social();
    // 1004 is withdrawn by the mission table.
    s.classMissionList = {nlohmann::json{mission(1001, 1, 0), mission(1002, 0, 0), mission(1003, 1, 1),
                                         mission(1004, 1, 0), mission(1005, 1, 0)},
                          nlohmann::json{mission(2001, 0, 0), mission(2002, 1, 1)}};
    EXPECT_TRUE(s.sortClassMissionList());
    // 1003 is already awarded and 1004 hidden, so both are dropped. 1001 and 1005 wait for their
    // award and come before 1002, which is still open and stood between them. The finish number
    // counts just those two.
    EXPECT_EQ(tableIds(s.classMissionList[0]), (std::vector<long long>{1001, 1005, 1002}));
    EXPECT_EQ(tableIds(s.classMissionList[1]), (std::vector<long long>{2001}));
    EXPECT_EQ(s.classMissionFinishNum[0], 2);
    // 2002 is complete but its award is taken, so it does not count as waiting.
    EXPECT_EQ(s.classMissionFinishNum[1], 0);
    // Nothing waiting: no award, and missing lists count as empty.
    s.classMissionList = {nlohmann::json{mission(1002, 0, 0)}, nlohmann::json()};
    EXPECT_FALSE(s.sortClassMissionList());
    EXPECT_EQ(s.classMissionFinishNum[0], 0);
}

TEST_F(MentorClassTest, AMissionUpdateReplacesOnlyTheMissionOfItsIdAndNamesItsList) {
    SocialSystem& s = social();
    s.classMissionList = {nlohmann::json{mission(1001, 0, 0), mission(1002, 0, 0)},
                          nlohmann::json{mission(2001, 0, 0)}};
    dispatch(event::UPDATE_MASTER_MISSION, mission(2001, 1, 0));
    EXPECT_EQ(tableIds(s.classMissionList[0]), (std::vector<long long>{1001, 1002}));
    ASSERT_EQ(s.classMissionList[1].size(), 1u);
    EXPECT_EQ(s.classMissionList[1][0]["is_complete"], 1);
    ASSERT_EQ(marks.size(), 1u);
    // classType counts from 1 while the lists are indexed from 0: a mission of classMissionList[1]
    // is named as 2.
    EXPECT_EQ(marks.back(), (nlohmann::json{{"hasRed", true}, {"classType", 2}}));
    // An awarded mission leaves its list; the other list is kept as it was.
    dispatch(event::UPDATE_MASTER_MISSION, mission(1002, 1, 1));
    EXPECT_EQ(tableIds(s.classMissionList[0]), (std::vector<long long>{1001}));
    // The list named here holds only the open mission 1001 now. hasRed is still true because 2001
    // waits in the other list: the mark speaks for both, while classType tells where the update
    // belonged.
    EXPECT_EQ(marks.back(), (nlohmann::json{{"hasRed", true}, {"classType", 1}}));
    // An id in neither list changes nothing and names list 1.
    dispatch(event::UPDATE_MASTER_MISSION, mission(2001, 1, 1));
    // This mission is complete and not awarded, so it would light the mark if an unknown id were
    // added to a list.
    dispatch(event::UPDATE_MASTER_MISSION, mission(9999, 1, 0));
    EXPECT_EQ(tableIds(s.classMissionList[0]), (std::vector<long long>{1001}));
    EXPECT_TRUE(s.classMissionList[1].empty());
    EXPECT_EQ(marks.back(), (nlohmann::json{{"hasRed", false}, {"classType", 1}}));
}

TEST_F(MentorClassTest, ARelationIsFilledOnlyFromABaseWithAcceptTimesAndTheFirstApplicationDecidesTheMark) {
    SocialSystem& s = social();
    const nlohmann::json teacher = {{"player_id", 7}, {"player_name", "師"}};
    // Each array holds the teacher's side at index 0 and the student's at index 1. So 30 from
    // intimacies goes to teacherInfo and 50 from broke_time to studentInfo, and the relation with
    // no student is null.
    const nlohmann::json base = {{"accept_time", {100, 0}},     {"broke_time", {0, 50}},
                                 {"daily_apply_times", {1, 2}}, {"daily_intimacy_add", {3, 4}},
                                 {"intimacies", {30, 0}},       {"relations", {teacher, nullptr}}};
    s.freshBaseInfo(base);
    EXPECT_EQ(s.teacherInfo["idInfo"], teacher);
    EXPECT_EQ(s.teacherInfo["intimacy"], 30);
    EXPECT_EQ(s.studentInfo["brokeTime"], 50);
    EXPECT_EQ(s.teacherRecord()["id"]["player_id"], 7);
    nlohmann::json noStart = base;
    // The second base is taken in over a filled state, so the old relations have to be cleared and
    // not merely left unfilled. Both become empty objects, while teacherRecord() turns null, which
    // is how a caller tells that there is no teacher.
    noStart.erase("accept_time");
    s.freshBaseInfo(noStart);
    EXPECT_EQ(s.teacherInfo, nlohmann::json::object());
    EXPECT_EQ(s.studentInfo, nlohmann::json::object());
    EXPECT_TRUE(s.teacherRecord().is_null());

    // With a teacher, an application for the teacher side is no mark, whatever follows it.
    s.freshBaseInfo(base);
    s.classApplyList = {{{"player_id", 8}, {"relation_type", 1}}, {{"player_id", 9}, {"relation_type", 2}}};
    EXPECT_FALSE(s.checkHasTeacherApplyRed());
    // The same two applications in the other order: type 2 now stands first and lights the mark,
    // though type 1 follows it.
    s.classApplyList = {{{"player_id", 9}, {"relation_type", 2}}, {{"player_id", 8}, {"relation_type", 1}}};
    EXPECT_TRUE(s.checkHasTeacherApplyRed());
    s.classApplyList = nlohmann::json::array();
    EXPECT_FALSE(s.checkHasTeacherApplyRed());
}

TEST_F(MentorClassTest, TheClassInformationIsTakenInAnewAndARefusedAnswerChangesNothing) {
    SocialSystem& s = social();
    s.classApplyList = {{{"player_id", 8}, {"relation_type", 1}}};
    s.classMissionList = {nlohmann::json{mission(1001, 1, 0)}, nlohmann::json{mission(2001, 1, 0)}};
    // A start-up block without lists empties the kept ones.
    Event startUp("GET_CLASS_INFO", nlohmann::json{{"base_info", nlohmann::json::object()}});
    // The event is handed to the method directly and not dispatched, so only this method acts on
    // it.
    s.getStartTeacherInfo(startUp);
    EXPECT_TRUE(s.classApplyList.empty());
    EXPECT_TRUE(s.classMissionList[0].empty());
    EXPECT_TRUE(s.classMissionList[1].empty());
    ASSERT_EQ(marks.size(), 1u);
    // This mark has no classType, as it speaks for the whole class information and not for one
    // updated mission.
    EXPECT_EQ(marks.back(), (nlohmann::json{{"hasRed", false}}));

    info = {{"apply_list", {{{"player_id", 8}, {"relation_type", 2}}}},
            {"mission_list", {{mission(1002, 0, 0), mission(1001, 1, 0)}, nlohmann::json::array()}}};
    bool done = false;
    s.getClassInfo([&](error, const nlohmann::json&) { done = true; });
    ASSERT_TRUE(services->pumpUntil([&] { return done; }));
    // The answer listed 1002 first. The order here shows that the lists are sorted as they are
    // taken in, without a separate call.
    EXPECT_EQ(tableIds(s.classMissionList[0]), (std::vector<long long>{1001, 1002}));
    EXPECT_EQ(s.classApplyList.size(), 1u);
    EXPECT_EQ(marks.back(), (nlohmann::json{{"hasRed", true}}));

    // The callback runs for a refused answer as well, so waiting on done ends here too. The number
    // of marks staying at 2 shows that no event was sent.
    info = {{"error_code", 20002}};
    done = false;
    s.getClassInfo([&](error, const nlohmann::json&) { done = true; });
    ASSERT_TRUE(services->pumpUntil([&] { return done; }));
    EXPECT_EQ(tableIds(s.classMissionList[0]), (std::vector<long long>{1001, 1002}));
    EXPECT_EQ(marks.size(), 2u);
}

// dev and dev2, each a models-only client of one development server with its chat socket open.
class TwoClassmatesTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* sid : {"dev", "dev2"}) {
            auto c = std::make_unique<ClientServices>(host.url());
            // Loaded before the login, so that the model is there when the player's data arrives.
            c->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
            // The listener stays with the client after this round of the loop has ended, so it
            // shares the counter instead of referring to a local. It is registered before the
            // login, so an early opening of the socket is not missed.
            auto opened = std::make_shared<int>(0);
            c->dispatcher.addEventListener(event::CHAT_SESSION_OPENED, [opened](Event&) { ++*opened; });
            // ids and clients grow together: index 0 is dev and index 1 is dev2 in both.
            ids.push_back(c->login(sid).value("player_id", 0LL));
            c->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
            // Both conditions matter: without the open socket a client would not hear what the
            // other does, and with requests still live a late answer could change the models in
            // the middle of a test.
            ASSERT_TRUE(c->pumpUntil([&] { return *opened >= 1 && c->backend->liveRequests() == 0; }));
            clients.push_back(std::move(c));
        }
    }
    SocialSystem& social(std::size_t who) {
        return *clients[who]->models->load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    }
    SelfPlayer& self(std::size_t who) {
        return *clients[who]->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    }
    // Runs the two clients in turn until the condition holds or five seconds have passed. Pumping
    // only one would leave messages for the other unhandled. The condition is tested before the
    // deadline, so one that already holds succeeds without any pumping.
    bool pumpBoth(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            for (auto& c : clients) {
                c->backend->waitForActivity(2);
                c->scheduler.update(0);
            }
        }
        return true;
    }
    // Sends through a model and waits for the answer; its refusal code, 0 for none.
    long long call(const std::function<void(LoadCallback)>& send) {
        bool done = false;
        // Tells a missing answer from a good one: -1 stays if none comes, while an answer without
        // error_code gives 0.
        long long code = -1;
        send([&](error, const nlohmann::json& answer) {
            done = true;
            code = answer.value("error_code", 0LL);
        });
        EXPECT_TRUE(pumpBoth([&] { return done; }));
        return code;
    }
    // The server is running while the test reads, so the query goes through inTransaction. A
    // result of -1 means that no row matched.
    long long storeValue(const char* sql, long long id) {
        long long out = -1;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(sql);
            st.bind(1, id);
            if (st.step()) out = st.integer(0);
        });
        return out;
    }
    long long storeCrystal(long long id) {
        long long out = 0;
        host.server().inTransaction(
            [&] { out = dev::DevPlayer::load(host.server().store(), id)->get("crystal"); });
        return out;
    }

    // Declared first and so destroyed last, after the clients connected to it.
    DevServerHost host;
    std::vector<std::unique_ptr<ClientServices>> clients;
    std::vector<long long> ids;
};

TEST_F(TwoClassmatesTest, AClassIsAppliedForAcceptedAndAMissionAwardIsPaidOnceWithTheModelsOnTheStore) {
    // dev asks dev2 to teach him; dev2's client hears of it and shows the mark.
    ASSERT_EQ(call([&](auto cb) {
                  social(0).ApplyRelation({{"player_id", ids[1]}, {"relation_type", 1}}, cb);
              }),
              0);
    // call() returns when dev has the answer. The application reaches dev2 over its own
    // connection, perhaps later, so it is waited for.
    ASSERT_TRUE(pumpBoth([&] { return !social(1).classApplyList.empty(); }));
    EXPECT_EQ(social(1).classApplyList[0]["player_id"], ids[0]);
    EXPECT_TRUE(social(1).checkHasTeacherApplyRed());
    ASSERT_EQ(call([&](auto cb) { social(1).acceptTeachApply({{"player_id", ids[0]}}, cb); }), 0);
    // Checked without a wait, since the accepting client fills its student from the answer to its
    // own request. dev only learns of the acceptance from the server, which is why the check on
    // the teacher's side has to pump first.
    EXPECT_EQ(social(1).studentInfo["idInfo"]["player_id"], ids[0]);
    EXPECT_TRUE(social(1).classApplyList.empty());
    ASSERT_TRUE(pumpBoth([&] { return social(0).teacherRecord().is_object(); }));
    EXPECT_EQ(social(0).teacherRecord()["id"]["player_id"], ids[1]);
    EXPECT_EQ(storeValue("SELECT teacher_id FROM class_relations WHERE student_id = ?", ids[0]), ids[1]);

    // dev is past level 20: mission 1001 waits for dev2, who claims it once.
    ASSERT_EQ(call([&](auto cb) { social(1).getClassInfo(cb); }), 0);
    // Asserted before the first mission is read below.
    ASSERT_FALSE(social(1).classMissionList[0].empty());
    ASSERT_EQ(social(1).classMissionList[0][0]["table_id"], 1001);
    const long long before = storeCrystal(ids[1]);
    ASSERT_EQ(call([&](auto cb) { social(1).getClassAward({{"table_id", 1001}}, cb); }), 0);
    // The good answer alone does not yet prove that the mission has left the list, so that is
    // waited for before the crystals are compared.
    ASSERT_TRUE(pumpBoth([&] { return social(1).classMissionList[0][0]["table_id"] != 1001; }));
    EXPECT_EQ(storeCrystal(ids[1]), before + 50);
    EXPECT_EQ(self(1).crystal, storeCrystal(ids[1]));
    // The claim is sent again although the mission has left the client's list, so it is the server
    // that refuses it. The crystals stay at before + 50 and class_awards keeps its single row.
    EXPECT_EQ(call([&](auto cb) { social(1).getClassAward({{"table_id", 1001}}, cb); }), 20031);
    EXPECT_EQ(storeCrystal(ids[1]), before + 50);
    EXPECT_EQ(storeValue("SELECT COUNT(*) FROM class_awards WHERE player_id = ?", ids[1]), 1);
}

}  // namespace
}  // namespace ozu::test
