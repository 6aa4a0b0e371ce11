// A new account's first two campaign battles, led by the guide's hand from the city as a player
// taps it (scripts/steps/guide_first_battle.json, guide_aiming_lesson.json). The runs start from
// store edits that stand in for the summons not played here; after every step the store must hold
// the guide step the client is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/battle/nodes/tutorial_window.h"
#include "app/battle/tutorial_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/team/team_driver.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "lib/battle/component/pawn.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

constexpr const char* TUTORIAL_ACCOUNT = "first_battles";

long long tutorialPlayer(test::DevServerHost& server) {
    auto st = server.server().store().prepare("SELECT player_id FROM accounts WHERE sid = ?");
    st.bind(1, std::string(TUTORIAL_ACCOUNT));
    return st.step() ? st.integer(0) : 0;
}

test::ClientDriver::Options tutorialLogin(test::DevServerHost& server) {
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = TUTORIAL_ACCOUNT;
    return options;
}

long long tutorialStored(test::DevServerHost& server, const char* field) {
    auto p = dev::DevPlayer::load(server.server().store(), tutorialPlayer(server));
    return p ? p->get(field) : -1;
}

// The opening as the account plays it, up to the hand on the summon building (guide 300110).
void playToTheSummons(test::DevServerHost& server) {
    for (const char* script : {"guide_new_player.json", "guide_first_city.json"}) {
        SCOPED_TRACE(script);
        test::ClientDriver driver(tutorialLogin(server));
        ASSERT_TRUE(driver.start());
        ASSERT_FALSE(team_test::runScript(driver, script).empty());
        ASSERT_TRUE(driver.waitForNetwork(300));
    }
    ASSERT_EQ(tutorialStored(server, "guide_id"), 300110);
}

// What the summons leave: the guide past them and the two pulled heroes (one of each first-pull
// box, which holds no front-row hero), all three at level 1 as a new account has them.
void editPastTheSummons(test::DevServerHost& server) {
    const long long player = tutorialPlayer(server);
    auto p = dev::DevPlayer::load(server.server().store(), player);
    ASSERT_TRUE(p);
    p->set("guide_id", 300117);
    p->save(server.server().store());
    for (auto [hero, star] : {std::pair{10001009LL, 2LL}, std::pair{10001003LL, 3LL}}) {
        const nlohmann::json record = {{"table_id", hero},
                                       {"star", star},
                                       {"lev", 1},
                                       {"color", 1},
                                       {"exp", 0},
                                       {"equips", nlohmann::json::array()},
                                       {"skills", {1, 1, 1, 1}}};
        auto st = server.server().store().prepare(
            "INSERT INTO heroes(player_id, table_id, record) VALUES(?, ?, ?)");
        st.bind(1, player).bind(2, hero).bind(3, record.dump());
        st.run();
    }
}

// Runs the script and checks the store against the client after every settled step. `edited` is
// the step the store was moved to: the client resumes at its origin point, and the store never
// goes back below it. Returns the client's steps in the order they were seen.
std::vector<long long> runComparingGuide(test::DevServerHost& server, const std::string& script,
                                         long long edited,
                                         std::function<void(const nlohmann::json& step)> afterStep = {}) {
    test::ClientDriver driver(tutorialLogin(server));
    std::vector<long long> seen;
    test::ShippedStepHooks hooks;
    // The battles draw from a fixed seed, so the fight goes the same way on every run.
    hooks.before = [&](std::size_t n, const nlohmann::json&) {
        if (n == 1) driver.context().setSeedSource({[] { return 20260101ULL; }, [] { return 20260101ULL; }});
    };
    hooks.settled = [&](std::size_t, const nlohmann::json&) {
        auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
        if (!self || self->storyData().getGuideID() == 0) return;
        const StoryData& story = self->storyData();
        const long long stored = tutorialStored(server, "guide_id");
        EXPECT_EQ(stored, std::max(story.getGuideID(), edited)) << "client at " << story.getGuideID();
        EXPECT_EQ(story.backendGuideID(), stored);
        if (seen.empty() || seen.back() != story.getGuideID()) seen.push_back(story.getGuideID());
    };
    if (afterStep) {
        hooks.settled = [settled = hooks.settled, afterStep](std::size_t n, const nlohmann::json& step) {
            settled(n, step);
            afterStep(step);
        };
    }
    EXPECT_TRUE(test::runShippedSteps(driver, script, hooks));
    EXPECT_TRUE(driver.waitForNetwork(300));
    // The run ends on the victory window; the battle is process-wide, so the next client's would
    // be refused while this one stands.
    if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the guide only moves forward";
    return seen;
}

