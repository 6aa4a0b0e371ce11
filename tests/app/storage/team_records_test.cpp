/*
 * Tests the team data kept in game.db: formations, arena defenders, march enemy teams and the auto
 * flag of campaigns. Values are written through the storage objects, and init() or reset() usually
 * comes before the read so that it shows what was stored. Formations and campaign flags depend on
 * the player id the fixture supplies, so the tests change that id and reset the object to look
 * through another player's eyes.
 */
#include "storage_fixture.h"

namespace ozu::test {
namespace {

class TeamRecordsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        init();
    }
    // Reads the stored text itself through a second connection, since the getter returns only
    // parsed teams. The current player id must be set, because it is dereferenced here.
    std::string storedFormation(int type) {
        auto conn = raw("game.db");
        Statement select =
            conn->prepare("SELECT formationData FROM formation WHERE formationID = ? AND playerID = ?");
        select.bindAll(type, *playerId);
        return select.step() ? select.columnText(0) : "<none>";
    }
    // Builds a hero with every field the tests store, deriving the table id from the partner id:
    // partner 3 gets table 30. The empty fumo is a valid value, and only leaving it out makes a
    // hero unacceptable.
    static nlohmann::json hero(int partner) {
        return {{"partner_id", partner},
                {"table_id", partner * 10},
                {"level", 50},
                {"color", 4},
                {"star", 3},
                {"equips", "[1,2]"},
                {"fumo", ""}};
    }
};

using Teams = std::vector<std::vector<std::int64_t>>;

TEST_F(TeamRecordsTest, FormationTexts) {
    struct Case {
        const char* text;
        Teams teams;
    };
    // A comma starts a new team and a bar ends a number, so a trailing bar adds nothing while a
    // trailing comma adds an empty team. Empty text is one empty team, not zero teams. In "12x-3"
    // the stray letter separates 12 from -3.
    const Case cases[] = {
        {"3|7|", {{3, 7}}},    {"3|7,5|-1|9", {{3, 7}, {5, -1, 9}}}, {"", {{}}}, {"3|7|,", {{3, 7}, {}}},
        {"12x-3", {{12, -3}}},
    };
    int type = 1;
    for (const Case& c : cases) {
        db->formation()->setFormationData(type, std::string(c.text));
        // Resetting between write and read keeps the expected teams from being something the
        // object still held from the setter.
        db->formation()->reset();
        EXPECT_EQ(db->formation()->getFormationData(type), c.teams) << c.text;
        ++type;
    }
}

TEST_F(TeamRecordsTest, FormationListsStoreWithTrailingBarPerPlayer) {
    EXPECT_FALSE(db->formation()->getFormationData(4).has_value());
    db->formation()->setFormationData(4, std::vector<int>{3, 7});
    // Each number is followed by a bar, including the last one, so the list 3, 7 becomes "3|7|".
    // Reading it after init must give a single team without an empty entry at the end.
    EXPECT_EQ(storedFormation(4), "3|7|");
    init();
    EXPECT_EQ(db->formation()->getFormationData(4), (Teams{{3, 7}}));

    playerId = 42;
    // After the id changes, the reset makes the object answer for the new player, who has no
    // formation of type 4.
    db->formation()->reset();
    EXPECT_FALSE(db->formation()->getFormationData(4).has_value());
    playerId = 1000001;
    db->formation()->clearFormationData(4, 1000001);
    EXPECT_FALSE(db->formation()->getFormationData(4).has_value());

    playerId.reset();  // no self-player: nothing is stored under a made-up id
    db->formation()->setFormationData(4, std::vector<int>{1});
    // Zero rows proves two things: the earlier clear removed the first player's row, and the write
    // without a player added none.
    EXPECT_EQ(count("game.db", "formation"), 0);
}

TEST_F(TeamRecordsTest, ArenaDefenderUsesSlotOneByDefault) {
    EXPECT_FALSE(db->arenaDefender()->getArenaDefenderData().has_value());
    // Without a slot the list goes to slot 1, so the getter must return the same list with no
    // argument and with 1. The write to slot 2 must not disturb it.
    db->arenaDefender()->setArenaDefenderData({5, 1, 8});
    db->arenaDefender()->setArenaDefenderData(2, {4});
    init();
    EXPECT_EQ(db->arenaDefender()->getArenaDefenderData(), (std::vector<std::int64_t>{5, 1, 8}));
    EXPECT_EQ(db->arenaDefender()->getArenaDefenderData(1), (std::vector<std::int64_t>{5, 1, 8}));
    EXPECT_EQ(db->arenaDefender()->getArenaDefenderData(2), (std::vector<std::int64_t>{4}));
}

