// The development server's mentor classes: applying, accepting, denying and ending a relation,
// each refusal at its boundary with the store unchanged, and a mission award paid once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Three players talk to one server: a test sends a message as one of them, reads the refusal code
// from the answer and compares a text snapshot of the store taken before and after. The first test
// follows a single relation from application to break, and the second pays a mission award out of
// such a relation. Steps build on each other within a test, so moving one changes which refusal
// the later ones meet. These codes are the ones the server answers with, and 0 stands for no
// refusal.
constexpr long long HAS_TEACHER = 33102;
constexpr long long HAS_STUDENT = 33103;
constexpr long long OTHER_HAS_STUDENT = 33105;
constexpr long long CLASS_ASKED = 33106;
constexpr long long NO_CLASS_APPLY = 33107;
constexpr long long NO_RELATION = 33108;
constexpr long long ALREADY_IN_CLASS = 33109;

// The vectors tokens and ids are filled in login order and share their index, so in the tests 0 is
// kim, 1 is lee and 2 is park.
class ClassServerTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* sid : {"kim", "lee", "park"}) {
            DevServer::Reply r =
                host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 3}});
            ASSERT_EQ(r.status, 200) << r.body.dump();
            tokens.push_back(r.body.value("token", ""));
            ids.push_back(r.body.value("player_id", 0LL));
        }
    }
    dev::DevStore& store() { return host.server().store(); }
    // Takes params by value, so the mid and token written here stay out of the case tables, whose
    // params are printed after the call when a check fails.
    DevServer::Reply send(std::size_t who, int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = tokens[who];
        return host.server().handle(params);
    }
    // A body without error_code reads as 0, which lets success and refusal be compared in the same
    // way.
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Every class row and the crystals of each player, to compare around a refusal.
    std::string snapshot() {
        std::string out;
        // Every row becomes a piece of text, so a row added, removed or changed in one of these
        // columns alters the snapshot.
        for (const char* sql :
             {"SELECT teacher_id || ':' || student_id || ':' || accept_time FROM class_relations",
              "SELECT from_id || '>' || to_id || ':' || teacher_id FROM class_applies",
              "SELECT player_id || ':' || table_id FROM class_awards",
              "SELECT player_id || ':' || side FROM class_broken"}) {
            // Sorting by the text itself keeps the snapshot independent of the order in which the
            // store returns rows.
            auto st = store().prepare(std::string(sql) + " ORDER BY 1");
            while (st.step()) out += st.text(0) + ";";
            // Closes each table's part even when it is empty, so the same text in another table
            // gives a different snapshot.
            out += "|";
        }
        // Crystals are included so that a refusal which still paid or charged somebody would show.
        for (long long id : ids)
            out += std::to_string(dev::DevPlayer::load(store(), id)->get("crystal")) + ",";
        return out;
    }
    // Writes the level straight into the store, past the server's own messages. The player must be
    // saved, as the change is made on a loaded object.
    void setLevel(std::size_t who, long long lev) {
        std::optional<dev::DevPlayer> p = dev::DevPlayer::load(store(), ids[who]);
        p->set("lev", lev);
        p->save(store());
    }
    // Loads the player afresh on each call, so the value is what the store holds after the last
    // message.
    long long crystal(std::size_t who) { return dev::DevPlayer::load(store(), ids[who])->get("crystal"); }

    DevServerHost host;
    std::vector<std::string> tokens;
    std::vector<long long> ids;
};

