// The hero detail window and the roster worked against the development server for what they show
// around a change: the guide's steps of the roster and the skills tab, the attributes floating up
// after a wear with the slot's glow, the result effect's title and star, the skill rows' popup and
// the attribute list.
#include <gtest/gtest.h>
#include "engine/nodes/sprite.h"
#include "support/fake_game_server.h"
#include "support/guide_step.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/number_helpers.h"
#include "app/core/subscription.h"
#include "app/guide/windows/guide_window.h"
#include "app/helpers/guide_functions.h"
#include "app/heroes/models/attr_entries.h"
#include "app/heroes/models/hero_skills.h"
#include "app/heroes/windows/hero_collect_window.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/heroes/windows/jinjie_texiao_window.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/skill_table.h"
#include "app/tables/star_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"
#include "framework/ui_scroll_view.h"
#include "lib/battle/config/enums.h"

namespace ozu {
namespace {

constexpr long long FRAGMENT = 60001010;  // ten of them summon hero 10001010
constexpr long long FRAGMENT_HERO = 10001010;

// The hero detail window and the roster show changes that come from the server, so each test first
// brings the store and the client's models to the same state, then opens a window and waits for
// frames, since much of what is checked is an animation. Guide tests follow the step kept in
// StoryData and probe where the overlay lets a touch through. Many tests use the player's first
// hero and change its record directly instead of playing up to the wanted state.
class HeroDetailEffectsTest : public test::PlayerWindowTest {
protected:
    StoryData& story() { return self().storyData(); }
    // Puts the step into the store and then into the client, so that a later answer and the client
    // agree on it. The ASSERT inside leaves only this helper; the calling test goes on after a
    // failure.
    void guideAt(GuideVersionB step) {
        store("guide_id", wire(step));
        ASSERT_TRUE(test::standAtGuideStep(story(), wire(step)));
    }
    long long guide() { return story().getGuideID(); }
    // The hero at a colour with nothing worn, on both sides.
    HeroPtr bareHero(long long color) {
        HeroPtr h = self().getHeros()->front();
        // json() makes the six zeros a real array in the record; given as plain text, json_set
        // would store them as one string.
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = json_set(record, '$.color', ?, '$.equips', json('[0,0,0,0,0,0]')) "
            "WHERE partner_id = ?");
        st.bind(1, color).bind(2, h->getHeroID());
        st.run();
        h->populate({{"color", color}, {"equips", {0, 0, 0, 0, 0, 0}}});
        h->dropEquipList();
        return h;
    }
    // `current` counts from 1, so the one hero in the list is the current one. The wait for the
    // network lets the requests made on opening finish before a test starts counting or changing
    // things.
    std::shared_ptr<HeroMainWindow> openMain(const HeroPtr& h) {
        windows().openWindow("hero_main", {{"heros", {h->getHeroID()}}, {"current", 1}});
        EXPECT_TRUE(client->waitForWindow("hero_main", 120));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(5));
        return std::dynamic_pointer_cast<HeroMainWindow>(windows().getWindow("hero_main"));
    }
    // The guide's hole lets a touch through at the point and holds one well outside it.
    testing::AssertionResult holeAt(engine::Vec2 at) {
        auto overlay = std::dynamic_pointer_cast<GuideWindow>(windows().getWindow("guide"));
        if (!overlay) return testing::AssertionFailure() << "no guide overlay";
        // The point comes in world coordinates, while the overlay tests touches in its own, hence
        // the conversion. On failure the message gives the hole's real centre, or -1,-1 when there
        // is no hole.
        if (!overlay->isTouchInContent(overlay->convertToNodeSpace(at))) {
            const engine::NodePtr& hole = overlay->holeSprite();
            const engine::Vec2 h = hole ? hole->convertToWorldSpace({hole->getContentSize().width / 2,
                                                                     hole->getContentSize().height / 2})
                                        : engine::Vec2{-1, -1};
            return testing::AssertionFailure()
                   << "the hole is not at " << at.x << "," << at.y << " but at " << h.x << "," << h.y;
        }
        // A hole that covers the whole screen would pass the first probe, so a second one, 300
        // points off in both directions, has to be held back.
        if (overlay->isTouchInContent(overlay->convertToNodeSpace({at.x + 300, at.y - 300})))
            return testing::AssertionFailure() << "the hole reaches far past " << at.x << "," << at.y;
        return testing::AssertionSuccess();
    }
    static engine::NodePtr skillRow(const std::shared_ptr<HeroMainWindow>& main, int row) {
        return engine::findNodeByName(main->require("skill_list"), "skill_row_" + std::to_string(row));
    }
    // The middle of the node in world coordinates, which is what both the touch dispatcher and
    // holeAt() take.
    static engine::Vec2 centre(const engine::NodePtr& n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // A finger that goes down and up at the same point without moving, sent to the screen and not
    // to a named node.
    void touchAt(engine::Vec2 at) {
        auto& touches = client->session().director().getTouchDispatcher();
        touches.touchBegan(9, at);
        touches.touchEnded(9, at);
    }
};

// The path is roster, summon, reveal and back. The summon raises the step to GET_YALUN, and
// closing the reveal raises it to CLICK_YALUN_2 and makes the roster point at the new hero's card.
TEST_F(HeroDetailEffectsTest, AGuidedFragmentSummonLandsOnTheRevealStepWhichHandsBackToTheRoster) {
    give(FRAGMENT, 10);
    guideAt(GuideVersionB::CLICK_YALUN);
    windows().openWindow("hero_collect");
    ASSERT_TRUE(client->waitForWindow("hero_collect", 120));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    ASSERT_TRUE(client->tap("hero_collect/hero_card_" + std::to_string(FRAGMENT_HERO)));
    ASSERT_TRUE(client->waitForWindow("summon_hero", 300));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(guide(), wire(GuideVersionB::GET_YALUN)) << "the summon raises the step to the reveal's";

    // Without its closing animation the window is gone at once, so ten frames are enough for the
    // roster to take over the guide.
    windows().closeWindow("summon_hero", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(guide(), wire(GuideVersionB::CLICK_YALUN_2));
    // Over the new hero's card, the last of the owned ones until the roster sorts it in.
    engine::NodePtr card = client->findNode("hero_collect/hero_card_" + std::to_string(FRAGMENT_HERO));
    ASSERT_TRUE(card);
    EXPECT_TRUE(holeAt(centre(card))) << "the roster places the next step";
}

// The same closing is done twice, first with the chapter map below the roster and then with the
// city below it. Only the second may move the step; the first must leave it exactly where it was.
TEST_F(HeroDetailEffectsTest, ARosterClosedOverTheChapterMapLeavesTheCitysStepToTheMap) {
    guideAt(GuideVersionB::CLOSE_HERO_COLLECT);
    windows().openWindow("campaign_map");
    ASSERT_TRUE(client->waitForWindow("campaign_map", 300));
    ASSERT_TRUE(client->waitForNetwork());
    windows().openWindow("hero_collect");
    ASSERT_TRUE(client->waitForWindow("hero_collect", 120));
    ASSERT_TRUE(client->waitForNetwork());
    windows().closeWindow("hero_collect", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(guide(), wire(GuideVersionB::CLOSE_HERO_COLLECT));

    windows().closeWindow("campaign_map", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(5));
    windows().openWindow("hero_collect");
    ASSERT_TRUE(client->waitForWindow("hero_collect", 120));
    ASSERT_TRUE(client->waitForNetwork());
    windows().closeWindow("hero_collect", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(5));
    // Only that the step went on is checked, not where it leads.
    EXPECT_GT(guide(), wire(GuideVersionB::CLOSE_HERO_COLLECT)) << "in the city the step moves on";
}

TEST_F(HeroDetailEffectsTest, AWornPieceFloatsItsAttributesOneByOneAndItsSlotGlowsOnce) {
    HeroPtr h = bareHero(1);
    const AppTables& tables = context().tables();
    // The slot whose piece carries the most attributes.
    const std::vector<int>* list = tables.hero->equipList(static_cast<int>(h->getTableID()), 1);
    ASSERT_TRUE(list && list->size() == 6);
    int slot = 1;
    // Slots count from 1 and the list from 0. The comparison is strict, so among equals the first
    // slot stays: with 1, 3 and 3 attributes in the first three slots, slot 2 is taken.
    for (int s = 1; s <= 6; ++s)
        if (tables.item->attrs((*list)[s - 1]).size() > tables.item->attrs((*list)[slot - 1]).size())
            slot = s;
    const long long piece = (*list)[static_cast<std::size_t>(slot - 1)];
    const ItemTable::LevelMap& attrs = tables.item->attrs(piece);
    // With a single attribute there would be neither an order nor a gap between texts to check.
    ASSERT_GE(attrs.size(), 2u);
    std::vector<std::string> expected;
    for (const auto& [attr, value] : attrs) {
        // The expected text is the attribute's name, \" +\" and the number as the game displays
        // it; the order is that of the item's attribute map.
        const std::string* name = tables.attr->name(attr);
        expected.push_back((name ? *name : std::string()) + " +" + getDisplayNumber(value));
    }
    give(piece, 1);
    auto main = openMain(h);
    ASSERT_TRUE(main);

    // The wear is started by its event, so the compose window is not needed here.
    context().dispatcher().dispatchEvent(Event(event::EQUIP_HERO, {{"equipIndex", slot}}));
    ASSERT_TRUE(client->waitForNetwork());
    engine::NodePtr holder = main->require("item_" + std::to_string(slot));
    engine::NodePtr glow = holder->getChildByName("btn_texiao");
    ASSERT_TRUE(glow) << "the new slot glows";
    EXPECT_TRUE(glow->isVisible());

    // Each text shows once, in attribute order, a timer tick after the one before.
    std::vector<std::string> seen;
    std::vector<int> at;
    engine::NodePtr figure = main->require("skeleton");
    // The 240 frames have to outlast the whole show, because afterwards no text may be left. The
    // children are looked at before each frame passes, so a text that is there right after the
    // answer counts as frame 0.
    for (int frame = 0; frame < 240; ++frame) {
        for (const auto& c : figure->getChildren())
            if (auto label = std::dynamic_pointer_cast<engine::Label>(c);
                label && c->getName() == "attr_float")
                if (std::find(seen.begin(), seen.end(), label->getString()) == seen.end()) {
                    seen.push_back(label->getString());
                    at.push_back(frame);
                }
        ASSERT_TRUE(client->frames(1));
    }
    EXPECT_EQ(seen, expected);
    // Seconds between texts divided by seconds per frame gives the gap in frames. One frame less
    // is allowed for rounding: with a gap of 30, a difference of 29 still passes.
    const double tick = HeroMainWindow::FLOAT_EVERY / client->session().director().getAnimationInterval();
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], tick - 1) << "texts " << i;
    EXPECT_FALSE(figure->getChildByName("attr_float")) << "every text has risen and gone";
    EXPECT_FALSE(glow->isVisible()) << "the slot glow plays once";
}

TEST_F(HeroDetailEffectsTest, TheStarUpButtonGlowsExactlyWhenTheFragmentsCoverTheNextStar) {
    HeroPtr h = self().getHeros()->front();
    const AppTables& tables = context().tables();
    // The item whose pieces raise this hero's star, the same one that is later handed out as
    // `held`.
    const long long stone = static_cast<long long>(tables.hero->stoneID(static_cast<int>(h->getTableID())));
    ASSERT_GT(stone, 0);
    // Sets the star on both sides, so that the button is judged by the same star the server knows.
    auto set = [&](long long star) {
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = json_set(record, '$.star', ?) WHERE partner_id = ?");
        st.bind(1, star).bind(2, h->getHeroID());
        st.run();
        h->populate({{"star", star}});
    };
    set(2);
    auto main = openMain(h);
    ASSERT_TRUE(main);
    // The row for star 3 holds what it takes to go from 2 to 3, so the star aimed at is the one
    // looked up.
    const auto need = static_cast<long long>(tables.star->evolveNum(3));
    ASSERT_GT(need, 1);
    struct Case {
        const char* what;
        long long star, held;
        bool glows;
    };
    // With a need of 20, for example, 19 must not glow and 20 must. At five stars even 1000
    // fragments must not, as there is no next star.
    for (const Case& c : std::vector<Case>{{"one short", 2, need - 1, false},
                                           {"exactly enough", 2, need, true},
                                           {"at five stars", 5, 1000, false}}) {
        SCOPED_TRACE(c.what);
        set(c.star);
        give(stone, c.held);
        main->updateHeroStar();
        // This glow is judged by whether the child exists at all, while the slot's glow in the
        // test above stays as a hidden child after it has played.
        EXPECT_EQ(main->require("star_up_btn")->getChildByName("btn_texiao") != nullptr, c.glows);
    }
}

TEST_F(HeroDetailEffectsTest, TheResultEffectTitlesAdvanceAndEvolutionApartAndMarksTheNewStar) {
    HeroPtr h = self().getHeros()->front();
    // The window takes its two states from these copies and not from the live hero, so the star
    // can be changed here without touching the player.
    nlohmann::json before = h->toParams(), after = h->toParams();
    before["star"] = 2;
    after["star"] = 3;
    struct Case {
        bool advance;
        const char* title;
    };
    for (const Case& c : {Case{true, "skeletons/effect/fx_ui_upgrade001.json"},
                          Case{false, "skeletons/effect/fx_ui_upgrade002.json"}}) {
        SCOPED_TRACE(c.title);
        nlohmann::json params = {{"oldHero", before}, {"newHero", after}};
        // An evolution is told by the key's absence; the window gets no word of its own for it.
        if (c.advance) params["jinjie"] = true;
        windows().openWindow("jinjie_texiao", params);
        ASSERT_TRUE(client->waitForWindow("jinjie_texiao", 60));
        ASSERT_TRUE(client->frames(40));
        WindowPtr w = windows().getWindow("jinjie_texiao");
        auto title = std::dynamic_pointer_cast<engine::SkeletonNode>(engine::findNodeByName(w, "title_fx"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->getSkeletonFile(), c.title);
        EXPECT_EQ(title->getCurrentAnimation(), "texiao01");
        // The third star stands in the avatar's fourth place.
        engine::NodePtr third =
            engine::findNodeByName(engine::findNodeByName(w->require("new_avatar"), "star"), "star4");
        ASSERT_TRUE(third);
        // The star is marked only for an evolution. After an advance the same star stands there
        // without the effect.
        EXPECT_EQ(third->getChildByName("star_fx_in") != nullptr, !c.advance);
        // By now the opening part of the title has run out, and on an evolution the star's opening
        // effect has been hidden while its loop has become visible.
        ASSERT_TRUE(client->frames(130));
        EXPECT_EQ(title->getCurrentAnimation(), "texiao02") << "the title loops its second part";
        if (!c.advance) {
            EXPECT_TRUE(third->getChildByName("star_fx_loop")->isVisible());
            EXPECT_FALSE(third->getChildByName("star_fx_in")->isVisible());
        }
        // The window must be gone before the next case, or the wait for it would find the old one
        // with the other title.
        windows().closeWindow("jinjie_texiao", {}, {.skipAnimation = true});
        ASSERT_TRUE(client->frames(3));
    }
}

TEST_F(HeroDetailEffectsTest, TheResultEffectsPowerRowDropsIntoItsPlace) {
    HeroPtr h = self().getHeros()->front();
    // Old and new hero are the same, so no value differs; the power row is expected all the same
    // because this is an advance.
    windows().openWindow("jinjie_texiao",
                         {{"oldHero", h->toParams()}, {"newHero", h->toParams()}, {"jinjie", true}});
    ASSERT_TRUE(client->waitForWindow("jinjie_texiao", 60));
    WindowPtr w = windows().getWindow("jinjie_texiao");
    engine::NodePtr row;
    // Stops at the first frame in which the row can be seen. Waiting a fixed number of frames
    // could miss the start of the drop, and the row would already stand in its place.
    for (int i = 0; i < 90 && !(row && row->isVisible()); ++i) {
        ASSERT_TRUE(client->frames(1));
        row = engine::findNodeByName(w, "row_1");
    }
    ASSERT_TRUE(row && row->isVisible()) << "the power row always shows after an advance";
    // The first row rests with its top at the holder's top edge: in a holder 300 high with rows of
    // 40 that would be 260.
    const float home = w->require("row_holder")->getContentSize().height - JinjieTexiaoWindow::ROW_HEIGHT;
    EXPECT_GT(row->getPositionY(), home) << "it starts above its place";
    ASSERT_TRUE(client->frames(10));
    EXPECT_FLOAT_EQ(row->getPositionY(), home);
    windows().closeWindow("jinjie_texiao", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(3));
}

// The hand is followed through three steps: the tab, the first add button, and the same button
// again after the list was redrawn.
TEST_F(HeroDetailEffectsTest, TheSkillStepsPointAtTheTabThenAtTheFirstAddButtonAndMoveWithEachPress) {
    HeroPtr h = self().getHeros()->front();
    // Enough mana on both sides for the raises, so that the presses cannot fail on their price.
    store("mana", 5'000'000);
    self().mana = 5'000'000;
    guideAt(GuideVersionB::CLICK_SKILL_UP_1);
    auto main = openMain(h);
    ASSERT_TRUE(main);
    // Reads the parameters the overlay was opened with. Without an overlay the answer is false.
    auto noTip = [&] {
        WindowPtr overlay = windows().getWindow("guide");
        return overlay && overlay->openParams().value("noTip", false);
    };
    // Before the tab is chosen under the guide the hand stays on the tab, without the tip.
    EXPECT_TRUE(holeAt(centre(main->require("skill_btn"))));
    EXPECT_TRUE(noTip());
    main->showTab(2);
    ASSERT_TRUE(client->frames(2));
    EXPECT_TRUE(main->guideSkill());
    EXPECT_FALSE(noTip()) << "the add button's steps keep their tip";
    // Pressed while the tab still slides in: the next hole is where the button comes to rest.
    main->skillTab()->addSkillLevel(1);
    EXPECT_EQ(guide(), wire(GuideVersionB::CLICK_SKILL_UP_2));
    // The centre is only worth measuring once the tab has come to rest; while it slides, the
    // button's place changes with each frame.
    ASSERT_TRUE(client->frames(15));
    engine::NodePtr add = engine::findNodeByName(skillRow(main, 1), "add_btn");
    ASSERT_TRUE(add);
    EXPECT_TRUE(holeAt(centre(add)));
    main->skillTab()->addSkillLevel(1);
    ASSERT_TRUE(client->frames(2));
    EXPECT_EQ(guide(), wire(GuideVersionB::CLICK_SKILL_UP_3));
    // The raise redraws the row, so the button has to be looked up again; the pointer from before
    // may belong to a node that has been taken out.
    add = engine::findNodeByName(skillRow(main, 1), "add_btn");
    EXPECT_TRUE(holeAt(centre(add))) << "the hand comes back to the redrawn button";
}

TEST_F(HeroDetailEffectsTest, ASkillIconOpensItsRowsPopupWhichTheNextTouchClosesAndLockedRowsShowNoUpgrade) {
    HeroPtr h = bareHero(4);  // rows 1 to 3 open, row 4 locked
    auto main = openMain(h);
    ASSERT_TRUE(main);
    main->showTab(2);
    ASSERT_TRUE(client->frames(20));
    const AppTables& tables = context().tables();
    engine::NodePtr container = main->require("skill_container");
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        engine::NodePtr popup = container->getChildByName("desc_" + std::to_string(row));
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->isVisible());
        // The box stays on the screen.
        const engine::Vec2 low = popup->convertToWorldSpace({0, 0});
        const engine::Vec2 high = popup->convertToWorldSpace({0, popup->getContentSize().height});
        EXPECT_GE(low.y, -13.5f);
        EXPECT_LE(high.y, 710.5f);
        const int skill = hero_skills::skillId(*tables.hero, *h, row);
        // Counts the lines that are not empty, as an empty one gets no node in the popup. The
        // lines are made from the stored level, the same one the row stands at.
        std::size_t lines = 0;
        for (const std::string& l : hero_skills::upgradeLines(
                 tr(tables.skill->skillUpgrade(skill, 2)), tables.skill->skillNumInit(skill),
                 tables.skill->skillNumStep(skill), static_cast<double>(hero_skills::storedLevel(*h, row))))
            lines += l.empty() ? 0 : 1;
        // The nodes are numbered from 1 without gaps, so the first missing number ends the count.
        // The locked row 4 must have none, even if its skill has lines to show.
        std::size_t shown = 0;
        while (popup->getChildByName("upgrade_" + std::to_string(shown + 1))) ++shown;
        EXPECT_EQ(shown, row == 4 ? 0u : lines);
    }
    press("hero_main/skill_row_2/icon");
    ASSERT_TRUE(client->frames(3));
    release();
    ASSERT_TRUE(client->frames(3));
    // The tab remembers the row whose popup is open, and 0 stands for none.
    EXPECT_EQ(main->skillTab()->currentSkillDesc(), 2);
    EXPECT_TRUE(container->getChildByName("desc_2")->isVisible());
    // The touch lands away from the icon, and any touch that follows the opening is meant to close
    // the popup.
    touchAt({640, 20});
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(main->skillTab()->currentSkillDesc(), 0);
    EXPECT_FALSE(container->getChildByName("desc_2")->isVisible());
}

