// The new-year fight's result as the battle scene opens it with the server's answer: the three
// lines that follow `damage_type`, the awards (items booked into the bag, mana only shown), the
// target block, and the defaults of a bare answer.
#include <gtest/gtest.h>

#include "app/battle/windows/new_year_boss_end_window.h"
#include "app/model/backpack.h"
#include "app/player/player_fixture.h"
#include "engine/layout/layout_loader.h"

namespace ozu::test::new_year_end {
namespace {

// Opens the result window through the window manager with hand-written answers, without a fight,
// and reads back its labels, its visible parts and the bag. open closes the window left by the
// previous case first, so each case is built from its own parameters, and text and shown look
// nodes up by name in the window open at that moment. The bag is not reset between cases, so the
// award test compares counts taken just before and just after opening.
constexpr long long TOKEN = 90010001;
constexpr long long OTHER_ITEM = 40001047;

class NewYearBossEndTest : public PlayerWindowTest {
protected:
    // Returns null when the window is missing or of another class, so callers assert the result
    // before using it. The checks inside are EXPECT because the ASSERT macros of gtest work only
    // in functions returning void.
    std::shared_ptr<NewYearBossEndWindow> open(const nlohmann::json& params) {
        windows().closeWindow("new_year_boss_end", {}, {.skipAnimation = true});
        windows().openWindow("new_year_boss_end", params);
        EXPECT_TRUE(client->waitForWindow("new_year_boss_end", 120));
        EXPECT_TRUE(client->frames(10));
        return std::dynamic_pointer_cast<NewYearBossEndWindow>(windows().getWindow("new_year_boss_end"));
    }
    // A missing window or label gives a text naming the node, so a comparison fails readably
    // instead of dereferencing null. Visibility plays no part: a hidden label's text is returned
    // as well.
    std::string text(const std::string& node) {
        WindowPtr w = windows().getWindow("new_year_boss_end");
        auto l = std::dynamic_pointer_cast<engine::Label>(w ? engine::findNodeByName(w, node) : nullptr);
        return l ? l->getString() : "(no label " + node + ")";
    }
    bool shown(const std::string& node) {
        WindowPtr w = windows().getWindow("new_year_boss_end");
        engine::NodePtr n = w ? engine::findNodeByName(w, node) : nullptr;
        // A missing node counts as hidden, so an expectation that something is not shown also
        // passes when the node does not exist.
        if (!n) return false;
        // Shown when it and every node up to the window are.
        for (engine::Node* at = n.get(); at && at != w.get(); at = at->getParent())
            if (!at->isVisible()) return false;
        return true;
    }
    long long held(long long item) { return self().getBackpack()->getItemNumByID(item); }
};

TEST_F(NewYearBossEndTest, TheFightTypeSwitchesExactlyItsThreeLines) {
    const nlohmann::json target = {{"rank", 2}, {"damage", 9000}, {"player_name", "dev2"},
                                   {"lev", 41}, {"avatar_id", 1}, {"avatar_frame_id", 0}};
    struct Case {
        const char* type;  // nullptr: the scene sent none
        const char *thisFight, *score, *target;
    } cases[] = {
        {"harm", "THIS_TURN_HARM", "HIGHEST_DAMAGE", "HIS_DAMAGE"},
        {"cure", "THIS_TURN_CURE", "TOTAL_CURE", "OTHERS_CURE"},
        {nullptr, "THIS_TURN_HARM", "HIGHEST_DAMAGE", "HIS_DAMAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "none");
        nlohmann::json params = {{"damage", 1234},
                                 {"self_rank_info", {{"my_rank", 3}, {"my_score", 5000}}},
                                 {"rank_tips", target}};
        // Without a type the key is left out altogether, and the window must fall back to the same
        // three lines as for harm.
        if (c.type) params["damage_type"] = c.type;
        auto w = open(params);
        ASSERT_TRUE(w);
        EXPECT_EQ(text("harm_title"), tr(c.thisFight));
        EXPECT_EQ(text("score_title"), tr(c.score));
        EXPECT_EQ(text("his_score_title"), tr(c.target));
        // The number comes from damage for both types; with cure only the titles around it change.
        EXPECT_EQ(text("harm_num"), "1234");
        EXPECT_EQ(text("score_num"), "5000");
        EXPECT_EQ(text("rank_num"), "3");
        EXPECT_EQ(text("his_score_num"), "9000");
        // The rest does not follow the type.
        EXPECT_EQ(text("rank_label"), context().translate("NOW_RANK_TEXT", true));
        EXPECT_EQ(text("his_rank"), context().translate("HIS_RANK", true) + "2");
        EXPECT_EQ(text("target_name"), "dev2");
        EXPECT_EQ(text("target_level"), tr("LV") + "41");
        EXPECT_EQ(text("challenge_text"), context().translate("WORLD_BOSS_END_DESC_4", true));
        EXPECT_TRUE(shown("target_area"));
        // The note already holds its text while hidden, which is why its visibility and its string
        // are checked separately.
        EXPECT_FALSE(shown("mana_note"));
        EXPECT_EQ(text("mana_note"), tr("WORLD_BOSS_END_DESC_2"));
    }
    ASSERT_TRUE(client->screenshot("new_year_boss_end"));
}

TEST_F(NewYearBossEndTest, ItemAwardsGoIntoTheBagAndOthersAreOnlyShown) {
    struct Case {
        const char* what;
        nlohmann::json award;
        std::string mana, item;    // the lines' counts; item "" when its line stays hidden
        // Differences, not totals. In the case with two items and mana, the bag gains 10 tokens
        // and 2 of the other item, while the window shows x7 for mana and x2 for the item listed
        // last.
        long long tokens, others;  // added to the bag
    } cases[] = {
        {"mana only", {{{"item", "mana"}, {"num", 500}}}, "x500", "", 0, 0},
        {"an item with a count of 0", {{{"item", TOKEN}, {"num", 0}}}, "x0", "", 0, 0},
        {"ids that are no item",
         {{{"item", 0}, {"num", 5}}, {{"item", -3}, {"num", 5}}, {{"num", 5}}},
         "x0",
         "",
         0,
         0},
        {"the fight's token", {{{"item", TOKEN}, {"num", 10}}}, "x0", "x10", 10, 0},
        {"two items and mana: the last item shows, both are booked",
         {{{"item", TOKEN}, {"num", 10}}, {{"item", "mana"}, {"num", 7}}, {{"item", OTHER_ITEM}, {"num", 2}}},
         "x7",
         "x2",
         10,
         2},
        {"no award at all", nullptr, "x0", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long tokens = held(TOKEN), others = held(OTHER_ITEM);
        nlohmann::json params = {{"damage", 10}};
        // A null award stands for an answer without the key, so nothing is added to the
        // parameters.
        if (!c.award.is_null()) params["award"] = c.award;
        auto w = open(params);
        ASSERT_TRUE(w);
        // The mana line stays up even without mana and then reads x0.
        EXPECT_TRUE(shown("mana_line"));
        EXPECT_EQ(text("mana_num"), c.mana);
        // The item line appears only for a real item: an id of 0, a negative id, a missing id or a
        // count of 0 leaves it hidden, and its text is then not compared.
        EXPECT_EQ(shown("item_line"), !c.item.empty());
        if (!c.item.empty()) EXPECT_EQ(text("item_num"), c.item);
        EXPECT_EQ(held(TOKEN) - tokens, c.tokens);
        EXPECT_EQ(held(OTHER_ITEM) - others, c.others);
    }
}

TEST_F(NewYearBossEndTest, ABareAnswerShowsItsDefaultsAndHidesTheTarget) {
    // An empty rank_tips object counts as no target, while a name alone is enough to bring the
    // block back further down.
    auto w = open({{"rank_tips", nlohmann::json::object()}});
    ASSERT_TRUE(w);
    EXPECT_FALSE(shown("target_area"));
    EXPECT_FALSE(shown("target_label")) << "no heading over an empty block";
    EXPECT_EQ(text("harm_num"), "0");
    EXPECT_EQ(text("score_num"), "0");
    EXPECT_EQ(text("rank_num"), "0");
    EXPECT_EQ(text("harm_title"), tr("THIS_TURN_HARM"));
    // A target with only a name still shows, its place and score at their defaults.
    w = open({{"rank_tips", {{"player_name", "x"}}}});
    ASSERT_TRUE(w);
    EXPECT_TRUE(shown("target_area"));
    // A target without a rank is placed 1st, unlike the player's own rank, which falls back to 0
    // above.
    EXPECT_EQ(text("his_rank"), context().translate("HIS_RANK", true) + "1");
    EXPECT_EQ(text("target_level"), tr("LV") + "1");
    EXPECT_EQ(text("his_score_num"), "0");
    // Without a battle the data button opens the empty statistics; the close closes.
    w->tapData();
    ASSERT_TRUE(client->waitForWindow("battle_result", 60));
    // The statistics are closed first, so that the close button is tapped with the result window
    // alone again.
    windows().closeWindow("battle_result", {}, {.skipAnimation = true});
    w->tapClose();
    // Gives the window ten frames to finish closing before it is looked up.
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("new_year_boss_end"));
}

}  // namespace
}  // namespace ozu::test::new_year_end
