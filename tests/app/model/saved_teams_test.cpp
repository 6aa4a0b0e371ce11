// The single-text saved teams of the player model.
#include <gtest/gtest.h>

#include "local_player_fixture.h"

namespace ozu::test {
namespace {

// Sets the two saved texts by hand and reads back the teams the model makes of them.
class SavedTeamsTest : public LocalPlayerTest {
protected:
    // The list must carry the local player's id, or the model ignores it.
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
    // The first text splits at the colons into 3 and 1, an empty team, 9, and 8. The empty team
    // uses up no name, so 9 takes B and 8 takes C; then 9 is dropped because the roster lacks it,
    // and B goes with it. A team beyond the last name gets an empty one.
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
    // Works on the text alone, without a roster: "x" is skipped, and the closing colon yields an
    // empty second team.
    EXPECT_EQ(SelfPlayer::getSaveTeamIDs("3|x|1|:"), (std::vector<std::vector<long long>>{{3, 1}, {}}));
}

}  // namespace
}  // namespace ozu::test
