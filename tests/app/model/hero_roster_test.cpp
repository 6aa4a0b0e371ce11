// The player's hero roster: additions and replacements, saved teams after a dismissal, the hero
// requests and a won battle's records.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/heroes/models/hero_feeding.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/partner_exp_table.h"
#include "local_player_fixture.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Feeds a SelfPlayer with events and with requests to a scripted server, then checks what the
// roster, backpack, saved teams and stage records hold. Events act on the model during dispatch,
// so a test can check right after roster() or dispatchEvent. Requests finish later: a test
// registers an answer with fake.on, sends through the model, and pumps until the callback has
// stored a result. Registering the same message id again replaces the earlier answer, which lets
// one test go from a refusal to a success. The model and the fake server keep their state within a
// test, so the order of steps matters.
class HeroRosterTest : public LocalPlayerTest {
protected:
    // The heroes travel in the event's params and their owner in its userdata. A second call
    // replaces the roster loaded before, which the table-driven test relies on to start over for
    // each case.
    void roster(nlohmann::json heros) {
        Event e(event::HEROS, {{"heros", std::move(heros)}});
        e.userdata = {{"player_id", PLAYER}};
        services->dispatcher.dispatchEvent(e);
    }
    // Builds a hero locally, without any server message. Each call makes a new object, so two
    // heroes with the same id can still be told apart by pointer.
    static HeroPtr hero(long long id, long long table = 10001001) {
        auto h = std::make_shared<Hero>();
        h->populate({{"partner_id", id}, {"table_id", table}, {"lev", 1}});
        return h;
    }
    // Keeps the roster's own order, which several tests assert. It dereferences the list, so the
    // roster must have been loaded: getHeros() is null before that.
    std::vector<long long> rosterIDs() {
        std::vector<long long> ids;
        for (const HeroPtr& h : *self().getHeros()) ids.push_back(h->getHeroID());
        return ids;
    }
    // Sends through the model and waits for the callback's result.
    error wait(const std::function<void(SelfPlayer::ResultCallback)>& send) {
        // Stays empty until the callback runs, which separates "no answer yet" from any real
        // result. If the pump gives up, the expectation below records the failure and ERROR is
        // returned instead of reading an empty optional.
        std::optional<error> result;
        send([&](error e) { result = e; });
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
        return result.value_or(error::ERROR);
    }
    static FakeGameServer::Answer answer(nlohmann::json body) {
        return FakeGameServer::json(std::move(body));
    }
    // A body with a nonzero error_code is what the model turns into error::ERROR for its
    // callbacks.
    static FakeGameServer::Answer refused() { return answer({{"error_code", 20002}}); }
};

// Follows one roster through additions, replacements and lookups; each step builds on the ids left
// by the one before.
TEST_F(HeroRosterTest, AddingKeepsDuplicatesAndUpdatingReplacesTheFirstOrAdds) {
    // Id 3 comes before id 1 and both share a table id, so the lookup below shows that arrival
    // order decides, not the smaller id.
    roster({{{"partner_id", 3}, {"table_id", 10001002}}, {{"partner_id", 1}, {"table_id", 10001002}}});
    EXPECT_EQ(self().getHeroByTableID(10001002)->getHeroID(), 3) << "the earlier in the roster";
    // Heroes that come with the loaded list are not marked new; the list of new ids does not even
    // exist until something is added.
    EXPECT_FALSE(self().newHeroIDs_);

    self().addHero(hero(7));
    self().addHero(hero(7));
    EXPECT_EQ(rosterIDs(), (std::vector<long long>{3, 1, 7, 7}));
    EXPECT_EQ(*self().newHeroIDs_, (std::vector<long long>{7, 7}));
    // hero() sets no owner, so the player id found here was filled in by addHero.
    EXPECT_EQ((*self().getHeros())[2]->getPlayerID(), PLAYER);

    HeroPtr replacement = hero(7, 10001003);
    self().updateHero(replacement);
    // Compared by pointer: the roster holds the very object passed in, and the second hero with id
    // 7 stays as it was.
    EXPECT_EQ((*self().getHeros())[2], replacement);
    EXPECT_NE((*self().getHeros())[3], replacement);
    // Id 8 is not in the roster, so updateHero falls back to adding it, and it is marked new like
    // any other addition.
    self().updateHero(hero(8));
    EXPECT_EQ(rosterIDs().back(), 8);
    EXPECT_TRUE(self().isNewHero(8));
    // One call removes one entry: the new ids go from 7, 7, 8 to 7, 8, so a hero added twice needs
    // two calls.
    self().deleteNewHero(7);
    EXPECT_EQ(*self().newHeroIDs_, (std::vector<long long>{7, 8}));

    // Ids may come as a string split by "|" or as an array mixing numbers and numeric strings.
    // Unknown ids such as 9 and 99 are dropped. The array case asks for 1 before 3 and gets that
    // order back although the roster holds 3 first.
    struct Case {
        nlohmann::json ids;
        std::vector<long long> expected;
    } cases[] = {{"3|1|9", {3, 1}}, {"", {}}, {nlohmann::json::array({1, "3", 99}), {1, 3}}, {nullptr, {}}};
    for (const auto& c : cases) {
        std::vector<long long> got;
        for (const HeroPtr& h : self().getHerosByHeroIDs(c.ids)) got.push_back(h->getHeroID());
        EXPECT_EQ(got, c.expected) << c.ids.dump();
    }
}

