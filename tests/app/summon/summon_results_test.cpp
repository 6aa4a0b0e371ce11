// The result window's reveal pace and buttons, and the reveal window's two variants.
#include <vector>

#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "app/summon/windows/summon_award_window.h"
#include "app/summon/windows/summon_hero_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "engine/scene/director.h"
#include "summon_fixture.h"

namespace ozu::test {
namespace {

// Opens the result window and the hero reveal window directly with hand-made parameters, so no
// pull is sent and the cards are known beforehand. A test then steps the client frame by frame and
// reads how many cards show, which stage the reveal is in and which buttons are visible. The two
// windows are linked: a hero card in the results opens the reveal, and the results stand still
// until it closes, so a test has to close the reveal before it can time the next card. The windows
// are looked up by name, which lets a wait watch them come and go.
constexpr long long REVEAL_HERO = 10001002;
constexpr long long AWARD_ITEM = 50001002;

// is_partner is what tells a hero card from an item card here. Star and color stay fixed whatever
// the id, so cards built here differ in table_id alone.
nlohmann::json heroCard(long long id) {
    return {{"table_id", id}, {"is_partner", true}, {"star", 2}, {"color", 1}};
}
nlohmann::json itemCard() {
    return {{"table_id", AWARD_ITEM}, {"item_num", 2}, {"is_partner", false}};
}

class SummonResultsTest : public SummonTest {
protected:
    // The seconds one frame stands for. The time limits and tolerances below are built from it, so
    // they hold at another frame rate too.
    float frameTime() { return client->session().director().getAnimationInterval(); }
    // Looked up again at each call, and null while no such window is found, because the cast of a
    // null pointer is null. That makes it usable as a wait condition.
    std::shared_ptr<SummonAwardWindow> results() {
        return std::dynamic_pointer_cast<SummonAwardWindow>(windows().getWindow("summon_award"));
    }
    std::shared_ptr<SummonHeroWindow> reveal() {
        return std::dynamic_pointer_cast<SummonHeroWindow>(windows().getWindow("summon_hero"));
    }
    // Seconds from now until the next card shows (or the buttons, once all have); -1 past `limit`.
    float untilNextShows(float limit = 2) {
        // The results must be open here, as the pointer is used unchecked. Count and button state
        // are taken before the first frame so that a change made by that frame is seen.
        auto w = results();
        const std::size_t before = w->revealed();
        const bool buttons = w->require("confirm")->isVisible();
        float t = 0;
        while (t < limit) {
            EXPECT_TRUE(client->frames(1));
            // Time is added up in whole frames, so a measured gap can be off by about a frame.
            // This is why callers allow 2.5 frames round the expected 0.3 seconds.
            t += frameTime();
            if (w->revealed() != before) return t;
            // The buttons end the wait only if all cards were out and the buttons hidden when the
            // call began. If they were visible already, nothing is left to change and the loop
            // runs to its limit.
            if (before == w->slots().size() && !buttons && w->require("confirm")->isVisible()) return t;
        }
        return -1;
    }
    // A failed assertion in here leaves this helper but not the test that called it. The wait is
    // needed because the window may take some frames to go.
    void closeReveal() {
        ASSERT_TRUE(reveal());
        windows().closeWindow("summon_hero");
        ASSERT_TRUE(until([&] { return !windows().isWindowOpen("summon_hero"); }));
    }
};

TEST_F(SummonResultsTest, ATenPullPausesAtEachHeroAndKeepsItsPace) {
    nlohmann::json reward = nlohmann::json::array();
    // Cards 1 and 6 are heroes with ids 10001003 and 10001008, the other eight are items, so the
    // reveal has to stop twice.
    for (int i = 1; i <= 10; ++i) reward.push_back(i == 1 || i == 6 ? heroCard(REVEAL_HERO + i) : itemCard());
    windows().openWindow("summon_award", {{"reward", reward}, {"summon_type", 2}, {"summon_index", 2}});
    ASSERT_TRUE(until([&] { return reveal() != nullptr; }));
    auto w = results();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->revealed(), 1u) << "the hero card at once";
    EXPECT_FALSE(w->require("confirm")->isVisible());
    // Nothing moves while the reveal is open.
    ASSERT_TRUE(client->frames(60));
    EXPECT_EQ(w->revealed(), 1u);
    closeReveal();
    // The calls chain: the first measures from the closing of the reveal, the following ones from
    // the card before. A card that never comes gives -1, which fails the comparison as well.
    for (int card = 2; card <= 6; ++card) EXPECT_NEAR(untilNextShows(), 0.3f, 2.5f * frameTime()) << card;
    ASSERT_TRUE(until([&] { return reveal() != nullptr; }, 5));
    ASSERT_TRUE(client->frames(60));
    // Card 6 counts as shown before its reveal closes, so the count rests at 6 and not at 5.
    EXPECT_EQ(w->revealed(), 6u) << "card 6 pauses the reveal";
    closeReveal();
    for (int card = 7; card <= 10; ++card) EXPECT_NEAR(untilNextShows(), 0.3f, 2.5f * frameTime()) << card;
    EXPECT_FALSE(w->require("confirm")->isVisible());
    // All ten cards are out and the buttons still hidden, so this call returns on the confirm
    // button, one more pace after card 10.
    EXPECT_NEAR(untilNextShows(), 0.3f, 2.5f * frameTime()) << "the buttons";
    EXPECT_TRUE(w->require("resummon")->isVisible());
    EXPECT_EQ(w->heroesRevealed(), 2);
}

TEST_F(SummonResultsTest, WithoutHeroesTheFirstCardWaitsAndASingleCardShowsAtOnce) {
    nlohmann::json ten = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) ten.push_back(itemCard());
    windows().openWindow("summon_award", {{"reward", ten}, {"summon_type", 1}, {"summon_index", 3}});
    // Waits for the short time in which the reveal runs but no card is out yet. With an item in
    // front, nothing shows at once.
    ASSERT_TRUE(until([&] { return results() != nullptr && results()->revealing(); }));
    EXPECT_EQ(results()->revealed(), 0u);
    EXPECT_EQ(results()->slots().size(), 10u);
    windows().closeWindow("summon_award");
    // The old window has to be gone before the same name is opened again, or the next wait could
    // read its state.
    ASSERT_TRUE(until([&] { return results() == nullptr; }));

