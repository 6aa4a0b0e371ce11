// The Lvbu festival model against a scripted server: the group change's rules and prompts, which
// answers rebuild the team, the festival strength of a team hero, the Lvbu and stage tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/activities/models/lvbu_festival.h"
#include "app/core/enums/activities.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "support/dev_client.h"
#include "support/edited_hero_table.h"
#include "support/fake_game_server.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

// Runs the festival model against a fake server that answers each message id with a fixed body, so
// a test decides what the model hears and then checks what it sent, kept, prompted or opened.
// start builds a client over one of two table sets and can be called again within a test to switch
// them. load passes details through the real activity load, and reply sets the answers to the
// other requests. Answers patch the details, but the hero team is rebuilt only by a load or an
// accepted new team.
constexpr long long LVBU_PLAYER = 9;
// Nothing but the after_awaken column added in festivalTables ties the second hero to the first.
constexpr long long LVBU = 10001008, AWAKENED_LVBU = 10001009;
// Written into the misc table as lvbuTeamChange; the expected prompt below spells the same 50 out
// in its text, so the two change together.
constexpr long long PRICE = 50;

// The shipped tables with Lvbu awakening into the next hero, and the festival settings at
// `color` (the shipped misc table's other settings kept).
AppTables festivalTables(int color) {
    AppTables t;
    // Has to come first: the hero table below is built with t.translation, and both t.hero and
    // t.misc replace what this call put there.
    buildAppTables(t, shippedTables(), shippedTableDir());
    t.hero = editedHeroTable("lvbu-" + std::to_string(color), *t.translation, [](nlohmann::json& partner) {
        // Keys and rows are matched by position, so a new key at the end needs one more cell in
        // each row: the awakened id for Lvbu, an empty cell for the others. Ids are compared as
        // strings because the cells hold text.
        partner["keys"].push_back("after_awaken");
        for (auto& row : partner["rows"])
            row.push_back(row[0] == std::to_string(LVBU) ? std::to_string(AWAKENED_LVBU) : "");
    });
    FixtureTables misc;
    misc.add("misc", {"key", "value", "desc", "parse"},
             {{"regionHeroColor", std::to_string(color), "", "1"},
              {"regionHeroLevel", "60", "", "1"},
              {"lvbuTableID", std::to_string(LVBU), "", "1"},
              {"lvbuTeamChange", std::to_string(PRICE), "", "1"},
              {"lvbuBrokenCard", "50001201", "", "1"},
              {"lubuMatchTicket", "50001202", "", "1"}});
    t.misc = std::make_unique<MiscTable>(misc.parser());
    return t;
}

// Built once, on first use, and kept until the program ends. The client is given a pointer to the
// tables, so they must outlive it.
const AppTables& purpleTables() {
    static const AppTables t = festivalTables(7);
    return t;
}
// Color 1 opens only the first skill slot of a team hero, where color 7 opens four.
const AppTables& whiteTables() {
    static const AppTables t = festivalTables(1);
    return t;
}

using Result = std::optional<std::pair<error, nlohmann::json>>;