TEST_F(HeroDetailEffectsTest, TheAttributeListHoldsEveryEntryAndScrollsPastThePanel) {
    HeroPtr h = self().getHeros()->front();
    auto main = openMain(h);
    ASSERT_TRUE(main);
    main->showTab(3);
    ASSERT_TRUE(client->frames(20));
    UIListView* list = main->attrTab()->list();
    ASSERT_TRUE(list);
    const auto& entries = main->attrTab()->entries();
    ASSERT_FALSE(entries.empty());
    // Dragged to its end, the last entry is built.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client->drag("hero_main/attr_rows", {0, 500}));
    // The list needs some frames to come to rest after the drags, and the rows near its end are
    // built on the way.
    ASSERT_TRUE(client->frames(60));
    // Rows are numbered from 1, so the last one carries the number of entries. Finding it shows
    // that no entry was cut off at the panel's edge.
    EXPECT_TRUE(engine::findNodeByName(list->container(), "attr_row_" + std::to_string(entries.size())));
}

// The star-up asks the price and goes ahead with exactly the mana it costs; one short is refused
// with its toast before anything is sent.
TEST_F(HeroDetailEffectsTest, AStarUpGoesAheadWithExactlyItsPriceAndNotOneShort) {
    const AppTables& tables = context().tables();
    HeroPtr h = self().getHeros()->front();
    const long long stone = static_cast<long long>(tables.hero->stoneID(static_cast<int>(h->getTableID())));
    auto st = host.server().store().prepare(
        "UPDATE heroes SET record = json_set(record, '$.star', 2) WHERE partner_id = ?");
    st.bind(1, h->getHeroID());
    st.run();
    h->populate({{"star", 2}});
    // The fragments are enough for both rounds, so the mana alone decides.
    give(stone, static_cast<long long>(tables.star->evolveNum(3)));
    const auto price = static_cast<long long>(tables.star->evolvePrice(3));
    ASSERT_GT(price, 0);
    auto main = openMain(h);
    ASSERT_TRUE(main);
    // The short amount has to come first: its refusal leaves the star and the fragments as they
    // were for the second round. With a price of 1000, 999 ends in a toast, and 1000 is taken down
    // to 0.
    for (const long long mana : {price - 1, price}) {
        SCOPED_TRACE(mana);
        store("mana", mana);
        self().mana = mana;
        const int sent = host.server().received(mid::EVOLVE_HERO);
        main->clickQianghuaButton();
        ASSERT_TRUE(client->waitForWindow("alert", 30));
        // The question is answered with yes in both rounds; the refusal for too little mana comes
        // after the answer, not in place of the question.
        ASSERT_TRUE(answerAlert(true));
        ASSERT_TRUE(client->waitForNetwork());
        if (mana < price) {
            EXPECT_NE(toastText().find(tr("MANA_NEEDED")), std::string::npos);
            EXPECT_EQ(host.server().received(mid::EVOLVE_HERO), sent);
            EXPECT_EQ(self().getHeroByID(h->getHeroID())->getStar(), 2);
        } else {
            EXPECT_EQ(host.server().received(mid::EVOLVE_HERO), sent + 1);
            // The hero is looked up by id once more, so the check also holds if the answer put
            // another object in its place.
            EXPECT_EQ(self().getHeroByID(h->getHeroID())->getStar(), 3);
            EXPECT_EQ(stored("mana"), 0);
            EXPECT_EQ(self().mana, 0);
        }
        // A toast left from the refused round could be mistaken for one of the next.
        windows().closeWindow("toast");
        windows().closeWindow("jinjie_texiao");
        ASSERT_TRUE(client->frames(5));
    }
}

