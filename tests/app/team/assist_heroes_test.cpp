// The guide's assist heroes on the team window against a development server: they walk in on the
// second and the fifth stage, during the guide after its story and later on their own, stay
// locked in the team, are left out of the formation the server is sent, and never start a fight
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/self_player.h"
#include "app/storage/database.h"
#include "app/storage/formation.h"
#include "app/team/windows/select_team_window.h"
#include "devserver/dev_player.h"
#include "engine/layout/layout_loader.h"

namespace ozu::test {
namespace {

// Drives a real client against a development server. storeNormalStage changes the server's stored
// player and rememberTeam the client's own database, so both have to run before the window that
// depends on them is opened.
class AssistHeroesTest : public SharedTest {
protected:
    // The store's furthest normal stage, as if the player had got there.
    void storeNormalStage(long long stage) {
        auto player = dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0));
        player->set("normal_campaign_id", stage);
        player->save(host.server().store());
    }
    // The formation is hero ids joined by bars, as in "12|15"; an empty string stands for no
    // remembered team.
    void rememberTeam(const std::string& formation) {
        context().db().formation()->setFormationData(wire(CampaignType::NORMAL), formation);
    }
    // Waits for the window and then runs further frames so that assists can walk in. The
    // expectations here don't stop the test, so callers must check the returned pointer, which is
    // null when the window is absent or of another class.
    std::shared_ptr<SelectTeamWindow> openStage(long long stage, int frames = 60) {
        windows().openWindow("select_team",
                             {{"campaignID", stage}, {"campaignType", wire(CampaignType::NORMAL)}});
        EXPECT_TRUE(client->waitForWindow("select_team", 60));
        EXPECT_TRUE(client->frames(frames));
        return std::dynamic_pointer_cast<SelectTeamWindow>(windows().getWindow("select_team"));
    }
    int assistsInTeam(const SelectTeamWindow& window) {
        int n = 0;
        for (const HeroPtr& hero : window.team()) n += window.isNpcHero(hero) ? 1 : 0;
        return n;
    }
    // Reads the toast first and then closes it, so a later check can't pass on the text of an
    // earlier toast.
    bool toastSays(const char* key) {
        const bool says = toastText().find(tr(key)) != std::string::npos;
        if (windows().isWindowOpen("toast")) windows().closeWindow("toast", {}, {.skipAnimation = true});
        return says;
    }
    bool bottomShown(const SelectTeamWindow& window) { return window.nodeByName("bottom")->isVisible(); }
};

TEST_F(AssistHeroesTest, AssistHeroesAreBuiltFromTheirRows) {
    HeroPtr hero = SelectTeamWindow::makeAssistHero(1003);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->getTableID(), 10001040);
    EXPECT_EQ(hero->getLevel(), 25);
    EXPECT_EQ(hero->getStar(), 2);
    EXPECT_EQ(hero->getColor(), 4);
    EXPECT_EQ(hero->getHeroID(), -3) << "the reserved assistant id";
    EXPECT_EQ(hero->getPlayerID(), 0);
    EXPECT_EQ(hero->record().value("skills", nlohmann::json()), nlohmann::json::parse("[25, 25, 25, 0]"));
    // An id that yields no assist gives a null hero, not a default one.
    EXPECT_FALSE(SelectTeamWindow::makeAssistHero(1004));
}

