// The hire list the team window's openers ask for: sent only with the guild function open, kept
// or replaced by the count the server answers with.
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

class GuildHireTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        fake.on(mid::LOAD_ALL_TEAM_HEROS, [this](const auto&) { return FakeGameServer::json(answer); });
    }
    void playerInfo(nlohmann::json funcs) {
        Event record(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 40}, {"func_ids", funcs}});
        services->dispatcher.dispatchEvent(record);
    }
    SelfGuild& guild() { return *services->models->load<SelfGuild>(ModelType::SELF_GUILD); }
    std::optional<error> load(nlohmann::json params) {
        std::optional<error> heard;
        guild().loadAllTeamHeros(params, [&](error err, const nlohmann::json&) { heard = err; });
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
        return heard;
    }
    nlohmann::json lastSent() {
        auto sent = fake.requestsFor(mid::LOAD_ALL_TEAM_HEROS);
        if (sent.empty()) return nullptr;
        nlohmann::json p = sent.back().payload;
        for (const char* k : {"mid", "v_", "token", "region"}) p.erase(k);
        return p;
    }
    static nlohmann::json partners(std::initializer_list<long long> ids) {
        nlohmann::json list = nlohmann::json::array();
        for (long long id : ids) list.push_back({{"partner_id", id}, {"player_id", 70}, {"can_rent", true}});
        return list;
    }

    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    nlohmann::json answer = nlohmann::json::object();
};

TEST_F(GuildHireTest, WithoutTheGuildFunctionNothingIsSentAndTheAnswerComesAtOnce) {
    playerInfo({1, 2});
    std::optional<error> heard;
    guild().loadAllTeamHeros({}, [&](error err, const nlohmann::json&) { heard = err; });
    ASSERT_TRUE(heard);
    EXPECT_NE(*heard, error::OK);
    EXPECT_TRUE(fake.requestsFor(mid::LOAD_ALL_TEAM_HEROS).empty());
}

TEST_F(GuildHireTest, TheHeldListStaysWhileTheServersCountIsUnchanged) {
    playerInfo({1, 15});
    answer = {{"partners", partners({1, 2})}, {"rent_count", 3}};
    EXPECT_EQ(load({}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 2u);

    // The same count keeps the held list, whatever the answer lists; the count goes along.
    answer = {{"partners", partners({5})}, {"rent_count", 3}};
    EXPECT_EQ(load({}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}, {"rent_count", 3}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 2u);

    // Another place sends no count and replaces the list; so does the next stage load.
    EXPECT_EQ(load({{"load_place", 1}}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 1}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 1u);
    answer = {{"partners", partners({6, 7, 8})}, {"rent_count", 3}};
    EXPECT_EQ(load({}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}}));
    EXPECT_EQ(guild().getAllTeamHeros().size(), 3u);

    // A level-up forgets the count; a march load fills the march list.
    services->dispatcher.dispatchEvent(Event(event::PLAYER_LEVEL_UP));
    answer = {{"partners", partners({9})}, {"rent_count", 3}, {"rent_type", 7}};
    EXPECT_EQ(load({{"rent_type", 7}}), error::OK);
    EXPECT_EQ(lastSent(), nlohmann::json({{"load_place", 0}, {"rent_type", 7}}));
    EXPECT_EQ(guild().getAllMarchTeamHeros().size(), 1u);
    EXPECT_EQ(guild().getAllTeamHeros().size(), 1u);

    // A refusal keeps everything.
    answer = {{"error_code", 20002}};
    EXPECT_EQ(load({}), error::ERROR);
    EXPECT_EQ(guild().getAllTeamHeros().size(), 1u);
}

}  // namespace
}  // namespace ozu::test