// The level-up window moves the guide on when it closes at its own step, and only there.
TEST_F(HeroDetailEffectsTest, ClosingTheLevelUpWindowMovesOnlyItsOwnGuideStepOn) {
    HeroPtr h = self().getHeros()->front();
    // The first step is the window's own and must move when it closes; the second belongs to the
    // control before it and must stay.
    for (GuideVersionB step : {GuideVersionB::CLICK_LEVEL_UP_OK, GuideVersionB::CLICK_LEVEL_UP}) {
        SCOPED_TRACE(wire(step));
        guideAt(step);
        windows().openWindow("hero_lev_up", {{"hero", h->getHeroID()}});
        ASSERT_TRUE(client->waitForWindow("hero_lev_up", 60));
        ASSERT_TRUE(client->frames(5));
        // The overlay is closed first, and the step is read only after the level-up window has
        // closed as well.
        windows().closeWindow("guide");
        windows().closeWindow("hero_lev_up");
        ASSERT_TRUE(client->frames(5));
        if (step == GuideVersionB::CLICK_LEVEL_UP_OK)
            EXPECT_GT(guide(), wire(step));
        else
            EXPECT_EQ(guide(), wire(step));
    }
}

// Every price shows the icon of what the server takes for it, as the city's bar shows that
// currency: gold for a skill raise and an enchanting, crystals for the quick enchanting and for
// finishing a building at once.
TEST_F(HeroDetailEffectsTest, EachPriceShowsTheIconOfTheCurrencyItCosts) {
    // A missing node gives a text with its path instead of a file name, so the comparison fails
    // with a message that says where the sprite was expected.
    auto iconOf = [this](const std::string& path) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(client->findNode(path));
        return sprite ? sprite->getResourceName() : std::string("no sprite at ") + path;
    };
    // The icons of the city's bar serve as the measure, so the test holds whatever files they come
    // from.
    const std::string gold = iconOf("main_top_right/mana_icon");
    const std::string crystal = iconOf("main_top_right/crystal_icon");
    // If the two were the same picture, none of the checks below could tell the currencies apart.
    ASSERT_NE(gold, crystal);
    auto main = openMain(self().getHeros()->front());
    ASSERT_TRUE(main);
    main->showTab(2);
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(iconOf("hero_main/skill_row_1/mana_icon"), gold) << "a skill raise costs gold";
    windows().closeWindow("hero_main", {}, {.skipAnimation = true});
    windows().openWindow("fumo", nlohmann::json::object());
    ASSERT_TRUE(client->waitForWindow("fumo", 120));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(iconOf("fumo/mana_icon"), gold) << "an enchanting costs gold";
    EXPECT_EQ(iconOf("fumo/crystal_icon"), crystal) << "the quick enchanting costs crystals";
    windows().closeWindow("fumo", {}, {.skipAnimation = true});
    windows().openWindow("building_lev_up", {{"type", 13}});
    ASSERT_TRUE(client->waitForWindow("building_lev_up", 120));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(iconOf("building_lev_up/lev_up_now/price_icon"), crystal) << "finishing at once costs crystals";
}