class LvbuFestivalTest : public testing::Test {
protected:
    // self and lvbu are fetched again on each start, because the earlier pointers came from the
    // client that is replaced here.
    void start(const AppTables& tables) {
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, &tables);
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // Gives the player the id that a roster event must carry later to count as this player's.
        services->dispatcher.dispatchEvent(
            Event(event::PLAYER_INFO, {{"player_id", LVBU_PLAYER}, {"lev", 30}}));
        lvbu = services->models->load<LvbuFestival>(ModelType::LVBU_FESTIVAL);
        ASSERT_NE(lvbu, nullptr);
        lvbu->setScreens({[this](const nlohmann::json& p) { selections.push_back(p); },
                          [this](const std::string& text, std::function<void()> yes) {
                              prompts.push_back(text);
                              agree = std::move(yes);
                          },
                          [this] { ++recharges; }});
    }
    void SetUp() override { start(purpleTables()); }
    // The body is moved into the handler, so it outlives the call and answers each request for
    // that id until another reply takes its place.
    void reply(int mid, nlohmann::json body) {
        fake.on(mid, [body = std::move(body)](const auto&) { return FakeGameServer::json(body); });
    }
    void settle() {
        services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    }
    // The festival loaded with these details.
    void load(nlohmann::json details) {
        reply(mid::LOAD_SINGLE_ACTIVITY, {{"table_id", static_cast<long long>(Activities::LvbuFestival)},
                                          {"is_open", 1},
                                          {"details", details}});
        Result r;
        // The result shows only that the callback ran; what the answer did is left for the test to
        // check.
        lvbu->loadInfo({}, [&](error e, const nlohmann::json& a) { r.emplace(e, a); });
        settle();
        ASSERT_TRUE(r);
    }
    // Counts from the start of the test, so the tests compare two counts around a step.
    std::size_t sent(int mid) const { return fake.requestsFor(mid).size(); }

    // Declared before services, so it is destroyed after the client that talks to it.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    SelfPlayer* self = nullptr;
    LvbuFestival* lvbu = nullptr;
    std::vector<nlohmann::json> selections;
    std::vector<std::string> prompts;
    std::function<void()> agree;
    int recharges = 0;
};

TEST_F(LvbuFestivalTest, TheGroupChangeReopensAPendingGroupOrDrawsFreeOrAtAPrice) {
    // The answer itself says 0 free changes, so after any draw the model is on the paid path.
    const nlohmann::json drawn = {{"partner_ids", "10001001|10001002|10001003"}, {"free_change_times", 0}};
    reply(mid::LVBU_RANDOM_TEAM, drawn);
    struct Case {
        const char* what;
        nlohmann::json details;
        long long crystal;
        std::size_t draws;  // sent before anyone agrees
        std::vector<std::string> prompts;
        bool reopened;
    } cases[] = {
        // A load without the group keys keeps the lists, so the cases after the second run
        // without a pending group.
        {"a pending group, no free change, no crystals",
         {{"random_ids", "4|5|6"}, {"cur_select", "5"}, {"free_change_times", 0}},
         0,
         0,
         {},
         true},
        {"two free changes", {{"random_ids", ""}, {"free_change_times", 2}}, 0, 1, {}, false},
        {"no free change, one crystal short",
         {{"free_change_times", 0}},
         PRICE - 1,
         0,
         {"鑽石不足，是否前往儲值？"},
         false},
        {"no free change, exactly the price",
         {{"free_change_times", 0}},
         PRICE,
         0,
         {"是否花費50鑽石更換一批？"},
         false},
    };
    // The cases share one model and depend on their order: the first leaves 4, 5 and 6 pending,
    // the second empties the group with its random_ids, and the last two inherit the empty list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.details);
        // The model reads the player's crystals when the change is asked for, so they are set
        // before playChangeTeam.
        self->crystal = c.crystal;
        selections.clear();
        prompts.clear();
        agree = nullptr;
        const std::size_t before = sent(mid::LVBU_RANDOM_TEAM);
        lvbu->playChangeTeam();
        settle();
        EXPECT_EQ(sent(mid::LVBU_RANDOM_TEAM) - before, c.draws);
        EXPECT_EQ(prompts, c.prompts);
        if (c.reopened) {
            ASSERT_EQ(selections.size(), 1u);
            // The lists arrive as text split by bars and reach the window as numbers: "4|5|6"
            // becomes 4, 5, 6, and "5" becomes a list of one.
            EXPECT_EQ(selections[0], nlohmann::json({{"ids", {4, 5, 6}}, {"cur_select", {5}}}));
        } else if (c.draws == 1) {
            ASSERT_EQ(selections.size(), 1u);
            EXPECT_EQ(selections[0]["ids"], nlohmann::json({10001001, 10001002, 10001003}));
        } else {
            EXPECT_TRUE(selections.empty()) << "nothing opens before the player agrees";
        }
    }
    // The last case's yes draws; the shortage's yes only opens the recharge screen.
    ASSERT_TRUE(agree);
    // Still the yes of the 50-crystal case, since each pass resets it and that case ran last. The
    // loop emptied selections too, so the count of 1 is this draw alone.
    agree();
    settle();
    EXPECT_EQ(selections.size(), 1u);
    // 49 against a price of 50 brings the shortage prompt, whose yes replaces the one just used.
    self->crystal = PRICE - 1;
    lvbu->playChangeTeam();
    const std::size_t before = sent(mid::LVBU_RANDOM_TEAM);
    agree();
    settle();
    EXPECT_EQ(recharges, 1);
    EXPECT_EQ(sent(mid::LVBU_RANDOM_TEAM), before);
}

