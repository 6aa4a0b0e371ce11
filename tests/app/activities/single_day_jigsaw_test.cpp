// The single-day and jigsaw models against a scripted server: what each answer changes, the red
// marks, and what a refusal leaves alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/activities/models/jigsaw.h"
#include "app/activities/models/single_day.h"
#include "app/model/local_player_fixture.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/storage/database.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Scripted as the refused answer for the jigsaw as well as for the single day.
const nlohmann::json SINGLE_DAY_REFUSAL = {{"error_code", 20002}, {"error_msg", ""}};

// Runs both models without a database, so these tests see only what is held in memory. The state
// variables need a store and have a fixture of their own below.
class FestivalPairTest : public testing::Test {
protected:
    void SetUp() override { services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, nullptr); }
    SingleDay& day() { return *services->models->load<SingleDay>(ModelType::SINGLE_DAY); }
    Jigsaw& jigsaw() { return *services->models->load<Jigsaw>(ModelType::JIGSAW); }
    // The answer stays scripted until another reply for the same message replaces it, so each load
    // sets its own first.
    void reply(int mid, nlohmann::json body) {
        fake.on(mid, [body = std::move(body)](const auto&) { return FakeGameServer::json(body); });
    }
    void settle() {
        // Pumps until no request is live. On a timeout the ASSERT leaves only this helper, and the
        // test goes on.
        ASSERT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    // Loads the single-day record from the answer; whether the callback ran.
    bool loadDay(const nlohmann::json& answer, const nlohmann::json& params = nlohmann::json::object()) {
        reply(mid::LOAD_SINGLE_ACTIVITY, answer);
        bool called = false;
        // The callback writes to a local variable by reference, so settle() has to finish the
        // request before this function returns.
        day().loadInfo(params, [&] { called = true; });
        settle();
        return called;
    }
    // Unlike loadDay, this is true for a refused answer too, so it tells that the caller was
    // answered and not that the board was replaced.
    bool loadJigsaw(const nlohmann::json& answer) {
        reply(mid::Load_Jigsaw_Info, answer);
        bool called = false;
        jigsaw().loadInfo([&](error, const nlohmann::json&) { called = true; });
        settle();
        return called;
    }
    // A record of a player without a fellow. Only the new-application flag and the daily list
    // vary, as these are what the red mark tests turn on.
    static nlohmann::json dayRecord(int hasNewApply, nlohmann::json daily = nlohmann::json::array()) {
        return {{"table_id", 1031},
                {"details",
                 {{"self_base_info", {{"has_new_apply", hasNewApply}, {"fellow_id", 0}, {"remove_apply", 0}}},
                  {"self_daily_infos", std::move(daily)},
                  {"fellow_daily_infos", nlohmann::json::array()}}}};
    }
    // Twenty tiles of the shipped table: tile 1 of kind 1 needs 3, tile 6 of kind 1 needs 5.
    static nlohmann::json board(std::size_t tiles = 20) {
        nlohmann::json infos = nlohmann::json::array();
        // Tile ids start at 1 and lie in order, so tile n is at index n - 1. With every count at 0
        // no tile has reached its amount.
        for (std::size_t id = 1; id <= tiles; ++id)
            infos.push_back({{"jigsaw_id", id}, {"count", 0}, {"is_put", 0}});
        // The two award lists belong together by index: an award is open for claiming when
        // can_award is 1 and is_awards is still 0.
        return {{"details", {{"jig_infos", infos}, {"can_award", {0, 0, 0}}, {"is_awards", {0, 0, 0}}}}};
    }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

TEST_F(FestivalPairTest, TheSingleDayRecordIsAskedForTheFestivalAloneAndTheApplyMarkStays) {
    // The caller's own id and extra field must both be left out of the request, which names 1031
    // alone.
    EXPECT_TRUE(loadDay(dayRecord(1), {{"activity_id", 1001}, {"extra", 1}}));
    EXPECT_EQ(fake.requestsFor(mid::LOAD_SINGLE_ACTIVITY).back().payload.value("activity_id", 0), 1031);
    EXPECT_FALSE(fake.requestsFor(mid::LOAD_SINGLE_ACTIVITY).back().payload.contains("extra"));
    EXPECT_TRUE(day().isApplyRedMarkShow());
    EXPECT_TRUE(loadDay(dayRecord(0)));
    EXPECT_TRUE(day().isApplyRedMarkShow()) << "nothing sets the mark back";
    // No daily award is ready in this record, so the application mark alone is enough to turn the
    // whole mark on.
    EXPECT_TRUE(day().updateRedMark());
}

TEST_F(FestivalPairTest, OnlyADailyAwardReadyTurnsTheSingleDayMarkOn) {
    const struct {
        // The status is kept as json so that a null can be one of the cases; it must count as not
        // ready.
        nlohmann::json status;
        bool on;
    } cases[] = {{1, true}, {2, false}, {0, false}, {nullptr, false}};
    for (const auto& c : cases) {
        // Each case gets new services and so a new model, since a mark turned on by one case could
        // stay on for the next.
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, nullptr);
        // The tested status is in the second entry behind one that is not ready, so looking at the
        // first day alone would miss it.
        ASSERT_TRUE(loadDay(dayRecord(0, {{{"award_status", 0}}, {{"award_status", c.status}}})));
        EXPECT_EQ(day().updateRedMark(), c.on) << c.status.dump();
    }
}