// Without a grade text the name stands in the middle of its plate; with one, at its own place.
TEST_F(HeroDetailEffectsTest, TheNameStandsMidPlateWithoutAGradeAndBesideOneWithIt) {
    HeroPtr h = bareHero(3);
    // Colour 3 must have a grade text, because the place read below as `beside` is the name's
    // place next to a grade.
    ASSERT_FALSE(color2Level(3).value_or("").empty());
    auto main = openMain(h);
    ASSERT_TRUE(main);
    engine::NodePtr name = main->require("name");
    engine::NodePtr plate = main->require("name_plate");
    // Taken before any change, while the graded hero is shown. Once the name has been moved to the
    // middle, its own place could no longer be read from the node.
    const engine::Vec2 beside = name->getPosition();
    EXPECT_NE(beside.x, plate->getPositionX());
    // First without a grade, then with one again, so the second round also shows that the name
    // finds its way back.
    for (long long color : {1LL, 3LL}) {
        SCOPED_TRACE(color);
        h->populate({{"color", color}});
        main->updateDetailHero();
        const bool graded = !color2Level(static_cast<int>(color)).value_or("").empty();
        EXPECT_FLOAT_EQ(name->getPositionX(), graded ? beside.x : plate->getPositionX());
        EXPECT_FLOAT_EQ(name->getPositionY(), beside.y);
    }
}