TEST_F(ClassServerTest, ApplicationsAndRelationsAreRefusedWhereTheyCannotBeAndTheStoreStaysAsItWas) {
    // kim asks lee to teach him.
    ASSERT_EQ(refusal(send(0, mid::APPLY_RELATION, {{"player_id", ids[1]}, {"relation_type", 1}})), 0);
    const nlohmann::json leeInfo = send(1, mid::GET_CLASS_INFO).body;
    ASSERT_EQ(leeInfo["apply_list"].size(), 1u);
    EXPECT_EQ(leeInfo["apply_list"][0]["player_id"], ids[0]);
    // For lee the application concerns his student.
    EXPECT_EQ(leeInfo["apply_list"][0]["relation_type"], 2);
    struct Case {
        std::size_t who;
        int mid;
        nlohmann::json params;
        long long code;
    };
    // At this point the one open application is kim's to lee. That is why park cannot accept it,
    // kim cannot accept it himself by naming lee, and lee has nothing from park to deny. Kim's
    // second application to lee meets the first one and gets CLASS_ASKED.
    const std::vector<Case> refused = {
        {0, mid::APPLY_RELATION, {{"player_id", ids[0]}, {"relation_type", 1}}, 33101},
        {0, mid::APPLY_RELATION, {{"player_id", 99999999}, {"relation_type", 1}}, dev::code::BAD_REQUEST},
        {0, mid::APPLY_RELATION, {{"player_id", ids[1]}, {"relation_type", 3}}, dev::code::BAD_REQUEST},
        {0, mid::APPLY_RELATION, {{"player_id", ids[1]}, {"relation_type", 1}}, CLASS_ASKED},
        {2, mid::ACCEPT_TEACH_APPLY, {{"player_id", ids[0]}}, NO_CLASS_APPLY},
        {0, mid::ACCEPT_TEACH_APPLY, {{"player_id", ids[1]}}, NO_CLASS_APPLY},
        {1, mid::DENY_TEACH_APPLY, {{"player_id", ids[2]}}, NO_CLASS_APPLY},
        {0, mid::TERMINATE_RELATION, {{"relation_type", 1}}, NO_RELATION},
    };
    for (const Case& c : refused) {
        // Taken anew for each case, so a change is blamed on the request that made it.
        const std::string before = snapshot();
        EXPECT_EQ(refusal(send(c.who, c.mid, c.params)), c.code) << c.params.dump();
        EXPECT_EQ(snapshot(), before) << c.params.dump();
    }
    // park also asks lee; lee takes kim, then park's application can no longer be accepted.
    ASSERT_EQ(refusal(send(2, mid::APPLY_RELATION, {{"player_id", ids[1]}, {"relation_type", 1}})), 0);
    const DevServer::Reply accepted = send(1, mid::ACCEPT_TEACH_APPLY, {{"player_id", ids[0]}});
    ASSERT_EQ(refusal(accepted), 0) << accepted.body.dump();
    // Slot 0 of relations, accept_time and broke_time is the player's teacher and slot 1 his
    // student, one less than the relation_type. Lee now teaches kim, so kim stands in lee's slot
    // 1.
    EXPECT_EQ(accepted.body["base_info"]["relations"][1]["player_id"], ids[0]);
    EXPECT_EQ(accepted.body["base_info"]["accept_time"][1], host.clock().now());
    // Park's application to lee is still open here, yet his new one gets OTHER_HAS_STUDENT and not
    // CLASS_ASKED, so the taken place is reported before the open application. In the last row kim
    // has no student and lee no teacher; the relation they already share is what refuses it.
    for (const Case& c : std::vector<Case>{
             {1, mid::ACCEPT_TEACH_APPLY, {{"player_id", ids[2]}}, HAS_STUDENT},
             {2, mid::APPLY_RELATION, {{"player_id", ids[1]}, {"relation_type", 1}}, OTHER_HAS_STUDENT},
             {0, mid::APPLY_RELATION, {{"player_id", ids[2]}, {"relation_type", 1}}, HAS_TEACHER},
             {0, mid::APPLY_RELATION, {{"player_id", ids[1]}, {"relation_type", 2}}, ALREADY_IN_CLASS}}) {
        const std::string before = snapshot();
        EXPECT_EQ(refusal(send(c.who, c.mid, c.params)), c.code) << c.params.dump();
        EXPECT_EQ(snapshot(), before) << c.params.dump();
    }
    // The refused acceptance kept park's application; lee denies it, once.
    EXPECT_EQ(refusal(send(1, mid::DENY_TEACH_APPLY, {{"player_id", ids[2]}})), 0);
    // The first denial removed the application, so the same request now finds none.
    EXPECT_EQ(refusal(send(1, mid::DENY_TEACH_APPLY, {{"player_id", ids[2]}})), NO_CLASS_APPLY);
    // kim ends it: both sides lose the relation and note the break.
    const DevServer::Reply ended = send(0, mid::TERMINATE_RELATION, {{"relation_type", 1}});
    ASSERT_EQ(refusal(ended), 0);
    EXPECT_TRUE(ended.body["base_info"]["relations"][0].is_null());
    EXPECT_EQ(ended.body["base_info"]["broke_time"][0], host.clock().now());
    const nlohmann::json after = send(1, mid::GET_CLASS_INFO).body;
    EXPECT_TRUE(after["base_info"]["relations"][1].is_null());
    EXPECT_EQ(after["base_info"]["broke_time"][1], host.clock().now());
    // One side's ending is enough: when lee tries to end it from his side with type 2, nothing is
    // left to end.
    EXPECT_EQ(refusal(send(1, mid::TERMINATE_RELATION, {{"relation_type", 2}})), NO_RELATION);
}

