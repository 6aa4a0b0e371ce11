// The equipment compose window worked against the development server: its main button, a chain of
// composes, a chain cut short, and the sources view.
#include <gtest/gtest.h>

#include "app/heroes/windows/hero_equip_compose_window.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "support/guide_step.h"

namespace ozu {
namespace {

// The first piece of hero 10001002's colour 3 and the way down to what the bag holds: the piece
// takes PIECE_PART and WINDOW_PART_A; WINDOW_PART_A takes WINDOW_PART_B and WINDOW_PART_C; WINDOW_PART_C
// takes WINDOW_PART_D.
constexpr long long HERO_TABLE = 10001002;
// Three composes lead from the bag to PIECE: WINDOW_PART_D gives WINDOW_PART_C, that with
// WINDOW_PART_B gives WINDOW_PART_A, and that with PIECE_PART gives the piece. Tests that hold the
// three 3000 parts can therefore expect exactly three requests.
constexpr long long PIECE = 20001049, PIECE_PART = 30001049, WINDOW_PART_A = 20001031,
                    WINDOW_PART_B = 30001031, WINDOW_PART_C = 20001013, WINDOW_PART_D = 30001013;
constexpr long long NO_RECIPE = 70001049;  // drops nowhere

// The player exists twice here: in the development server's store and in the client's model behind
// self(). The window decides what to offer from the client's numbers, while the server accepts or
// refuses from its own, so a test keeps the two equal unless a refusal is what it wants. Tests
// drive the window through its tap methods and judge it by the requests that reach the server, the
// client's bag and the window's own state.
class ComposeWindowTest : public test::PlayerWindowTest {
protected:
    // Writes the same mana to the store and to the client. Changing the client alone would let the
    // window send a compose that the server then judges by a different balance.
    void setMana(long long mana) {
        auto p = dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0));
        p->set("mana", mana);
        p->save(host.server().store());
        self().mana = mana;
    }
    // Finds the hero by table id, not by its own id, and gives null when the player has none.
    HeroPtr hero() {
        for (const HeroPtr& h : *self().getHeros())
            if (h->getTableID() == HERO_TABLE) return h;
        return nullptr;
    }
    // The checks inside are EXPECT because ASSERT can't be used in a function that returns a
    // value. A window that never came, or one of another class, gives null, so callers assert the
    // result before they use it.
    std::shared_ptr<HeroEquipComposeWindow> open(const nlohmann::json& params) {
        windows().openWindow("hero_equip_compose", params);
        EXPECT_TRUE(client->waitForWindow("hero_equip_compose", 120));
        EXPECT_TRUE(client->frames(5));
        return std::dynamic_pointer_cast<HeroEquipComposeWindow>(windows().getWindow("hero_equip_compose"));
    }
    // Opens PIECE as an empty place of the hero: slot 1, not collected. Without the hero the
    // failure is recorded and the window still opens with hero id 0.
    std::shared_ptr<HeroEquipComposeWindow> openPiece() {
        HeroPtr h = hero();
        EXPECT_TRUE(h);
        return open({{"item", {{"table_id", PIECE}}},
                     {"hero", h ? h->getHeroID() : 0},
                     {"equipIndex", 1},
                     {"collected", false}});
    }
    // Steps the client until the chain ends, for at most 900 frames, then lets the last answers
    // arrive. The chain is checked first because it sends its requests one after another; a quiet
    // network between two of them would not mean that it is over.
    testing::AssertionResult chainDone(const std::shared_ptr<HeroEquipComposeWindow>& w) {
        for (int frame = 0; frame < 900 && w->chainRunning(); ++frame) client->frames(1);
        if (w->chainRunning()) return testing::AssertionFailure() << "the chain still runs";
        return client->waitForNetwork();
    }
    // Reads the client's bag, not the store.
    long long held(long long id) { return self().getBackpack()->getItemNumByID(id); }
    // A running total since the server started, so tests note it beforehand and compare the
    // difference.
    int composes() { return host.server().received(mid::COMPOSE_ITEM); }
};

