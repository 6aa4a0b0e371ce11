// The camp's card states and times, its open locations, the gold estimate and the send cost.
#include <gtest/gtest.h>

#include "app/scavenger/models/camp_cards.h"
#include "app/scavenger/models/camp_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "support/dev_client.h"
#include "support/edited_hero_table.h"

namespace ozu::test {
namespace {

// A need of 0 makes the record of a location with no trip under way.
nlohmann::json trip(long long start, long long need) {
    return {{"team_id", 1}, {"start_time", start}, {"need_time", need}};
}

TEST(CampCards, AReloadAndATickDrawTheCardAroundTheEndOfTheTrip) {
    const long long S = 1000, N = 100, E = S + N;
    const nlohmann::json out = trip(S, N);
    // The start comes as text here and must give the same card as the number does.
    const nlohmann::json textStart = {{"start_time", std::to_string(S)}, {"need_time", N}};
    const nlohmann::json unset = trip(S, 0);
    struct Case {
        const char* what;
        const nlohmann::json* record;
        bool sent;
        long long now;
        CampCardState state;
        long long left;
    } cases[] = {
        {"no record", nullptr, false, E, CampCardState::IDLE, 0},
        {"idle", &unset, false, E, CampCardState::IDLE, 0},
        {"a sent mark without a trip length", &unset, true, E, CampCardState::IDLE, 0},
        {"just started", &out, false, S, CampCardState::RUNNING, N - 1},
        {"start as text", &textStart, false, S, CampCardState::RUNNING, N - 1},
        {"two seconds to go", &out, false, E - 2, CampCardState::RUNNING, 1},
        {"one second to go", &out, false, E - 1, CampCardState::RUNNING, 0},
        {"at the end", &out, false, E, CampCardState::FINISHED, 0},
        {"sent here and done", &out, true, E + 3, CampCardState::RUNNING, -4},
        {"before its start", &out, false, S - 5, CampCardState::RUNNING, N + 4},
    };
    // On a reload the time left is E - now - 1. With E = 1100, a card at 1000 has 99 left and one
    // at 1098 has 1. A card marked as sent stays running past the end, so at 1103 it reaches -4.
    // Before the start, at 995, it has 104, more than the whole trip.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampCard card = campCardOnReload(c.record, c.sent, c.now);
        EXPECT_EQ(card.state, c.state);
        // The time left means something only on a running card, so the zeros in the other cases
        // are not compared.
        if (c.state == CampCardState::RUNNING) {
            EXPECT_EQ(card.left, c.left);
        }
    }
    // The tick runs a second ahead: 00:00:00 with two to go, finished with one to go.
    ASSERT_TRUE(campCardOnTick(&out, E - 2));
    // At E - 2 the tick already has 0 left where the reload still has 1, which is why the two
    // texts below differ at the same moment.
    EXPECT_EQ(campCardOnTick(&out, E - 2)->state, CampCardState::RUNNING);
    EXPECT_EQ(campTimeText(campCardOnTick(&out, E - 2)->left), "00:00:00");
    EXPECT_EQ(campTimeText(campCardOnReload(&out, false, E - 2).left), "00:00:01");
    // One second later the tick finishes the card, while a reload at E - 1 still shows it running
    // with 0 left.
    EXPECT_EQ(campCardOnTick(&out, E - 1)->state, CampCardState::FINISHED);
    // Without a trip length or without a record the tick gives no card at all, unlike the reload,
    // which gives an idle one.
    EXPECT_FALSE(campCardOnTick(&unset, E));
    EXPECT_FALSE(campCardOnTick(nullptr, E));
    // The same second of lead applies to the share done: 49 seconds in counts as 50 of 100.
    EXPECT_DOUBLE_EQ(campCardOnReload(&out, false, S + 49).percent, 50.0);
}

TEST(CampCards, TimesShowWholeHoursPastADayAndNeverGoBelowZero) {
    // 3661 is one hour, one minute and one second. 90000 / 3600 = 25, so the hours run on and do
    // not turn into days. The -4 is what a sent card can reach past its end, and it shows as zero.
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {90000, "25:00:00"}, {-4, "00:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(campTimeText(seconds), text) << seconds;
}

TEST(CampRules, OnlyLocationsWithAKindTheLevelOpensAreListed) {
    const AppTables& tables = shippedAppTables();
    // The predicate says no to every id, so in these calls the level alone opens a kind.
    auto none = [](long long) { return false; };
    // Kinds open at levels 14 (gas station, gun shop), 26 and up; the third location from 65.
    std::vector<OpenLocation> at30 = openLocations(tables, 30, none);
    ASSERT_EQ(at30.size(), 2u);
    EXPECT_EQ(at30[0].id, 1);
    EXPECT_EQ(at30[0].types, (std::vector<long long>{1001, 1002}));
    EXPECT_EQ(at30[1].types, (std::vector<long long>{2001, 2002, 2003, 2004, 2005}));
    // Level 13 is one below the first opening level: a location with no open kind is left out and
    // not listed with an empty set.
    EXPECT_TRUE(openLocations(tables, 13, none).empty());
    EXPECT_EQ(openLocations(tables, 75, none).size(), 3u);
}

TEST(CampRules, TheEstimateScalesOnlyTheBaseByVipAndFloorsOnce) {
    const AppTables& tables = shippedAppTables();
    // Base 10000 + 2000 n; a hero adds 200 a colour, 300 a star, 20 a level.
    const std::vector<EstimateHero> one = {{3, 2, 31}};
    // For colour 3, two stars and level 31 this is 600 + 600 + 620 = 1820.
    const long long extra = 200 * 3 + 300 * 2 + 20 * 31;
    EXPECT_EQ(goldEstimate(tables, 0, one), 12000 + extra);
    // VIP 4 scales the base only: 1.5 x 12000 = 18000, plus 1820 is 19820. Scaling the hero's part
    // as well would give 20730.
    EXPECT_EQ(goldEstimate(tables, 4, one), 18000 + extra);
    // With no heroes only the base of 10000 is left, and VIP 7 doubles it.
    EXPECT_EQ(goldEstimate(tables, 7, {}), 20000);
    // Two heroes at VIP 5: 1.5 x 14000, plus 520 and 540.
    EXPECT_EQ(goldEstimate(tables, 5, {{1, 1, 1}, {1, 1, 2}}), 21000 + 520 + 540);
}

TEST(CampRules, OnlyOwnedHeroesOfTheFirstSkillLowerTheCost) {
    // Two heroes of the gas station take the first skill; the shipped table gives it to none.
    const std::vector<int>& station = shippedAppTables().hero->getTreasureHeros(1);
    // Three are needed: two get the skill, and the third is owned but goes without it.
    ASSERT_GE(station.size(), 3u);
    const std::string a = std::to_string(station[0]), b = std::to_string(station[1]);
    auto heroes =
        editedHeroTable("camp-skill", *shippedAppTables().translation, [&](nlohmann::json& partner) {
            // Rows hold their cells by position, so the column is found through the list of keys.
            // The loop ends only at that key, so the table must have it.
            std::size_t column = 0;
            while (partner["keys"][column] != "treasure_skill") ++column;
            for (auto& row : partner["rows"])
                if (row[0] == a || row[0] == b) row[column] = "1";
        });
    // Hero ids 1 to 3 are owned as the three station heroes; id 4 is not owned.
    auto owned = [&](long long id) -> std::optional<long long> {
        if (id >= 1 && id <= 3) return station[static_cast<std::size_t>(id - 1)];
        return std::nullopt;
    };
    // Heroes 1 and 2 count, hero 3 has no skill and hero 4 is not owned, which makes 2.
    EXPECT_EQ(getMinusFood(*heroes, {1, 2, 3, 4}, owned), 2);
    EXPECT_EQ(getMinusFood(*heroes, {3, 4}, owned), 0);
    // The same owned heroes give 0 with the unedited table, so the count comes from the skill
    // column and not from ownership.
    EXPECT_EQ(getMinusFood(*shippedAppTables().hero, {1, 2, 3}, owned), 0);
}

TEST(CampRules, TheCostFallsOnePerSkilledHeroButNeverBelowZero) {
    // With a base of 10, three skilled heroes leave 7 and ten leave 0; twelve would give -2 and
    // are held at 0.
    const std::pair<long long, long long> cases[] = {{0, 10}, {3, 7}, {10, 0}, {12, 0}};
    for (const auto& [skilled, cost] : cases) EXPECT_EQ(sendCost(10, skilled), cost) << skilled;
}

}  // namespace
}  // namespace ozu::test
