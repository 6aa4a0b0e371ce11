// The hero-affinity records: filled by the login's start-up block, kept up by the notices, one
// entry per hero however its id is written.
#include <gtest/gtest.h>

#include <map>

#include "app/core/enums/notice_type.h"
#include "app/core/event_names.h"
#include "app/heroes/models/library.h"
#include "app/model/hero.h"
#include "app/model/self_player.h"
#include "devserver/dev_store.h"
#include "engine/scene/node.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Keeps the pairs in the order given, since the tests care where a dialog stands: {{9, 1}, {7, 1}}
// becomes two objects with dialog_id 9 first.
nlohmann::json dialogs(const std::vector<std::pair<int, int>>& idsAndRead) {
    nlohmann::json list = nlohmann::json::array();
    for (auto [id, read] : idsAndRead) list.push_back({{"dialog_id", id}, {"is_read", read}});
    return list;
}

// Reads the ids in stored order, so comparing the result checks positions as well as contents. The
// record must hold partner_dialogs, because a const json may not be indexed by a key it lacks.
std::vector<int> dialogIds(const nlohmann::json& record) {
    std::vector<int> ids;
    for (const auto& d : record["partner_dialogs"]) ids.push_back(d["dialog_id"].get<int>());
    return ids;
}

// The affinity tables a caller would install: one story of talks 1001 and 1002, missions 1 (level
// 10, difficulty 2) and 2 (level 40), gifts of like type 1 to 3, hero 10001001 awakening into
// 10001901 (and 10001777 into the shipped 10001003), card places by id.
class FixtureLibraryTables : public LibraryTables {
public:
    // A talk without an entry gets an empty list, which the library takes as open; the story test
    // relies on that for talk 1002 until it adds a condition.
    std::vector<TalkCondition> talkConditions(long long talk) const override {
        auto it = conditions.find(talk);
        return it == conditions.end() ? std::vector<TalkCondition>{} : it->second;
    }
    int storyCount() const override { return 1; }
    std::vector<long long> storyTalkIDs(int story) const override {
        return story == 1 ? std::vector<long long>{1001, 1002} : std::vector<long long>{};
    }
    long long missionOpenLevel(long long mission) const override { return mission == 1 ? 10 : 40; }
    int missionDifficulty(long long mission) const override { return mission == 1 ? 2 : 3; }
    // The last digit of the item id is its like type: 40000001 gives 1, which hero 10001001 likes,
    // 40000003 gives 3, which it dislikes, and 40000002 gives 2, which is neither.
    int giftLikeType(long long item) const override { return static_cast<int>(item % 10); }
    int likedGiftType(long long hero) const override { return hero == 10001001 ? 1 : 0; }
    int dislikedGiftType(long long hero) const override { return hero == 10001001 ? 3 : 0; }
    // The pair 10001777 to 10001003 runs one way only: beforeAwakening knows no way back from
    // 10001003.
    std::optional<long long> awakenedForm(long long id) const override {
        if (id == 10001777) return 10001003;
        return id == 10001001 ? std::optional<long long>(10001901) : std::nullopt;
    }
    std::optional<long long> beforeAwakening(long long id) const override {
        return id == 10001901 ? std::optional<long long>(10001001) : std::nullopt;
    }
    // Any id has a place here. Ids ending in 01 share x 1, so both forms of hero 10001001 stand at
    // the same x.
    std::optional<CardPosition> cardPosition(long long id) const override {
        return CardPosition{static_cast<float>(id % 100), 5};
    }

    // Public so that a test can set conditions per talk, even after the tables have been handed to
    // the library.
    std::map<long long, std::vector<TalkCondition>> conditions;
};

class LibraryTest : public testing::Test {
protected:
    // Both models come from the model manager of services and are held as plain pointers, so they
    // must not be used once services is gone. The assertion ends a test here rather than letting
    // its body dereference a null library.
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        library = services->models->load<Library>(ModelType::LIBRARY);
        ASSERT_TRUE(library);
    }
    // Puts the notice straight on the dispatcher, with no server involved. Handlers have run by
    // the time it returns, so tests check the records on the next line.
    void notice(NoticeType type, nlohmann::json params) {
        services->dispatcher.dispatchEvent(Event(
            event::PLAYER_NOTICE, {{"notice_type", static_cast<int>(type)}, {"params", std::move(params)}}));
    }

    // Declared before services because members are destroyed in reverse order: the server whose
    // url the client was given outlives the client.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    SelfPlayer* self = nullptr;
    Library* library = nullptr;
};