// The player model's word that the star bar changed rebuilds the attribute tab too: its growth rows
// follow the star.
TEST_F(HeroDetailEffectsTest, TheStarBarsRefreshRebuildsTheAttributeGrowthForTheStar) {
    HeroPtr h = self().getHeros()->front();
    auto main = openMain(h);
    ASSERT_TRUE(main && main->attrTab());
    const int id = static_cast<int>(h->getTableID());
    // The first growth row of the attribute tab, which the comparisons below take for strength. -1
    // means that the tab has no growth row.
    auto growth = [&] {
        for (const AttrEntry& e : main->attrTab()->entries())
            if (e.kind == AttrEntry::Kind::GROWTH) return e.num;
        return -1.0;
    };
    const int star = h->getStar();
    // A neighbouring star that stays within the range: 5 gives 4, and 2 gives 3.
    const int other = star >= 5 ? star - 1 : star + 1;
    const double now = context().tables().hero->getHeroAttrGrow(id, battle::enums::attr::STRENGTH, star);
    const double then = context().tables().hero->getHeroAttrGrow(id, battle::enums::attr::STRENGTH, other);
    // If both stars had the same growth, a tab that was never rebuilt would pass as well.
    ASSERT_NE(now, then) << "the table grows the hero by star";
    EXPECT_EQ(growth(), now);
    // Only the client's hero changes here, and the tab learns of it through the event alone.
    h->setStar(other);
    context().dispatcher().dispatchEvent(Event(event::UPDATE_STONE_EQUIP_CAMPAIGN));
    EXPECT_EQ(growth(), then);
}

