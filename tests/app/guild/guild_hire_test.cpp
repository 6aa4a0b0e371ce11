// The guild model's mercenaries: the hire list the team window's openers ask for, sent only with
// the guild function open and kept or replaced by the count the server answers with; the owners
// marked after a hire; and the posted heroes, which only a successful answer replaces.
#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_access.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Runs the client's real models against a fake server. A test sets the answer, makes a call, pumps
// until no request is live, and then checks both what was sent and what the guild model holds.
class GuildHireTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // The handler reads the `answer` member at each request, so a test changes the next reply
        // by assigning to it, without registering again.
        fake.on(mid::LOAD_ALL_TEAM_HEROS, [this](const auto&) { return FakeGameServer::json(answer); });
    }
    void playerInfo(nlohmann::json funcs) {
        // The models learn the player's open functions from this event. In these tests the list
        // with 15 lets the hire list load, while {1, 2} does not.
        Event record(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 40}, {"func_ids", funcs}});
        services->dispatcher.dispatchEvent(record);
    }
    SelfGuild& guild() { return *services->models->load<SelfGuild>(ModelType::SELF_GUILD); }
    // Returns what the callback heard, or nullopt if it never ran, which no expected error value
    // equals. The callback writes to a local, so the pumping must finish before the return.
    std::optional<error> load(nlohmann::json params) {
        std::optional<error> heard;
        guild().loadAllTeamHeros(params, [&](error err, const nlohmann::json&) { heard = err; });
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
        return heard;
    }
    nlohmann::json lastSent() {
        auto sent = fake.requestsFor(mid::LOAD_ALL_TEAM_HEROS);
        // A JSON null equals no expected object, so a request that was never sent fails the
        // comparison.
        if (sent.empty()) return nullptr;
        nlohmann::json p = sent.back().payload;
        // These fields are taken out so that the tests compare only what the hire call itself put
        // in.
        for (const char* k : {"mid", "v_", "token", "region"}) p.erase(k);
        return p;
    }
    static nlohmann::json partners(std::initializer_list<long long> ids, long long owner = 70) {
        nlohmann::json list = nlohmann::json::array();
        for (long long id : ids)
            list.push_back({{"partner_id", id}, {"player_id", owner}, {"can_rent", true}});
        return list;
    }
    static std::vector<bool> marks(const nlohmann::json& list) {
        std::vector<bool> out;
        // An entry without the mark counts as hireable.
        for (const auto& r : list) out.push_back(r.value("can_rent", true));
        return out;
    }

    // The server is declared before the client services, so it is destroyed after them and
    // outlives their use of it.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    nlohmann::json answer = nlohmann::json::object();
};

TEST_F(GuildHireTest, WithoutTheGuildFunctionNothingIsSentAndTheAnswerComesAtOnce) {
    playerInfo({1, 2});
    std::optional<error> heard;
    // Called directly and not through load(), which would pump. The callback must have run by the
    // time the call returns.
    guild().loadAllTeamHeros({}, [&](error err, const nlohmann::json&) { heard = err; });
    ASSERT_TRUE(heard);
    EXPECT_NE(*heard, error::OK);
    EXPECT_TRUE(fake.requestsFor(mid::LOAD_ALL_TEAM_HEROS).empty());
}

TEST_F(GuildHireTest, TheHeldListStaysWhileTheServersCountIsUnchanged) {
    playerInfo({1, 15});
    answer = {{"partners", partners({1, 2})}, {"rent_count", 3}};
    EXPECT_EQ(load({}), error::OK);
    // No count is held before the first answer, so none is sent.
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 2u);

    // The same count keeps the held list, whatever the answer lists; the count goes along.
    answer = {{"partners", partners({5})}, {"rent_count", 3}};
    EXPECT_EQ(load({}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}, {"rent_count", 3}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 2u);

    // Another place sends no count and replaces the list; so does the next stage load.
    EXPECT_EQ(load({{"load_place", 1}}), error::OK);
    // The answer still carries the count 3, yet its list is taken, because this request sent no
    // count to compare with.
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 1}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 1u);
    answer = {{"partners", partners({6, 7, 8})}, {"rent_count", 3}};
    EXPECT_EQ(load({}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 3u);

    // A level-up forgets the count; a march load fills the march list.
    services->dispatcher.dispatchEvent(Event(event::PLAYER_LEVEL_UP));
    answer = {{"partners", partners({9})}, {"rent_count", 3}, {"rent_type", 7}};
    // The request goes out without the count, although the last answer gave 3. Its answer fills
    // the march list and also replaces the ordinary one, which falls from three heroes to one.
    EXPECT_EQ(load({{"rent_type", 7}}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}, {"rent_type", 7}}));
    EXPECT_EQ(guild().getAllMarchTeamHeros().size(), 1u);
    EXPECT_EQ(guild().getAllTeamHeros().size(), 1u);

    // A refusal keeps everything.
    answer = {{"error_code", 20002}};
    EXPECT_EQ(load({}), error::ERROR);
    EXPECT_EQ(guild().getAllTeamHeros().size(), 1u);
}

