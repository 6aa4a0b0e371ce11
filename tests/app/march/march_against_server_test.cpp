// The march model against the development server: after each answer the model holds what the
// store holds.
#include <gtest/gtest.h>

#include "app/march/models/march.h"
#include "app/model/dev_player_fixture.h"

namespace ozu::test {
namespace {

// Plays the first stage through the client and, after each answer, compares the march model with
// the record in the server's database. store() reads that record straight from the server's own
// table, so expectModelEqualsStore() sets two independent sources side by side. The steps build on
// each other and must keep their order: load, start the fight, report its result, open the box.
class MarchAgainstServerTest : public DevPlayerTest {
protected:
    March& march() { return *dynamic_cast<March*>(client->models->loadModel(ModelType::MARCH)); }
    nlohmann::json store() {
        auto st = host.server().store().prepare("SELECT record FROM marches WHERE player_id = ?");
        st.bind(1, self->playerID.value_or(0));
        // A player with no row gives a JSON null, which the is_object() check in
        // expectModelEqualsStore() turns into a failure.
        return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
    }
    void expectModelEqualsStore() {
        nlohmann::json kept = store();
        ASSERT_TRUE(kept.is_object());
        EXPECT_EQ(march().getSelfStatus(), kept["hero_status"]["self_list"]);
        EXPECT_EQ(march().enemies(), kept["enemies"]);
        // The record counts stages passed while the model gives the stage being played, so
        // passed_stage 0 must read as stage 1.
        EXPECT_EQ(march().getCurrentStage(), kept["map_info"]["passed_stage"].get<int>() + 1);
        EXPECT_EQ(march().stageDone(), kept["map_info"]["stage_done"] == 1);
    }
};

TEST_F(MarchAgainstServerTest, AfterAWonStageAndItsBoxTheModelEqualsTheStore) {
    std::optional<error> loaded;
    march().loadMarchInfo({}, [&](error e) { loaded = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return loaded.has_value(); }));
    ASSERT_EQ(*loaded, error::OK);
    expectModelEqualsStore();

    const auto& heroes = *self->getHeros();
    std::string formation;
    nlohmann::json mine = nlohmann::json::array(), theirs = nlohmann::json::array();
    for (std::size_t k = 0; k < 3; ++k) {
        formation += (k ? "|" : "") + std::to_string(heroes[k]->getHeroID());
        // Hero 0 reports hp 0, hero 1 hp 121 and reborn, hero 2 hp 122, which gives the death and
        // rebirth checks below a hero each.
        mine.push_back({{"player_id", self->playerID.value_or(0)},
                        {"hero_id", heroes[k]->getHeroID()},
                        {"hp", k == 0 ? 0 : 120 + static_cast<long long>(k)},
                        {"mp", 300},
                        {"is_reborn", k == 1 ? 1 : 0}});
    }
    for (const auto& h : march().getEnemy(1)["heroes"])
        theirs.push_back({{"hero_id", h["hero_id"]}, {"hp", 0}, {"mp", 0}, {"is_reborn", 0}});
    ASSERT_TRUE(
        succeeded(error::OK, send(mid::MARCH_START_FIGHT, {{"campaign_type", 7}, {"formation", formation}})));
    nlohmann::json won = send(mid::MARCH_FIGHT_RESULT, {{"win", true},
                                                        {"cost_drink", 0},
                                                        {"hero_status", mine},
                                                        {"enemy_status", theirs},
                                                        {"formation", formation}});
    ASSERT_TRUE(succeeded(error::OK, won)) << won.dump();
    // Winning only marks the stage as done. The stage number moves from 1 to 2, and the mark
    // clears, when the box is opened.
    EXPECT_TRUE(march().stageDone());
    EXPECT_TRUE(march().selfStatusOf(heroes[0]->getHeroID()).isDead());
    EXPECT_EQ(march().selfStatusOf(heroes[1]->getHeroID()).isReborn, 1);
    expectModelEqualsStore();

    ASSERT_TRUE(succeeded(error::OK, send(mid::MARCH_OPEN_BOX, {{"stage", 1}})));
    EXPECT_EQ(march().getCurrentStage(), 2);
    EXPECT_FALSE(march().stageDone());
    expectModelEqualsStore();
}

}  // namespace
}  // namespace ozu::test
