// The firework, scratch-card, beach and star-treasure models against a scripted server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "app/activities/models/small_festivals.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

using Result = std::optional<std::pair<error, nlohmann::json>>;
// A refusal travels in the body as a nonzero error_code, so callbacks still see error::OK with it;
// models have to look into the body to tell it apart.
const nlohmann::json REFUSED = {{"error_code", 20002}};

// Each test gets its own scripted server and client services. The server is declared before the
// services, so it is built first and destroyed last, and the services never outlive the address
// they were given.
class SmallFestivalsTest : public testing::Test {
protected:
    void SetUp() override { services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, nullptr); }
    // Loads through the model manager, so repeated calls are expected to reach the same instance;
    // the game-over test sets fields through one call and reads them through the next. The null
    // check is an EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    template <class M>
    M& model(ModelType type) {
        M* m = services->models->load<M>(type);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    BeachActivity& beach() { return model<BeachActivity>(ModelType::BEACH_ACTIVITY); }
    StarTreasure& star() { return model<StarTreasure>(ModelType::STAR_TREASURE); }
    // The handler owns its copy of the body, so it can answer long after this call has returned.
    // Tests register the same mid again with another body and count on the newest one being
    // served.
    void reply(int mid, nlohmann::json body) {
        fake.on(mid, [body = std::move(body)](const auto&) { return FakeGameServer::json(body); });
    }
    // Starts one request and pumps the client until no request is live. An empty result means the
    // callback did not run; if it ran twice, the second call's values would replace the first's.
    // The lambda writes to a local by reference, which is why the pumping has to finish before the
    // return.
    template <typename Send>
    Result run(Send send) {
        Result out;
        send([&](error e, const nlohmann::json& a) { out.emplace(e, a); });
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
        return out;
    }
    // Scripts the answer, sends, and checks that the callback received the body unchanged. An
    // ASSERT failing in here leaves only this helper, so the calling test goes on to its own
    // checks.
    template <typename Send>
    void answered(int mid, nlohmann::json body, Send send) {
        // The body is copied rather than moved, because it is compared with the callback's answer
        // below.
        reply(mid, body);
        Result r = run(send);
        ASSERT_TRUE(r) << "the callback runs for mid " << mid;
        // This holds for refused bodies too, since error reports the exchange and not the server's
        // verdict.
        EXPECT_EQ(r->first, error::OK);
        EXPECT_EQ(r->second, body) << "the callback gets the answer as it came";
    }
    // Gives the newest request for the mid. At least one must have been sent, as back() on an
    // empty list is undefined.
    nlohmann::json lastPayload(int mid) const { return fake.requestsFor(mid).back().payload; }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

// The messages that only pass their answer on: each sends the caller's fields (or none) and
// hands the answer, a refusal too, to the callback.
TEST_F(SmallFestivalsTest, PassThroughMessagesSendTheCallersFieldsAndHandOnEveryAnswer) {
    using Op = std::function<void(const nlohmann::json&, FestivalModel::Callback)>;
    Firework& fw = model<Firework>(ModelType::FIREWORK);
    ScratchCard& sc = model<ScratchCard>(ModelType::SCRATCH_CARD);
    BeachActivity& b = beach();
    StarTreasure& st = star();
    // The flag takesFields is false for the methods that accept just a callback; their lambdas
    // leave the fields parameter unnamed.
    struct Case {
        int mid;
        bool takesFields;
        Op op;
    } cases[] = {
        {mid::FIREWORK_TAKE_PHOTO, true, [&](auto& f, auto cb) { fw.takePhoto(f, cb); }},
        {mid::FIREWORK_SEND, true, [&](auto& f, auto cb) { fw.sendFirework(f, cb); }},
        {mid::SHUFFLE_SCRATCH_CARD, true, [&](auto& f, auto cb) { sc.shuffleScratchCard(f, cb); }},
        {mid::CHANGE_CARDS_GROUP, true, [&](auto& f, auto cb) { sc.changeCardsGroup(f, cb); }},
        {mid::BUY_LUCKY_COINS, true, [&](auto& f, auto cb) { sc.buyLuckyCoins(f, cb); }},
        {mid::CHANGE_AUTO_STATUS, false, [&](auto&, auto cb) { sc.changeAutoStatus(cb); }},
        {mid::BEACH_ATTACK, true, [&](auto& f, auto cb) { b.attack(f, cb); }},
        {mid::BUY_CRIT, false, [&](auto&, auto cb) { b.buyCrit(cb); }},
        {mid::BUY_ATTACK_TIMES, false, [&](auto&, auto cb) { b.buyAttack(cb); }},
        {mid::BEACH_GIVE_UP, false, [&](auto&, auto cb) { b.giveUpGame(cb); }},
        {mid::GET_REARENA_INFO, false, [&](auto&, auto cb) { b.getBeachActivityInfo(cb); }},
        {mid::STAR_TREASURE_BUY, true, [&](auto& f, auto cb) { st.buyGameTool(f, cb); }},
    };
    // Both values differ from the default 0 used when the payload is read, so a field that was not
    // sent shows up as a mismatch.
    const nlohmann::json fields = {{"count", 3}, {"type", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mid);
        answered(c.mid, {{"awards", {{{"table_id", 1}}}}}, [&](auto cb) { c.op(fields, cb); });
        // Read before the refused round below sends a second request for the same mid.
        const nlohmann::json sent = lastPayload(c.mid);
        if (c.takesFields) {
            EXPECT_EQ(sent.value("count", 0), 3);
            EXPECT_EQ(sent.value("type", 0), 2);
        } else {
            EXPECT_FALSE(sent.contains("count")) << "this message sends no fields of the caller";
        }
        // The same call again with a refusal, which has to reach the callback just as the awards
        // did.
        answered(c.mid, REFUSED, [&](auto cb) { c.op(fields, cb); });
    }
    EXPECT_EQ(b.getBossHp(), 0) << "a passed-on answer changes no state";
}

TEST_F(SmallFestivalsTest, FireworkTakesItsRecordFromTheActivitiesListAndAlwaysCallsBack) {
    Firework& fw = model<Firework>(ModelType::FIREWORK);
    int calls = 0;
    // The count is checked without any pumping, so the callback has to run before loadActivityInfo
    // returns, even with no record to find.
    fw.loadActivityInfo(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fw.activity().is_null()) << "before the list has loaded";

    // The record stands second in the list, behind one that has no end_time. Taking the first
    // entry would read end_time as 0 instead of 99.
    const nlohmann::json record = {{"table_id", 1029}, {"end_time", 99}};
    // Feeds the list straight into the activities model's handler, so no request is needed for it.
    model<ActivitiesModel>(ModelType::ACTIVITIES)
        .onLoadActivities_({{"list", {{{"table_id", 1001}}, record}}});
    fw.loadActivityInfo(1, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fw.activity().value("end_time", 0), 99);
}

TEST_F(SmallFestivalsTest, StartBeachTakesThePresentKeysOnlyAndARefusalNone) {
    BeachActivity& b = beach();
    EXPECT_EQ(b.getMatrixID(), 1) << "a fresh model reads the first card";
    // Read a second time to show that the getter does not advance the card.
    EXPECT_EQ(b.getMatrixID(), 1);

    // Several getters go by other names than their keys: boss_index is read by getBossID,
    // play_times by getStartTimes, boss_card_index by getMatrixID and is_fighting by isStart.
    const nlohmann::json game = {{"boss_hp", 500},      {"boss_index", 1}, {"can_attack_times", 0},
                                 {"is_fighting", 1},    {"play_times", 2}, {"boss_attack_times", {3, 4}},
                                 {"boss_card_index", 4}};
    answered(mid::START_BEACH, game, [&](auto cb) { b.startBeach(cb); });
    EXPECT_EQ(b.getBossHp(), 500);
    EXPECT_EQ(b.getBossID(), 1);
    EXPECT_EQ(b.getStartTimes(), 2);
    EXPECT_EQ(b.getBossAttackTimes(), nlohmann::json({3, 4}));
    EXPECT_EQ(b.getMatrixID(), 4);
    EXPECT_TRUE(b.isStart());
    EXPECT_FALSE(b.isBossChange()) << "starting does not decide a boss change";

    // One key only: can_attack_times goes from 0 to 5 while boss_hp stays at 500 from the answer
    // before.
    answered(mid::START_BEACH, {{"can_attack_times", 5}}, [&](auto cb) { b.startBeach(cb); });
    EXPECT_EQ(b.getCanAttackTimes(), 5);
    EXPECT_EQ(b.getBossHp(), 500) << "an absent key keeps its field";

    // The refusal carries boss_hp 0 on purpose. A model that merged before looking at error_code
    // would end at 0 instead of 500.
    answered(mid::START_BEACH, {{"error_code", 20002}, {"boss_hp", 0}}, [&](auto cb) { b.startBeach(cb); });
    EXPECT_EQ(b.getBossHp(), 500) << "a refused answer changes nothing";
    EXPECT_EQ(b.getCanAttackTimes(), 5);
}

TEST_F(SmallFestivalsTest, BeachMergeDecidesABossChangeByHitPointsThenByIndex) {
    // A fall from above 0 to 0 counts as a change when the message has no index. If boss_index is
    // present, it has the last word: 500 to 0 with index 1 again gives no change, while index 1 to
    // 2 gives one even though the hit points rise from 0 to 800. Staying at 0 is no fall.
    struct Case {
        const char* what;
        nlohmann::json before, merged;
        bool change;
    } cases[] = {
        {"the boss falls", {{"boss_hp", 500}, {"boss_index", 1}}, {{"boss_hp", 0}}, true},
        {"hit points drop, not to 0", {{"boss_hp", 500}, {"boss_index", 1}}, {{"boss_hp", 20}}, false},
        {"fallen, same index",
         {{"boss_hp", 500}, {"boss_index", 1}},
         {{"boss_hp", 0}, {"boss_index", 1}},
         false},
        {"next boss at full hit points",
         {{"boss_hp", 0}, {"boss_index", 1}},
         {{"boss_hp", 800}, {"boss_index", 2}},
         true},
        {"already at 0", {{"boss_hp", 0}, {"boss_index", 1}}, {{"boss_hp", 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the state of the previous case, flag included. The model is fetched after the
        // reset, so no reference from before it is used.
        services->models->reset();
        BeachActivity& b = beach();
        // The first merge builds the starting state; the second is the message whose verdict is
        // checked.
        b.setParams(c.before);
        b.setParams(c.merged);
        EXPECT_EQ(b.isBossChange(), c.change);
        // Every merged row must hold boss_hp, because operator[] on a const object cannot insert a
        // missing key.
        EXPECT_EQ(b.getBossHp(), c.merged["boss_hp"]);
    }
    // Neither key: the flag stays.
    BeachActivity& b = beach();
    b.setParams({{"boss_hp", 500}});
    // Falling from 500 to 0 raises the flag, which the next merge, with neither boss key, must
    // leave raised.
    b.setParams({{"boss_hp", 0}});
    b.setParams({{"can_attack_times", 3}, {"awards", {{{"table_id", 7}}}}});
    EXPECT_TRUE(b.isBossChange());
    // A null message is accepted and leaves the fields as they were.
    b.setParams(nullptr);
    EXPECT_EQ(b.getCanAttackTimes(), 3);
    // Makes sure the awards were stored at all; otherwise the check after clearAward would prove
    // nothing.
    ASSERT_FALSE(b.getAwards().is_null());
    b.clearAward();
    EXPECT_TRUE(b.getAwards().is_null()) << "cleared awards read as none";
}

// The shipped table holds three beach bosses.
TEST_F(SmallFestivalsTest, TheBeachGameIsOverOnlyAtTheLastBossWithNoHitPointsLeft) {
    // Over means the index equals the last boss and the hit points are 0 or less. Boss 3 at -5 is
    // over, boss 3 at 1 is not, and index 4, past the table's end, is not over even at 0.
    struct Case {
        int bossID, bossHp;
        bool over;
    } cases[] = {{3, 0, true}, {3, -5, true}, {3, 1, false}, {2, 0, false}, {2, -1, false}, {4, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bossID << " " << c.bossHp);
        // Each case sets both fields, so the one model can be reused without a reset.
        beach().setParams({{"boss_index", c.bossID}, {"boss_hp", c.bossHp}});
        EXPECT_EQ(beach().isGameOver(), c.over);
    }
}

// Builds the flat list the server sends for 5 rows of 6 cells. Cell i holds 10 + i, so a value
// tells where it came from: 39 is i = 29, row 4, column 5 counted from 0. The default holeAt of -1
// matches no cell and gives a grid without holes.
nlohmann::json grid(int holeAt = -1, std::size_t size = 30) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < size; ++i)
        list.push_back(static_cast<int>(i) == holeAt ? -1 : 10 + static_cast<int>(i));
    return list;
}

TEST_F(SmallFestivalsTest, StarTreasureGridsRunRowByRowAndMarkHoles) {
    StarTreasure& s = star();
    // For the info message the floor data lies under details; the next-floor and restart answers
    // carry it at the top level.
    const nlohmann::json info = {{"details",
                                  {{"shadow_map", grid(6)},
                                   {"max_floor", 4},
                                   {"current_floor", 2},
                                   {"award_status", {{"40001002", 1}}}}}};
    answered(mid::STAR_TREASURE_INFO, info, [&](auto cb) { s.loadInfo(cb); });
    // Fatal, because the lines below dereference the grid.
    ASSERT_TRUE(s.shadowMap());
    EXPECT_EQ((*s.shadowMap())[1][0], -1) << "the 7th value is row 2, column 1";
    EXPECT_EQ((*s.shadowMap())[0][5], 15);
    EXPECT_EQ((*s.shadowMap())[4][5], 39);
    EXPECT_EQ(s.hasHole(), true);
    EXPECT_EQ(s.maxFloor(), 4);
    EXPECT_EQ(s.currentFloor(), 2);
    EXPECT_EQ(s.getInfo(), info);

    answered(mid::STAR_TREASURE_NEXT, {{"shadow_map", grid()}, {"max_floor", 5}, {"current_floor", 3}},
             [&](auto cb) {
                 s.entreNextFloor({{"floor", 3}}, cb);
             });
    EXPECT_EQ(s.hasHole(), false);
    EXPECT_EQ(s.currentFloor(), 3);
    // The answer has no award_status, so the status of the floor before, 40001002 at 1, must not
    // survive.
    EXPECT_TRUE(s.awardStatus().is_null()) << "the floor's status comes with the floor";

    // Replaces the cells only: cell 0 becomes a hole, yet hasHole keeps the false from the last
    // floor answer.
    s.setShadowMap(grid(0));
    EXPECT_EQ((*s.shadowMap())[0][0], -1);
    EXPECT_EQ(s.hasHole(), false) << "a dig leaves the hole flag alone";

    // A short list fills what it holds; the rest of the grid is empty.
    answered(mid::STAR_TREASURE_RESTART, {{"shadow_map", grid(-1, 8)}, {"current_floor", 1}},
             [&](auto cb) { s.reStart(cb); });
    // Eight values reach index 7, which is row 1, column 1, with 10 + 7 = 17. Index 8 is the first
    // empty cell.
    EXPECT_EQ((*s.shadowMap())[1][1], 17);
    EXPECT_TRUE((*s.shadowMap())[1][2].is_null());
    EXPECT_TRUE((*s.shadowMap())[4][5].is_null());
    // The restart answer has no max_floor, so the 5 from the floor before is dropped. This differs
    // from the beach model, where an absent key keeps its field.
    EXPECT_TRUE(s.maxFloor().is_null());
}

TEST_F(SmallFestivalsTest, StarTreasureAnswersWithoutAGridOrRefusedKeepTheFloor) {
    StarTreasure& s = star();
    answered(mid::STAR_TREASURE_INFO, {{"details", {{"shadow_map", grid(6)}, {"current_floor", 2}}}},
             [&](auto cb) { s.loadInfo(cb); });
    // A copy, so that later changes to the model cannot alter what it is compared with.
    const auto kept = *s.shadowMap();
    // The first body is accepted but has no grid; the others have a grid but are refused. Their
    // grids have no hole, so taking one by mistake would also turn hasHole from true to false.
    struct Case {
        int mid;
        nlohmann::json body;
    } cases[] = {
        {mid::STAR_TREASURE_NEXT, {{"current_floor", 7}}},
        {mid::STAR_TREASURE_RESTART, {{"error_code", 20002}, {"shadow_map", grid()}, {"current_floor", 1}}},
        {mid::STAR_TREASURE_NEXT, {{"error_code", 20002}, {"shadow_map", grid()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.dump());
        answered(c.mid, c.body, [&](auto cb) {
            if (c.mid == mid::STAR_TREASURE_NEXT)
                s.entreNextFloor({}, cb);
            else
                s.reStart(cb);
        });
        EXPECT_EQ(*s.shadowMap(), kept);
        EXPECT_EQ(s.currentFloor(), 2);
        EXPECT_EQ(s.hasHole(), true);
    }
    // Info without a grid changes only the info; a refused info changes nothing.
    answered(mid::STAR_TREASURE_INFO, {{"details", {{"current_floor", 9}}}},
             [&](auto cb) { s.loadInfo(cb); });
    // The floor in play and the stored info are separate: currentFloor stays 2 while the info now
    // says 9.
    EXPECT_EQ(s.currentFloor(), 2);
    EXPECT_EQ(s.getInfo()["details"].value("current_floor", 0), 9);
    answered(mid::STAR_TREASURE_INFO, REFUSED, [&](auto cb) { s.loadInfo(cb); });
    EXPECT_EQ(s.getInfo()["details"].value("current_floor", 0), 9);
}

TEST_F(SmallFestivalsTest, StarTreasureRecordsDropEmptyAwardsAndSortByFloor) {
    StarTreasure& s = star();
    const nlohmann::json world = {{{"name", "a"}}};
    // Floor 5 has an empty award list and is dropped; floors 3, 1 and 2 remain and come out as 1,
    // 2, 3.
    const nlohmann::json answer = {{"self_record",
                                    {{{"floor", 3}, {"awards", {1}}},
                                     {{"floor", 5}, {"awards", nlohmann::json::array()}},
                                     {{"floor", 1}, {"awards", {2}}},
                                     {{"floor", 2}, {"awards", {3}}}}},
                                   {"world_record", world}};
    answered(mid::STAR_TREASURE_RECORD, answer, [&](auto cb) { s.getAwardRecord({{"page", 1}}, cb); });
    ASSERT_EQ(s.getSelfRecord().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.getSelfRecord()[i]["floor"], i + 1);
    EXPECT_EQ(s.getWorldRecord(), world);

    // The first body is accepted but lacks self_record, and its empty world_record must not wipe
    // the old one. The second is refused, so its empty self_record is ignored.
    for (const nlohmann::json& kept :
         {nlohmann::json{{"world_record", nlohmann::json::array()}},
          nlohmann::json{{"error_code", 20002}, {"self_record", nlohmann::json::array()}}}) {
        answered(mid::STAR_TREASURE_RECORD, kept, [&](auto cb) { s.getAwardRecord({}, cb); });
        EXPECT_EQ(s.getSelfRecord().size(), 3u);
        EXPECT_EQ(s.getWorldRecord(), world);
    }
}

TEST_F(SmallFestivalsTest, StarTreasureAwardStatusPairsTheFloorsSpecialItems) {
    StarTreasure& s = star();
    // Floor 2 of the shipped table: 40001002, 40001003, 40001004.
    answered(mid::STAR_TREASURE_NEXT, {{"shadow_map", grid()}, {"current_floor", 2}},
             [&](auto cb) { s.entreNextFloor({}, cb); });
    // Statuses go to the items by position, which is why the floor has to be set first.
    s.setAwardStatus({1, 0, 2});
    EXPECT_EQ(s.awardStatus(), nlohmann::json({{"40001002", 1}, {"40001003", 0}, {"40001004", 2}}));
    // The new list replaces the old pairs instead of merging with them: 40001003 and 40001004 are
    // gone.
    s.setAwardStatus({1});
    EXPECT_EQ(s.awardStatus(), nlohmann::json({{"40001002", 1}})) << "a short list stops at its end";
}

TEST_F(SmallFestivalsTest, FirstOpenFlagStoresZeroButNotNothing) {
    StarTreasure& s = star();
    EXPECT_EQ(s.getFirstOpenFlag(), 1);
    s.setFirstOpenFlag(0);
    EXPECT_EQ(s.getFirstOpenFlag(), 0);
    // Null and false leave the stored 0 in place, and neither brings back the initial 1.
    s.setFirstOpenFlag(nullptr);
    s.setFirstOpenFlag(false);
    EXPECT_EQ(s.getFirstOpenFlag(), 0);
    s.setFirstOpenFlag(2);
    EXPECT_EQ(s.getFirstOpenFlag(), 2);
}

}  // namespace
}  // namespace ozu::test
