// The single-day festival and the jigsaw board against the development server: two players pair
// and part through each other's word, the day's fights are limited and judged by the server, and
// the jigsaw counts the operator's notices tell are the ones the board is put with. After each
// step the model equals what the store says.
#include <gtest/gtest.h>

#include <httplib.h>

#include "app/activities/models/jigsaw.h"
#include "app/activities/models/single_day.h"
#include "app/model/dev_player_fixture.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace {

namespace code = dev::code;

// Two players on one server. The first acts through the model under test, the second sends bare
// messages, so whatever the model knows of the other side came to it from the server.
class SingleDayServerTest : public DevPlayerTest {
protected:
    void SetUp() override {
        // The host, the client and the first player come from the base fixture, so its setup has
        // to run before anything here.
        DevPlayerTest::SetUp();
        other = std::make_unique<ClientServices>(host.url());
        otherId = other->login("dev2").value("player_id", 0LL);
        // A failed login would read as 0, and every later message naming this player would then be
        // refused for the wrong reason.
        ASSERT_GT(otherId, 0);
        selfId = self->playerID.value_or(0);
        settle();
        // The festival began a minute ago and ends in seven days. The last argument opens it; the
        // closed-festival test passes 0 there.
        host.server().scheduleActivity(1031, host.clock().now() - 60, host.clock().now() + 7 * 86400, 7, 1);
        day = client->models->load<SingleDay>(ModelType::SINGLE_DAY);
    }
    // Sends one message as the second player and waits for the answer. If none comes, the result
    // is a null json, on which value() throws.
    nlohmann::json asOther(int mid, nlohmann::json params = nlohmann::json::object()) {
        std::optional<nlohmann::json> out;
        other->backend->request(mid, std::move(params),
                                [&](error, const nlohmann::json& a, const nlohmann::json&) { out = a; });
        // An EXPECT and not an ASSERT, because gtest's fatal checks can only be used in functions
        // that return void.
        EXPECT_TRUE(other->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(nullptr);
    }
    // The model's copy against a fresh record of the store.
    void expectModelIsStore() {
        settle();
        // The fresh record is asked for outside the model's loadInfo, so the model's copy is
        // compared as its last step left it.
        const nlohmann::json stored = send(mid::LOAD_SINGLE_ACTIVITY, {{"activity_id", 1031}})["details"];
        // A key missing on both sides compares as null with null. That is how a parted player
        // passes, who has no fellow_base_info.
        for (const char* key : {"self_base_info", "fellow_base_info"})
            EXPECT_EQ(day->details().value(key, nlohmann::json()), stored.value(key, nlohmann::json()))
                << key;
    }
    // Runs one action of a model and returns its answer, or null if the callback never ran. A
    // refusal comes back as an answer too, so callers check the model or the error code.
    nlohmann::json call(std::function<void(FestivalModel::Callback)> op) {
        std::optional<nlohmann::json> out;
        op([&](error, const nlohmann::json& a) { out = a; });
        settle();
        return out.value_or(nullptr);
    }
    // False when the answer brought no record, as the callback runs only for a record that was
    // taken.
    bool load() {
        bool loaded = false;
        day->loadInfo({}, [&] { loaded = true; });
        settle();
        return loaded;
    }
    // The second player applies, the first loads and accepts. The festival must be open and
    // neither side may have a fellow yet.
    void paired() {
        asOther(mid::SINGLE_DAY_APPLY_FELLOW, {{"player_id", selfId}});
        ASSERT_TRUE(load());
        call([&](auto cb) { day->acceptFellow({{"player_id", otherId}}, cb); });
        ASSERT_EQ(day->details()["self_base_info"].value("fellow_id", 0LL), otherId);
    }

    std::unique_ptr<ClientServices> other;
    long long otherId = 0, selfId = 0;
    SingleDay* day = nullptr;
};

TEST_F(SingleDayServerTest, AClosedFestivalGivesNoRecordAndRefusesItsMessages) {
    settle();
    // Schedules the same span again but closed, so it is the flag and not the time that shuts the
    // festival.
    host.server().scheduleActivity(1031, host.clock().now() - 60, host.clock().now() + 7 * 86400, 7, 0);
    EXPECT_FALSE(load());
    // This model never had a record, and the refused load must not give it an empty one.
    EXPECT_TRUE(day->details().is_null());
    expectRefused(mid::SINGLE_DAY_APPLY_FELLOW, {{"player_id", otherId}}, code::ACTIVITY_CLOSED);
}

TEST_F(SingleDayServerTest, AnApplicationMarksTheOtherAndAnAcceptancePairsBoth) {
    ASSERT_TRUE(load());
    EXPECT_FALSE(day->isApplyRedMarkShow());
    // A successful answer may carry no error code, and the default of 0 makes it count as success.
    EXPECT_EQ(asOther(mid::SINGLE_DAY_APPLY_FELLOW, {{"player_id", selfId}}).value("error_code", 0), 0);
    // One application waits already, so the same player cannot apply to the same one again.
    EXPECT_EQ(asOther(mid::SINGLE_DAY_APPLY_FELLOW, {{"player_id", selfId}}).value("error_code", 0),
              code::ALREADY_CLAIMED);
    ASSERT_TRUE(load());
    EXPECT_TRUE(day->isApplyRedMarkShow());
    call([&](auto cb) { day->getApplyList({}, cb); });
    ASSERT_EQ(day->applyList().size(), 1u);
    EXPECT_EQ(day->applyList()[0].value("player_id", 0LL), otherId);
    // Fetching the list cleared the flag on the server, and this load brings the cleared flag to
    // the client.
    ASSERT_TRUE(load());
    EXPECT_EQ(day->details()["self_base_info"].value("has_new_apply", -1), 0) << "the list was read";
    // The model's own mark stays on even though the record now says 0: loading turns it on but
    // does not turn it off.
    EXPECT_TRUE(day->isApplyRedMarkShow());

    // Only an application waiting is accepted.
    expectRefused(mid::SINGLE_DAY_ACCEPT_FELLOW, {{"player_id", selfId}}, code::BAD_REQUEST);
    // The same message is now accepted, because the second player's application is waiting; the
    // first player's own id had none.
    call([&](auto cb) { day->acceptFellow({{"player_id", otherId}}, cb); });
    EXPECT_EQ(day->details()["fellow_base_info"].value("player_id", 0LL), otherId);
    expectModelIsStore();
    // Paired players take no more applications.
    ClientServices third(host.url());
    third.login("third");
    std::optional<nlohmann::json> out;
    third.backend->request(mid::SINGLE_DAY_APPLY_FELLOW, {{"player_id", selfId}},
                           [&](error, const nlohmann::json& a, const nlohmann::json&) { out = a; });
    // Each set of services pumps its own requests, so the third player's answer comes only by
    // pumping the third's.
    ASSERT_TRUE(third.pumpUntil([&] { return out.has_value(); }));
    EXPECT_EQ(out->value("error_code", 0), code::BAD_REQUEST);
    // BAD_REQUEST answers several kinds of refusal, so the server's log is what shows that this
    // one was for being paired.
    EXPECT_GE(host.logCount("refused: already paired"), 1u);
}

// A removal waits for the fellow's word: a denial leaves the pair and tells the sender, an
// acceptance parts them. Only the receiving side may answer it.
TEST_F(SingleDayServerTest, ARemovalNeedsTheFellowsWord) {
    paired();
    call([&](auto cb) { day->removeFellow({}, cb); });
    EXPECT_EQ(day->details()["self_base_info"].value("remove_apply", -1), 1);
    // The sender cannot answer its own removal, which would otherwise part the pair without the
    // fellow.
    expectRefused(mid::SINGLE_DAY_ACCEPT_REMOVE, {}, code::BAD_REQUEST);
    // While one removal is waiting, a second one is refused.
    expectRefused(mid::SINGLE_DAY_REMOVE_FELLOW, {}, code::BAD_REQUEST);
    EXPECT_EQ(asOther(mid::SINGLE_DAY_DENY_REMOVE).value("error_code", 0), 0);
    ASSERT_TRUE(load());
    // The state goes from 1, waiting, to 3, denied, and the fellow is still the same.
    EXPECT_EQ(day->details()["self_base_info"].value("remove_apply", -1), 3);
    EXPECT_EQ(day->details()["self_base_info"].value("fellow_id", 0LL), otherId);
    // A denial does not block a new removal, so the sender may ask again.
    call([&](auto cb) { day->removeFellow({}, cb); });
    EXPECT_EQ(asOther(mid::SINGLE_DAY_ACCEPT_REMOVE).value("error_code", 0), 0);
    ASSERT_TRUE(load());
    EXPECT_EQ(day->details()["self_base_info"].value("fellow_id", -1), 0);
    // After parting the field is gone altogether, so code that reads the fellow's record must
    // expect it to be missing.
    EXPECT_FALSE(day->details().contains("fellow_base_info"));
    expectModelIsStore();
}

TEST_F(SingleDayServerTest, PartingAtOnceCostsItsPriceAndIsRefusedOneShort) {
    paired();
    // Parting at once costs 100. With 99 it must be refused, and the same call passes with exactly
    // 100.
    setAmount("crystal", 99);
    expectRefused(mid::SINGLE_DAY_FORCE_DELETE_PARTENER, {}, code::NOT_ENOUGH_CRYSTAL);
    setAmount("crystal", 100);
    call([&](auto cb) { day->forceDeletePartener({}, cb); });
    // The price is taken both in the store and in the client's own copy, 100 - 100 = 0.
    EXPECT_EQ(storedAmount("crystal"), 0);
    EXPECT_EQ(self->crystal, 0);
    ASSERT_TRUE(load());
    EXPECT_EQ(day->details()["self_base_info"].value("fellow_id", -1), 0);
    // With no crystals left either, the code is still BAD_REQUEST: having no fellow is judged
    // before the price.
    expectRefused(mid::SINGLE_DAY_FORCE_DELETE_PARTENER, {}, code::BAD_REQUEST);
}

// The day's third fight is taken and a fourth refused; the server judges each, and a win readies
// the day's award, which turns the mark on.
TEST_F(SingleDayServerTest, TheDaysFightsAreJudgedAndLimited) {
    paired();
    // The order the server holds to is open the mission, select a task, start a fight, give its
    // result. The refusals in between try a step too early or a second time.
    expectRefused(mid::SINGLE_DAY_START_FIGHT, {}, code::BAD_REQUEST);
    call([&](auto cb) { day->openMission({}, cb); });
    expectRefused(mid::SINGLE_DAY_OPEN_MISSION, {}, code::ALREADY_CLAIMED);
    // Task 4 is refused and leaves the selection open, so task 2 can be chosen right after it.
    expectRefused(mid::SINGLE_DAY_SELECT_TASK, {{"task_id", 4}}, code::BAD_REQUEST);
    call([&](auto cb) { day->selectTask({{"task_id", 2}}, cb); });
    expectRefused(mid::SINGLE_DAY_FIGHT_RESULT, {{"formation", teamText()}}, code::BAD_REQUEST);
    // The server decides each fight, so the wins are counted from its answers and the checks below
    // hold for any number from 0 to 3.
    int wins = 0;
    for (int fight = 1; fight <= 3; ++fight) {
        call([&](auto cb) { day->startFight({}, cb); });
        const nlohmann::json result = call([&](auto cb) {
            day->fightResult({{"formation", teamText()}}, cb);
        });
        // The answer must be a result before its win is added; a refusal has no such field and
        // would pass silently as a loss.
        ASSERT_TRUE(result.contains("win")) << result.dump();
        wins += result.value("win", 0);
        // A result is taken once.
        expectRefused(mid::SINGLE_DAY_FIGHT_RESULT, {{"formation", teamText()}}, code::BAD_REQUEST);
    }
    // The three fights are used up whether they were won or lost.
    expectRefused(mid::SINGLE_DAY_START_FIGHT, {}, code::NO_USES_LEFT);
    ASSERT_TRUE(load());
    const nlohmann::json& days = day->details()["self_daily_infos"];
    // All three fights belong to one day, so there is one entry for them and not three.
    ASSERT_EQ(days.size(), 1u);
    // A single win is enough to ready the award, and further wins do not change it.
    EXPECT_EQ(days[0].value("award_status", -1), wins > 0 ? 1 : 0);
    EXPECT_EQ(days[0].value("fight_times", -1), 3);
    // Each win gives ten points and a loss none, so two wins out of three make 20.
    EXPECT_EQ(day->details()["self_base_info"].value("score", -1), 10 * wins);
    const nlohmann::json rank = call([&](auto cb) { day->getRankInfo({}, cb); });
    EXPECT_EQ(rank.value("self_rank", 0), 1);
    ASSERT_EQ(rank["rank_list"].size(), 1u);
    EXPECT_EQ(rank["rank_list"][0].value("score", -1), 10 * wins);
}

// The counts of the tiles reach the server by operator notices over HTTP, while putting and
// claiming go through the model like a player's.
class JigsawServerTest : public DevPlayerTest {
protected:
    // Returns the HTTP status, or 0 when no answer came, so a refused notice (400) is not mistaken
    // for a failed connection.
    int notice(const nlohmann::json& params) {
        settle();
        httplib::Client http("127.0.0.1", host.server().port());
        auto res =
            http.Post("/player_notice",
                      httplib::Params{{"payload", nlohmann::json{{"player_id", self->playerID.value_or(0)},
                                                                 {"notice_type", 7},
                                                                 {"params", params}}
                                                      .dump()}});
        return res ? res->status : 0;
    }
    // One message serves two purposes: a jigsaw_id puts a tile and an award_index claims an award.
    nlohmann::json put(const nlohmann::json& params) {
        std::optional<nlohmann::json> out;
        jigsaw->put(params, [&](error, const nlohmann::json& a) { out = a; });
        settle();
        return out.value_or(nullptr);
    }
    void load() {
        jigsaw->loadInfo({});
        settle();
    }
    // Null until a test fetches the model, which it must do before it calls load() or put().
    Jigsaw* jigsaw = nullptr;
};

// Kind 1 is tiles 1, 6, 11 and 16, needing 3, 5, 10 and 20.
TEST_F(JigsawServerTest, ACountTheNoticeTellsIsTheStoresAndATileIsPutOnceAtItsAmount) {
    jigsaw = client->models->load<Jigsaw>(ModelType::JIGSAW);
    EXPECT_EQ(notice({{"type", 1}, {"count", 2}}), 200);
    load();
    ASSERT_NE(jigsaw->jigsawPieces(), nullptr);
    // The list starts at index 0, so this is tile 1 and the next is tile 2, which is of another
    // kind and stays at 0.
    EXPECT_EQ((*jigsaw->jigsawPieces())[0].value("count", -1), 2);
    EXPECT_EQ((*jigsaw->jigsawPieces())[1].value("count", -1), 0) << "another kind";
    expectRefused(mid::Put_Jigsaw, {{"jigsaw_id", 1}}, code::NOT_REACHED);
    // A notice sets the count and does not add to it. Added up, 2 + 3 would be 5 and tile 6 could
    // be put, but it is refused below.
    EXPECT_EQ(notice({{"type", 1}, {"count", 3}}), 200);
    EXPECT_EQ(put({{"jigsaw_id", 1}}).value("error_code", 0), 0);
    expectRefused(mid::Put_Jigsaw, {{"jigsaw_id", 1}}, code::ALREADY_CLAIMED);
    expectRefused(mid::Put_Jigsaw, {{"jigsaw_id", 6}}, code::NOT_REACHED);
    // The board ends at tile 20, and a request that names neither a tile nor an award is just as
    // bad.
    expectRefused(mid::Put_Jigsaw, {{"jigsaw_id", 21}}, code::BAD_REQUEST);
    expectRefused(mid::Put_Jigsaw, {}, code::BAD_REQUEST);
    expectRefused(mid::Put_Jigsaw, {{"award_index", 0}}, code::NOT_REACHED);
    load();
    EXPECT_EQ((*jigsaw->jigsawPieces())[0].value("is_put", -1), 1);
    // Tile 1 is put and tile 6 has 3 of its 5, so nothing is waiting for the player.
    EXPECT_FALSE(jigsaw->redMark());
    // Operator notices that the rules cannot take are refused.
    EXPECT_EQ(notice({{"type", 1}}), 400);
    // Kinds start at 1, so 0 names none; the notice before it lacks its count.
    EXPECT_EQ(notice({{"type", 0}, {"count", 3}}), 400);
}

TEST_F(JigsawServerTest, TheAwardsOpenWithTilesPutAndAreClaimedOnce) {
    jigsaw = client->models->load<Jigsaw>(ModelType::JIGSAW);
    // Tiles 1 to 5, one of each kind, need 3; tiles 6 to 10 need 5.
    for (long long kind = 1; kind <= 5; ++kind) ASSERT_EQ(notice({{"type", kind}, {"count", 3}}), 200);
    for (long long id = 1; id <= 4; ++id) put({{"jigsaw_id", id}});
    // Four of the five tiles are not enough for the first award; tile 5 opens it.
    expectRefused(mid::Put_Jigsaw, {{"award_index", 0}}, code::NOT_REACHED);
    put({{"jigsaw_id", 5}});
    // Read just before the claim, so that the check measures the award's 50 crystals and not the
    // player's starting amount.
    const long long crystals = storedAmount("crystal");
    EXPECT_EQ(put({{"award_index", 0}}).value("error_code", 0), 0);
    EXPECT_EQ(storedAmount("crystal"), crystals + 50);
    EXPECT_EQ(self->crystal, crystals + 50);
    expectRefused(mid::Put_Jigsaw, {{"award_index", 0}}, code::ALREADY_CLAIMED);
    load();
    // The award is claimed and tiles 6 to 10 stand at 3 of 5, so nothing keeps the mark on.
    EXPECT_FALSE(jigsaw->redMark());
    for (long long kind = 1; kind <= 5; ++kind) ASSERT_EQ(notice({{"type", kind}, {"count", 5}}), 200);
    for (long long id = 6; id <= 10; ++id) put({{"jigsaw_id", id}});
    load();
    // Every tile that reached its amount has been put by now, so the mark can come only from the
    // second award, which claiming it confirms.
    EXPECT_TRUE(jigsaw->redMark()) << "the second award is ready";
    EXPECT_EQ(put({{"award_index", 1}}).value("error_code", 0), 0);
    load();
    EXPECT_FALSE(jigsaw->redMark());
}

}  // namespace
}  // namespace ozu::test