// Holding an add button adds its first level on the hold timer's third tick, one a tick after, and
// nothing when let go.
TEST_F(HeroDetailEffectsTest, AHeldAddButtonAddsOnTheThirdTickThenEveryTickAndNothingOnRelease) {
    HeroPtr h = self().getHeros()->front();
    store("mana", 5'000'000);
    self().mana = 5'000'000;
    store("skill_point", 20);
    self().skillPoint = 20;
    // The hero gets a high level and all skills at 1, so neither the level nor the skill points
    // above stand in the way of two raises.
    h->populate({{"lev", 60}, {"skills", {1, 1, 1, 1}}});
    auto main = openMain(h);
    ASSERT_TRUE(main);
    main->showTab(2);
    ASSERT_TRUE(client->frames(15));
    const double frame = client->session().director().getAnimationInterval();
    // The hold timer's period in whole frames, rounded to the nearest.
    const int tick = static_cast<int>(std::lround(HeroSkillTab::HOLD_TICK / frame));
    auto level = [&] { return hero_skills::storedLevel(*self().getHeroByID(h->getHeroID()), 1); };
    press("hero_main/skill_list/skill_row_1/add_btn");
    // Two and a half ticks. All later checks stay half a tick away from the timer, so a frame of
    // rounding cannot shift a result. With a tick of 10 frames the checks fall at 25, 35 and 45,
    // the ticks at 20, 30 and 40.
    ASSERT_TRUE(client->frames(2 * tick + tick / 2));
    EXPECT_EQ(level(), 1) << "two ticks are not yet a hold";
    ASSERT_TRUE(client->frames(tick));
    EXPECT_EQ(level(), 2) << "the third tick adds";
    ASSERT_TRUE(client->frames(tick));
    EXPECT_EQ(level(), 3);
    release();
    // Two more ticks would show a timer that keeps running, and also a release that is counted as
    // a tap.
    ASSERT_TRUE(client->frames(2 * tick));
    EXPECT_EQ(level(), 3) << "a release after a hold adds nothing";
}

