// Saved teams: the model keeps the player's groups in step with the server's answers, and the save
// window's name rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/team/models/preload.h"
#include "app/team/windows/preload_save_window.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Runs the real models and network layer against a fake server whose answer to a save each test
// can replace. SetUp feeds in a login event with two groups of saved teams; the tests then change
// them through the preload model and look at the player model, which both share. Requests are
// asynchronous, so pump() has to run between a change and any check of its result.
class PreloadTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        // The returned model is not used. The call loads it, so that it exists when the login
        // event is dispatched.
        self();
        // Commas part the teams of a group and '|' parts the heroes within a team, while names are
        // parted by '|' alone. Group 1 thus holds five teams and group 2 one.
        Event record(event::PLAYER_INFO,
                     {{"player_id", 9},
                      {"lev", 30},
                      {"preset_teams",
                       {{"1",
                         {{"team_str", "1|2|3|4|5,6|7|8|9|10,11|12|13|14|15,1|3|5|7|9,2|4|6|8|10"},
                          {"name_str", "A|B|C|D|E"}}},
                        {"2", {{"team_str", "1|2|3|4|5"}, {"name_str", "Solo"}}}}}});
        services->dispatcher.dispatchEvent(record);
        // An empty object carries no error code and so counts as acceptance.
        fake.on(mid::SAVE_TEAM, [](const auto&) { return FakeGameServer::json(nlohmann::json::object()); });
    }
    SelfPlayer& self() { return *services->models->load<SelfPlayer>(ModelType::SELF_PLAYER); }
    Preload& preload() { return *services->models->load<Preload>(ModelType::PRELOAD); }
    void pump() {
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    std::vector<std::string> names(const std::string& group) {
        std::vector<std::string> out;
        for (const SavedTeam& t : self().saveTeam[group]) out.push_back(t.team_name_str.value_or("?"));
        return out;
    }

    // Members are destroyed in reverse order, so the fake server outlives the services that talk
    // to it.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

TEST_F(PreloadTest, EachChangeReachesTheGroupsOnlyAfterTheServerTookIt) {
    ASSERT_EQ(names("1"), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    int heard = 0;
    // Counts callbacks whatever their arguments. It refers to the local counter, so each request
    // has to be finished by pump() before the test ends.
    auto count = [&](error, const nlohmann::json&) { ++heard; };

    // Adjusting the third of five moves it to the end of its group.
    preload().resetPreloadTeam(
        {{"team_type", 1}, {"team_index", 3}, {"team_str", "15|14|13|12|11"}, {"team_name_str", "C2"}},
        count);
    pump();
    EXPECT_EQ(names("1"), (std::vector<std::string>{"A", "B", "D", "E", "C2"}));
    EXPECT_EQ(self().saveTeam["1"].back().team_str, "15|14|13|12|11");
    auto sent = fake.requestsFor(mid::SAVE_TEAM).back().payload;
    // These two fields are added on the way out and are no part of what the caller passed, so they
    // go before the exact comparison.
    sent.erase("mid");
    sent.erase("v_");
    EXPECT_EQ(
        sent,
        nlohmann::json(
            {{"team_type", 1}, {"team_index", 3}, {"team_str", "15|14|13|12|11"}, {"team_name_str", "C2"}}));

    // A group without an entry gets one; deleting a group's only preset leaves it empty.
    preload().addPreloadTeam(
        {{"team_type", 3}, {"team_index", 0}, {"team_str", "1|2|3|4|5"}, {"team_name_str", "N"}}, count);
    preload().deletePreloadTeam(
        {{"team_type", 2}, {"team_index", 1}, {"team_str", ""}, {"team_name_str", ""}}, count);
    pump();
    EXPECT_EQ(names("3"), (std::vector<std::string>{"N"}));
    EXPECT_TRUE(self().saveTeam["2"].empty());
    // Group 1 still has five teams, group 2 none and group 3 one, which makes six.
    EXPECT_EQ(Preload::countTeams(self().saveTeam), 6u);
    // One callback for each of the three accepted changes.
    EXPECT_EQ(heard, 3);

    // A refusal changes nothing and is not called back.
    fake.on(mid::SAVE_TEAM, [](const auto&) { return FakeGameServer::json({{"error_code", 20002}}); });
    preload().deletePreloadTeam(
        {{"team_type", 1}, {"team_index", 1}, {"team_str", ""}, {"team_name_str", ""}}, count);
    pump();
    EXPECT_EQ(names("1"), (std::vector<std::string>{"A", "B", "D", "E", "C2"}));
    EXPECT_EQ(heard, 3);
}

TEST(PresetName, LongNamesAreCutToEightUnitsAndSeparatorsAreRefused) {
    // A Latin letter weighs half a unit and a Chinese character a whole one. Sixteen letters make
    // exactly 8 and stay; seventeen make 8.5 and are cut to fifteen, not sixteen. Nine Chinese
    // characters lose the last one, and "ab一二" weighs 3 and is kept.
    struct Cut {
        std::string typed, kept;
    };
    const std::string cjk9 = "一二三四五六七八九";
    for (const Cut& c :
         {Cut{"abcdefghijklmnop", "abcdefghijklmnop"}, Cut{"abcdefghijklmnopq", "abcdefghijklmno"},
          Cut{cjk9, "一二三四五六七八"}, Cut{"ab一二", "ab一二"}})
        EXPECT_EQ(presetNameShown(c.typed), c.kept) << c.typed;

    // A key names the text to show for a refused name; nullopt means the name is accepted.
    struct Refusal {
        std::string name;
        std::optional<std::string_view> key;
    };
    for (const Refusal& r : {Refusal{"", "NAME_CANNOT_EMPTY"}, Refusal{"a b", "EXIST_INVALID_CHARACTER"},
                             Refusal{"a|b", "EXIST_INVALID_CHARACTER"}, Refusal{"Front", std::nullopt}})
        EXPECT_EQ(presetNameRefusal(r.name), r.key) << r.name;
}

}  // namespace
}  // namespace ozu::test
