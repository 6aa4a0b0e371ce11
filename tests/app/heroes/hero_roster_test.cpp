// The roster's groups and rows: who is summonable, owned or missing, in which order, the slot
// marks of the owned heroes, and where a hero made from fragments goes.
#include <gtest/gtest.h>

#include "app/heroes/models/hero_roster.h"
#include "app/model/backpack.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/star_table.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Sets a stack to a count, making or emptying it.
void putItem(Backpack& bag, long long id, long long num) {
    // The bag only adds, so the wanted count becomes a difference: 5 held and 2 wanted adds -3.
    // Nothing is called when the count already fits.
    if (const long long diff = num - bag.getItemNumByID(id)) bag.addItemsByID(id, diff);
}

// Runs on the shipped tables with a local bag and hero list, without a server. Rosters are built
// over that list, so heroes added later through own are seen by them.
class RosterTest : public testing::Test {
protected:
    // Must stay above bag, which is built from its item table; members are initialized in the
    // order they are declared.
    const AppTables& t = shippedAppTables();
    Backpack bag{*t.item, [] { return std::optional<long long>(0); }};
    std::vector<HeroPtr> heros;

    // partner is the id of the player's own copy, table the kind of hero. Keys in extra are added
    // to the record or replace the defaults.
    HeroPtr own(long long partner, long long table, int lev = 1, int star = 1, int color = 1,
                nlohmann::json extra = nlohmann::json::object()) {
        auto h = std::make_shared<Hero>();
        nlohmann::json r = {
            {"partner_id", partner}, {"table_id", table}, {"lev", lev}, {"star", star}, {"color", color}};
        r.update(extra);
        h->populate(r);
        heros.push_back(h);
        return h;
    }
    // Fragments enough to summon the hero from them.
    void fragments(int table, long long more = 0) {
        const auto stone = static_cast<long long>(t.hero->stoneID(table));
        const auto need =
            static_cast<long long>(t.star->summonNum(static_cast<long long>(t.hero->star(table))));
        // Sets the stack and does not add to it, so a repeated call changes nothing. With more at
        // -1 the hero is one fragment short.
        putItem(bag, stone, need + more);
    }
    // Keeps the order of the group, so comparing the result checks the order as well as the
    // members.
    static std::vector<long long> tables(const std::vector<RosterEntryPtr>& group) {
        std::vector<long long> out;
        for (const auto& e : group) out.push_back(e->heroID);
        return out;
    }
    std::vector<int> shown() const { return t.hero->getAllHeros(); }
};

TEST_F(RosterTest, SummonableThenOwnedShareRowsAndTheMissingFollowTheirTitle) {
    const std::vector<int> all = shown();
    ASSERT_GE(all.size(), 6u);
    own(1, all[0]);
    own(2, all[1]);
    for (int k : {2, 3, 4}) fragments(all[static_cast<std::size_t>(k)]);
    // One fragment short is not enough.
    fragments(all[5], -1);
    HeroRoster roster(heros, t, &bag);
    roster.build();
    const RosterGroups& g = roster.tab(1);
    EXPECT_EQ(tables(g.summonable), (std::vector<long long>{all[2], all[3], all[4]}));
    EXPECT_EQ(tables(g.collected), (std::vector<long long>{all[0], all[1]}));
    // Two owned and three summonable leave the rest, beginning with all[5].
    EXPECT_EQ(g.uncollected.size(), all.size() - 5);
    EXPECT_EQ(g.uncollected.front()->heroID, all[5]);
    // honor is the count held and total the count needed, here one apart.
    EXPECT_EQ(g.uncollected.front()->honor, g.uncollected.front()->total - 1);

    const std::vector<RosterRow> rows = roster.rows(1);
    ASSERT_GE(rows.size(), 4u);
    // Three summonable and two owned make five cards, two to a row with no break between the
    // groups: 2, 2, 1. The title is then row index 3.
    EXPECT_EQ(tables(rows[0].cards), (std::vector<long long>{all[2], all[3]}));
    EXPECT_EQ(tables(rows[1].cards), (std::vector<long long>{all[4], all[0]}));
    EXPECT_EQ(tables(rows[2].cards), (std::vector<long long>{all[1]}));
    EXPECT_TRUE(rows[3].title);
    // The missing begin a new row after the title and pair up, rounded up: seven of them take four
    // rows, eight in all.
    EXPECT_EQ(rows.size(), 4 + (g.uncollected.size() + 1) / 2);

    // Every row tab holds its own heroes only, and all of them are in "all".
    std::size_t inRows = 0;
    // Tab 1 is "all"; tab n holds the heroes of distance type n - 1.
    for (int tab = 2; tab <= HeroRoster::TAB_COUNT; ++tab) {
        const RosterGroups& r = roster.tab(tab);
        inRows += r.summonable.size() + r.collected.size() + r.uncollected.size();
        for (const auto& e : r.collected)
            EXPECT_EQ(t.hero->distanceType(static_cast<int>(e->heroID)), tab - 1);
    }
    // A hero left out of its tab would make this sum fall short.
    EXPECT_EQ(inRows, all.size());
}

TEST_F(RosterTest, WithNobodyMissingThereIsNoTitleRow) {
    for (int id : shown()) fragments(id);
    // This hero has the fragments too but is counted once, as owned, so the cards still number as
    // many as the heroes shown.
    own(1, shown()[0]);
    HeroRoster roster(heros, t, &bag);
    roster.build();
    const std::vector<RosterRow> rows = roster.rows(1);
    for (const RosterRow& r : rows) EXPECT_FALSE(r.title);
    EXPECT_EQ(rows.size(), (shown().size() + 1) / 2);
    EXPECT_EQ(rows.back().cards.size(), shown().size() % 2 == 0 ? 2u : 1u);
}

