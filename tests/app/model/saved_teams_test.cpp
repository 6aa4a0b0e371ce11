// The single-text saved teams of the player model.
#include <gtest/gtest.h>

#include "app/common/network/message_ids.h"
#include "local_player_fixture.h"

namespace ozu::test {
namespace {

class SavedTeamsTest : public LocalPlayerTest {
protected:
    void roster(std::initializer_list<long long> ids) {
        nlohmann::json heros = nlohmann::json::array();
        for (long long id : ids) heros.push_back({{"partner_id", id}});
        Event e(event::HEROS, {{"heros", heros}});
        e.userdata = {{"player_id", PLAYER}};
        services->dispatcher.dispatchEvent(e);
    }
    std::vector<std::pair<std::string, std::vector<long long>>> teams() {
        std::vector<std::pair<std::string, std::vector<long long>>> out;
        for (const auto& t : self().getSaveTeams()) {
            std::vector<long long> ids;
            for (const HeroPtr& h : t.team) ids.push_back(h->getHeroID());
            out.emplace_back(t.teamName, ids);
        }
        return out;
    }
};

TEST_F(SavedTeamsTest, EmptyTeamsTakeNoNameAndTeamsOfLostHeroesGo) {
    roster({1, 3, 5, 7, 8});
    using Teams = std::vector<std::pair<std::string, std::vector<long long>>>;
    struct Case {
        std::string teams, names;
        Teams expected;
    } cases[] = {
        {"3|1|::9|:8|", "A|||B|||C", {{"A", {3, 1}}, {"C", {8}}}},
        {"5|7|:8|", "X", {{"X", {5, 7}}, {"", {8}}}},
        {"", "A", {}},
    };
    for (const auto& c : cases) {
        self().saveTeamStr_ = c.teams;
        self().saveTeamNameStr_ = c.names;
        EXPECT_EQ(teams(), c.expected) << c.teams;
    }
    EXPECT_EQ(SelfPlayer::getSaveTeamIDs("3|x|1|:"), (std::vector<std::vector<long long>>{{3, 1}, {}}));
}

TEST_F(SavedTeamsTest, APresetIsKeptOnlyWhenTheServerTookIt) {
    roster({1, 3});
    fake.on(mid::SAVE_TEAM, [](const auto&) { return FakeGameServer::json({{"error_code", 20002}}); });
    bool called = false;
    self().heroPreset({{"team_str", "1|3|"}}, [&](error, const nlohmann::json&) { called = true; });
    pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(self().getSaveTeamStr(), (std::pair<std::string, std::string>{"", ""}));
    fake.on(mid::SAVE_TEAM, [](const auto&) {
        return FakeGameServer::json({{"save_team", "1|3|"}, {"save_team_name", "Front"}});
    });
    self().heroPreset({{"team_str", "1|3|"}}, [&](error, const nlohmann::json&) { called = true; });
    pump();
    EXPECT_TRUE(called);
    EXPECT_EQ(self().getSaveTeamStr(), (std::pair<std::string, std::string>{"1|3|", "Front"}));
    EXPECT_EQ(fake.requestsFor(mid::SAVE_TEAM).back().payload["team_str"], "1|3|");
}

}  // namespace
}  // namespace ozu::test
