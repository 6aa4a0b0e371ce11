// Saved teams against the development server: what it keeps, what it refuses, and the model's
// single-text form from its answers.
#include <gtest/gtest.h>

#include "dev_player_fixture.h"

namespace ozu::test {
namespace {

// Tests name heroes by their place in the player's own list, so no hero id is fixed. A preset goes
// either through the model or straight to the server, and what the server stored is then read back
// and compared with what the model shows.
class TeamsAgainstServerTest : public DevPlayerTest {
protected:
    // Ids come in the order the model lists its heroes; that order gives the places used below
    // their meaning.
    std::vector<long long> ids() {
        std::vector<long long> out;
        for (const HeroPtr& h : *self->getHeros()) out.push_back(h->getHeroID());
        return out;
    }
    // Joins the ids at the given places with "|", so {4, 3} becomes the fifth hero's id, "|", the
    // fourth's. Places aren't range-checked: {0, 1, 2, 3, 4} needs a player with at least five
    // heroes.
    std::string team(std::initializer_list<int> places) {
        std::string text;
        for (int at : places) text += (text.empty() ? "" : "|") + std::to_string(ids()[at]);
        return text;
    }
    // Index 0 adds a preset to the group, and an index from 1 names an existing one. Empty team
    // and name together with such an index delete it.
    static nlohmann::json preset(long long type, long long index, std::string team, std::string name) {
        return {{"team_type", type}, {"team_index", index}, {"team_str", team}, {"team_name_str", name}};
    }
    // Through the model: the answer when the server took it, null when the callback never came.
    nlohmann::json save(nlohmann::json fields) {
        return answerOf([&](auto cb) { self->heroPreset(fields, cb); });
    }
    // Loads the player record anew, so the result is the server's state and not the model's copy.
    // Groups are keyed by their number as text.
    nlohmann::json kept() { return send(mid::LOAD_PLAYER_INFO, nlohmann::json::object())["preset_teams"]; }
};

TEST_F(TeamsAgainstServerTest, APresetIsKeptAndTheModelShowsTheServersTeams) {
    const std::string front = team({0, 1, 2, 3, 4});
    nlohmann::json answer = save(preset(1, 0, front, "Front"));
    ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
    EXPECT_EQ(self->getSaveTeamStr(), (std::pair<std::string, std::string>{front, "Front"}));
    ASSERT_EQ(self->getSaveTeams().size(), 1u);
    EXPECT_EQ(self->getSaveTeams()[0].teamName, "Front");
    EXPECT_EQ(self->getSaveTeams()[0].team.size(), 5u);

    // A second group and a second team of group 1; the single text runs in group order.
    ASSERT_FALSE(save(preset(2, 0, team({4, 3}), "Back")).is_null());
    // The trailing "|" is accepted but not stored: the checks below expect the plain two-hero
    // text.
    ASSERT_FALSE(save(preset(1, 0, team({1, 2}) + "|", "Pair")).is_null());
    EXPECT_EQ(self->getSaveTeamStr(),
              (std::pair<std::string, std::string>{front + ":" + team({1, 2}) + ":" + team({4, 3}),
                                                   "Front|||Pair|||Back"}));
    // The player record carries them as the login reads them.
    EXPECT_EQ(kept()["1"],
              (nlohmann::json{{"team_str", front + "," + team({1, 2})}, {"name_str", "Front|Pair"}}));
    // Runs the model's own parser on the stored record, so the stored form and the reader are
    // checked against each other.
    EXPECT_EQ(SelfPlayer::saveTeamParse(kept())["2"][0].team_str, team({4, 3}));

    // Changing the first preset of group 1 moves it to the end; deleting by place.
    ASSERT_FALSE(save(preset(1, 1, team({0}), "Solo")).is_null());
    // Group 1 held Front, Pair. Changing place 1 takes Front out and puts Solo last, which leaves
    // Pair, Solo.
    EXPECT_EQ(kept()["1"],
              (nlohmann::json{{"team_str", team({1, 2}) + "," + team({0})}, {"name_str", "Pair|Solo"}}));
    // This was group 2's only preset, so the whole key goes and no empty entry stays behind.
    ASSERT_FALSE(save(preset(2, 1, "", "")).is_null());
    EXPECT_FALSE(kept().contains("2"));
    EXPECT_EQ(self->getSaveTeamStr().second, "Pair|||Solo");
}

TEST_F(TeamsAgainstServerTest, ABadPresetIsRefusedAndChangesNothing) {
    ASSERT_FALSE(save(preset(1, 0, team({0, 1}), "Kept")).is_null());
    const nlohmann::json before = kept();
    const auto text = self->getSaveTeamStr();
    // A full, valid team, so the name cases below can fail only because of the name, and one more
    // hero makes six.
    const std::string five = team({0, 1, 2, 3, 4});
    struct Case {
        const char* what;
        nlohmann::json fields;
        long long code;
    } cases[] = {
        {"a hero of nobody", preset(1, 0, team({0}) + "|999999", "A"), 30010},
        {"six heroes", preset(1, 0, five + "|" + team({0}), "A"), 20002},
        {"a hero twice", preset(1, 0, team({0, 0}), "A"), 20002},
        {"a place held empty", preset(1, 0, team({0}) + "|-1", "A"), 20002},
        {"no heroes", preset(1, 0, "", "A"), 20002},
        {"a separator in the name", preset(1, 0, five, "A|B"), 20008},
        {"a space in the name", preset(1, 0, five, "A B"), 20008},
        {"a name too long", preset(1, 0, five, "ABCDEFGHIJKLMNOPQ"), 20008},
        {"no name", preset(1, 0, five, ""), 20008},
        {"a group the table lacks", preset(5, 0, five, "A"), 20002},
        {"a place past the group", preset(1, 2, five, "A"), 20002},
        {"deleting no place", preset(1, 0, "", ""), 20002},
    };
    for (const auto& c : cases) {
        // Each bad preset is sent twice. Through the model it must leave the callback silent; sent
        // directly it shows the error code. After both, neither the stored record nor the model's
        // text may differ from the start.
        EXPECT_TRUE(save(c.fields).is_null()) << c.what;
        EXPECT_EQ(send(mid::SAVE_TEAM, c.fields).value("error_code", 0LL), c.code) << c.what;
        EXPECT_EQ(kept(), before) << c.what;
        EXPECT_EQ(self->getSaveTeamStr(), text) << c.what;
    }
    // 16 half-wide letters fit, as do 8 wide characters.
    EXPECT_FALSE(save(preset(1, 0, five, "ABCDEFGHIJKLMNOP")).is_null());
    // A wide character counts as two, so 8 of them reach the same 16 as the letters above. The
    // refused name in the table has 17 letters.
    EXPECT_FALSE(save(preset(1, 0, five, "一二三四五六七八")).is_null());
}

TEST_F(TeamsAgainstServerTest, TheLimitCountsEveryGroupButChangesStillGo) {
    const long long limit = 5;  // the misc table's preteam_number_limit
    // 1 + n % 4 gives groups 1, 2, 3, 4, 1, so no single group holds all five and only a total
    // over the groups can reach the limit.
    for (long long n = 0; n < limit; ++n)
        ASSERT_FALSE(save(preset(1 + n % 4, 0, team({0}), "T" + std::to_string(n))).is_null()) << n;
    // Group 4 has one preset while group 1 was allowed two, so the refusal comes from the total
    // and not from the group.
    EXPECT_EQ(send(mid::SAVE_TEAM, preset(4, 0, team({1}), "Over")).value("error_code", 0LL), 20002);
    // A change replaces a preset, so the total stays at five and the limit doesn't stop it.
    EXPECT_FALSE(save(preset(1, 1, team({2}), "Changed")).is_null());
    EXPECT_FALSE(save(preset(2, 1, "", "")).is_null());
    // The deletion left four, so the same team that was refused in group 4 now fits.
    EXPECT_FALSE(save(preset(4, 0, team({1}), "Room")).is_null());
}

}  // namespace
}  // namespace ozu::test