TEST_F(HeroRosterTest, AHeroAddedBeforeTheRosterLoadedIsKept) {
    self().addHero(hero(21));
    self().addHero(hero(5));
    // The list stays null after an addition, so callers can still tell "not loaded" from "loaded
    // and empty" while the added heroes wait aside.
    EXPECT_EQ(self().getHeros(), nullptr);
    // The server's list already holds hero 5; hero 21 is not lost, nor is 5 doubled.
    roster({{{"partner_id", 5}, {"table_id", 10001001}}});
    // The server's heroes come first and the waiting ones follow. Hero 5 was added after 21 but
    // leads here, because its place comes from the server's list.
    EXPECT_EQ(rosterIDs(), (std::vector<long long>{5, 21}));
    EXPECT_TRUE(self().isNewHero(21));
}

TEST_F(HeroRosterTest, DismissingTakesTheHeroOutOfTheSavedTeamsThatHoldIt) {
    roster({{{"partner_id", 5}}, {{"partner_id", 7}}, {{"partner_id", 3}}});
    Formation& saved = *db->formation();
    // A comma separates teams and each member is followed by "|", so this text holds two teams, 5
    // and 7, then 7 and 3.
    saved.setFormationData(wire(FormationType::ARENA), std::string("5|7|,7|3|"));
    saved.setFormationData(wire(FormationType::DUNGEON), std::string("5|3|"));

    fake.on(mid::DISMISS_HERO, [](const auto&) { return refused(); });
    EXPECT_EQ(wait([&](auto cb) { self().dismissHero({{"partner_id", 7}}, cb); }), error::ERROR);
    // The roster changes on success only; a refusal leaves hero 7 in its old place.
    EXPECT_EQ(rosterIDs(), (std::vector<long long>{5, 7, 3}));

    fake.on(mid::DISMISS_HERO, [](const auto&) { return answer(nlohmann::json::object()); });
    EXPECT_EQ(wait([&](auto cb) { self().dismissHero({{"partner_id", 7}}, cb); }), error::OK);
    EXPECT_EQ(rosterIDs(), (std::vector<long long>{5, 3}));
    // Reset before reading, so that the checks below see what the dismissal saved and not values
    // still held in memory. An emptied place is kept as -1, which leaves the other members in
    // their positions: the first team 5, 7 becomes 5, -1.
    saved.reset();
    // Only the first place of the hero is cleared; a kind without the hero is left alone.
    EXPECT_EQ(*saved.getFormationData(wire(FormationType::ARENA)),
              (std::vector<Formation::Team>{{5, -1}, {7, 3}}));
    EXPECT_EQ(*saved.getFormationData(wire(FormationType::DUNGEON)), (std::vector<Formation::Team>{{5, 3}}));
    // A kind that was never saved stays without data; the dismissal does not create an empty entry
    // for it.
    EXPECT_FALSE(saved.getFormationData(wire(FormationType::INSTANCE)));
}