TEST_F(ClassServerTest, AMissionAwardIsPaidOnceFromTheLevelItAsksForAndNeverForAHiddenMission) {
    ASSERT_EQ(refusal(send(0, mid::APPLY_RELATION, {{"player_id", ids[1]}, {"relation_type", 1}})), 0);
    ASSERT_EQ(refusal(send(1, mid::ACCEPT_TEACH_APPLY, {{"player_id", ids[0]}})), 0);
    // Mission 1002 asks for a student of level 30 and pays 100 crystals.
    setLevel(0, 29);
    std::string before = snapshot();
    // Lee claims as the teacher, but the level that counts is kim's, set to 29 just above, one
    // short of the 30 asked for.
    EXPECT_EQ(refusal(send(1, mid::GET_CLASS_MISSION_AWARD, {{"table_id", 1002}})), dev::code::NOT_REACHED);
    EXPECT_EQ(snapshot(), before);
    setLevel(0, 30);
    const long long had = crystal(1);
    const DevServer::Reply paid = send(1, mid::GET_CLASS_MISSION_AWARD, {{"table_id", 1002}});
    ASSERT_EQ(refusal(paid), 0) << paid.body.dump();
    EXPECT_EQ(paid.body["awards"]["crystal"], 100);
    EXPECT_EQ(crystal(1), had + 100);
    // The payment changed lee's crystals and the award rows, so the snapshot is renewed before the
    // refusals that must leave it alone.
    before = snapshot();
    EXPECT_EQ(refusal(send(1, mid::GET_CLASS_MISSION_AWARD, {{"table_id", 1002}})),
              dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(snapshot(), before);
    // The student has no student of his own; the hidden 1004 and an unknown mission are refused.
    for (auto [who, id, code] : {std::tuple{std::size_t{0}, 1002LL, dev::code::NOT_REACHED},
                                 std::tuple{std::size_t{1}, 1004LL, dev::code::BAD_REQUEST},
                                 std::tuple{std::size_t{1}, 4242LL, dev::code::BAD_REQUEST}}) {
        EXPECT_EQ(refusal(send(who, mid::GET_CLASS_MISSION_AWARD, {{"table_id", id}})), code) << id;
        EXPECT_EQ(snapshot(), before) << id;
    }
    const nlohmann::json missions = send(1, mid::GET_CLASS_INFO).body["mission_list"][0];
    for (const nlohmann::json& m : missions) {
        if (m["table_id"] == 1002) {
            EXPECT_EQ(m["is_awarded"], 1);
        }
    }
}

}  // namespace
}  // namespace ozu::test