TEST_F(AssistHeroesTest, TheFifthStageAfterTheGuideBringsTwoLockedAssistsThatCannotFightAlone) {
    // With nothing remembered the team holds the assists alone, which is the state the refused
    // start below needs.
    rememberTeam("");
    auto window = openStage(100005);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->npcHero().size(), 2u);
    EXPECT_EQ(window->team().size(), 2u);
    EXPECT_EQ(assistsInTeam(*window), 2);
    EXPECT_TRUE(bottomShown(*window)) << "shown again once they are present";
    // They head the strip and read as locked.
    HeroStripCardPtr first = window->strip()->cardAt(3);
    ASSERT_TRUE(first && window->isNpcHero(first->data));
    EXPECT_EQ(textBelow(engine::findNodeByName(first, "text_chose")), tr("BEEN_LOCKED"));

    // Tapping an assist that is in the team must not take it out: the toast refuses and the team
    // stays at two.
    ASSERT_TRUE(client->tap("hero_list/mynode3"));
    ASSERT_TRUE(client->frames(40));
    EXPECT_TRUE(toastSays("UNABLED_OUT"));
    EXPECT_EQ(window->team().size(), 2u);

    ASSERT_TRUE(client->tap("select_team/btn_start"));
    ASSERT_TRUE(client->frames(20));
    EXPECT_TRUE(toastSays("CAN_FIHGT_WITHOUT_TRUE_HERO"));
    EXPECT_TRUE(windows().isWindowOpen("select_team"));

    // An own hero joins beside them; only it goes into the formation.
    HeroStripCardPtr own = window->strip()->cardAt(5);
    // The two assists fill slots 3 and 4, so slot 5 is the first that can hold an own hero. The
    // check makes sure the tap is not spent on another assist.
    ASSERT_TRUE(own && own->data && !window->isNpcHero(own->data));
    ASSERT_TRUE(client->tap("hero_list/mynode5"));
    ASSERT_TRUE(client->frames(40));
    EXPECT_EQ(window->team().size(), 3u);
    EXPECT_TRUE(window->isHasTrueHero());
    // Three heroes are in the team, yet the string is one bare id with no bars: both assists are
    // left out.
    EXPECT_EQ(window->getFormationStr(), std::to_string(own->data->getHeroID()));
}

TEST_F(AssistHeroesTest, ASavedTeamSendsTheAssistsBackWhileTheyStayListed) {
    rememberTeam("");
    auto window = openStage(100005);
    ASSERT_TRUE(window);
    ASSERT_EQ(assistsInTeam(*window), 2);
    std::vector<long long> own;
    for (const HeroPtr& hero : *self().heros_)
        if (own.size() < 2) own.push_back(hero->getHeroID());
    ASSERT_EQ(own.size(), 2u);
    // Two own ids replace the whole team, so its size stays at two while the number of assists in
    // it drops from two to zero. That is why the size alone would prove nothing here.
    window->exchangeTeamHero(std::to_string(own[0]) + "|" + std::to_string(own[1]));
    ASSERT_TRUE(client->frames(60));
    EXPECT_EQ(assistsInTeam(*window), 0);
    EXPECT_EQ(window->team().size(), 2u);
    EXPECT_EQ(window->npcHero().size(), 2u) << "still on the strip";
    std::vector<long long> placed;
    for (const HeroPtr& hero : window->team()) placed.push_back(hero->getHeroID());
    // Both lists are sorted because only who was placed matters here, not the order of the places.
    std::sort(placed.begin(), placed.end());
    std::sort(own.begin(), own.end());
    EXPECT_EQ(placed, own);
    EXPECT_TRUE(bottomShown(*window));
}

TEST_F(AssistHeroesTest, FiveRememberedHeroesLeaveNoRoomForTheSecondStagesAssist) {
    std::string five;
    for (const HeroPtr& hero : *self().heros_) {
        // Four bars mean five ids: after the fifth id is added, the next pass breaks. With fewer
        // than five heroes owned the loop simply runs out, and the assertion after it stops the
        // test.
        if (five.size() && std::count(five.begin(), five.end(), '|') == 4) break;
        five += (five.empty() ? "" : "|") + std::to_string(hero->getHeroID());
    }
    ASSERT_EQ(std::count(five.begin(), five.end(), '|'), 4);
    rememberTeam(five);
    // Runs only 5 frames instead of the usual 60, as the toast raised on opening is read below.
    auto window = openStage(100002, 5);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->team().size(), 5u);
    EXPECT_EQ(window->npcHero().size(), 1u) << "listed all the same";
    EXPECT_EQ(assistsInTeam(*window), 0);
    EXPECT_TRUE(toastSays("HERO_IS_FULL"));
    EXPECT_TRUE(bottomShown(*window));
}

