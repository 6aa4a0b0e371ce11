// A march result's hit points against what each hero has at full strength, as the battle library
// builds it from the stored hero (or the stage's robot): a report above that keeps the full hit
// points, one within it is kept as sent, and the client's march holds what the store holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/march/models/march.h"
#include "app/model/dev_player_fixture.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu::test::march_hp {
namespace {

// Reports one march fight with hit points at, above and below each hero's full value and compares
// what the store keeps with the full value the battle library computes. No expected number is
// written down: fullHpOf builds a pawn from the stored record, so the test follows the tables. The
// client loads its march in SetUp, then the fight is started and its result sent, and at the end
// the client's model is compared with the stored march. The stage's robots go through the same
// check.
constexpr long long MOST_INT32 = 2147483647;

// Loaded at the first call and kept for the whole run, so later calls share the same tables.
const battle::tables_ptr& battleTables() {
    static const battle::tables_ptr tables = battle::load_battle_tables(shippedTableDir());
    return tables;
}

// Rounded up to a whole number, so the values reported from it lose nothing when they are cast to
// an integer.
double fullHpOf(nlohmann::json record) {
    const battle::pawn_model hero(*battleTables(), record);
    return std::ceil(hero.getAttr(battle::enums::attr::HP));
}

class MarchHpCapTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        march = client->models->load<March>(ModelType::MARCH);
        ASSERT_TRUE(march);
        // Empty until the answer arrives, which lets the pump tell "no answer yet" from any error
        // code.
        std::optional<error> loaded;
        march->loadMarchInfo(nlohmann::json::object(), [&](error e) { loaded = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return loaded.has_value(); }));
        ASSERT_EQ(*loaded, error::OK);
    }
    // Gives null when the player has no march row.
    nlohmann::json storedMarch() {
        settle();
        auto st = host.server().store().prepare("SELECT record FROM marches WHERE player_id = ?");
        st.bind(1, self->playerID.value_or(0));
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    nlohmann::json storedHero(long long partner) {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, partner);
        EXPECT_TRUE(st.step());
        return nlohmann::json::parse(st.text(0));
    }

    March* march = nullptr;
};

TEST_F(MarchHpCapTest, AReportedHpAboveTheHerosFullHpKeepsTheFullHp) {
    std::vector<long long> heroes;
    for (const HeroPtr& h : *self->getHeros()) heroes.push_back(h->getHeroID());
    ASSERT_EQ(heroes.size(), 5u);
    // One case per hero of the team, all in one fight.
    struct Case {
        const char* what;
        long long overFull;  // reported: full hp and this much more; MOST_INT32 for the most a field holds
        // 1 is a hurt or whole hero still standing, 2 one with nothing left; a 2 also makes the
        // test report 0 hit points.
        long long health;    // stored after
        // What the stored hit points lack to the full value; it is not used for a hero with
        // nothing left.
        long long hpUnderFull;
    };
    // Case k belongs to hero k, so there must be as many cases as the five heroes asserted above.
    const Case cases[] = {
        {"exactly its full hp", 0, 1, 0},
        {"one above its full hp", 1, 1, 0},
        {"the most a field holds", MOST_INT32, 1, 0},
        {"one below its full hp", -1, 1, 1},
        {"nothing left", 0, 2, 0},
    };
    std::string formation;
    nlohmann::json mine = nlohmann::json::array();
    std::vector<double> full;
    for (std::size_t k = 0; k < heroes.size(); ++k) {
        full.push_back(fullHpOf(storedHero(heroes[k])));
        const Case& c = cases[k];
        // MOST_INT32 is reported as it stands and not added to the full value. With a full hp of
        // 500 the five reports would be 500, 501, 2147483647, 499 and 0, and the stored values
        // 500, 500, 500, 499 and 0.
        const double hp = c.health == 2 ? 0 : c.overFull == MOST_INT32 ? MOST_INT32 : full[k] + c.overFull;
        mine.push_back(
            {{"hero_id", heroes[k]}, {"hp", static_cast<long long>(hp)}, {"mp", 100}, {"is_reborn", 0}});
        formation += std::to_string(heroes[k]) + "|";
    }
    // The stage's robots report the most a field holds too.
    const nlohmann::json robots = storedMarch()["enemies"][0]["heroes"];
    nlohmann::json theirs = nlohmann::json::array();
    for (const auto& robot : robots)
        theirs.push_back({{"hero_id", robot["hero_id"]}, {"hp", MOST_INT32}, {"mp", 0}, {"is_reborn", 0}});

    // The start has to come first, since a result is only taken for a fight that was begun with
    // these heroes.
    ASSERT_TRUE(
        succeeded(error::OK, send(mid::MARCH_START_FIGHT, {{"campaign_type", 7}, {"formation", formation}})));
    const nlohmann::json answer = send(mid::MARCH_FIGHT_RESULT, {{"win", true},
                                                                 {"cost_drink", 0},
                                                                 {"hero_status", mine},
                                                                 {"enemy_status", theirs},
                                                                 {"formation", formation}});
    ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();

    const nlohmann::json stored = storedMarch();
    for (std::size_t k = 0; k < heroes.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        const nlohmann::json& status = stored["hero_status"]["self_list"][std::to_string(heroes[k])];
        EXPECT_EQ(status.value("health", -1LL), cases[k].health);
        EXPECT_EQ(status.value("hp", -1.0), cases[k].health == 2 ? 0 : full[k] - cases[k].hpUnderFull);
        // The client's own model must agree with the store, so a capped value may not linger there
        // as it was reported.
        const MarchHeroStatus client = march->selfStatusOf(heroes[k]);
        EXPECT_EQ(client.health, status.value("health", -1LL));
        EXPECT_EQ(client.hp, status.value("hp", -1.0));
    }
    for (const auto& robot : stored["enemies"][0]["heroes"]) {
        nlohmann::json record = robot;
        // A robot names its hero under partner_id; the copy gets it as table_id too, so the
        // library can build it like a stored hero.
        record["table_id"] = robot["partner_id"];
        EXPECT_EQ(robot.value("hp", -1.0), fullHpOf(record)) << robot.dump();
    }
    // The result said "win", but every enemy was reported with hit points left, so the stage does
    // not count as done.
    EXPECT_EQ(stored["map_info"].value("stage_done", -1), 0) << "every robot stands";
}

}  // namespace
}  // namespace ozu::test::march_hp
