// Team selection for the peak arena: three teams behind flags and arrows, a hero in one team only,
// the check of all three at the start, the defence saved through the model and a challenge the
// server fights, which opens the report window or, refused, keeps the team window.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/arena/models/peak_arena.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/text_format.h"
#include "app/tables/hero_table.h"
#include "app/team/nodes/hero_strip.h"
#include "app/team/windows/select_team_window.h"
#include "peak_fixture.h"

namespace ozu::test {
namespace {

// Opens the team selection window with three prepared teams and works it through its strip cards,
// flags, arrows and start button. SetUp loads the peak model and lists the player's hero ids, from
// which the tests build their teams. Helpers find a hero's card by id, since a strip slot says
// nothing about which hero it holds, and read the team mark or flag count that is shown. Results
// are checked in the window, in the model and in the server's store, after waiting for frames or
// the network.
class PeakTeamTest : public PeakFixture {
protected:
    // A fatal assertion leaves only the function it is in, so each stage is checked before the
    // next one uses what it prepared. The ids keep the order of getHeros(), so heroes[0] is the
    // same hero as (*self->getHeros())[0].
    void SetUp() override {
        PeakFixture::SetUp();
        if (HasFatalFailure()) return;
        loadPeak();
        if (HasFatalFailure()) return;
        for (const HeroPtr& hero : *self->getHeros()) heroes.push_back(hero->getHeroID());
    }
    // Uses EXPECT because fatal assertions need a function returning void. The result may
    // therefore be null, and callers assert on it before use.
    std::shared_ptr<SelectTeamWindow> open(SelectTeamType type, const nlohmann::json& teams,
                                           const nlohmann::json& enemy = nlohmann::json::object()) {
        WindowManager& w = context().windowManager();
        w.openWindow("select_team", {{"type", wire(type)},
                                     {"selectedTeams", teams},
                                     {"matchEnemy", enemy},
                                     {"campaignType", wire(CampaignType::SINCITY)}});
        EXPECT_TRUE(driver->waitForWindow("select_team", 120));
        EXPECT_TRUE(driver->frames(45));
        return std::dynamic_pointer_cast<SelectTeamWindow>(w.getWindow("select_team"));
    }
    // Taps the strip card of a hero.
    testing::AssertionResult tapHero(long long id) {
        // Slots count from 1, and one without a card or without data is passed over. A failed tap
        // is handed back as it is, so the caller sees its reason and not the one about a missing
        // card.
        for (int slot = 1; slot <= HeroStrip::TOTAL_CARD; ++slot) {
            auto card = std::dynamic_pointer_cast<HeroStripCard>(
                driver->findNode("hero_list/mynode" + std::to_string(slot)));
            if (card && card->data && card->data->getHeroID() == id) {
                auto r = driver->tap("hero_list/mynode" + std::to_string(slot));
                if (!r) return r;
                return driver->frames(40);
            }
        }
        return testing::AssertionFailure() << "no card of hero " << id;
    }
    // The team a hero's strip card marks, 0 for none.
    int markOf(long long id) {
        // Returns -1 when the hero has no card, which keeps that case apart from 0, a card that
        // carries no visible mark.
        for (int slot = 1; slot <= HeroStrip::TOTAL_CARD; ++slot) {
            auto card = std::dynamic_pointer_cast<HeroStripCard>(
                driver->findNode("hero_list/mynode" + std::to_string(slot)));
            if (!card || !card->data || card->data->getHeroID() != id) continue;
            engine::NodePtr marks = card->getChildByName("peak_node");
            // A card without the marks node skips this loop and counts as unmarked.
            for (int n = 1; marks && n <= 3; ++n)
                if (marks->getChildByName("team_" + std::to_string(n))->isVisible()) return n;
            return 0;
        }
        return -1;
    }
    static std::vector<long long> idsOf(const std::vector<HeroPtr>& team) {
        std::vector<long long> ids;
        for (const HeroPtr& h : team) ids.push_back(h->getHeroID());
        return ids;
    }
    std::string flagCount(int n) {
        // Each team has a lit flag and a dark one, each with its own number. The count is read
        // from whichever is shown, so it works for the edited team and the others alike.
        const std::string lit = "flag_" + std::to_string(n), dark = "flag_an_" + std::to_string(n);
        const std::string shownFlag =
            shown(*context().windowManager().getWindow("select_team"), lit) ? lit : dark;
        return textBelow(driver->findNode(shownFlag + "/num"));
    }