TEST_F(AssistHeroesTest, DuringTheGuideTheAssistJoinsAfterItsStoryAndTheServerIsSentOwnHeroesOnly) {
    // The first stage's team is remembered.
    const long long ownId = self().heros_->front()->getHeroID();
    // Has to be saved before the window opens, since the own hero counted in the team of two
    // further down comes from here.
    rememberTeam(std::to_string(ownId));
    storeNormalStage(100002);
    forcedGuideAt(300129);
    auto window = openStage(100002);
    ASSERT_TRUE(window);
    // Opening the window moves the guide from 300129 to 300130; closing the story later moves it
    // on to 300131.
    EXPECT_EQ(self().storyData().getGuideID(), 300130);
    ASSERT_TRUE(windows().isWindowOpen("story"));
    EXPECT_EQ(windows().getWindow("story")->openParams().value("story_id", 0LL), 1206);
    EXPECT_FALSE(bottomShown(*window));
    EXPECT_FALSE(window->nodeByName("close")->isVisible());
    EXPECT_TRUE(window->npcHero().empty()) << "nobody joins before the story ends";

    // Closing the story is what lets the rest happen: the bottom and the close button return, the
    // assist joins and the guide takes its next step.
    windows().closeWindow("story");
    ASSERT_TRUE(client->frames(60));
    EXPECT_TRUE(bottomShown(*window));
    EXPECT_TRUE(window->nodeByName("close")->isVisible());
    EXPECT_EQ(assistsInTeam(*window), 1);
    EXPECT_EQ(self().storyData().getGuideID(), 300131);
    EXPECT_TRUE(windows().isWindowOpen("guide")) << "the hand on the start";

    // One remembered own hero and one assist.
    ASSERT_EQ(window->team().size(), 2u);
    // Through the hole over the start.
    ASSERT_TRUE(client->tap("select_team/btn_start"));
    ASSERT_TRUE(client->frames(200));
    // The session row is written by the server, so the traffic has to settle before the store is
    // read.
    ASSERT_TRUE(client->waitForNetwork());
    auto st = host.server().store().prepare(
        "SELECT formation, campaign_id FROM fight_sessions WHERE player_id = ?");
    st.bind(1, self().playerID.value_or(0));
    ASSERT_TRUE(st.step()) << "the fight was accepted";
    // The team had two heroes, but the server's own record holds the single own id.
    EXPECT_EQ(st.text(0), std::to_string(ownId));
    EXPECT_EQ(st.integer(1), 100002);
    EXPECT_EQ(dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0))->get("guide_id"),
              300131);
}

TEST_F(AssistHeroesTest, WithNoRememberedTeamTheGuidePlacesTheCardHeroesBesideTheAssist) {
    // A new install or another device: the first stage's team was never saved here.
    rememberTeam("");
    storeNormalStage(100002);
    forcedGuideAt(300129);
    auto window = openStage(100002);
    ASSERT_TRUE(window);
    ASSERT_TRUE(windows().isWindowOpen("story"));
    EXPECT_TRUE(window->team().empty());
    // The cards the first stage's steps point at, from the left.
    std::vector<long long> pointed;
    // Walks right from the first slot after the hidden ones until three heroes are found. The
    // bound inside makes a strip with too few cards fail the test instead of running past the last
    // slot. The ids are taken while the story is still open and the team is empty.
    for (int slot = HeroStrip::HIDE_CARD + 1; pointed.size() < 3; ++slot) {
        ASSERT_LE(slot, HeroStrip::TOTAL_CARD);
        if (HeroStripCardPtr card = window->strip()->cardAt(slot); card && card->data)
            pointed.push_back(card->data->getHeroID());
    }

    windows().closeWindow("story");
    ASSERT_TRUE(client->frames(60));
    // The three heroes pointed at and one assist.
    EXPECT_EQ(window->team().size(), 4u);
    EXPECT_EQ(assistsInTeam(*window), 1);
    for (long long id : pointed)
        EXPECT_TRUE(std::any_of(window->team().begin(), window->team().end(), [id](const HeroPtr& h) {
            return h->getHeroID() == id;
        })) << id;
    EXPECT_EQ(self().storyData().getGuideID(), 300131);

    // The hand's start now goes through.
    ASSERT_TRUE(client->tap("select_team/btn_start"));
    ASSERT_TRUE(client->frames(200));
    ASSERT_TRUE(client->waitForNetwork());
    auto st = host.server().store().prepare("SELECT formation FROM fight_sessions WHERE player_id = ?");
    st.bind(1, self().playerID.value_or(0));
    ASSERT_TRUE(st.step()) << "the fight was accepted";
    // Bars at both ends let each id be searched for as a whole: "|2|" is not found in "|12|3|",
    // though a plain "2" would be. The order of the ids is left open.
    const std::string formation = "|" + st.text(0) + "|";
    for (long long id : pointed)
        EXPECT_NE(formation.find("|" + std::to_string(id) + "|"), std::string::npos) << formation;
}

}  // namespace
}  // namespace ozu::test