TEST_F(LibraryTest, ANewDialogGoesBeforeTheFirstIdNotGreaterAndNumericAndTextIdsMeet) {
    library->updateLibraryInfos(
        {{"library_infos",
          {{"10001001", {{"favor_degree", 3}, {"partner_dialogs", dialogs({{9, 1}, {7, 1}, {4, 1}})}}}}}});
    int refreshed = 0;
    // Subscribed after the records are filled, so only what the notices raise is counted. The
    // counter is declared first and thus outlives the handler that refers to it.
    Subscription heard(services->dispatcher, event::REFRESH_HERO_VISIT_REDPOINT,
                       [&](Event&) { ++refreshed; });
    EXPECT_FALSE(library->isDialogRedPointShow(10001001));

    // The notice names the hero by number; the start-up block keyed it by text.
    notice(NoticeType::LIBRARY_RANDOM_EVENT,
           {{"partner_id", 10001001}, {"dialog_info", {{"dialog_id", 7}, {"is_read", 0}}}});
    ASSERT_EQ(library->libraryInfos().size(), 1u) << "one entry per hero";
    const nlohmann::json& record = *library->info("10001001");
    // The list runs from high to low. The new 7 passes 9, which is greater, and stops at the old
    // 7, so it lands at index 1; the unread state checked there tells it from the old one.
    EXPECT_EQ(dialogIds(record), (std::vector<int>{9, 7, 7, 4}));
    EXPECT_EQ(record["partner_dialogs"][1]["is_read"], 0) << "the new one before the equal id";
    EXPECT_TRUE(library->isDialogRedPointShow(10001001));
    EXPECT_EQ(refreshed, 1);

    // A hero new to the feature arrives with the notice, by text this time; later ones by number.
    notice(NoticeType::LIBRARY_RANDOM_EVENT,
           {{"partner_id", "10001002"},
            {"dialog_info", {{"dialog_id", 1}}},
            {"partner_library_info", {{"partner_dialogs", dialogs({{2, 1}})}}}});
    // The number must find the record just created under the text id; a second entry would make
    // the size below 3.
    notice(NoticeType::LIBRARY_PARTNER_LOG, {{"partner_id", 10001002}, {"log_info", {{{"log", 1}}}}});
    ASSERT_TRUE(library->info(10001002));
    EXPECT_EQ(library->libraryInfos().size(), 2u);
    EXPECT_EQ((*library->info(10001002))["partner_logs"], nlohmann::json({{{"log", 1}}}));
}

TEST_F(LibraryTest, AMissionNoticeReplacesOnlyAKnownMissionYetStillRaisesTheRedPoints) {
    library->updateLibraryInfos(
        {{"library_infos",
          {{"10001003", {{"partner_missions", {{{"mission_id", 1}, {"mission_state", 1}}}}}}}}});
    int refreshed = 0;
    Subscription heard(services->dispatcher, event::REFRESH_HERO_VISIT_REDPOINT,
                       [&](Event&) { ++refreshed; });
    // Mission 2 is not in the record, so the list keeps its single mission in state 1 and no red
    // point shows, yet the refresh event is still raised.
    notice(NoticeType::LIBRARY_MISSION,
           {{"partner_id", 10001003}, {"mission_info", {{"mission_id", 2}, {"mission_state", 2}}}});
    EXPECT_EQ((*library->info(10001003))["partner_missions"].size(), 1u);
    EXPECT_FALSE(library->isMissionRedPointShow(10001003));
    EXPECT_EQ(refreshed, 1);
    notice(NoticeType::LIBRARY_MISSION,
           {{"partner_id", "10001003"}, {"mission_info", {{"mission_id", 1}, {"mission_state", 2}}}});
    EXPECT_TRUE(library->isMissionRedPointShow(10001003));
    EXPECT_TRUE(library->isVisitRedPointShow(10001003));
    // A hero without a record hears nothing.
    notice(NoticeType::LIBRARY_MISSION, {{"partner_id", 1}, {"mission_info", {{"mission_id", 1}}}});
    // The two notices for hero 10001003 make 2; the one for hero 1 must not add a third.
    EXPECT_EQ(refreshed, 2);
}

