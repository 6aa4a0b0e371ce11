// The showcase pickers: the hero picker's slot rule and order, and both pickers on the client of
// the seeded player, opened with the params an opener gives, their changes equal to the store.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_context.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/person_display.h"
#include "app/social/windows/select_hero_card_window.h"
#include "app/social/windows/select_show_type_window.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_store.h"

namespace ozu {
namespace {

// Checks the two showcase pickers at two levels. The first tests call the windows' static rules on
// heroes built by hand, with no client or server. The fixture tests then load the player's card,
// save a known starting selection, open the picker through the window manager and act on it by
// taps. Results are read back from three places: the picker's own state, the card model and the
// player_cards row. The order matters, since a picker starts from what the card holds when it
// opens.
HeroPtr hero(long long id, long long kind, int lev, int star = 1, int color = 1) {
    auto h = std::make_shared<Hero>();
    h->populate({{"partner_id", id}, {"table_id", kind}, {"lev", lev}, {"star", star}, {"color", color}});
    return h;
}

// An empty slot is a null hero and is listed as 0, the same value a saved showcase uses for it.
std::vector<long long> ids(const std::vector<HeroPtr>& heroes) {
    std::vector<long long> out;
    for (const HeroPtr& h : heroes) out.push_back(h ? h->getHeroID() : 0);
    return out;
}

TEST(SelectHeroCard, KindsInTwoSlotsEditedAtTheFirstOfThem) {
    // Slot 2 holds kind 100 (hero 1), slot 5 kind 200 (hero 3), slot 4 a hero no longer owned.
    const std::vector<HeroPtr> owned{hero(1, 100, 10), hero(2, 100, 40),    hero(3, 200, 50),
                                     hero(4, 300, 20), hero(5, 400, 20, 3), hero(6, 500, 20, 3, 4)};
    // Gives null for an id nobody owns, such as 99 below, which is how slot 4 comes out empty.
    auto byId = [&](long long id) {
        for (const HeroPtr& h : owned)
            if (h->getHeroID() == id) return h;
        return HeroPtr();
    };
    // Six entries, one for each slot, with an empty object for an empty slot. Slots count from 1,
    // so slot 2 is the entry at index 1.
    const nlohmann::json showCase = {nlohmann::json::object(), {{"partner_id", 1}}, nlohmann::json::object(),
                                     {{"partner_id", 99}},     {{"partner_id", 3}}, nlohmann::json::object()};
    const std::vector<HeroPtr> slots = SelectHeroCardWindow::slotHeroes(showCase, byId);
    EXPECT_EQ(ids(slots), (std::vector<long long>{0, 1, 0, 0, 3, 0}));

    // Slot 2's kind first, then level, star and colour from high to low; slot 5's kind left out.
    const std::vector<HeroPtr> candidates = SelectHeroCardWindow::candidateHeroes(owned, slots, 2);
    // Heroes 2 and 1 share slot 2's kind and lead, level 40 before 10. Heroes 6, 5 and 4 are all
    // level 20: star 3 beats star 1, and between 6 and 5 colour 4 beats 1. Hero 3 is left out
    // although its level is the highest.
    EXPECT_EQ(ids(candidates), (std::vector<long long>{2, 1, 6, 5, 4}));

    struct Case {
        long long picked;
        std::vector<long long> sent;
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0, 3, 0}},  // the framed hero empties its slot
        {2, {0, 0, 0, 0, 3, 0}},  // so does another of its kind
        {4, {0, 4, 0, 0, 3, 0}},  // another kind takes the slot; the lost hero goes as 0
    };
    // The values are the whole new showcase, not just the edited slot, so slot 5 has to keep hero
    // 3 in each case.
    for (const Case& c : cases)
        EXPECT_EQ(SelectHeroCardWindow::slotValues(slots, 2, *byId(c.picked)), c.sent) << c.picked;
    EXPECT_TRUE(SelectHeroCardWindow::candidateHeroes({}, slots, 2).empty());
}

TEST(SelectShowType, ATimeShowsAsALocalDateAndOtherValuesAsNumbers) {
    // The date is formatted in local time and 1767225600 is midnight UTC on 2026/01/01. In a zone
    // west of UTC it would read 2025/12/31, so the zone is fixed first.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(SelectShowTypeWindow::cellText(1006, 1767225600, "創建日期"), "創建日期2026/01/01");
    EXPECT_EQ(SelectShowTypeWindow::cellText(1004, 37, "競技場最高排名"), "競技場最高排名37");
}

