// The team window's start as a player meets it: the card and start sounds, the panels that slide
// off the stage before the team marches, the refusal of a team without an own hero in every
// purpose, and the captions of the grade and the opponent's strip.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/helpers/shared_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/sound_table.h"
#include "app/team/windows/select_team_window.h"
#include "engine/audio/recording_audio.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// Searches only the calls recorded since the mark for an effect with exactly this path. The mark
// is clamped to the number of calls, so one beyond the end gives an empty range and false. With 5
// calls and a mark of 3, the fourth and fifth are examined.
bool played(std::size_t from, const std::string& path) {
    auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::audio());
    if (!audio) return false;
    const auto& calls = audio->calls();
    return std::any_of(
        calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end(),
        [&](const engine::RecordingAudio::Call& c) { return c.op == "effect" && c.path == path; });
}

// The number of calls recorded so far, which is the index the next call will get. Take it just
// before the action under test, or a sound from an earlier step would satisfy played().
std::size_t soundMark() {
    auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::audio());
    return audio ? audio->calls().size() : 0;
}

TEST(TeamStart, CardAndStartSoundAndThePanelsLeaveTheStageBeforeTheMarch) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(openTeamWindow(*driver));
    // With any other audio backend soundMark() returns 0 and played() returns false, so the test
    // stops here, not at a misleading sound failure.
    ASSERT_TRUE(dynamic_cast<engine::RecordingAudio*>(&engine::audio()));
    const auto& sounds = *driver->context().tables().sound;

    std::size_t mark = soundMark();
    ASSERT_TRUE(driver->tap("hero_list/mynode3"));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_TRUE(played(mark, sounds.getSound("ui_dianjikapai")));

    engine::NodePtr recommend = driver->findNode("select_team/recommend_team_bg");
    engine::NodePtr bottom = driver->findNode("select_team/bottom");
    engine::NodePtr close = driver->findNode("select_team/close");
    ASSERT_TRUE(recommend && bottom && close);
    // The resting height has to be read before the start, because the expected end position is an
    // offset from it.
    const float recommendY = recommend->getPosition().y;

    mark = soundMark();
    ASSERT_TRUE(driver->tap("btn_start"));
    EXPECT_TRUE(played(mark, sounds.getSound("star_fight")));
    // The start first raises a confirmation. The panels are measured only after it is answered and
    // 40 frames have run.
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->frames(40));
    // This panel leaves upwards by its own height plus 10, measured from where it rested.
    EXPECT_FLOAT_EQ(recommend->getPosition().y, recommendY + recommend->getContentSize().height + 10);
    // The bottom panel's target is absolute and does not depend on its resting place: with a
    // height of 150 it would end at -250.
    EXPECT_FLOAT_EQ(bottom->getPosition().y, -(bottom->getContentSize().height + 100));
    // The node's position is that of its anchor, so the lower edge lies height times anchor below
    // it. At y 750 with height 60 and anchor 0.5 the edge is at 720, which just passes.
    const float closeBottom =
        close->getPosition().y - close->getContentSize().height * close->getAnchorPoint().y;
    EXPECT_GE(closeBottom, 720.0f);
    ASSERT_TRUE(driver->waitForScene("CampaignBattleScene", 600));
}

// Each case opens the window with other parameters and then takes the same steps, so one refusal
// is checked for three purposes.
TEST(TeamStart, AnEmptyTeamIsRefusedInThePeakTypesAsInEveryOther) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    WindowManager& windows = driver->context().windowManager();
    const HeroPtr first = selfOf(*driver).heros_->front();
    // Three teams, of which the first is empty and the other two hold the same own hero. The peak
    // cases must be refused although the later teams are filled.
    const nlohmann::json laterTeams = {nlohmann::json::array(), {first->getHeroID()}, {first->getHeroID()}};
    struct Case {
        const char* name;
        nlohmann::json params;
    };
    const Case cases[] = {
        {"peak defence",
         {{"type", wire(SelectTeamType::PEAK_ARENA_DEFENSE)},
          {"campaignType", wire(CampaignType::SINCITY)},
          {"selectedTeams", laterTeams}}},
        {"peak attack",
         {{"type", wire(SelectTeamType::PEAK_ARENA)},
          {"campaignType", wire(CampaignType::SINCITY)},
          {"selectedTeams", laterTeams},
          {"matchEnemy", {{"player_id", 0}}}}},
        {"preset", {{"type", wire(SelectTeamType::PRELOAD_NEW)}, {"formationData", nlohmann::json::array()}}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, since the assertions are shared by the whole
        // loop.
        SCOPED_TRACE(c.name);
        windows.openWindow("select_team", c.params);
        ASSERT_TRUE(driver->waitForWindow("select_team", 60));
        ASSERT_TRUE(driver->frames(10));
        ASSERT_TRUE(driver->tap("btn_start"));
        ASSERT_TRUE(driver->frames(5));
        ASSERT_TRUE(windows.isWindowOpen("toast"));
        EXPECT_EQ(test::textBelow(windows.getWindow("toast")),
                  driver->context().translate("CAN_FIHGT_WITHOUT_TRUE_HERO", false));
        // The refusal leaves the player in the team window and comes before the confirmation, so
        // no alert may be open.
        EXPECT_TRUE(windows.isWindowOpen("select_team"));
        EXPECT_FALSE(windows.isWindowOpen("alert"));
        // Both windows are closed before the next round. A toast left open would let the next case
        // pass without a refusal of its own.
        windows.closeWindow("toast");
        windows.closeWindow("select_team");
        ASSERT_TRUE(driver->frames(10));
    }
}

TEST(TeamStart, TheGradeAndTheOpponentsStripCarryTheirCaptions) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    WindowManager& windows = driver->context().windowManager();
    // Expected captions go through the same translation as the window, so the test does not depend
    // on the wording of a language.
    auto tr = [&](const char* key) { return driver->context().translate(key, false); };
    struct Case {
        const char* name;
        nlohmann::json params;
        const char* node;
        std::string text;
    };
    // The opponent's strip adds a colon to its translated text, so a translation "Enemy" is
    // expected as "Enemy:". The grade's caption is the translation alone.
    const Case cases[] = {
        {"commando", {{"type", wire(SelectTeamType::MARCH_COMMANDO)}}, "judge_text", tr("JUDGE")},
        {"arena",
         {{"type", wire(SelectTeamType::ARENA)},
          {"campaignType", wire(CampaignType::ARENA)},
          {"matchEnemy", {{"player_id", 0}, {"defence_info", nlohmann::json::array()}}}},
         "recommand_text",
         tr("ESCAPE_ROUTE_ENEMY_ARRAY") + ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.openWindow("select_team", c.params);
        ASSERT_TRUE(driver->waitForWindow("select_team", 60));
        ASSERT_TRUE(driver->frames(10));
        auto window = windows.getWindow("select_team");
        // A node that is absent and a node that is no label both give null here, so the one
        // assertion below covers both.
        auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(window, c.node));
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getString(), c.text);
        // The case name is part of the picture's name, so the cases do not write to the same one.
        ASSERT_TRUE(driver->screenshot(std::string("team_caption_") + c.name));
        windows.closeWindow("select_team");
        ASSERT_TRUE(driver->frames(10));
    }
}

}  // namespace
}  // namespace ozu