TEST_F(HeroRosterTest, LockingAsksOnlyForAChangeAndARefusalKeepsTheState) {
    roster({{{"partner_id", 5}, {"is_lock", 0}}});
    EXPECT_EQ(wait([&](auto cb) { self().setLockHero({{"partner_id", 5}, {"is_lock", 0}}, cb); }), error::OK);
    // Asking for the state the hero already has reports OK without sending anything, so a caller
    // cannot take OK as proof that the server was asked.
    EXPECT_TRUE(fake.requestsFor(mid::SET_LOCK_HERO).empty());

    fake.on(mid::SET_LOCK_HERO, [](const auto&) { return refused(); });
    EXPECT_EQ(wait([&](auto cb) {
                  self().setLockHero({{"partner_id", 5}, {"is_lock", 1}}, cb);
              }),
              error::ERROR);
    // The lock is not set ahead of the answer, so there is nothing to roll back after a refusal.
    EXPECT_FALSE(self().getHero(5)->isLock());

    // The answer carries a level the request never mentioned. Finding level 4 afterwards shows
    // that the record was taken from the answer and not only the lock flag.
    fake.on(mid::SET_LOCK_HERO, [](const auto&) {
        return answer({{"partner_id", 5}, {"is_lock", 1}, {"lev", 4}});
    });
    int completes = 0;
    // Subscribed after the two earlier calls, so the count covers the successful change alone. The
    // subscription lasts as long as this object.
    Subscription done(services->dispatcher, event::HERO_UPDATE_COMPLETE, [&](Event&) { ++completes; });
    EXPECT_EQ(wait([&](auto cb) { self().setLockHero({{"partner_id", 5}, {"is_lock", 1}}, cb); }), error::OK);
    EXPECT_TRUE(self().getHero(5)->isLock());
    EXPECT_EQ(self().getHero(5)->getLevel(), 4) << "the answer's record replaces the hero";
    EXPECT_EQ(completes, 1);
}

// Takes a hero from star 2 to 3, first refused and then accepted, with 90 fragments in the bag to
// pay for it.
TEST_F(HeroRosterTest, EvolvingSpendsTheFragmentsOfTheNextStarOnlyWhenTaken) {
    roster({{{"partner_id", 5}, {"table_id", 10001001}, {"star", 2}}});
    // The fragment item is looked up from the hero's table id, so the test follows the shipped
    // table; an id of 0 would make the bag checks below meaningless.
    const long long stone = static_cast<long long>(shippedAppTables().hero->stoneID(10001001));
    ASSERT_GT(stone, 0);
    Event bag(event::LOAD_BACKPACK, {{"list", {{{"table_id", stone}, {"item_num", 90}}}}});
    services->dispatcher.dispatchEvent(bag);
    ASSERT_EQ(self().getBackpack()->getItemNumByID(stone), 90);

    auto evolve = [&] {
        std::optional<error> result;
        // The "hero" entry is for the client's own use. The last check of this test makes sure it
        // is stripped before the payload goes out.
        self().evolveHero({{"partner_id", 5}, {"hero", "kept local"}},
                          [&](error e, const nlohmann::json&) { result = e; });
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
    };
    fake.on(mid::EVOLVE_HERO, [](const auto&) { return refused(); });
    evolve();
    EXPECT_EQ(self().getBackpack()->getItemNumByID(stone), 90);
    EXPECT_EQ(self().getHeroByID(5)->getStar(), 2);

    // The answer carries no record: the star is raised here.
    fake.on(mid::EVOLVE_HERO, [](const auto&) { return answer(nlohmann::json::object()); });
    evolve();
    // The cost is looked up by the star being reached, 3, and not by the star the hero has, 2.
    EXPECT_EQ(self().getBackpack()->getItemNumByID(stone), 90 - *starLevelSuipian(3));
    EXPECT_EQ(self().getHeroByID(5)->getStar(), 3);
    EXPECT_FALSE(fake.requestsFor(mid::EVOLVE_HERO).back().payload.contains("hero"));
}