// Each compose uses up what the one before it made, so the bag ends with the piece and none of the
// parts in between.
TEST_F(ComposeWindowTest, AChainMakesTheMissingPartsThenThePieceAndTheButtonWorksAgain) {
    setMana(1'000'000);
    give(PIECE_PART, 1);
    give(WINDOW_PART_B, 1);
    give(WINDOW_PART_D, 1);
    auto w = openPiece();
    ASSERT_TRUE(w);
    EXPECT_EQ(label("hero_equip_compose", "main_txt"), tr("COMPOSE_WAY"));
    w->tapMain();
    ASSERT_EQ(w->view(), HeroEquipComposeWindow::View::COMPOSE);
    const int before = composes();
    w->tapMake();
    EXPECT_FALSE(w->makeEnabled()) << "no second chain while one runs";
    // Moving back to the first crumb while the chain runs must not cut it short: the three
    // composes still arrive and the stack ends with PIECE alone.
    w->tapCrumb(0);
    ASSERT_TRUE(chainDone(w));
    EXPECT_EQ(composes(), before + 3) << "C, A, then the piece";
    EXPECT_EQ(held(PIECE), 1);
    EXPECT_EQ(held(WINDOW_PART_A), 0);
    EXPECT_EQ(held(WINDOW_PART_C), 0);
    EXPECT_TRUE(w->makeEnabled());
    EXPECT_EQ(w->stack().items(), (std::vector<long long>{PIECE}));
    EXPECT_TRUE(client->screenshot("compose_chain_done"));
}

// All the parts are in the bag, so mana is the only thing missing and the toast can have no other
// cause.
TEST_F(ComposeWindowTest, TooLittleManaForAPartEndsTheChainWithTheButtonUsable) {
    give(PIECE_PART, 1);
    give(WINDOW_PART_B, 1);
    give(WINDOW_PART_D, 1);
    setMana(0);
    auto w = openPiece();
    ASSERT_TRUE(w);
    w->tapMain();
    const int before = composes();
    w->tapMake();
    ASSERT_TRUE(chainDone(w));
    EXPECT_EQ(composes(), before) << "the mana check sends nothing";
    EXPECT_EQ(toastText(), tr("CANT_COMPOSE_TOAST"));
    EXPECT_TRUE(w->makeEnabled());
    EXPECT_EQ(held(PIECE), 0);
}

TEST_F(ComposeWindowTest, ARefusedComposeInTheChainEndsIt) {
    setMana(1'000'000);
    give(PIECE_PART, 1);
    give(WINDOW_PART_B, 1);
    give(WINDOW_PART_D, 1);
    auto w = openPiece();
    ASSERT_TRUE(w);
    w->tapMain();
    // The store lost the deepest part the client still counts: the first compose is refused.
    auto st = host.server().store().prepare("DELETE FROM items WHERE player_id = ? AND item_id = ?");
    // Only the store's row goes. The client still counts one WINDOW_PART_D, so its own check
    // passes and the refusal has to come from the server.
    st.bind(1, self().playerID.value_or(0)).bind(2, WINDOW_PART_D);
    st.run();
    const int before = composes();
    w->tapMake();
    ASSERT_TRUE(chainDone(w));
    // The refused request counts as received, hence one more than before; the composes of
    // WINDOW_PART_A and the piece must not follow.
    EXPECT_EQ(composes(), before + 1) << "nothing after the refusal";
    EXPECT_TRUE(w->makeEnabled());
    EXPECT_EQ(held(WINDOW_PART_C), 0);
}