TEST_F(LvbuFestivalTest, BeforeALoadNothingIsPatchedAndNoGroupChangeRuns) {
    // The answer holds a walk that would show up in the details if the model patched them without
    // a load.
    reply(mid::LVBU_BUY_WALK, {{"walk", 9}});
    Result r;
    lvbu->buyWalk({}, [&](error e, const nlohmann::json& a) { r.emplace(e, a); });
    settle();
    ASSERT_TRUE(r) << "the callback still runs";
    EXPECT_TRUE(lvbu->details().is_null());
    lvbu->playChangeTeam();
    settle();
    EXPECT_EQ(sent(mid::LVBU_RANDOM_TEAM), 0u);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(LvbuFestivalTest, OnlyALoadOrANewTeamRebuildsTheTeamAndSettledGroupsEmptyTheLists) {
    load({{"partner_ids", "10001001|10001002"},
          {"random_ids", "7|8"},
          {"cur_select", "7"},
          {"is_awards", "1|0|1"}});
    ASSERT_EQ(lvbu->teamHeros().size(), 2u);
    EXPECT_EQ(lvbu->lastGroupIds(), (std::vector<long long>{7, 8}));
    EXPECT_EQ(lvbu->isAwards(), (std::vector<long long>{1, 0, 1}));
    // Kept to compare addresses later: the same object proves the team was not rebuilt, which
    // equal ids alone would not.
    const Hero* first = lvbu->teamHeros()[0].get();

    // The answer names another team on purpose. The details take it over, while the heroes built
    // at the load stay.
    reply(mid::LVBU_GO_FORWARD, {{"partner_ids", "10001005"}, {"campaign_id", 2}, {"walk", 3}});
    lvbu->goForward({}, {});
    settle();
    EXPECT_EQ(lvbu->details()["partner_ids"], "10001005");
    ASSERT_EQ(lvbu->teamHeros().size(), 2u) << "a step forward keeps the team it had";
    EXPECT_EQ(lvbu->teamHeros()[0].get(), first);

    // A load without the group keys keeps the lists; a new team without them empties both.
    load({{"partner_ids", "10001003"}});
    EXPECT_EQ(lvbu->lastGroupIds(), (std::vector<long long>{7, 8}));
    EXPECT_EQ(lvbu->currentSelectedIds(), (std::vector<long long>{7}));
    // No group keys in this answer, as in the load above, yet here both lists must end empty.
    reply(mid::LVBU_SET_TEAM, {{"partner_ids", "10001004|10001006|10001007"}});
    int changes = 0;
    // Added after the loads, so the count of 1 belongs to the new team alone.
    services->dispatcher.addEventListener(event::LVBU_GROUP_CHANGE, [&](Event&) { ++changes; });
    lvbu->setTeam({{"partner_ids", "10001004|10001006|10001007"}}, {});
    settle();
    EXPECT_TRUE(lvbu->lastGroupIds().empty());
    EXPECT_TRUE(lvbu->currentSelectedIds().empty());
    ASSERT_EQ(lvbu->teamHeros().size(), 3u);
    EXPECT_EQ(lvbu->teamHeros()[2]->getTableID(), 10001007);
    EXPECT_EQ(changes, 1);

    // A refused new team changes nothing.
    reply(mid::LVBU_SET_TEAM, {{"error_code", 38721}});
    lvbu->setTeam({{"partner_ids", "1"}}, {});
    settle();
    EXPECT_EQ(lvbu->details()["partner_ids"], "10001004|10001006|10001007");
    EXPECT_EQ(lvbu->teamHeros().size(), 3u);
}

// Skill levels by slot 1 to 6 (none: closed) of a team hero.
std::vector<std::optional<int>> skills(const Hero& h) {
    // A closed slot is null in the record and becomes nullopt, which keeps it apart from an open
    // slot at level 0.
    std::vector<std::optional<int>> out;
    for (const auto& s : h.record()["skills"])
        out.push_back(s.is_null() ? std::nullopt : std::optional<int>(s.get<int>()));
    return out;
}

TEST_F(LvbuFestivalTest, ATeamHeroStandsAtTheFestivalStrength) {
    // Built from the ids and the tables alone; no load or answer is needed.
    const std::vector<HeroPtr> team = lvbu->initialTeam(std::vector<long long>{10001001, AWAKENED_LVBU});
    ASSERT_EQ(team.size(), 2u);
    const Hero& plain = *team[0];
    EXPECT_FALSE(plain.isCollected());
    EXPECT_EQ(plain.getColor(), 7);
    EXPECT_EQ(plain.getLevel(), 60);
    EXPECT_EQ(plain.getStar(), 5);
    // At color 7 slots 1 to 4 are open at level 90. The awakened form below adds slot 5, at 60.
    EXPECT_EQ(skills(plain), (std::vector<std::optional<int>>{90, 90, 90, 90, std::nullopt, std::nullopt}));
    EXPECT_EQ(skills(*team[1]), (std::vector<std::optional<int>>{90, 90, 90, 90, 60, std::nullopt}))
        << "an awakened form opens its awakening slot";
    // Slot 1 stays empty with a moneng of 0; each later slot is equipped and has 1.
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        EXPECT_EQ(plain.isEquipped(slot), slot > 1) << slot;
        EXPECT_EQ(plain.getMoneng(slot), slot > 1 ? 1 : 0) << slot;
    }
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(plain.getPracticeAttr(slot), 0);

    // A second client over the color 1 tables; the same hero now opens slot 1 only.
    start(whiteTables());
    const std::vector<HeroPtr> white = lvbu->initialTeam(std::vector<long long>{10001001});
    EXPECT_EQ(skills(*white[0]), (std::vector<std::optional<int>>{90, std::nullopt, std::nullopt,
                                                                  std::nullopt, std::nullopt, std::nullopt}));
}