class ShowcasePickersTest : public test::SharedTest {
protected:
    PersonDisplay& card() { return *context().models().load<PersonDisplay>(ModelType::PERSON_DISPLAY); }
    // Fills the card model, and has to run before a picker is opened. A failed ASSERT here ends
    // only this helper, not the calling test.
    void loadOwnCard() {
        bool loaded = false;
        card().getPlayerInfo(nlohmann::json::object(), true,
                             [&](error, const nlohmann::json&) { loaded = true; });
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(loaded);
    }
    // A column name can't be bound as a parameter, so it is joined into the SQL; callers pass
    // literals. Without a row the result is a null JSON value, which differs from a stored empty
    // array.
    nlohmann::json storedCard(const char* column) {
        auto st = host.server().store().prepare(std::string("SELECT ") + column +
                                                " FROM player_cards WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    bool visible(const std::string& path) {
        engine::NodePtr node = client->findNode(path);
        return node && node->isVisible();
    }
    // Opens a window and counts its callbacks in *called, which must outlive the window. It gives
    // null if the window is missing or of another class, so callers check the result before using
    // it.
    template <class W>
    std::shared_ptr<W> open(const std::string& name, nlohmann::json params, int* called) {
        windows().openWindow(name, std::move(params));
        EXPECT_TRUE(client->waitForWindow(name));
        auto window = std::dynamic_pointer_cast<W>(windows().getWindow(name));
        if (window) window->setCallback([called] { ++*called; });
        EXPECT_TRUE(client->frames(20));
        return window;
    }
};

TEST_F(ShowcasePickersTest, TheHeroPickerFramesTheSlotsKindAndAPickIsTheStoresShowcase) {
    loadOwnCard();
    // A copy, so that sorting and erasing below leave the player's own list alone.
    std::vector<HeroPtr> heroes = *self().getHeros();
    std::sort(heroes.begin(), heroes.end(),
              [](const HeroPtr& a, const HeroPtr& b) { return a->getTableID() < b->getTableID(); });
    // unique() drops only neighbouring equals, which is why the sort by kind comes first: kinds
    // 100, 100, 200 become 100, 200.
    heroes.erase(
        std::unique(heroes.begin(), heroes.end(),
                    [](const HeroPtr& a, const HeroPtr& b) { return a->getTableID() == b->getTableID(); }),
        heroes.end());
    // Two kinds fill slots 2 and 5. Slot 5's kind is not offered, so a third is needed for the
    // pick that replaces slot 2.
    ASSERT_GE(heroes.size(), 3u);
    bool set = false;
    card().modifyShowCase({0, heroes[0]->getHeroID(), 0, 0, heroes[1]->getHeroID(), 0},
                          [&](error, const nlohmann::json&) { set = true; });
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(set);

    int called = 0;
    auto picker = open<SelectHeroCardWindow>("select_hero_card", {{"index", 2}}, &called);
    ASSERT_TRUE(picker);
    const auto& candidates = picker->candidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front()->getTableID(), heroes[0]->getTableID());
    EXPECT_TRUE(std::none_of(candidates.begin(), candidates.end(),
                             [&](const HeroPtr& h) { return h->getTableID() == heroes[1]->getTableID(); }));
    EXPECT_TRUE(client->findNode("select_hero_card/hero_card_1/selected_frame"));
    // The second card may be framed too, but only if it is another hero of slot 2's kind.
    // candidates[1] is read only once that card's frame has been found.
    EXPECT_FALSE(client->findNode("select_hero_card/hero_card_2/selected_frame") &&
                 candidates[1]->getTableID() != heroes[0]->getTableID());
    EXPECT_TRUE(client->findNode("select_hero_card/heros_btn_on")->isVisible());
    EXPECT_TRUE(client->findNode("select_hero_card/friends_gray")->isVisible());
    EXPECT_TRUE(client->screenshot("select_hero_card"));