TEST_F(ComposeWindowTest, MainButtonLabelsFollowWhatTheWindowMayDo) {
    HeroPtr h = hero();
    ASSERT_TRUE(h);
    // The piece stays in the bag for all the cases. The preview case still expects COMPOSE_WAY, so
    // showWay outranks holding the piece.
    give(PIECE, 1);
    struct Case {
        const char* what;
        nlohmann::json params;
        const char* label;
    };
    const Case cases[] = {
        {"worn",
         {{"item", {{"table_id", PIECE}}}, {"hero", h->getHeroID()}, {"equipIndex", 1}, {"collected", true}},
         "OK"},
        {"held and the hero is high enough",
         {{"item", {{"table_id", PIECE}}}, {"hero", h->getHeroID()}, {"equipIndex", 1}, {"collected", false}},
         "WEAR"},
        {"from an advance preview",
         {{"item", {{"table_id", PIECE}}}, {"hero", h->getHeroID()}, {"equipIndex", 0}, {"showWay", true}},
         "COMPOSE_WAY"},
        {"view only, no recipe", {{"item", {{"table_id", NO_RECIPE}}}, {"onlyShowItem", true}}, "GET_WAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = open(c.params);
        ASSERT_TRUE(w);
        EXPECT_EQ(label("hero_equip_compose", "main_txt"), tr(c.label));
        windows().closeWindow("hero_equip_compose");
        // The old window has to be gone before the next case, or the wait in open() would be
        // satisfied by it and the label read would belong to the case before.
        ASSERT_TRUE(client->waitFor(!Condition::window("hero_equip_compose"), 60));
    }
}

TEST_F(ComposeWindowTest, AnItemThatDropsNowhereShowsTheNoticeInItsSourcesView) {
    auto w = open({{"item", {{"table_id", NO_RECIPE}}}, {"onlyShowItem", true}});
    ASSERT_TRUE(w);
    // With no recipe the main button leads to the sources, not to the compose view, and the way
    // back ends at the item view.
    w->tapMain();
    EXPECT_EQ(w->view(), HeroEquipComposeWindow::View::WAYS);
    EXPECT_TRUE(w->nodeByName("no_way_txt")->isVisible());
    EXPECT_TRUE(client->screenshot("compose_no_way"));
    w->tapWayBack();
    EXPECT_EQ(w->view(), HeroEquipComposeWindow::View::ITEM);
}

// Each source names the chapter, the stage's kind and the stage itself. Under the guide's sources
// step the main button opens the piece's stages, even for a piece that can also be composed.
TEST_F(ComposeWindowTest, TheSourcesNameTheStageAndTheGuideOpensThemForAComposablePiece) {
    constexpr long long DROPPED = 20001010;  // composable, and dropped by stage 100004 first
    // The step is set before the window opens, so that the tap on the main button already finds
    // the guide there. Outside this step the same tap on a composable piece opens the compose
    // view, as the chain tests show.
    ASSERT_TRUE(test::standAtGuideStep(self().storyData(), 300150));
    auto w = open({{"item", {{"table_id", DROPPED}}}, {"onlyShowItem", true}});
    ASSERT_TRUE(w);
    w->tapMain();
    ASSERT_EQ(w->view(), HeroEquipComposeWindow::View::WAYS);
    engine::NodePtr row = engine::findNodeByName(w->require("way_list"), "way_row_1");
    ASSERT_TRUE(row);
    std::vector<std::string> texts;
    for (const auto& child : row->getChildren())
        if (auto l = std::dynamic_pointer_cast<engine::Label>(child)) texts.push_back(l->getString());
    const std::string stage = context().tables().campaign->campaignName(100004);
    // An empty name would turn the search below into one for the chapter word and a blank, which
    // says nothing about the stage.
    ASSERT_FALSE(stage.empty());
    EXPECT_NE(std::find(texts.begin(), texts.end(), tr("CHAPTER") + " " + stage), texts.end())
        << testing::PrintToString(texts);
    EXPECT_TRUE(windows().isWindowOpen("guide")) << "the hand moves on to the first source";
    EXPECT_TRUE(client->screenshot("compose_guided_sources"));
}

}  // namespace
}  // namespace ozu