TEST_F(LvbuFestivalTest, LvbuIsOwnedAlsoInHisAwakenedFormAndTheSecondStageIsCampaignMinusOne) {
    auto roster = [&](long long table) {
        Event e(event::HEROS, {{"heros", {{{"partner_id", 4}, {"table_id", table}}}}});
        // The id must be the one the player was given in start, so that the heroes are taken as
        // his own.
        e.userdata = {{"player_id", LVBU_PLAYER}};
        services->dispatcher.dispatchEvent(e);
    };
    // The hero that is not Lvbu comes first, so no earlier roster can make its answer true. The
    // awakened form counts through the after_awaken cell of the edited hero table.
    for (auto [table, owned] : {std::pair{10001001LL, false}, {LVBU, true}, {AWAKENED_LVBU, true}}) {
        roster(table);
        EXPECT_EQ(lvbu->isHaveLvbu(), owned) << table;
    }
    EXPECT_FALSE(lvbu->isInSecondStage()) << "before a load";
    // The campaign id may come as a number or as text, and both forms of -1 must mean the second
    // stage, while 0 and 1 do not. The first pair fixes the type for the bare braces after it.
    for (auto [campaign, second] : {std::pair{nlohmann::json(-1), true},
                                    {nlohmann::json(1), false},
                                    {nlohmann::json(0), false},
                                    {nlohmann::json("-1"), true}}) {
        load({{"campaign_id", campaign}});
        EXPECT_EQ(lvbu->isInSecondStage(), second) << campaign;
    }
}

}  // namespace
}  // namespace ozu::test