// A touch on a slot takes an open guide overlay away; the one-key wear does the same before it
// asks the server.
TEST_F(HeroDetailEffectsTest, ASlotTouchAndTheOneKeyWearCloseAnOpenGuideOverlay) {
    HeroPtr h = bareHero(1);
    auto main = openMain(h);
    ASSERT_TRUE(main);
    GuideWindowOptions options;
    options.hand = GuideHand::LEFT;
    // The overlay is opened directly on the slot, without any guide step behind it, so only the
    // touch can be the reason that it closes.
    showGuideWnd(main->require("item_1"), options);
    ASSERT_TRUE(windows().isWindowOpen("guide"));
    ASSERT_TRUE(client->tap("hero_main/item_1"));
    EXPECT_FALSE(windows().isWindowOpen("guide"));
    ASSERT_TRUE(client->waitForWindow("hero_equip_compose", 120));
    // The touch also opened the compose window. It has to be gone before the second half, which
    // starts again from the detail window alone.
    windows().closeWindow("hero_equip_compose");
    ASSERT_TRUE(client->waitFor(!Condition::window("hero_equip_compose"), 60));

    showGuideWnd(main->require("advance_btn"), options);
    ASSERT_TRUE(windows().isWindowOpen("guide"));
    main->oneKeyEquip();
    // Checked before the network is given any time: the overlay must already be gone when
    // oneKeyEquip() returns, not only once the answer is there.
    EXPECT_FALSE(windows().isWindowOpen("guide"));
    ASSERT_TRUE(client->waitForNetwork());
}

// A fragment with more sources than the window is high lists them all in a scrolling list; a
// finger that moved 20 points up or down taps nothing, 19 points or a move across still taps.
TEST_F(HeroDetailEffectsTest, TheFragmentSourcesScrollAndATwentyPointDragTapsNothing) {
    constexpr long long MANY = 60001005;
    const ItemTable& items = *context().tables().item;
    // Each value in the two lists that is not 0 stands for one source and adds one. The scroll
    // node must hold exactly as many rows.
    std::size_t expected = 0;
    for (double v : items.map(MANY)) expected += v != 0;
    for (double v : items.specialDrops(MANY)) expected += v != 0;
    windows().openWindow("hero_honor", {{"itemId", MANY}});
    ASSERT_TRUE(client->waitForWindow("hero_honor", 120));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    WindowPtr w = windows().getWindow("hero_honor");
    auto list = std::dynamic_pointer_cast<UIScrollView>(engine::findNodeByName(w->require("list"), "ways"));
    ASSERT_TRUE(list && list->getScrollNode());
    EXPECT_EQ(list->getScrollNode()->getChildrenCount(), expected);
    // With fewer rows than the window is high there would be nothing to scroll, and the drags
    // below would prove nothing.
    EXPECT_GT(list->getScrollNode()->getContentSize().height, list->getViewRect().size.height)
        << "more rows than the window is high";
    EXPECT_TRUE(client->screenshot("hero_honor_many_sources"));

    engine::NodePtr first = list->getScrollNode()->getChildren().front();
    auto& touches = client->session().director().getTouchDispatcher();
    // A tap on a source shows itself in one of two ways, a toast or the chapter map, depending on
    // whether the stage can be entered.
    auto went = [&] { return windows().isWindowOpen("toast") || windows().isWindowOpen("campaign_map"); };
    struct Move {
        float x, y;
        bool taps;
    };
    // 20 points is the first distance that counts as a drag, in either direction; 19 is still a
    // tap. A move of 40 to the side stays a tap because only the height counts.
    for (const Move m : {Move{0, 20, false}, Move{0, -20, false}, Move{0, 19, true}, Move{40, 0, true}}) {
        SCOPED_TRACE(testing::Message() << m.x << "," << m.y);
        // What the move before has opened is closed first, otherwise went() would report it for
        // this one.
        if (windows().isWindowOpen("toast")) windows().closeWindow("toast");
        if (windows().isWindowOpen("campaign_map")) windows().closeWindow("campaign_map");
        ASSERT_TRUE(client->frames(5));
        // Puts the first row back to the top after an earlier drag. With a view of 400 and rows of
        // 900 in all, the offset is -500. The row's centre is measured only after this, so the
        // finger meets it.
        list->scrollTo(0, list->getViewRect().size.height - list->getScrollNode()->getContentSize().height);
        const engine::Vec2 at = centre(first);
        touches.touchBegan(5, at);
        touches.touchMoved(5, {at.x + m.x, at.y + m.y});
        touches.touchEnded(5, {at.x + m.x, at.y + m.y});
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(10));
        EXPECT_EQ(went(), m.taps);
    }
}