TEST_F(RosterTest, OwnedHeroesSortByLevelStarColourThenId) {
    const std::vector<int> all = shown();
    // Level 12 puts 9 first. Of the level 10 heroes, star 3 puts 1 next, then colour 4 puts 5
    // ahead, and 3 and 7 tie on all three and go by id.
    own(7, all[0], 10, 2, 3);
    own(3, all[1], 10, 2, 3);
    own(5, all[2], 10, 2, 4);
    own(9, all[3], 12, 1, 1);
    own(1, all[4], 10, 3, 1);
    HeroRoster roster(heros, t, &bag);
    roster.build();
    std::vector<long long> ids;
    // Reads the fixture's own list, which build has sorted in place.
    for (const HeroPtr& h : heros) ids.push_back(h->getHeroID());
    EXPECT_EQ(ids, (std::vector<long long>{9, 1, 5, 3, 7})) << "the player's own list is sorted";
    std::vector<long long> shownIds;
    for (const auto& e : roster.tab(1).collected) shownIds.push_back(e->hero->getHeroID());
    EXPECT_EQ(shownIds, ids);
}

TEST_F(RosterTest, OwnedIsJudgedByTableIdNotByModel) {
    const std::vector<int> all = shown();
    // A hero shown in another hero's look still leaves that other hero missing.
    own(1, all[0], 1, 1, 1, {{"model_id", all[1]}});
    HeroRoster roster(heros, t, &bag);
    roster.build();
    EXPECT_EQ(tables(roster.tab(1).collected), (std::vector<long long>{all[0]}));
    // tables returns by value; binding it to a const reference keeps the vector alive for both
    // searches.
    const auto& missing = tables(roster.tab(1).uncollected);
    EXPECT_NE(std::find(missing.begin(), missing.end(), all[1]), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), all[0]), missing.end());
}

TEST_F(RosterTest, ASummonedHeroGoesLastAmongTheOwnedOfItsTabs) {
    const std::vector<int> all = shown();
    own(1, all[0]);
    own(2, all[1], 30);
    const int made = all[3];
    fragments(made);
    HeroRoster roster(heros, t, &bag);
    roster.build();
    const int rowTab = static_cast<int>(*t.hero->distanceType(made)) + 1;
    // The hero has to be summonable in its row tab first, or the move below would have nothing to
    // take out.
    ASSERT_EQ(tables(roster.tab(rowTab).summonable).front(), made);
    // Fragments alone do not count; the move asks for a hero of this table id in the player's
    // list.
    EXPECT_FALSE(roster.moveSummoned(made)) << "not owned yet";
    // Added after build, so the groups do not know of it until moveSummoned.
    own(3, made, 1);
    ASSERT_TRUE(roster.moveSummoned(made));
    for (int tab : {1, rowTab}) {
        // Last in place despite the sort order, in "all" and in its own tab alike.
        EXPECT_EQ(tables(roster.tab(tab).collected).back(), made) << "tab " << tab;
        EXPECT_TRUE(roster.tab(tab).summonable.empty()) << "tab " << tab;
    }
    // The next rebuild sorts it in: level 30 first, then the two of level 1 by id.
    roster.build();
    // The fragments are still in the bag, yet the hero stays among the owned.
    EXPECT_EQ(tables(roster.tab(1).collected), (std::vector<long long>{all[1], all[0], made}));
}

TEST_F(RosterTest, SlotMarksTellWornWearableAndTooHigh) {
    const int id = shown()[0];
    const std::vector<int>& pieces = *t.hero->equipList(id, 3);
    // Level 10 with only the first slot worn.
    HeroPtr h = own(1, id, 10, 1, 3, {{"equips", {1, 0, 0, 0, 0, 0}}});
    const long long pieceLevel = static_cast<long long>(t.item->level(pieces[1]).value_or(0));
    // The too-high mark needs a piece the hero cannot wear yet; an item without a level reads as 0
    // and would stop the test here.
    ASSERT_GT(pieceLevel, 10) << "the fixture needs a piece above the hero";
    putItem(bag, pieces[1], 1);
    auto marks = HeroRoster::slotMarks(*h, t, &bag);
    // A worn slot gives the id of its piece. Otherwise the mark is 1 for wearable, -1 for a piece
    // at hand but above the hero's level, and 0 for none.
    EXPECT_EQ(marks[0], pieces[0]);
    EXPECT_EQ(marks[1], -1);
    EXPECT_EQ(marks[2], 0);

    // The bag is unchanged, so only the level of 30 turns the mark from -1 into 1.
    HeroPtr high = own(2, id, 30, 1, 3);
    marks = HeroRoster::slotMarks(*high, t, &bag);
    EXPECT_EQ(marks[1], 1);
    // Composable from what the bag holds counts as wearable too.
    for (double part : t.item->compose(pieces[2])) putItem(bag, static_cast<long long>(part), 1);
    // Marks were already taken for this hero, so its equip list is dropped before they are asked
    // for again with the new bag.
    high->dropEquipList();
    marks = HeroRoster::slotMarks(*high, t, &bag);
    EXPECT_EQ(marks[2], 1);
    EXPECT_EQ(marks[3], 0);
}

}  // namespace
}  // namespace ozu::test