    // Braces round one finished JSON object make an array of one element, so reward is still a
    // list.
    windows().openWindow("summon_award", {{"reward", {itemCard()}}, {"summon_type", 1}, {"summon_index", 1}});
    ASSERT_TRUE(until([&] { return results() != nullptr && results()->revealed() == 1; }));
    EXPECT_TRUE(results()->require("confirm")->isVisible());
    EXPECT_EQ(*client->labelText("summon_award/price"), "10,000") << "a free pull repeats as the paid one";
    // The window was opened for pull 1,1, the free one, yet its repeat sends 1,2, the paid one
    // pull.
    EXPECT_EQ(results()->repeat().send, (SummonPull{1, 2}));
}

TEST_F(SummonResultsTest, TheDisplayOnlyVariantAndTheStoneLayout) {
    windows().openWindow(
        "summon_award",
        {{"reward", {heroCard(REVEAL_HERO)}}, {"summon_type", 1}, {"summon_index", 1}, {"is_fake", true}});
    ASSERT_TRUE(until([&] { return reveal() != nullptr; }));
    auto w = results();
    EXPECT_FALSE(w->require("title")->isVisible());
    EXPECT_FALSE(w->require("resummon")->isVisible());
    EXPECT_FALSE(w->require("price")->isVisible());
    // The world position of the button's left edge plus half its width gives its centre, which has
    // to lie at x 640 within one unit now that the resummon button beside it is hidden.
    EXPECT_NEAR(w->require("confirm")->convertToWorldSpace({0, 0}).x +
                    w->require("confirm")->getContentSize().width / 2,
                640, 1);
    closeReveal();
    windows().closeWindow("summon_award");
    ASSERT_TRUE(until([&] { return results() == nullptr; }));

    nlohmann::json six = nlohmann::json::array();
    for (int i = 0; i < 6; ++i) six.push_back(itemCard());
    windows().openWindow("summon_award", {{"reward", six}, {"summon_type", 4}, {"summon_index", 1}});
    ASSERT_TRUE(until([&] { return results() != nullptr; }));
    EXPECT_TRUE(results()->require("stone_area")->isVisible());
    EXPECT_TRUE(client->findNode("summon_award/stone_fx_anim"));
    EXPECT_EQ(*client->labelText("summon_award/title"), formatText(tr("SUMMON_SPECIAL_AWARD_TITLE"), 1));
    EXPECT_EQ(*client->labelText("summon_award/resummon_txt"), formatText(tr("RE_SUMMON"), 1));
}

