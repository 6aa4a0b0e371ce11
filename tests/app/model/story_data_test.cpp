// The guide progress: where a login resumes, and how the guide moves, saves and ends.
#include "app/model/story_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/storage/database.h"
#include "app/storage/story_guide_data.h"
#include "app/tables/new_guide_table.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Records what the progress asks of the world, with the guide id each call saw.
class RecordingHost : public StoryHost {
public:
    // The table is the shipped one, so the step ids in these tests are real rows of it, and a
    // change to the table can move them.
    const NewGuideTable* newGuideTable() const override { return shippedAppTables().newGuide.get(); }
    bool guideWindowsOff() const override { return off; }
    StoryGuideData* storyRecord() const override { return record; }
    // Keeps the parameters and answers nothing, so the progress has to move on without waiting for
    // the server.
    void sendStory(const nlohmann::json& params) override { sent.push_back(params); }
    // Writes down the id at the moment of the call. That is how the tests see whether the window
    // closed before or after the id moved.
    void closeGuideWindow() override { calls.push_back("close at " + std::to_string(story->getGuideID())); }
    void hideGuideShelter() override { calls.push_back("hide shelter"); }
    void dispatchGuideOver() override { calls.push_back("over at " + std::to_string(story->getGuideID())); }

    // Must be set before the progress calls back, because the close and over calls read the id
    // through it.
    const StoryData* story = nullptr;
    // Null means the progress has no local record, as in the tests of StoryDataTest itself.
    StoryGuideData* record = nullptr;
    bool off = false;
    std::vector<nlohmann::json> sent;
    std::vector<std::string> calls;
};

// Joins a StoryData and its recording host, each of which refers to the other: the progress takes
// the host when it is built, and the host gets its pointer back in SetUp.
class StoryDataTest : public testing::Test {
protected:
    void SetUp() override { host.story = &story; }
    // Stands in for the server's record at login. Story 1201 is fixed here and turns up again in
    // what is saved.
    void login(long long guide) { story.onDataFromBackend({{"guide_id", guide}, {"story_id", 1201}}); }
    // The guide ids of the saves, in the order sent. A save without a guide_id would make at throw
    // and fail the test.
    std::vector<long long> sentGuides() const {
        std::vector<long long> ids;
        for (const auto& s : host.sent) ids.push_back(s.at("guide_id").get<long long>());
        return ids;
    }
    // The last step, read from the table so that the ending tests follow it when it grows.
    long long last() const { return *shippedAppTables().newGuide->getLastID(); }

    // Declared before story, which is built from it.
    RecordingHost host;
    StoryData story{host};
};

TEST_F(StoryDataTest, ALoginResumesFromTheOriginPointOfTheServersStep) {
    // The step the server sends, the step the guide resumes at, and the step kept as the server's.
    // The origin point may lie behind the server's step (300111 gives 300110) or ahead of it
    // (300103 gives 300107).
    struct Case {
        long long server, current, backend;
    } cases[] = {
        {0, 0, 0},
        {300111, 300110, 300111},
        {300103, 300107, 300103},
        {300107, 300107, 300107},
        // Steps of the first guide version land on the same step of the one in force.
        {200150, 300149, 300150},
        {200172, 300172, 300172},
        // Its end, an old story-guide id and an id past the table stay as they came: over.
        {200173, 200173, 200173},
        {100116, 100116, 100116},
        {300999, 300999, 300999},
    };
    // One progress takes all the logins in turn. A login may therefore set the guide back, as from
    // 300110 to 300107, which a jump may not do.
    for (const Case& c : cases) {
        login(c.server);
        EXPECT_EQ(story.getGuideID(), c.current) << c.server;
        EXPECT_EQ(story.backendGuideID(), c.backend) << c.server;
    }
    // A record without a guide id leaves the progress alone.
    story.onDataFromBackend({{"story_id", 1202}});
    EXPECT_EQ(story.getGuideID(), 300999);
}

TEST_F(StoryDataTest, AdvancingSavesOnlyAboveTheServersStep) {
    login(0);
    EXPECT_TRUE(story.setNextGuideID());
    EXPECT_EQ(story.getGuideID(), 300101);
    // From 0 the first advance goes to the table's first step, 300101, which is above the server's
    // 0 and so is saved.
    EXPECT_EQ(sentGuides(), (std::vector<long long>{300101}));
    EXPECT_EQ(host.sent[0], (nlohmann::json{{"story_id", 1201}, {"story_state", 0}, {"guide_id", 300101}}));

    // Resumed below the server's step: the replayed steps are not saved again.
    host.sent.clear();
    login(300111);
    EXPECT_TRUE(story.setNextGuideID());
    // The guide moved from 300110 to 300111, which equals the server's step. Only the next one,
    // 300112, is above it; that one is sent and becomes the new server's step.
    EXPECT_EQ(story.getGuideID(), 300111);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(story.setNextGuideID());
    EXPECT_EQ(sentGuides(), (std::vector<long long>{300112}));
    EXPECT_EQ(story.backendGuideID(), 300112);
    // The overlay closes once the id has moved, so its callback sees the new step.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"close at 300101", "close at 300111", "close at 300112"}));
}