// The attribute panel has its title, and the role chart stands on its layout: the six axis names,
// the slices below, a marker per rate above; the growth rows show their growth, fractions kept.
TEST_F(HeroDetailEffectsTest, TheChartStandsOnItsLayoutAndTheGrowthKeepsItsFraction) {
    HeroPtr h;
    double growth = 0;
    for (const HeroPtr& other : *self().getHeros()) {
        const double g = context().tables().hero->getHeroAttrGrow(
            static_cast<int>(other->getTableID()), battle::enums::attr::STRENGTH, other->getStar());
        // Looks for a hero whose growth is not a whole number, such as 3.5. With 4 the test could
        // not tell whether the display keeps fractions.
        if (g != std::floor(g)) {
            h = other;
            growth = g;
            break;
        }
    }
    ASSERT_TRUE(h) << "a hero whose growth has a fraction";
    auto main = openMain(h);
    ASSERT_TRUE(main);
    main->showTab(3);
    ASSERT_TRUE(client->frames(15));
    engine::NodePtr chart = engine::findNodeByName(main->require("attr_chart"), "attr_chart_item");
    ASSERT_TRUE(chart);
    // A missing label reads as \"(none)\", so the comparison fails with a clear text and does not
    // follow a null pointer.
    auto text = [&](const char* node) {
        auto l = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(chart, node));
        return l ? l->getString() : std::string("(none)");
    };
    EXPECT_EQ(label("hero_main", "attr_title"), tr("SURVIVOR_SUMMARY"));
    EXPECT_EQ(text("attack_text"), tr("ATTACK_TEXT"));
    EXPECT_EQ(text("push_text"), tr("PUSH_MAP_TEXT"));
    EXPECT_EQ(text("support_text"), tr("SUPPORT_TEXT"));
    EXPECT_TRUE(engine::findNodeByName(chart, "six_bg_blow")->getChildByName("slices"));
    // One marker for each of the six rates.
    EXPECT_EQ(engine::findNodeByName(chart, "six_bg_up")->getChildrenCount(), 6u);

    engine::NodePtr row = engine::findNodeByName(main->require("attr_list"), "attr_row_3");
    ASSERT_TRUE(row);
    std::vector<std::string> texts;
    // A row is made of several labels, so its texts are gathered and the growth is looked for
    // among them, written the way the game displays numbers.
    for (const auto& c : row->getChildren())
        if (auto l = std::dynamic_pointer_cast<engine::Label>(c)) texts.push_back(l->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), getDisplayNumber(growth)), texts.end())
        << testing::PrintToString(texts);
    EXPECT_TRUE(client->screenshot("hero_attr_chart"));
}

// The world map the fragment sources need fails to load: the window stays empty but for its layer,
// with no message of its own.
class FailingMapTest : public HeroDetailEffectsTest {
protected:
    // Puts a server of its own between the client and the development server. The map can reach
    // the client in two ways, as the answer to its own request and inside the detail of another
    // answer, and both are cut off; the rest of each reply passes unchanged with its status.
    FailingMapTest() {
        front.onPath("/api", [this](const test::FakeGameServer::Request& r) {
            if (r.mid == mid::LOAD_WORLD_MAP) return test::FakeGameServer::json({{"error", "down"}}, 500);
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            // Nor does the start-up answer bring the map.
            if (reply.body.is_object() && reply.body.contains("detail") && reply.body["detail"].is_object())
                reply.body["detail"].erase(std::to_string(mid::LOAD_WORLD_MAP));
            return test::FakeGameServer::json(reply.body, reply.status);
        });
    }
    // The client connects to the one in front, not to the development server itself.
    std::string serverUrl() override { return front.url(); }

    test::FakeGameServer front;
};

TEST_F(FailingMapTest, TheFragmentSourcesStayEmptyWithoutTheWorldMap) {
    std::vector<std::string> opened;
    // Listens from before the window opens, so a toast that has already closed again by the end is
    // still noticed. It is declared after `opened`, which it writes to, and is therefore destroyed
    // first.
    Subscription seen(context().dispatcher(), event::WINDOW_DID_OPEN,
                      [&](Event& e) { opened.push_back(e.windowName); });
    windows().openWindow("hero_honor", {{"itemId", 60001005}});
    ASSERT_TRUE(client->waitForWindow("hero_honor", 120));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    WindowPtr w = windows().getWindow("hero_honor");
    // The nodes must exist and be hidden: require() finds them in the layout, and none of them may
    // show half-filled contents.
    for (const char* node : {"icon", "name", "own_txt", "title", "list"})
        EXPECT_FALSE(w->require(node)->isVisible()) << node;
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "toast"), 0);
}

}  // namespace
}  // namespace ozu