TEST_F(LibraryTest, TalkConditionsOpenTalksByChapterLevelAndOwnedHeroes) {
    self->lev = 20;
    self->normal_chapter_id = 5;
    using K = SchoolStoryUnlockConditionTypes;
    struct Case {
        Library::TalkCondition condition;
        bool open;
    };
    // With level 20 and chapter 5, a chapter condition needs a chapter already passed (4 opens, 5
    // does not), while a level condition includes its own value (20 opens, 21 does not). No hero
    // is owned, so conditions naming one fail, even at hero level 1; hero id 0 asks for none.
    const std::vector<Case> cases = {
        {{K::nomalChapter, 0, 5}, false},   {{K::nomalChapter, 0, 4}, true},    {{K::playerLev, 0, 20}, true},
        {{K::playerLev, 0, 21}, false},     {{K::ownHero, 10001001, 0}, false}, {{K::ownHero, 0, 0}, true},
        {{K::heroLev, 10001001, 1}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Fresh tables in each round leave talk 101 with exactly one condition, so a result can't
        // come from an earlier case.
        auto tables = std::make_shared<FixtureLibraryTables>();
        tables->conditions[101] = {cases[i].condition};
        library->setTables(tables);
        EXPECT_EQ(library->isTalkOpen(101), cases[i].open) << "case " << i;
    }
}

TEST_F(LibraryTest, GiftsMissionsAndStoryRedPointsFollowTheInstalledTables) {
    auto tables = std::make_shared<FixtureLibraryTables>();
    library->setTables(tables);
    self->lev = 20;
    // Only 10001001 has likings in the tables. The hero carries the awakened id 10001901, so the
    // lookup has to go back through beforeAwakening; by its own id no gift type would match.
    Hero awakened;
    awakened.populate({{"partner_id", 5}, {"table_id", 10001901}});
    // The liking is the first form's.
    for (auto [item, dialog] :
         std::vector<std::pair<long long, int>>{{40000001, 17}, {40000003, 19}, {40000002, 18}})
        EXPECT_EQ(library->getSendGiftDialogId(awakened, item), dialog) << item;

    library->updateLibraryInfos(
        {{"library_infos",
          {{"10001001",
            {{"partner_missions",
              {{{"mission_id", 2}, {"mission_state", 0}}, {{"mission_id", 1}, {"mission_state", 0}}}}}}}},
         {"library_talk_infos", {{"1001", 1}, {"1002", 0}}}});
    EXPECT_TRUE(library->isMissionOpen(1));
    EXPECT_FALSE(library->isMissionOpen(2)) << "opens at 40";
    // Mission 2 comes first in the record but needs level 40 against the player's 20, so it is
    // left out and mission 1 moves to index 0.
    const nlohmann::json open = library->getPartnerMissions(10001001);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]["mission_id"], 1);

    // Talk 1002 is untold (state 0): its story shows a red point while the talk is open.
    EXPECT_TRUE(library->isStoryItemRedPointShow(1));
    EXPECT_TRUE(library->isLibraryRedPointShow());
    // Changes the tables the library already holds, with no second setTables, so conditions must
    // be read at each query. Level 21 against 20 closes talk 1002, and the red point goes although
    // the talk is still untold.
    tables->conditions[1002] = {{SchoolStoryUnlockConditionTypes::playerLev, 0, 21}};
    EXPECT_FALSE(library->isStoryItemRedPointShow(1));
    EXPECT_FALSE(library->isSchoolStoryRedPointShow());
}

TEST_F(LibraryTest, AnOwnedAwakenedFormCountsAsOwningTheHero) {
    auto tables = std::make_shared<FixtureLibraryTables>();
    // The condition names 10001777 while the player will own only 10001003, its awakened form, so
    // the talk can open only by way of awakenedForm.
    tables->conditions[101] = {{SchoolStoryUnlockConditionTypes::ownHero, 10001777, 0}};
    library->setTables(tables);
    EXPECT_FALSE(library->isTalkOpen(101));
    // Sent before the heroes so that the player already has id 9, the id the HEROS event carries
    // in its userdata.
    services->dispatcher.dispatchEvent(Event(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 30}}));
    Event heroes(event::HEROS, {{"heros", {{{"partner_id", 5}, {"table_id", 10001003}}}}});
    heroes.userdata = {{"player_id", 9}};
    services->dispatcher.dispatchEvent(heroes);
    ASSERT_TRUE(self->getHeroByTableID(10001003));
    EXPECT_TRUE(library->isTalkOpen(101));
}