// The one-key requests' answers carry no record of the hero: the hero changes here on success only.
TEST_F(HeroRosterTest, OneKeyRequestsChangeTheHeroAsTheServerDid) {
    // Slots 1, 2, 5 and 6 are worn while 3 and 4 are open, so a case can show both a slot being
    // filled and one being left alone. Slot 1 also carries enchant values that an advance has to
    // clear.
    const nlohmann::json start = {{"partner_id", 5},
                                  {"table_id", 10001001},
                                  {"star", 2},
                                  {"color", 3},
                                  {"equips", {1, 1, 0, 0, 1, 1}},
                                  {"fumos", {5, 0, 0, 0, 0, 0}},
                                  {"fumo_levels", {1, 0, 0, 0, 0, 0}},
                                  {"skills", {10, 10, 10, 10}}};
    const std::vector<int>* pieces = shippedAppTables().hero->equipList(10001001, 3);
    ASSERT_TRUE(pieces && pieces->size() == 6u);
    std::vector<int> changed;
    Subscription heard(services->dispatcher, event::HERO_EQUIP_CHANGED,
                       [&](Event& e) { changed.push_back(e.params.value("index", 0)); });
    // Sends one of the two requests and hands back the hero looked up afresh by id, after the
    // answer has been applied.
    auto send = [&](bool advance, const FakeGameServer::Answer& reply, std::vector<int> slots = {}) {
        fake.on(advance ? mid::ONE_CLICK_JINJIE : mid::ONE_CLICK_EQUIP, [&](const auto&) { return reply; });
        std::optional<error> result;
        auto cb = [&](error e, const nlohmann::json&) { result = e; };
        if (advance)
            self().oneKeyPowerUp({{"partner_id", 5}}, cb);
        else
            self().oneKeyEquip({{"partner_id", 5}}, slots, cb);
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
        return self().getHeroByID(5);
    };
    // worn is indexed from 0 while slots count from 1, so slot 3 is worn[2]. events lists the slot
    // numbers expected in HERO_EQUIP_CHANGED, which an advance does not send even when it changes
    // the pieces.
    struct Case {
        const char* what;
        bool advance;
        long long maxColor;
        bool ok;
        std::vector<int> slots;
        int color;
        std::array<int, 6> worn;
        std::vector<int> events;
    };
    // The cap decides what an advance means. With a cap of 10 colour 3 becomes 4 and the six slots
    // empty; with a cap of 3 the colour stays and the open slots are filled instead. A wear
    // touches just the slots asked for.
    const Case cases[] = {
        {"a refused advance", true, 10, false, {}, 3, {1, 1, 0, 0, 1, 1}, {}},
        {"an advance below the cap", true, 10, true, {}, 4, {0, 0, 0, 0, 0, 0}, {}},
        {"an advance at the cap", true, 3, true, {}, 3, {1, 1, 1, 1, 1, 1}, {}},
        {"a refused wear", false, 10, false, {3, 4}, 3, {1, 1, 0, 0, 1, 1}, {}},
        {"a wear of the slots asked", false, 10, true, {3}, 3, {1, 1, 1, 0, 1, 1}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reloading undoes the previous case. Without it the advance to colour 4 would carry over
        // into the cases after it.
        roster({start});
        self().maxHeroColor = c.maxColor;
        // Cleared after the reload, so only events caused by the request are compared.
        changed.clear();
        HeroPtr h = send(c.advance, c.ok ? answer(nlohmann::json::object()) : refused(), c.slots);
        EXPECT_EQ(h->getColor(), c.color);
        EXPECT_EQ(h->equips(), c.worn);
        EXPECT_EQ(changed, c.events);
        const AppTables& t = shippedAppTables();
        for (int slot = 1; slot <= 6; ++slot) {
            // Asks for the piece by slot as the screens would see it: an open slot still yields an
            // item, marked as not collected.
            const Item* item = h->getEquipByIndex(slot, *t.hero, *t.item, self().getBackpack());
            ASSERT_TRUE(item);
            EXPECT_EQ(item->isCollected(), c.worn[static_cast<std::size_t>(slot - 1)] != 0)
                << "slot " << slot;
        }
        // True for the advance below the cap alone; the other cases stay at colour 3.
        if (c.color == 4) {
            EXPECT_EQ(h->getMoneng(1), 0);
            EXPECT_EQ(h->getFumoLevel(1), 0);
            // Blue opens at colour 4 at its first level; the other slots keep theirs.
            EXPECT_EQ(h->toParams()["skills"], (nlohmann::json{10, 10, 1, 10}));
            // The colour left keeps its worn pieces for the fly-out.
            EXPECT_TRUE(h->getEquipByIndex(1, *t.hero, *t.item, self().getBackpack(), 3)->isCollected());
        }
    }
}

// The client raises the hero by the gain it computed itself; the answer only tells whether the
// feeding succeeded.
TEST_F(HeroRosterTest, FeedingAddsWhatWasSentAndReadsNoLevelFromTheAnswer) {
    roster({{{"partner_id", 5}, {"table_id", 10001001}, {"star", 2}, {"color", 3}, {"lev", 1}, {"exp", 0}}});
    Event bag(event::LOAD_BACKPACK, {{"list", {{{"table_id", 40001001}, {"item_num", 10}}}}});
    services->dispatcher.dispatchEvent(bag);
    HeroPtr h = self().getHeroByID(5);
    const PartnerExpTable& levels = *shippedAppTables().partnerExp;
    const int cap = self().heroLevelCap();
    ASSERT_GT(cap, 3);
    // An answer whose level and experience say something else entirely.
    fake.on(mid::USE_EXP_ITEMS, [](const auto&) { return answer({{"lev", 77}, {"exp", 123456}}); });
    std::optional<bool> ok;
    // Three items with a stated gain of 300. The gain is passed in rather than worked out from the
    // items here, and it is the number checked on the hero afterwards.
    feedHero(self(), h, {{40001001, 3}}, {.undo = std::nullopt, .gain = 300, .cap = cap, .levels = &levels},
             [&](bool b) { ok = b; });
    ASSERT_TRUE(services->pumpUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    // A bare hero given the same experience through addExp supplies the expected level, so the
    // test does not repeat the level table's numbers.
    Hero expected;
    expected.populate({{"lev", 1}, {"exp", 0}});
    expected.addExp(300, cap, levels);
    EXPECT_EQ(h->getExp(), 300);
    EXPECT_EQ(h->getLevel(), expected.getLevel());
}

TEST_F(HeroRosterTest, TheSummonStateAndItsRedMarkFollowEveryLoad) {
    std::vector<nlohmann::json> marks;
    Subscription listen(services->dispatcher, event::CHECK_MIDDLE_RED_MARK,
                        [&](Event& e) { marks.push_back(e.params); });
    // An answer that is no record is a failure.
    fake.on(mid::LOAD_SUMMON_INFO, [](const auto&) { return answer(nlohmann::json::array()); });
    std::optional<error> result;
    self().loadSummonInfo({}, [&](error e, const nlohmann::json&) {
        result = e;
        // Checked inside the callback, since by the time pumpUntil returns both have happened and
        // their order could no longer be seen. The mark is sent even though this load failed.
        EXPECT_EQ(marks.size(), 1u) << "the mark comes before the callback";
    });
    ASSERT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, error::ERROR);

    fake.on(mid::LOAD_SUMMON_INFO, [](const auto&) {
        return answer({{"crystal_free_time", 0},
                       {"mana_free_time", 1767225000},
                       {"mana_free_num", 4},
                       {"main_ids", {10001001}},
                       {"mana_id", "7"}});
    });
    // The old result has to be cleared, or pumpUntil would return at once and the checks would run
    // before the second answer.
    result.reset();
    self().loadSummonInfo({}, [&](error e, const nlohmann::json&) { result = e; });
    ASSERT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
    // A free time of 0 means the free summon is ready, read as 1; the later time given for mana
    // reads as 0, not ready.
    EXPECT_EQ(self().crystalFreeSummon, 1);
    EXPECT_EQ(self().manaFreeSummon, 0);
    EXPECT_EQ(self().manaFreeNum_, 4);
    // The id arrives as the text "7" and is stored as a number.
    EXPECT_EQ(self().mana_id, 7);
    EXPECT_EQ(self().main_ids, nlohmann::json({10001001}));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1], wire(CheckMiddleRed::SUMMON));
}