    std::vector<long long> heroes;
};

TEST_F(PeakTeamTest, TheFlagsAndArrowsWalkTheThreeTeamsAndAHeroMovesOnlyWhenAsked) {
    auto w = open(SelectTeamType::PEAK_ARENA_DEFENSE,
                  {{heroes[0], heroes[1]}, {heroes[2], heroes[3]}, {heroes[4]}});
    ASSERT_TRUE(w);
    EXPECT_TRUE(shown(*w, "peak_things"));
    EXPECT_FALSE(shown(*w, "peak_team_node")) << "the defence has no opponent strip";
    EXPECT_EQ(idsOf(w->team()), (std::vector<long long>{heroes[0], heroes[1]}));
    // Each step acts on the state the previous one left, so their order matters: start at 1, arrow
    // to 2, flag to 3, arrow back to 2. The left arrow is missing at team 1 and the next arrow at
    // team 3.
    struct Step {
        std::function<void()> tap;
        int team;
        bool left, next;
    } steps[] = {
        {[] {}, 1, false, true},
        {[&] { w->tapPeakArrow(true); }, 2, true, true},
        {[&] { w->tapPeakFlag(3); }, 3, true, false},
        {[&] { w->tapPeakArrow(false); }, 2, true, true},
    };
    for (const Step& s : steps) {
        s.tap();
        ASSERT_TRUE(driver->frames(45));
        SCOPED_TRACE(s.team);
        EXPECT_EQ(w->nowTeamNumber(), s.team);
        EXPECT_EQ(shown(*w, "left_arrow"), s.left);
        EXPECT_EQ(shown(*w, "next_arrow"), s.next);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(shown(*w, "flag_" + std::to_string(n)), n == s.team) << n;
            // The teams hold two, two and one heroes, and moving between them must not change
            // these counts.
            EXPECT_EQ(flagCount(n), n == 3 ? "1" : "2") << n;
        }
        // Every card marks the team holding its hero, the edited one or another.
        for (std::size_t k = 0; k < heroes.size(); ++k)
            EXPECT_EQ(markOf(heroes[k]), k < 2 ? 1 : k < 4 ? 2 : 3) << k;
    }
    // The walk ends on team 2, so team() now gives the heroes of that team and no longer those
    // checked at the start.
    EXPECT_EQ(idsOf(w->team()), (std::vector<long long>{heroes[2], heroes[3]}));

    // A hero of team 1 tapped while team 2 is edited: asked first; no leaves it where it was.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        ASSERT_TRUE(tapHero(heroes[0]));
        ASSERT_TRUE(driver->waitForWindow("alert", 30));
        const std::string name =
            context().tables().hero->name(static_cast<int>((*self->getHeros())[0]->getTableID()));
        EXPECT_EQ(alertText(), formatText(tr("PEAK_SELECT_TEAM_TIP"), name));
        ASSERT_TRUE(driver->tap(yes ? "alert/yes" : "alert/no"));
        ASSERT_TRUE(driver->frames(45));
        EXPECT_EQ(w->peakTeams()[0].size(), yes ? 1u : 2u);
        EXPECT_EQ(w->team().size(), yes ? 3u : 2u);
    }
    // The last hero of a team cannot leave it: not by its card, not from another team.
    w->tapPeakFlag(3);
    ASSERT_TRUE(driver->frames(45));
    // Team 3 holds only heroes[4], so tapping its card while that team is edited would empty it.
    // The toast appears and the size stays 1.
    ASSERT_TRUE(tapHero(heroes[4]));
    EXPECT_NE(toastText().find(tr("CANT_DOWN_LAST_HERO")), std::string::npos) << toastText();
    EXPECT_EQ(w->team().size(), 1u);
}