TEST_F(LibraryTest, HomeCardsStandByStateAndAMissingPictureChangesNothing) {
    library->setTables(std::make_shared<FixtureLibraryTables>());
    Hero hero;
    hero.populate({{"partner_id", 5}, {"table_id", 10001901}, {"is_awaken", 1}});
    struct Case {
        Library::CardStatus state;
        long long card;
        float x;
    };
    // The normal card is 1000 plus the first form's id, here 10002001, although the hero carries
    // 10001901; the awakened card is that id unchanged.
    for (const Case& c : {Case{Library::CardStatus::NORMAL, 1000 + 10001001, 1},
                          Case{Library::CardStatus::AWAKEN, 10001901, 1}}) {
        const auto info = library->getCardIDInfoBaseOnCardState(hero, c.state);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->cardID, c.card);
        EXPECT_EQ(info->x, c.x);
    }
    hero.setSkinInfo(true, true, 20001007);
    EXPECT_EQ(Library::getInitialCardState(hero), Library::CardStatus::SKIN);
    EXPECT_EQ(library->getCardIDInfoBaseOnCardState(hero, Library::CardStatus::SKIN)->cardID,
              1000 + 20001007);
    // The one child stands for a picture already shown. It must survive the failed update, so the
    // container may not be emptied before the new picture is found.
    auto container = engine::Node::create();
    container->addChild(engine::Node::create());
    EXPECT_FALSE(library->updateCardContainer(hero, *container, Library::CardStatus::SKIN));
    EXPECT_EQ(container->getChildren().size(), 1u) << "no picture: the container keeps what it had";
}

TEST(LibraryLogin, TheLoginFillsTheRecordsAndTheOwnedHeroesFavour) {
    DevServerHost host;
    auto client = std::make_unique<ClientServices>(host.url());
    auto* self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    // This first login is needed to learn the player's id and a hero the player owns, which the
    // planted rows refer to.
    ASSERT_TRUE(client->login("dev").is_object());
    ASSERT_TRUE(self->getHeros() && !self->getHeros()->empty());
    const long long player = self->playerID.value_or(0);
    const long long owned = self->getHeros()->front()->getTableID();

    auto plant = host.server().store().prepare(
        "INSERT INTO library_infos(player_id, partner_id, info) VALUES(?, ?, ?)");
    plant.bind(1, player).bind(2, owned).bind(3, R"({"favor_degree": 35, "partner_dialogs": []})");
    plant.run();
    // This hero's record is planted whether or not the player owns it, and it counts as the second
    // entry below.
    auto other = host.server().store().prepare(
        "INSERT INTO library_infos(player_id, partner_id, info) VALUES(?, 10001095, '{\"favor_degree\": "
        "9}')");
    other.bind(1, player);
    other.run();
    auto talk = host.server().store().prepare(
        "INSERT INTO library_talks(player_id, talk_id, state) VALUES(?, 1001, 0)");
    talk.bind(1, player);
    talk.run();

    // A fresh client logs in again and reads the block of the login answer.
    client = std::make_unique<ClientServices>(host.url());
    // The old client was destroyed by the assignment above and its models with it, so self has to
    // be fetched again before use.
    self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(client->login("dev").is_object());
    // Asks for an existing model instead of loading one, as loading could create it and hide that
    // the login had not.
    auto* library = dynamic_cast<Library*>(client->models->existing(ModelType::LIBRARY));
    ASSERT_TRUE(library) << "the start-up block made the model";
    EXPECT_EQ(library->libraryInfos().size(), 2u);
    ASSERT_TRUE(library->info(owned));
    EXPECT_EQ((*library->info(owned))["favor_degree"], 35);
    // The favour of 35 must reach the owned hero as well as the library's record.
    EXPECT_EQ(self->getHeroByTableID(owned)->favorDegree, 35.0);
    // talkInfo is keyed by text and talkOpenList by number. State 0 means untold, not closed, so
    // talk 1001 is open all the same.
    EXPECT_EQ(library->talkInfo().at("1001"), 0);
    EXPECT_TRUE(library->talkOpenList().at(1001));
}

}  // namespace
}  // namespace ozu::test