    // A tap on the first card of another kind puts it in slot 2.
    const auto other = std::find_if(candidates.begin(), candidates.end(), [&](const HeroPtr& h) {
        return h->getTableID() != heroes[0]->getTableID();
    });
    ASSERT_NE(other, candidates.end());
    // The id is taken before the tap, because the tap saves the choice and closes the picker.
    const long long picked = (*other)->getHeroID();
    // Card nodes count from 1 and the candidates from 0, so the candidate at index 1 is
    // hero_card_2.
    ASSERT_TRUE(client->tap("select_hero_card/hero_card_" + std::to_string(other - candidates.begin() + 1)));
    ASSERT_TRUE(client->waitFor(!Condition::window("select_hero_card"), 300));
    EXPECT_EQ(called, 1);
    // Only slot 2 changes. The store keeps bare ids with 0 for an empty slot, while the model
    // checked below holds an object with partner_id.
    const nlohmann::json expected = {0, picked, 0, 0, heroes[1]->getHeroID(), 0};
    EXPECT_EQ(storedCard("show_case"), expected);
    EXPECT_EQ(card().getShowCase()[1]["partner_id"], picked);
}

TEST_F(ShowcasePickersTest, AThirdShowTypeShowsTheLimitAndOkSendsTheSelectionInOrder) {
    loadOwnCard();
    bool set = false;
    // Two types are the most that can be selected, so the picker opens already full.
    card().modifyShowTypes({1004, 1006}, [&](error, const nlohmann::json&) { set = true; });
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(set);
    nlohmann::json all;
    card().getAllShowTypeInfos([&](error, const nlohmann::json& a) { all = a; });
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(!all.is_null());

    int called = 0;
    auto picker = open<SelectShowTypeWindow>("select_show_type", {{"all_show_types", all}}, &called);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->types().size(), 6u);
    EXPECT_EQ(picker->selected(), (std::vector<long long>{1004, 1006}));
    EXPECT_TRUE(visible("select_show_type/type_cell_1006/selected"));
    EXPECT_TRUE(client->screenshot("select_show_type"));

    // With 1004 and 1006 selected, a third type is refused with the toast and the selection stays
    // as it was.
    ASSERT_TRUE(client->tap("select_show_type/type_cell_1002"));
    ASSERT_TRUE(client->waitForWindow("toast"));
    EXPECT_EQ(toastText(), tr("SHOW_TYPE_LIMIT"));
    EXPECT_EQ(picker->selected(), (std::vector<long long>{1004, 1006}));

    // Tapping a selected type removes it, leaving 1006 and making room. 1002 then joins at the
    // end, so the order is that of selection and not of number.
    ASSERT_TRUE(client->tap("select_show_type/type_cell_1004"));
    ASSERT_TRUE(client->tap("select_show_type/type_cell_1002"));
    EXPECT_EQ(picker->selected(), (std::vector<long long>{1006, 1002}));
    EXPECT_TRUE(visible("select_show_type/type_cell_1002/selected"));
    EXPECT_FALSE(visible("select_show_type/type_cell_1004/selected"));
    ASSERT_TRUE(client->tap("select_show_type/ok_btn"));
    ASSERT_TRUE(client->waitFor(!Condition::window("select_show_type"), 300));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(storedCard("show_types"), nlohmann::json({1006, 1002}));
    // The model's show types are keyed by the id as text.
    EXPECT_TRUE(card().getShowTypes().contains("1002"));

    // Nothing selected: OK sends an empty list; CANCEL sends nothing.
    picker = open<SelectShowTypeWindow>("select_show_type", {{"all_show_types", all}}, &called);
    // The picker reopens with the saved 1006 and 1002, so toggling both empties the selection.
    picker->toggle(1006);
    picker->toggle(1002);
    const int sentBefore = host.server().received(mid::MODIFY_SHOW_TYPES);
    ASSERT_TRUE(client->tap("select_show_type/ok_btn"));
    ASSERT_TRUE(client->waitFor(!Condition::window("select_show_type"), 300));
    EXPECT_EQ(storedCard("show_types"), nlohmann::json::array());
    picker = open<SelectShowTypeWindow>("select_show_type", {{"all_show_types", all}}, &called);
    // Makes the selection differ from the saved empty list, so that CANCEL has a change to drop.
    picker->toggle(1001);
    ASSERT_TRUE(client->tap("select_show_type/cancel_btn"));
    ASSERT_TRUE(client->waitFor(!Condition::window("select_show_type"), 300));
    // The one extra request is the empty list sent by OK; CANCEL added none.
    EXPECT_EQ(host.server().received(mid::MODIFY_SHOW_TYPES), sentBefore + 1);
    // The callback ran once for each OK and not for CANCEL.
    EXPECT_EQ(called, 2);
}

}  // namespace
}  // namespace ozu