TEST_F(TeamRecordsTest, MarchTeamKeepsEveryHeroInOrder) {
    // The heroes are given as 3, 1, 2 so that a result sorted by partner id would fail the order
    // checks. The avatar is left out and must read back as an empty string.
    nlohmann::json team = {{"team_id", 77},
                           {"team_name", "Raiders"},
                           {"team_level", 30},
                           {"heroes", {hero(3), hero(1), hero(2)}}};
    db->marchEnemies()->setMarchEnemiesData(5, team);
    nlohmann::json read = db->marchEnemies()->getMarchEnemiesData(5);
    EXPECT_EQ(read["team_id"], 77);
    EXPECT_EQ(read["team_name"], "Raiders");
    EXPECT_EQ(read["team_avatar"], "");
    ASSERT_EQ(read["heroes"].size(), 3u);
    EXPECT_EQ(read["heroes"][0]["partner_id"], 3);
    EXPECT_EQ(read["heroes"][2]["partner_id"], 2);
    EXPECT_EQ(read["heroes"][0]["equips"], "[1,2]");

    // A smaller team replaces the whole old one.
    db->marchEnemies()->setMarchEnemiesData(
        5, {{"team_id", 78}, {"team_name", "R"}, {"team_level", 1}, {"heroes", {hero(9)}}});
    db->marchEnemies()->reset();
    db->marchEnemies()->setMarchEnemiesData(
        5, {{"team_id", 78}, {"team_name", "R"}, {"team_level", 1}, {"heroes", {hero(9)}}});
    // Three heroes were stored under this id before. One row in the table shows that the old
    // heroes were removed and that writing the same team twice did not double it.
    EXPECT_EQ(db->marchEnemies()->getMarchEnemiesData(5)["heroes"].size(), 1u);
    EXPECT_EQ(count("game.db", "marchEnemies"), 1);
}

TEST_F(TeamRecordsTest, MarchTeamWithARefusedHeroLeavesTheOldTeam) {
    db->marchEnemies()->setMarchEnemiesData(
        5, {{"team_id", 1}, {"team_name", "A"}, {"team_level", 1}, {"heroes", {hero(1), hero(2)}}});
    // The hero lacks a required field and comes second, after a good one, so the refusal happens
    // when part of the new team has already been accepted.
    nlohmann::json broken = hero(4);
    broken.erase("fumo");
    db->marchEnemies()->setMarchEnemiesData(
        5, {{"team_id", 2}, {"team_name", "B"}, {"team_level", 1}, {"heroes", {hero(3), broken}}});
    db->marchEnemies()->setMarchEnemiesData(5, nlohmann::json::object());
    // The two rows are heroes 1 and 2 of team A. Hero 3 must not remain from the refused team, and
    // the empty object must not clear anything either.
    EXPECT_EQ(count("game.db", "marchEnemies"), 2);
    nlohmann::json read = db->marchEnemies()->getMarchEnemiesData(5);
    EXPECT_EQ(read["team_name"], "A");
    EXPECT_TRUE(db->marchEnemies()->getMarchEnemiesData(6).empty());
}

TEST_F(TeamRecordsTest, CampaignAutoStatusPerTypeAndPlayer) {
    // A type that was never set reads as false, which is also what the other player sees at the
    // end.
    EXPECT_FALSE(db->campaignAutoStatus()->getCampaignAutoStatus(3));
    db->campaignAutoStatus()->setCampaignAutoStatus(3, true);
    init();
    EXPECT_TRUE(db->campaignAutoStatus()->getCampaignAutoStatus(3));
    playerId = 5;
    // Needed after the id change: the flag stored for the first player must not be reported for
    // player 5.
    db->campaignAutoStatus()->reset();
    EXPECT_FALSE(db->campaignAutoStatus()->getCampaignAutoStatus(3));
}

}  // namespace
}  // namespace ozu::test