// A refusal or an answer without a record keeps what the model held and does not call back.
TEST_F(FestivalPairTest, ARefusedOrEmptySingleDayAnswerKeepsTheRecord) {
    ASSERT_TRUE(loadDay(dayRecord(0)));
    // A copy, not a reference, so that it still holds the old record if the model's own changes.
    const nlohmann::json before = day().details();
    EXPECT_FALSE(loadDay(SINGLE_DAY_REFUSAL));
    EXPECT_FALSE(loadDay(nlohmann::json::object()));
    EXPECT_EQ(day().details(), before);

    reply(mid::SINGLE_DAY_ACCEPT_FELLOW, SINGLE_DAY_REFUSAL);
    // Empty until the callback runs. The festival's actions answer their caller even on a refusal,
    // while loadInfo stays silent.
    std::optional<nlohmann::json> got;
    day().acceptFellow({{"player_id", 2}}, [&](error, const nlohmann::json& a) { got = a; });
    settle();
    ASSERT_TRUE(got) << "a refusal reaches the callback";
    EXPECT_EQ(day().details(), before);
}

TEST_F(FestivalPairTest, AnswersReplaceTheFieldsTheirMessageNames) {
    ASSERT_TRUE(loadDay(dayRecord(0)));
    const nlohmann::json pair = {{"self_base_info", {{"fellow_id", 7}, {"remove_apply", 0}}},
                                 {"fellow_base_info", {{"player_name", "Kim"}}},
                                 {"self_daily_infos", nlohmann::json::array({{{"award_status", 1}}})},
                                 {"fellow_daily_infos", nlohmann::json::array()}};
    reply(mid::SINGLE_DAY_ACCEPT_FELLOW, pair);
    day().acceptFellow({{"player_id", 7}}, {});
    settle();
    // The loaded record had no such field, so an acceptance also adds fields that were not there
    // before.
    EXPECT_EQ(day().details()["fellow_base_info"], pair["fellow_base_info"]);
    EXPECT_EQ(day().details()["self_base_info"]["fellow_id"], 7);
    // A removal's answer replaces the player's state only.
    reply(mid::SINGLE_DAY_REMOVE_FELLOW, {{"self_base_info", {{"fellow_id", 7}, {"remove_apply", 1}}},
                                          {"self_daily_infos", nlohmann::json::array()}});
    day().removeFellow({}, {});
    settle();
    EXPECT_EQ(day().details()["self_base_info"]["remove_apply"], 1);
    // The removal's answer carried an empty daily list, yet the entry from the acceptance is still
    // held: that field is not taken from this message.
    EXPECT_EQ(day().details()["self_daily_infos"].size(), 1u);
    // The application list: the answer's list, or an empty one.
    reply(mid::SINGLE_DAY_GET_APPLY_LIST, {{"apply_list", {{{"player_id", 9}}}}});
    day().getApplyList({}, {});
    settle();
    EXPECT_EQ(day().applyList().size(), 1u);
    // An answer without the list must clear the nine's entry and leave an empty array, not a null
    // that callers could not walk.
    reply(mid::SINGLE_DAY_GET_APPLY_LIST, nlohmann::json::object());
    day().getApplyList({}, {});
    settle();
    EXPECT_TRUE(day().applyList().is_array());
    EXPECT_TRUE(day().applyList().empty());
}