bool tutorialSaw(const std::vector<long long>& seen, long long step) {
    return std::find(seen.begin(), seen.end(), step) != seen.end();
}

// From the store at the end of the summons: the city's hand, the map, the stage, the team window's
// cards and the first battle up to its strike and the win.
TEST(TutorialBattlesRun, TheHandLeadsFromTheCityThroughTheCardsIntoTheFirstBattleAndItsStrike) {
    test::DevServerHost server;
    playToTheSummons(server);
    ASSERT_FALSE(HasFatalFailure());
    editPastTheSummons(server);
    ASSERT_FALSE(HasFatalFailure());

    const auto seen = runComparingGuide(server, "guide_first_battle.json", 300117);
    // The city's hand, the map, the detail, the three cards, the start and the big-skill prompt.
    for (long long step : {300117, 300118, 300119, 300120, 300121, 300122, 300123, 300124})
        EXPECT_TRUE(tutorialSaw(seen, step)) << step;
    // The win records the end of the first tutorial battle, and the stage is passed.
    EXPECT_EQ(tutorialStored(server, "guide_id"), 300126);
    EXPECT_EQ(tutorialStored(server, "normal_campaign_id"), 100002);
}

// The second battle's run comes after the first in a client of its own, so its data folder holds
// no team saved by the first: the guide's team window must still field the player's heroes beside
// the lent one, and the lesson's drag onto the boss must cast and let the battle be won.
TEST(TutorialBattlesRun, FromAFreshDataFolderTheSecondStagesTeamStartsAndTheAimingLessonEnds) {
    test::DevServerHost server;
    playToTheSummons(server);
    ASSERT_FALSE(HasFatalFailure());
    editPastTheSummons(server);
    ASSERT_FALSE(HasFatalFailure());
    runComparingGuide(server, "guide_first_battle.json", 300117);
    ASSERT_EQ(tutorialStored(server, "guide_id"), 300126);

    auto p = dev::DevPlayer::load(server.server().store(), tutorialPlayer(server));
    ASSERT_TRUE(p);
    p->set("guide_id", 300132);
    p->save(server.server().store());
    // Hero 1 is the lent hero, in front of the player's own; its big skill is aimed, so the drag
    // onto the boss is what lights the circle.
    bool dragged = false;
    const auto seen =
        runComparingGuide(server, "guide_aiming_lesson.json", 300132, [&](const nlohmann::json& step) {
            if (!step.contains("drag")) return;
            dragged = true;
            WorldAdmin* admin = WorldAdmin::running();
            ASSERT_TRUE(admin);
            const auto& hero = admin->world().c.pawn_entity.at(TutorialBattleScene::HERO_1);
            ASSERT_TRUE(hero);
            EXPECT_EQ(hero->table_id, 10001004);
            auto* display = dynamic_cast<TutorialWindow*>(admin->scene()->window());
            ASSERT_TRUE(display);
            EXPECT_TRUE(display->hasSelectBoss()) << "the drag reached the boss";
        });
    EXPECT_TRUE(dragged);
    // The map's hand, the stage, the story and the lent hero, the start, and the lesson.
    for (long long step : {300128, 300129, 300130, 300131, 300132})
        EXPECT_TRUE(tutorialSaw(seen, step)) << step;
    EXPECT_EQ(tutorialStored(server, "guide_id"), 300134);
    EXPECT_EQ(tutorialStored(server, "normal_campaign_id"), 100003);
}

}  // namespace
}  // namespace ozu