TEST_F(HeroRosterTest, AWonBattleReplacesTheStageRecordsAndRaisesTheHeroesUpToTheCap) {
    roster({{{"partner_id", 5}, {"lev", 1}, {"exp", 0}}, {{"partner_id", 6}, {"lev", 1}, {"exp", 0}}});
    // The stage records are an optional that is empty until a world map arrives, so it is created
    // by hand before two stages are put in.
    self().worldMaps_.emplace();
    StageRecord before;
    before.count = 4;
    before.star = 1;
    before.dailyLimit = 5;
    (*self().worldMaps_)[1001] = before;
    before.star = 2;
    (*self().worldMaps_)[1002] = before;
    // Set beforehand so that a battle without chapter data can be seen to leave it alone.
    self().normal_campaign_id = 1001;
    const PartnerExpTable& levels = *shippedAppTables().partnerExp;
    const int cap = self().heroLevelCap();
    // Hero 5 is expected to reach level 3, so a cap at or below that would hide the difference
    // between being raised and being stopped.
    ASSERT_GT(cap, 3);

    // Ids and stars come as text here and are read as numbers. The second campaign has no id and
    // is skipped, and hero 99 is not in the roster and is skipped too; neither stops the entries
    // around it.
    Event won(event::BATTLE_ENDED, {{"campaigns", {{{"campaign_id", "1001"}, {"star", "3"}}, {{"star", 3}}}},
                                    {"exps",
                                     {{{"partner_id", 5}, {"exp", 60}},
                                      {{"partner_id", 6}, {"exp", 1'000'000'000}},
                                      {{"partner_id", 99}, {"exp", 60}}}}});
    services->dispatcher.dispatchEvent(won);
    const StageRecord& stage = (*self().worldMaps_)[1001];
    EXPECT_EQ(stage.star, 3);
    EXPECT_EQ(stage.count, std::nullopt) << "the whole record is replaced";
    EXPECT_EQ(stage.dailyLimit, std::nullopt);
    EXPECT_EQ((*self().worldMaps_)[1002].star, 2);
    EXPECT_EQ(self().normal_campaign_id, 1001) << "no chapter_info keeps the chapter fields";
    // 60 completes levels 1 (25) and 2 (55), not 3 (95).
    EXPECT_EQ(self().getHero(5)->getLevel(), 3);
    EXPECT_EQ(self().getHero(5)->getExp(), 60);
    // A billion points stop at the cap, and the experience is cut back to the total for that level
    // instead of keeping the surplus.
    EXPECT_EQ(self().getHero(6)->getLevel(), cap);
    EXPECT_EQ(self().getHero(6)->getExp(), static_cast<long long>(levels.totalExp(cap)));

    // A result with chapter data and nothing else is accepted: both chapter fields move and no
    // campaigns or exps are needed.
    Event chapter(event::BATTLE_ENDED,
                  {{"chapter_info", {{"normal_chapter_id", 2}, {"normal_campaign_id", 1003}}}});
    services->dispatcher.dispatchEvent(chapter);
    EXPECT_EQ(self().normal_campaign_id, 1003);
    EXPECT_EQ(self().normal_chapter_id, 2);
}

// A map's record names its last passed stage; the stage to play next follows it on the road.
TEST_F(HeroRosterTest, TheLastOpenStageIsTheOneAfterTheMapsPassedStage) {
    const nlohmann::json records = {{{"map_id", 1}, {"passed_stage_id", 100005}},
                                    {{"map_id", 12}, {"passed_stage_id", 1200020}},
                                    {{"map_id", 2}, {"passed_stage_id", 0}}};
    // Passed stages alone are not enough: the answer is 0 until a world map has been loaded, even
    // though map 1 has an entry here.
    self().mapPassedStages_ = {{1, 100005}};
    EXPECT_EQ(self().getLastOpenStage(1), 0) << "no world map yet";

    Event map(event::WORLD_MAP, {{"normal", nlohmann::json::array()}, {"maps", records}});
    services->dispatcher.dispatchEvent(map);
    // 100005 was passed and 100006 follows it on the road.
    EXPECT_EQ(self().getLastOpenStage(1), 100006);
    EXPECT_EQ(self().getLastOpenStage(12), 1200020) << "the campaign's last stage has none after it";
    EXPECT_EQ(self().getLastOpenStage(2), 0) << "nothing passed on that map";
    EXPECT_EQ(self().getLastOpenStage(3), 0) << "a map without a record";

    // The battle names one map, and its record is merged in: map 1 moves on to stage 100018 while
    // map 12 keeps what the world map gave it.
    Event won(event::BATTLE_ENDED, {{"maps", {{{"map_id", 1}, {"passed_stage_id", 100018}}}}});
    services->dispatcher.dispatchEvent(won);
    EXPECT_EQ(self().getLastOpenStage(1), 200001) << "the road goes on into the next chapter";
    EXPECT_EQ(self().getLastOpenStage(12), 1200020);
}

// The server's notice that the piece is on (30001) is no refusal; any other code is one.
TEST_F(HeroRosterTest, TheWornNoticeCountsAsDoneAndNoOtherCode) {
    // The list is in slot order, so the piece for slot 1 is pieces[0].
    const auto& pieces = *shippedAppTables().hero->equipList(10001001, 3);
    roster({{{"partner_id", 5}, {"table_id", 10001001}, {"star", 2}, {"color", 3}, {"lev", 30}}});
    // One piece for each of the two slots used below, so a single wear takes the count from 1 to
    // 0.
    Event bag(
        event::LOAD_BACKPACK,
        {{"list", {{{"table_id", pieces[0]}, {"item_num", 1}}, {{"table_id", pieces[1]}, {"item_num", 1}}}}});
    services->dispatcher.dispatchEvent(bag);
    std::vector<long long> changed;
    Subscription seen{services->dispatcher, event::HERO_EQUIP_CHANGED,
                      [&](Event& e) { changed.push_back(e.params.value("index", 0LL)); }};
    auto wear = [&](int slot) {
        std::optional<error> result;
        self().equipItems(5, slot, [&](error e, const nlohmann::json&) { result = e; });
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
        return result.value_or(error::ERROR);
    };
    struct Case {
        long long code;
        int slot;
        bool done;
    };
    // The refusals come first, while slot 1 is still open and its piece is in the bag. Code 30001
    // then fills slot 1, and the plain success uses slot 2, so no case needs a reload.
    for (const Case& c :
         {Case{30019, 1, false}, Case{20016, 1, false}, Case{30001, 1, true}, Case{0, 2, true}}) {
        SCOPED_TRACE(c.code);
        // Both values are taken before the request, because the expectations compare against the
        // state each case starts from.
        const bool worn = self().getHeroByID(5)->isEquipped(c.slot);
        const long long held =
            self().getBackpack()->getItemNumByID(pieces[static_cast<std::size_t>(c.slot - 1)]);
        fake.on(mid::SET_HERO_EQUIP, [c](const auto&) {
            return c.code ? answer({{"error_code", c.code}, {"error_msg", ""}}) : answer({{"partner_id", 5}});
        });
        changed.clear();
        // Done means the full effect: OK to the caller, the slot worn, one piece gone from the bag
        // and one event with the slot number. A refusal has none of these.
        EXPECT_EQ(wear(c.slot) == error::OK, c.done);
        EXPECT_EQ(self().getHeroByID(5)->isEquipped(c.slot), c.done || worn);
        EXPECT_EQ(self().getBackpack()->getItemNumByID(pieces[static_cast<std::size_t>(c.slot - 1)]),
                  held - (c.done ? 1 : 0));
        EXPECT_EQ(changed, c.done ? std::vector<long long>{c.slot} : std::vector<long long>{});
    }
    EXPECT_EQ(fake.requestsFor(mid::SET_HERO_EQUIP).back().payload.value("equip_index", 0), 2);
}

TEST_F(HeroRosterTest, ARecordOfAnUnknownHeroIsSkippedNotTheList) {
    // Table id 99999999 is not in the hero table, so its record is dropped while the ones before
    // and after it load. A record with no table id at all is a different matter: the dismissal
    // test loads three of those.
    roster({{{"partner_id", 1}, {"table_id", 10001001}, {"star", 1}, {"color", 1}},
            {{"partner_id", 2}, {"table_id", 99999999}, {"star", 1}, {"color", 1}},
            {{"partner_id", 3}, {"table_id", 10001002}, {"star", 1}, {"color", 1}}});
    EXPECT_EQ(rosterIDs(), (std::vector<long long>{1, 3}));
}

}  // namespace
}  // namespace ozu::test