TEST_F(StoryDataTest, TheLastAdvanceEndsTheGuideBeforeTheIdMoves) {
    login(last() - 1);
    // The login may resume at an earlier origin point, so the guide is brought to the last step
    // but one by a jump. The step equals the server's, so the jump saves nothing.
    story.setGuideID_(last() - 1);
    ASSERT_EQ(story.getGuideID(), last() - 1);
    ASSERT_TRUE(host.sent.empty());
    host.calls.clear();
    EXPECT_TRUE(story.setNextGuideID());
    const std::string before = std::to_string(last() - 1);
    // The order matters to listeners: they hear that the guide is over while the id is still the
    // old one, and the window closes after the id has moved to the last step.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hide shelter", "over at " + before,
                                                    "close at " + std::to_string(last())}));
    EXPECT_TRUE(story.isIsolateShow());
    EXPECT_EQ(sentGuides(), (std::vector<long long>{last()}));

    // Over: nothing moves any more.
    host.calls.clear();
    host.sent.clear();
    // At the last step both moves are refused with false, and a second setGuideOver neither
    // announces the end nor saves again.
    EXPECT_FALSE(story.setNextGuideID());
    EXPECT_FALSE(story.setGuideID_(last() + 1));
    story.setGuideOver();
    EXPECT_EQ(story.getGuideID(), last());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(StoryDataTest, AJumpOnlyGoesForwardAndNeverEndsTheGuide) {
    login(300128);
    EXPECT_TRUE(story.setGuideID_(300128));
    // A target at or below the current step also returns true. The result says that the call was
    // not refused, not that the guide moved.
    EXPECT_TRUE(story.setGuideID_(300120));
    EXPECT_EQ(story.getGuideID(), 300128);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(story.setGuideID_(300132));
    EXPECT_EQ(sentGuides(), (std::vector<long long>{300132}));
    // The overlay closes first, so its callback still sees the step it was shown for.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close at 300128"}));

    host.calls.clear();
    // A jump onto the last step sets and closes like any other jump. It hides no shelter,
    // announces no end and leaves isIsolateShow false; an ending needs setNextGuideID or
    // setGuideOver.
    EXPECT_TRUE(story.setGuideID_(last()));
    EXPECT_EQ(story.getGuideID(), last());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close at 300132"}));
    EXPECT_FALSE(story.isIsolateShow());
}

// A lost guided battle goes back to the step before it; the server keeps its higher step, and the
// next save still carries that one.
TEST_F(StoryDataTest, AReturnGoesBackWithoutSavingAndTheNextSaveKeepsTheServersStep) {
    login(300124);
    ASSERT_EQ(story.getGuideID(), 300117);
    // 300124 resumes at 300117, so the guide is first moved up to the battle's step to have
    // somewhere to return from.
    ASSERT_TRUE(story.setGuideID_(300124));
    host.sent.clear();
    host.calls.clear();
    EXPECT_FALSE(story.returnToGuideID(300124)) << "not below the current step";
    // A return must go strictly down: the current step and a higher one are both refused, and the
    // id stays.
    EXPECT_FALSE(story.returnToGuideID(300130));
    EXPECT_EQ(story.getGuideID(), 300124);
    EXPECT_TRUE(story.returnToGuideID(300117));
    EXPECT_EQ(story.getGuideID(), 300117);
    // The server's step does not follow the guide down. This is what keeps the replayed step
    // 300118 from being saved below.
    EXPECT_EQ(story.backendGuideID(), 300124);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close at 300124"}));
    EXPECT_TRUE(story.setNextGuideID());
    EXPECT_EQ(story.getGuideID(), 300118);
    EXPECT_TRUE(host.sent.empty()) << "300118 is below what the server holds";
    // Over, the guide goes nowhere.
    story.setGuideOver();
    EXPECT_FALSE(story.returnToGuideID(300117));
    EXPECT_EQ(story.getGuideID(), last());
}

