// The rank window as "dev" meets it: the damage base and bars, the value labels, the accordion and
// its drag rule, the cache standing over a handed-in board, realtime boards fetched on every switch
// and the others once, the own row off the board and on a guild board without a guild.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/arena/models/rank_list.h"
#include "app/arena/windows/rank_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/rank_type.h"
#include "arena_fixture.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"
#include "support/screen_box.h"

namespace ozu::test::rank_board {
namespace {

// Checks the rank window's arithmetic and labels as static functions, then the window itself on a
// logged-in client. Most window tests hand in a made-up answer with a board type, while the cache
// model may already hold a board that takes precedence. The server's count of board requests tells
// whether a switch was answered from the cache or fetched. That count runs on through a test, so
// it is read before the action and compared as a difference afterwards.
constexpr int FORCE = static_cast<int>(RankType::MILITARY_FORCE);
constexpr int NOON_BOSS = static_cast<int>(RankType::NOON_WORLD_BOSS);
constexpr int GUILD = static_cast<int>(RankType::GUILD_HUOYUE);

// Builds an answer in the form the window takes: a score of 900 becomes a row named p900 with 900
// in both value fields. The own row is passed separately and need not match any row of the list.
nlohmann::json reply(std::initializer_list<long long> scores, nlohmann::json own) {
    nlohmann::json list = nlohmann::json::array();
    for (long long s : scores)
        list.push_back(
            {{"player_name", "p" + std::to_string(s)}, {"level", 20}, {"info_val", s}, {"my_score", s}});
    return {{"rank_list", list}, {"my_rank", own}};
}

TEST(RankRules, TheDamageBaseIsTheFirstScoreAndOneWithoutOne) {
    // The base divides the bars, so it is never 0 in these cases: an empty list, a first score of
    // 0 and a missing my_score each give 1. The row with only info_val 9 shows that this field is
    // not used in its place.
    struct Case {
        const char* what;
        nlohmann::json list;
        double base;
    } cases[] = {
        {"empty", nlohmann::json::array(), 1},
        {"first scores 0", nlohmann::json::array({{{"my_score", 0}}, {{"my_score", 0}}}), 1},
        {"first has no score", nlohmann::json::array({{{"info_val", 9}}}), 1},
        {"first scores 800", nlohmann::json::array({{{"my_score", 800}}, {{"my_score", 200}}}), 800},
    };
    for (const Case& c : cases) EXPECT_EQ(RankWindow::damageBase(c.list), c.base) << c.what;
    // 200 of 800 is 25 percent. 1 of 800 is 0.125 percent and still gives 1, so a small score
    // keeps a visible bar, while a score of 0 gives 0.
    EXPECT_EQ(RankWindow::barPercent(200, 800), 25);
    EXPECT_EQ(RankWindow::barPercent(1, 800), 1);
    EXPECT_EQ(RankWindow::barPercent(0, 1), 0);
}

TEST(RankRules, EachBoardHasItsValueLabel) {
    const std::pair<RankType, const char*> cases[] = {
        {RankType::ALL_FORCE, "ALL_MEMBER_FORCE"},
        {RankType::SINCITY, "SIN_CITY_FORCE"},
        {RankType::SINCITY_SCORE, "SIN_CITY_SCORE"},
        {RankType::GUILD_HUOYUE, "GUILD_RANK_HUOYUE"},
        {RankType::GUILD_FORCE, "GUILD_POWER"},
        {RankType::MILITARY_FORCE, "HIGHEST_FIVE_HEROES_FORCE"},
        {RankType::NEWYEARMONSTER_DAMAGE, "SINGE_DAMAGE_1"},
        {RankType::NEWYEARMONSTER_CURE, "SINGE_DAMAGE_2"},
        {RankType::MILITARY, "ARENA_FORCE"},
        {RankType::STAR, "ARENA_FORCE"},
    };
    // STREQ compares the characters; a plain comparison of two C strings would compare their
    // addresses.
    for (auto [type, key] : cases) EXPECT_STREQ(RankWindow::valueLabelKey(wire(type)), key) << wire(type);
    // The arguments are two touch positions. A distance of 19.9 is a tap, and exactly 20 in either
    // direction is already a drag.
    EXPECT_TRUE(RankWindow::isHeaderTap(100, 119.9f));
    EXPECT_FALSE(RankWindow::isHeaderTap(100, 120));
    EXPECT_FALSE(RankWindow::isHeaderTap(100, 80));
}

class RankWindowTest : public ArenaFixture {
protected:
    // Looked up again on each call, so a test that reloads the client does not go on with a model
    // from before.
    RankList& cache() { return *context().models().load<RankList>(ModelType::RANK_LIST); }
    // Closes an earlier window first, so each call builds a new one from its parameters. The
    // network wait lets a fetch started by the opening finish before the window is inspected.
    std::shared_ptr<RankWindow> open(nlohmann::json params = nlohmann::json::object()) {
        WindowManager& w = windows();
        w.closeWindow("rank_window", {}, {.skipAnimation = true});
        w.openWindow("rank_window", std::move(params));
        EXPECT_TRUE(driver->waitForWindow("rank_window", 120));
        EXPECT_TRUE(driver->waitForNetwork(300));
        EXPECT_TRUE(driver->frames(3));
        return std::dynamic_pointer_cast<RankWindow>(w.getWindow("rank_window"));
    }
    int boardRequests() { return server.server().received(mid::LOAD_ARENA_RANK); }
};

TEST_F(RankWindowTest, ACachedBoardStandsOverAHandedInOneAndTheOwnPlaceReadsNotInRankWithoutOne) {
    // The cached board has two rows and own rank 2, the handed-in one a single row and own rank 1,
    // so the size and the rank both tell which was used.
    cache().setRankInfoByType(FORCE, reply({900, 800}, {{"my_rank", 2}, {"my_score", 800}}));
    auto w = open({{"response", reply({5}, {{"my_rank", 1}})}, {"rankType", FORCE}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->boards().at(FORCE).list.size(), 2u);
    EXPECT_EQ(text(*w, "self_rank"), "2");
    EXPECT_EQ(text(*w, "self_force"), "800");
    // With the cache emptied the handed-in answer takes effect. A rank of -1 and an own row
    // without any rank must read the same.
    cache().cleanRankInfo();
    for (const nlohmann::json& own : {nlohmann::json{{"my_rank", -1}}, nlohmann::json::object()}) {
        w = open({{"response", reply({5}, own)}, {"rankType", FORCE}});
        EXPECT_EQ(text(*w, "self_rank"), tr("NOTIN_RANK")) << own.dump();
        // No score: every value area of the own row is hidden.
        EXPECT_FALSE(shown(*w, "self_force_area"));
    }
}

TEST_F(RankWindowTest, TheAccordionListsFourCategoriesAndExpandsOneAtATime) {
    auto w = open({{"response", reply({5}, {{"my_rank", 1}})}, {"rankType", FORCE}});
    ASSERT_TRUE(w);
    std::vector<int> numbers;
    for (const auto& c : w->categories()) numbers.push_back(c.number);
    // The new-year monster activity is closed: no category 7.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 5}));
    // Indices into categories() are positions, not numbers: position 1 holds category 2.
    const auto& arena = w->categories()[1];
    EXPECT_EQ(arena.boards, (std::vector<int64_t>{10002, 10003, 10004})) << "10005 is not shown";
    EXPECT_TRUE(w->categories()[0].expanded);
    EXPECT_FLOAT_EQ(w->expansionHeight(), 4 * RankWindow::BOARD_ROW + RankWindow::EXPANSION_EXTRA);
    // tapCategory() takes the category's number, so 4 is the entry at position 2. Position 3 lies
    // below the opened list and is shifted; position 1 lies above it and stays.
    w->tapCategory(4);
    EXPECT_FALSE(w->categories()[0].expanded);
    EXPECT_FALSE(w->categories()[0].highlighted);
    EXPECT_TRUE(w->categories()[2].expanded);
    EXPECT_TRUE(w->categories()[3].shifted);
    EXPECT_FALSE(w->categories()[1].shifted);
    EXPECT_FLOAT_EQ(w->expansionHeight(), 2 * RankWindow::BOARD_ROW + RankWindow::EXPANSION_EXTRA);
    // A second tap on the open category closes it and opens no other, so the height falls to 0
    // without the extra margin.
    w->tapCategory(4);
    EXPECT_FALSE(w->categories()[2].expanded);
    EXPECT_TRUE(w->categories()[2].highlighted) << "a collapsed header keeps its highlight";
    EXPECT_FLOAT_EQ(w->expansionHeight(), 0);
    for (const auto& c : w->categories()) EXPECT_FALSE(c.shifted);
}

// A long name, on the board's rows and on the own row, ends before the first hero of its row.
TEST_F(RankWindowTest, ALongNameEndsBeforeTheFirstHeroOfItsRow) {
    const std::string longName = "倖存者聯盟最強的指揮官大人";
    // The own row takes its name from the player and the board row from the answer, so the long
    // name is set in both places.
    self->playerName = longName;
    const nlohmann::json hero = {{"table_id", 10001001}, {"color", 1}, {"star", 1}, {"level", 20}};
    nlohmann::json answer = reply({900}, {{"my_rank", 1}, {"my_score", 900}});
    answer["rank_list"][0]["player_name"] = longName;
    // The board row reads its heroes from heros_info and the own row from self_formation. Both
    // need at least one hero, or there would be nothing for the name to run into.
    answer["rank_list"][0]["heros_info"] = {hero, hero};
    answer["my_rank"]["self_formation"] = {hero};
    auto w = open({{"response", answer}, {"rankType", static_cast<int>(RankType::MILITARY)}});
    ASSERT_TRUE(w);
    engine::NodePtr root = std::const_pointer_cast<engine::Node>(w->shared_from_this());
    engine::NodePtr entry = engine::findNodeByName(root, "entry_1");
    ASSERT_TRUE(entry);
    struct Row {
        engine::NodePtr name, hero;
    };
    for (const Row& row :
         {Row{engine::findNodeByName(entry, "name"), engine::findNodeByName(entry, "hero_1")},
          Row{w->require("self_name"), engine::findNodeByName(w->require("self_hero_area"), "hero_1")}}) {
        ASSERT_TRUE(row.name && row.hero);
        // The label must still hold the full text, so the name may be made smaller but not cut
        // off.
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(row.name)->getString(), longName);
        // Compared as boxes on the screen, because the label and the hero can have different
        // parents and scales.
        EXPECT_LT(screenBox(*row.name).getMaxX(), screenBox(*row.hero).getMinX());
        // Shrunk, not cut to nothing.
        EXPECT_GT(screenBox(*row.name).size.width, 100);
    }
    EXPECT_TRUE(driver->screenshot("rank_long_name"));
}

// A pressed row lights; a touch a drag takes away, or one that slides off, leaves it dark again.
TEST_F(RankWindowTest, APressedRowLosesItsLightWhenItsTouchIsCancelledOrSlidesOff) {
    auto w = open({{"response", reply({5}, {{"my_rank", 1}})}, {"rankType", FORCE}});
    ASSERT_TRUE(w);
    const int64_t chosen = w->selectedBoard();
    const auto& boards = w->categories()[0].boards;
    // A board that is not the chosen one starts dark, and choosing it by mistake would show in
    // selectedBoard().
    const auto other = std::find_if(boards.begin(), boards.end(), [&](int64_t id) { return id != chosen; });
    ASSERT_NE(other, boards.end());
    engine::NodePtr node = driver->findNode("rank_window/board_" + std::to_string(*other));
    ASSERT_TRUE(node);
    engine::NodePtr light = engine::findNodeByName(node, "item_light");
    ASSERT_TRUE(light);
    ASSERT_FALSE(light->isVisible());
    engine::TouchDispatcher& touches = driver->session().director().getTouchDispatcher();
    // Touches are given in world coordinates, so the point, halfway across the row and 20 above
    // its lower edge, is converted from the row's own space.
    const engine::Vec2 at = node->convertToWorldSpace({node->getContentSize().width / 2, 20});
    touches.touchBegan(5, at);
    EXPECT_TRUE(light->isVisible());
    touches.touchCancelled(5);
    EXPECT_FALSE(light->isVisible());
    touches.touchBegan(6, at);
    // The second touch ends 300 above where it began, off the row. It must put the light out like
    // the cancelled one and must not choose the board.
    touches.touchEnded(6, {at.x, at.y + 300});
    EXPECT_FALSE(light->isVisible());
    EXPECT_EQ(w->selectedBoard(), chosen);
}

TEST_F(RankWindowTest, ARealtimeBoardIsFetchedOnEverySwitchAndAnotherOncePerCachePeriod) {
    auto w = open({{"response", reply({5}, {{"my_rank", 1}})}, {"rankType", FORCE}});
    ASSERT_TRUE(w);
    const int before = boardRequests();
    const int star = wire(RankType::STAR), all = wire(RankType::ALL_FORCE);
    // Switches star, all, star, all. Each answer is awaited before the next switch, so the second
    // visit to the all-power board can find it in the cache: 2 + 1 = 3 requests.
    for (int k = 0; k < 2; ++k) {
        w->changeRankType(star);
        ASSERT_TRUE(driver->waitForNetwork(300));
        w->changeRankType(all);
        ASSERT_TRUE(driver->waitForNetwork(300));
    }
    // The stars (realtime) twice, all power once.
    EXPECT_EQ(boardRequests() - before, 3);
    ASSERT_NE(cache().getRankInfoByType(all), nullptr);
    EXPECT_EQ(w->boards().at(all).list.size(), (*cache().getRankInfoByType(all))["rank_list"].size());
    // A board's id is its rank type plus 10000, the same form as the ids listed in the accordion.
    EXPECT_EQ(w->selectedBoard(), 10000 + all);
}

TEST_F(RankWindowTest, AGuildBoardWithoutAGuildShowsOnlyItsNote) {
    // The test depends on the player having no guild, so this is made certain before anything is
    // opened.
    ASSERT_EQ(self->guildID, 0);
    auto w =
        open({{"response", reply({900, 0}, {{"my_rank", 1}, {"my_score", 900}})}, {"rankType", NOON_BOSS}});
    ASSERT_TRUE(w);
    // Starts on a damage board with a score of its own, so the damage area is showing and the
    // switch to the guild board really has something to hide.
    EXPECT_DOUBLE_EQ(w->currentDamageBase(), 900);
    EXPECT_TRUE(shown(*w, "self_damage_area"));
    w->changeRankType(GUILD);
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_TRUE(shown(*w, "no_guild_text"));
    EXPECT_EQ(text(*w, "no_guild_text"), tr("GUILD_RANK_NO_GUILD"));
    for (const char* hidden : {"self_damage_area", "self_force_area", "self_rank", "self_rank_label",
                               "self_name_bg", "self_hero_area"})
        EXPECT_FALSE(shown(*w, hidden)) << hidden;
}

TEST_F(RankWindowTest, TheCityButtonFetchesAndKeepsTheDefaultBoard) {
    setPlayer("lev", 55);
    reload();
    // Emptied so that the first tap on the button has to fetch; a board kept from earlier would
    // leave the count at 0.
    cache().cleanRankInfo();
    const int before = boardRequests();
    driver->tap("rank_btn");
    ASSERT_TRUE(driver->waitForWindow("rank_window", 300));
    EXPECT_EQ(boardRequests() - before, 1);
    // The fetched board must be stored under its type, since the second opening below relies on
    // finding it there.
    ASSERT_NE(cache().getRankInfoByType(FORCE), nullptr);
    auto w = std::dynamic_pointer_cast<RankWindow>(windows().getWindow("rank_window"));
    EXPECT_EQ(text(*w, "self_rank"), "1");
    // The board is not realtime: the second opening takes the cache.
    windows().closeWindow("rank_window", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(2));
    driver->tap("rank_btn");
    ASSERT_TRUE(driver->waitForWindow("rank_window", 300));
    // Measured from the same starting count as before, so 1 means that the second opening added no
    // request.
    EXPECT_EQ(boardRequests() - before, 1);
}

}  // namespace
}  // namespace ozu::test::rank_board