TEST_F(FestivalPairTest, TheJigsawMarkFollowsUnputTilesAtTheirAmountAndUnclaimedAwards) {
    // Each case starts from a new full board and edits only its details, so no edit leaks into
    // another case.
    auto with = [](std::function<void(nlohmann::json&)> edit) {
        nlohmann::json b = board();
        edit(b["details"]);
        return b;
    };
    const struct {
        const char* name;
        nlohmann::json answer;
        bool on;
    } cases[] = {
        {"nothing reached", board(), false},
        {"count at the amount", with([](auto& d) { d["jig_infos"][0]["count"] = 3; }), true},
        {"one below", with([](auto& d) { d["jig_infos"][0]["count"] = 2; }), false},
        {"put already", with([](auto& d) {
             // The count is far above the 3 that tile 1 needs, so only the put flag can be what
             // keeps the mark off.
             d["jig_infos"][0]["count"] = 30;
             d["jig_infos"][0]["is_put"] = 1;
         }),
         false},
        {"no count", with([](auto& d) { d["jig_infos"][0].erase("count"); }), false},
        {"award unclaimed", with([](auto& d) { d["can_award"][1] = 1; }), true},
        {"award claimed", with([](auto& d) {
             d["can_award"][1] = 1;
             d["is_awards"][1] = 1;
         }),
         false},
        {"award past the claim flags", with([](auto& d) {
             // The fourth award has no claim flag beside it, so it must be passed over and not be
             // read beyond the end of the list.
             d["can_award"] = {0, 0, 0, 1};
         }),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases load into the same model, so the mark must also go off again when a board
        // gives no reason for it, unlike the single day's application mark.
        ASSERT_TRUE(loadJigsaw(c.answer));
        EXPECT_EQ(jigsaw().redMark(), c.on);
    }
}

TEST_F(FestivalPairTest, AShortBoardLeavesTheMissingTilesOutAndARefusalKeepsTheBoard) {
    // Only tiles 1 to 3 of the table's twenty. The model must hold these three and not fill in the
    // rest.
    nlohmann::json shortBoard = board(3);
    shortBoard["details"]["jig_infos"][2]["count"] = 10;
    ASSERT_TRUE(loadJigsaw(shortBoard));
    ASSERT_NE(jigsaw().jigsawPieces(), nullptr);
    EXPECT_EQ(jigsaw().jigsawPieces()->size(), 3u);
    // Tile 3 (kind 3) needs 3.
    EXPECT_TRUE(jigsaw().redMark());
    EXPECT_TRUE(loadJigsaw(SINGLE_DAY_REFUSAL)) << "a refused load still answers the caller";
    // The callback ran, but the board is still the short one from before.
    EXPECT_EQ(jigsaw().jigsawPieces()->size(), 3u);
    // Amounts and kinds come from the table and not from the board, so tile 20 is known though the
    // board has three tiles. Kinds repeat every five tiles, which makes tile 6 kind 1 again; tile
    // 21 is past the table.
    EXPECT_EQ(jigsaw().pieceAmount(20), 20);
    EXPECT_EQ(jigsaw().pieceType(6), 1);
    EXPECT_FALSE(jigsaw().pieceAmount(21));
}

// Has a database behind the services, which the state variables are written to and read back from.
class SingleDayStateTest : public LocalPlayerTest {
protected:
    // Works without a callback, so the caller sees the new record only through the model.
    void load(nlohmann::json details) {
        fake.on(mid::LOAD_SINGLE_ACTIVITY, [details = std::move(details)](const auto&) {
            return FakeGameServer::json({{"table_id", 1031}, {"details", details}});
        });
        day().loadInfo({}, {});
        pump();
    }
    SingleDay& day() { return *services->models->load<SingleDay>(ModelType::SINGLE_DAY); }
    // Stays empty when nothing was ever stored, which differs from a stored empty text.
    std::optional<std::string> state(const char* name) { return db->stateVariable()->getState(PLAYER, name); }
};

// The fellow and the removal state go to the player's state variables as text; without a fellow's
// record the last fellow's name stays.
TEST_F(SingleDayStateTest, TheStateVariablesFollowTheRecordAndKeepTheLastFellowsName) {
    load({{"self_base_info", {{"fellow_id", 12}, {"remove_apply", 2}}},
          {"fellow_base_info", {{"player_name", "Ana"}}}});
    // The test calls this after each load, as this is the step whose writing to the store it
    // checks.
    day().refreshStateInfo();
    EXPECT_EQ(state("last_fellow_id"), "12");
    EXPECT_EQ(state("last_fellow_name"), "Ana");
    EXPECT_EQ(state("remove_apply_state"), "2");
    // This record has no fellow_base_info at all. The id and the removal state are overwritten
    // with 0, while the name has no new value and is left.
    load({{"self_base_info", {{"fellow_id", 0}, {"remove_apply", 0}}}});
    day().refreshStateInfo();
    EXPECT_EQ(state("last_fellow_id"), "0");
    EXPECT_EQ(state("last_fellow_name"), "Ana");
    EXPECT_EQ(state("remove_apply_state"), "0");
}

}  // namespace
}  // namespace ozu::test