TEST_F(SummonResultsTest, FragmentsShowTheAwardsCountAndTakeTwoTaps) {
    // The star is read from the hero table since the fragment text names it next to the count. The
    // count passed in is 11.
    const int star = static_cast<int>(shippedAppTables().hero->star(static_cast<int>(REVEAL_HERO)));
    // The award's own count, not one fixed by the star.
    windows().openWindow("summon_hero", {{"heros", {{"table_id", REVEAL_HERO}}}, {"is_stone", 11}});
    ASSERT_TRUE(until([&] { return reveal() && reveal()->stage() == SummonHeroWindow::Stage::WaitingTap; }));
    EXPECT_TRUE(reveal()->fragments());
    // The first tap on fragments starts the shrink. The stage is read straight after it, before
    // the animation has had time to end.
    ASSERT_TRUE(client->tap(engine::Vec2{640, 360}));
    EXPECT_EQ(reveal()->stage(), SummonHeroWindow::Stage::Shrinking);
    ASSERT_TRUE(client->tap(engine::Vec2{640, 360}));
    EXPECT_TRUE(reveal()) << "a tap during the shrink does nothing";
    // The shrink passes into the second waiting stage by itself, without a tap. The tap that
    // closes the window counts from there on.
    ASSERT_TRUE(until([&] { return reveal()->stage() == SummonHeroWindow::Stage::WaitingSecondTap; }));
    EXPECT_EQ(*client->labelText("summon_hero/fragment_text"),
              formatText(tr("SUMMON_FRAGMENT_DES"), star, 11LL));
    ASSERT_TRUE(client->tap(engine::Vec2{640, 360}));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("summon_hero"); }));

    // partnerID wins over heros; any value but nothing or false means fragments.
    windows().openWindow(
        "summon_hero",
        {{"partnerID", REVEAL_HERO + 1}, {"heros", {{"table_id", REVEAL_HERO}}}, {"is_stone", false}});
    ASSERT_TRUE(until([&] { return reveal() != nullptr; }));
    // Both keys are given with different ids, 10001003 under partnerID and 10001002 under heros,
    // so the result shows which one was taken.
    EXPECT_EQ(reveal()->heroID(), REVEAL_HERO + 1);
    EXPECT_FALSE(reveal()->fragments());
    ASSERT_TRUE(until([&] { return reveal()->stage() == SummonHeroWindow::Stage::WaitingTap; }));
    ASSERT_TRUE(client->tap(engine::Vec2{640, 360}));
    // A whole hero has no shrink: the first tap leads straight to the panel, which is then closed
    // by its own button and not by a second tap.
    EXPECT_EQ(reveal()->stage(), SummonHeroWindow::Stage::Panel);
    EXPECT_TRUE(client->findNode("summon_hero/panel")->isVisible());
    EXPECT_EQ(*client->labelText("summon_hero/hero_name"),
              shippedAppTables().hero->name(static_cast<int>(REVEAL_HERO + 1)));
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(client->findNode("summon_hero/radar_dot_" + std::to_string(i))) << i;
    bool closedEvent = false;
    // The listener has to be added while the window is still open, because reveal() finds nothing
    // once it has closed.
    reveal()->events().addEventListener(event::SUMMON_HERO_CLOSE, [&](Event&) { closedEvent = true; });
    ASSERT_TRUE(client->tap("summon_hero/close"));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("summon_hero"); }));
    EXPECT_TRUE(closedEvent) << "the close event goes out on the window itself";
}

}  // namespace
}  // namespace ozu::test