TEST_F(StoryDataTest, TheSkipEndsTheGuideEvenBeforeItStarted) {
    login(0);
    story.setGuideOver();
    EXPECT_EQ(story.getGuideID(), last());
    EXPECT_EQ(story.backendGuideID(), last());
    EXPECT_TRUE(story.isIsolateShow());
    EXPECT_EQ(sentGuides(), (std::vector<long long>{last()}));
    // And the shelter goes: no window stays covered once nothing guides the player.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"over at " + std::to_string(last()), "hide shelter"}));
}

TEST_F(StoryDataTest, NothingMovesWithTheGuideSwitchedOffOrTheProgressUnknown) {
    // No login has come yet, so there is no known step to advance from.
    EXPECT_FALSE(story.setNextGuideID());
    login(0);
    // Switched off after a valid login, so the switch alone causes the two refusals that follow.
    host.off = true;
    EXPECT_FALSE(story.setNextGuideID());
    EXPECT_FALSE(story.setGuideID_(300110));
    EXPECT_EQ(story.getGuideID(), 0);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace ozu::test

namespace ozu::test {
namespace {

// The same progress over a local record in a database of its own.
class StoryRecordTest : public StoryDataTest {
protected:
    void SetUp() override {
        // The base connects host and progress and has to run as well; overriding SetUp would
        // otherwise drop that step.
        StoryDataTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "ozu-story-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the pattern is a mutable string
        // and is read back as the directory afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Fixed answers for everything the storage asks of the application. They are filled in
        // before the Database is built from them.
        hooks.serverTime = [] { return std::int64_t{0}; };
        hooks.appVersion = [] { return std::string("1.2.3"); };
        hooks.resourceVersion = [] { return std::string("1.2.3.45"); };
        hooks.generateUUID = [] { return std::string("uuid"); };
        hooks.setMusicVolume = [](float) {};
        hooks.setEffectsVolume = [](float) {};
        hooks.selfPlayerId = [] { return std::int64_t{1}; };
        db = std::make_unique<Database>(hooks);
        ASSERT_TRUE(db->init(dir));
        // Handed over only once init has succeeded. The record belongs to the database; the host
        // just points to it.
        host.record = db->storyGuideData();
    }
    void TearDown() override {
        // The order counts: first the host lets go of the record, then the database that owns it
        // closes, and then its directory is deleted.
        host.record = nullptr;
        db.reset();
        std::error_code ec;
        // With an error code remove_all does not throw, so a failed clean-up does not fail the
        // test.
        std::filesystem::remove_all(dir, ec);
    }
    StoryGuideData& record() { return *db->storyGuideData(); }

    std::filesystem::path dir;
    StorageHooks hooks;
    std::unique_ptr<Database> db;
};

TEST_F(StoryRecordTest, TheCitysMergeTakesAHigherStoryAndNonEmptyListsButNotTheGuide) {
    login(300120);
    record().storyID = 1205;
    record().guideID = 300150;
    record().buildIDs = {3, 5};
    record().isolateShowID = 1;
    record().persist();
    // The progress holds a list while the record's copy is emptied below, so the merge meets an
    // empty local list and must keep its own.
    story.setGnfGuideIDs({2001});
    record().gnfGuideIDs.clear();
    record().persist();
    // Empty facts, so no fix-up rule can hold and the effect seen is that of the merge alone.
    story.updateDataFromStorage({});
    EXPECT_EQ(story.getStoryID(), 1205);
    EXPECT_EQ(story.getStoryState(), 0);
    // The login resumed 300120 at 300117. The record's higher 300150 is not taken: the guide's
    // step follows the server.
    EXPECT_EQ(story.getGuideID(), 300117);
    EXPECT_EQ(story.getBuildIDs(), (std::vector<long long>{3, 5}));
    EXPECT_EQ(story.getGnfGuideIDs(), (std::vector<long long>{2001}));
    EXPECT_TRUE(story.isIsolateShow());
    // A lower local story leaves the server's.
    record().storyID = 1100;
    story.updateDataFromStorage({});
    EXPECT_EQ(story.getStoryID(), 1205);
}

TEST_F(StoryRecordTest, TheFixUpMovesToTheFirstRuleThatHoldsAndSavesNothing) {
    struct Case {
        const char* what;
        long long server;
        std::set<long long> passed;
        bool ownsHero;
        long long current;
    } cases[] = {
        {"stage 1 passed", 300120, {100001}, false, 300128},
        {"stages 1 and 2 passed: only rule 1", 300120, {100001, 100002}, false, 300128},
        {"no guide yet, stage 1 passed", 0, {100001}, false, 300128},
        {"past rule 1's step", 300130, {100001}, false, 300128},
        {"the hero already owned", 300150, {}, true, 300172},
        {"nothing passed", 300120, {}, false, 300117},
        {"the guide over", 300185, {100001}, true, 300185},
    };
    for (const Case& c : cases) {
        login(c.server);
        host.sent.clear();
        // Taken after the login, which may itself translate the server's id, so a later difference
        // could only come from the fix-up.
        const long long backend = story.backendGuideID();
        StoryFixFacts facts;
        // The facts are questions the rules put, not values: each case answers from its own set of
        // stages, and only hero 10001004 can be owned.
        facts.stagePassed = [&](long long stage) { return c.passed.count(stage) != 0; };
        facts.ownsHero = [&](long long hero) { return c.ownsHero && hero == 10001004; };
        story.updateDataFromStorage(facts);
        // Without a fact, 300120 stays at its origin 300117; with stage 1 passed it goes to
        // 300128, and so does a guide still at 0. At 300185 the guide is over, and even both facts
        // together move nothing.
        EXPECT_EQ(story.getGuideID(), c.current) << c.what;
        EXPECT_EQ(story.backendGuideID(), backend) << c.what;
        EXPECT_TRUE(host.sent.empty()) << c.what;
    }
}

TEST_F(StoryRecordTest, StoryProgressOnlyMovesForwardAndEverySaveStaysAtOrAboveTheServersStep) {
    login(300111);
    // 1200 is below 1201 and is ignored. The same story with a higher state is taken, and so is a
    // higher story.
    story.setStoryID(1200, 0);
    EXPECT_EQ(story.getStoryID(), 1201);
    story.setStoryID(1201, 2);
    EXPECT_EQ(story.getStoryState(), 2);
    story.setStoryID(1300, 0);
    EXPECT_EQ(story.getStoryID(), 1300);
    EXPECT_EQ(record().storyID, 1300);
    // The third argument lifts the forward-only rule, so the story can go back to 1000.
    story.setStoryID(1000, 1, true);
    EXPECT_EQ(story.getStoryID(), 1000);
    // Resumed at the origin point below the server's step: a story's end or the city's refresh
    // still sends the server's step, which the server takes.
    ASSERT_EQ(story.getGuideID(), 300110);
    story.persist();
    // The single entry also shows that none of the setStoryID calls above sent anything. The save
    // carries 300111, not the guide's own 300110.
    EXPECT_EQ(sentGuides(), (std::vector<long long>{300111}));
}

TEST_F(StoryRecordTest, NewFunctionsAndBuildingsReachTheStoreWithItsNextSave) {
    login(300120);
    story.setFuncIDs({12});
    story.setBuildIDs({4});
    // Reading the store again throws away what the record held unsaved; finding the lists empty
    // proves that the setters wrote nothing to disk.
    record().load_();
    EXPECT_TRUE(record().funcIDs.empty()) << "not saved by the setter";
    EXPECT_TRUE(record().buildIDs.empty()) << "not saved by the setter";
    // The reload emptied the record's lists, so they are set once more before the save.
    story.setFuncIDs({12});
    story.setBuildIDs({4});
    story.persist();
    record().load_();
    EXPECT_EQ(record().funcIDs, (std::vector<std::int64_t>{12}));
    EXPECT_EQ(record().buildIDs, (std::vector<std::int64_t>{4}));
}

TEST_F(StoryRecordTest, BuildingsComeOffTheListEveryTimeAndASwitchedAccountInheritsNothing) {
    login(300120);
    // Building 4 is listed twice, and one removal takes out both entries.
    story.setBuildIDs({4, 7, 4});
    story.setFuncIDs({12});
    EXPECT_TRUE(story.removeBuildID(4));
    EXPECT_EQ(story.getBuildIDs(), (std::vector<long long>{7}));
    EXPECT_FALSE(story.removeBuildID(9));
    // Removal saves by itself, unlike the setters: 7 is in the store without a call to persist.
    record().load_();
    EXPECT_EQ(record().buildIDs, (std::vector<std::int64_t>{7}));

    // Player B on the same device: the login clears the record, the progress starts empty.
    story.reset();
    // Both halves must be cleared. The merge below takes non-empty lists from the record, so
    // resetting the progress alone would bring building 7 back to the next player.
    db->clearGameData();
    story.onDataFromBackend({{"guide_id", 0}, {"story_id", 0}});
    story.updateDataFromStorage({});
    EXPECT_TRUE(story.getBuildIDs().empty());
    EXPECT_TRUE(story.getFuncIDs().empty());
    EXPECT_FALSE(story.isIsolateShow());
    EXPECT_EQ(story.getGuideID(), 0);
}

}  // namespace
}  // namespace ozu::test