TEST_F(GuildHireTest, AHireMarksEveryHeroOfItsOwnerUntilTheListIsReplaced) {
    playerInfo({1, 15});
    nlohmann::json list = partners({1, 2}, 70);
    // partners() returns an array, so [0] takes out its single hero. Owner 70 now has heroes 1 and
    // 2, and owner 71 has hero 3.
    list.push_back(partners({3}, 71)[0]);
    answer = {{"partners", list}, {"rent_count", 0}, {"rent_type", 7}};
    EXPECT_EQ(load({{"rent_type", 7}}), error::OK);
    // The march load filled both lists with the same heroes, so the two checks show that the mark
    // goes to the ordinary list alone.
    guild().setUseRent(70);
    EXPECT_EQ(marks(guild().getAllTeamHeros()), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(marks(guild().getAllMarchTeamHeros()), (std::vector<bool>{true, true, true}));
    // No owner marks nothing.
    guild().setUseRent(0);
    EXPECT_EQ(marks(guild().getAllTeamHeros()), (std::vector<bool>{false, false, true}));
    // The same count keeps the marks; the hire's new count brings the server's list.
    EXPECT_EQ(load({}), error::OK);
    EXPECT_EQ(marks(guild().getAllTeamHeros()), (std::vector<bool>{false, false, true}));
    // The server's list still has every hero hireable. With the count at 0 it was ignored and the
    // marks stayed; a count of 1 differs from the held one, so the list is taken and the marks go.
    answer["rent_count"] = 1;
    EXPECT_EQ(load({}), error::OK);
    EXPECT_EQ(marks(guild().getAllTeamHeros()), (std::vector<bool>{true, true, true}));
}

// The hireable pets take the heroes' mark: every pet of the hired owner, and nothing for no owner.
TEST_F(GuildHireTest, AHireMarksEveryPetOfItsOwner) {
    nlohmann::json pets = nlohmann::json::array();
    for (const auto& [id, owner] : {std::pair{1, 70}, std::pair{2, 71}, std::pair{3, 70}})
        pets.push_back({{"pet_id", id}, {"player_id", owner}, {"can_rent", true}});
    // The handler keeps its own copy of the pets. No player info is dispatched in this test, and
    // the pet list loads without it.
    fake.on(mid::LOAD_CAN_RENT_PET_LIST, [pets](const auto&) {
        return FakeGameServer::json({{"pets", pets}, {"rent_count", 0}});
    });
    std::optional<error> heard;
    guild().loadAllTeamPets({}, [&](error err, const nlohmann::json&) { heard = err; });
    ASSERT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    ASSERT_EQ(heard, error::OK);
    // Owner 0 is tried first, while every pet is still hireable, so a wrong mark would show.
    guild().setUseRentPet(0);
    EXPECT_EQ(marks(guild().getAllTeamPets()), (std::vector<bool>{true, true, true}));
    guild().setUseRentPet(70);
    EXPECT_EQ(marks(guild().getAllTeamPets()), (std::vector<bool>{false, true, false}));
}

TEST_F(GuildHireTest, OnlyASuccessfulAnswerReplacesThePostedHeroes) {
    playerInfo({1, 15});
    // The outer braces make this an array holding one object, the shape in which the model keeps
    // its posts.
    const nlohmann::json one = {{{"partner_id", 4}, {"rent_time", 100}, {"award", 0}, {"rent_award", 0}}};
    const nlohmann::json two = {{{"partner_id", 4}, {"rent_time", 100}, {"award", 5}, {"rent_award", 0}},
                                {{"partner_id", 6}, {"rent_time", 160}, {"award", 0}, {"rent_award", 0}}};
    // The three handlers share this variable by reference, so it has to be set before each call.
    nlohmann::json reply;
    fake.on(mid::LOAD_SENT_HEROS, [&](const auto&) { return FakeGameServer::json(reply); });
    fake.on(mid::RENT_HERO, [&](const auto&) { return FakeGameServer::json(reply); });
    fake.on(mid::CANCEL_RENT_HERO, [&](const auto&) { return FakeGameServer::json(reply); });
    auto run = [&](auto call) {
        std::optional<error> heard;
        call([&](error err, const nlohmann::json&) { heard = err; });
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
        return heard;
    };
    // The list arrives under a different name for each call: "list" for a load, "rent_info" for a
    // post and "rent_list" for a recall.
    reply = {{"list", one}};
    run([&](auto cb) { guild().loadSentHeros(cb); });
    EXPECT_EQ(guild().getSentHeros(), one);
    reply = {{"rent_info", two}};
    run([&](auto cb) { guild().rentHero({{"partner_id", 6}}, cb); });
    EXPECT_EQ(guild().getSentHeros(), two);
    EXPECT_EQ(fake.requestsFor(mid::RENT_HERO).back().payload.value("partner_id", 0), 6);
    // A refused post or recall changes nothing.
    reply = {{"error_code", 34019}, {"rent_info", one}};
    run([&](auto cb) { guild().rentHero({{"partner_id", 7}}, cb); });
    reply = {{"error_code", 34040}, {"rent_list", one}};
    run([&](auto cb) { guild().getRentBack({{"partner_id", 4}}, cb); });
    // Both refusals carried the one-post list, which differs from the two posts held, so a model
    // that took it despite the error would fail here.
    EXPECT_EQ(guild().getSentHeros(), two);
    // After recalling partner 4 the answer lists only the post of partner 6, and the model must
    // take over exactly that list.
    reply = {{"rent_list", nlohmann::json::array({two[1]})}};
    run([&](auto cb) { guild().getRentBack({{"partner_id", 4}}, cb); });
    EXPECT_EQ(guild().getSentHeros(), nlohmann::json::array({two[1]}));
}

}  // namespace
}  // namespace ozu::test