TEST_F(PeakTeamTest, TheStartChecksAllThreeTeamsAndTheSavedDefenceIsTheStores) {
    {
        // The third team is empty, so the toast must name 3 although team 1 is the one being
        // edited. The check ends the start before any confirmation is asked.
        auto w = open(SelectTeamType::PEAK_ARENA_DEFENSE,
                      {{heroes[0], heroes[1]}, {heroes[2]}, nlohmann::json::array()});
        ASSERT_TRUE(w);
        ASSERT_TRUE(driver->tap("btn_start"));
        ASSERT_TRUE(driver->frames(5));
        EXPECT_NE(toastText().find(formatText(tr("PEAK_SELECT_TEAM_TIP_2"), 3)), std::string::npos)
            << toastText();
        EXPECT_FALSE(isOpen("alert"));
        EXPECT_TRUE(isOpen("select_team"));
        // Closed so that the second part opens a new window with its own teams.
        context().windowManager().closeWindow("select_team", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
    // Shows that the incomplete line-up was stopped in the client and never reached the server.
    EXPECT_EQ(server.server().received(mid::PEAK_CHANGE_TEAMS), 0);
    auto w = open(SelectTeamType::PEAK_ARENA_DEFENSE,
                  {{heroes[0], heroes[1], heroes[2]}, {heroes[3]}, {heroes[4]}});
    ASSERT_TRUE(w);
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("alert", 30));
    // With no team empty, the short ones bring a question instead of a refusal, and the save goes
    // on once it is answered with yes.
    EXPECT_NE(alertText().find(formatText(tr("OTHER_TEAM_NOT_FULL"), 5)), std::string::npos) << alertText();
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork(300));
    // The network wait covers the answer; the window may take further frames to go away, so its
    // closing is awaited separately.
    ASSERT_TRUE(driver->waitFor(!Condition::window("select_team"), 300));
    const nlohmann::json kept = storedPeak();
    // The first team in the order its figures stand, the model's as the store's.
    std::vector<long long> first = kept["team1"].get<std::vector<long long>>();
    // Compared before the sort, because model and store must agree on the order too. After it,
    // only membership is checked: the saved order may differ from the one the team was opened
    // with.
    EXPECT_EQ(idsOf(peak().getTeam(1)), first);
    std::sort(first.begin(), first.end());
    std::vector<long long> asked{heroes[0], heroes[1], heroes[2]};
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(first, asked);
    // The braces make an array of one id, which is the form the store keeps a team in.
    EXPECT_EQ(kept["team2"], (nlohmann::json{heroes[3]}));
    EXPECT_EQ(kept["team3"], (nlohmann::json{heroes[4]}));
    EXPECT_EQ(idsOf(peak().getTeam(3)), (std::vector<long long>{heroes[4]}));
}

TEST_F(PeakTeamTest, AChallengeOpensItsReportAndARefusedOneKeepsTheWindow) {
    // The inner lists begin with numbers, so the JSON library builds an array of arrays here and
    // not an object.
    const nlohmann::json teams = {{heroes[0], heroes[1]}, {heroes[2], heroes[3]}, {heroes[4]}};
    // Only the player id is altered, so this opponent no longer matches the one offered. The teams
    // are the same in both parts, which leaves the opponent as the sole reason for the refusal.
    nlohmann::json stale = peak().getMatches()[0];
    stale["player_id"] = stale["player_id"].get<long long>() + 7;
    {
        auto w = open(SelectTeamType::PEAK_ARENA, teams, stale);
        ASSERT_TRUE(w);
        EXPECT_TRUE(shown(*w, "peak_team_node"));
        ASSERT_TRUE(driver->tap("btn_start"));
        ASSERT_TRUE(answerAlert(true));
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(driver->frames(10));
        EXPECT_TRUE(isOpen("select_team")) << "a changed opponent keeps the window";
        EXPECT_FALSE(isOpen("peak_arena_report"));
        context().windowManager().closeWindow("select_team", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
    // Taken from the model again after the refused attempt, so the second challenge names the
    // opponent offered now.
    const nlohmann::json enemy = peak().getMatches()[0];
    auto w = open(SelectTeamType::PEAK_ARENA, teams, enemy);
    ASSERT_TRUE(w);
    // The opponent's first defence stands on the strip above.
    EXPECT_TRUE(driver->findNode("peak_enemy_list_bg/enemy_1"));
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(answerAlert(true));
    // The report window is awaited first and the team window's closing second, since the two need
    // not happen in the same frame.
    ASSERT_TRUE(driver->waitForWindow("peak_arena_report", 600));
    ASSERT_TRUE(driver->waitFor(!Condition::window("select_team"), 300));
    WindowPtr report = context().windowManager().getWindow("peak_arena_report");
    EXPECT_EQ(report->openParams().value("isAttack", 0), 1);
    EXPECT_EQ(report->openParams()["defenderName"], enemy["player_name"]);
    EXPECT_EQ(peak().leftTimes, storedPeak()["challenge_times"].get<long long>());
    // Agreement with the store alone would also hold if no try had been spent, so the number
    // itself is checked as well.
    EXPECT_EQ(peak().leftTimes, 4);
    EXPECT_EQ(peak().point, storedPeak()["score"].get<long long>());
}

}  // namespace
}  // namespace ozu::test
