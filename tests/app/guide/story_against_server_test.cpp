// The guide progress against the development server: what the client saves and what the
// server keeps.
#include <gtest/gtest.h>

#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/new_guide_table.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Each test drives a client against its own development server and checks both ends: the progress
// held in the client's StoryData and the player record in the server's store. A test logs in with
// connect, advances through SelfPlayer and StoryData or sends a raw SAVE_STORY with save, then
// reads the store. Client saves are asynchronous, so settle has to run before the store or the
// count of received messages is read. Logging in to the same account again shows what the client
// rebuilds from the record alone.
class StoryAgainstServerTest : public testing::Test {
protected:
    // Logs in afresh, so the player record of the login fills the progress.
    void connect(const std::string& account) {
        // The old client goes before the new one is built, so two sessions never overlap. It takes
        // its models with it, which is why self is loaded again below.
        client.reset();
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        nlohmann::json token = client->login(account);
        ASSERT_TRUE(token.is_object());
        playerId = token.value("player_id", 0LL);
        ASSERT_TRUE(self->storyData().isLoaded());
    }
    // Pumps until no request is in flight, including when nothing was sent, so it also serves the
    // tests that expect silence.
    void settle() {
        ASSERT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
    }
    // Loads the record from the store on each call, so it shows what the server kept and not what
    // the client believes.
    long long storedGuide() { return dev::DevPlayer::load(host.server().store(), playerId)->get("guide_id"); }
    long long storedItems(long long itemId) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, playerId).bind(2, itemId);
        // An item the player has no row for counts as 0.
        return st.step() ? st.integer(0) : 0;
    }
    // SAVE_STORY as it is sent, with the answer's error code (0 when taken).
    long long save(long long guide, long long story) {
        // Empty until the answer arrives, which keeps "not answered yet" apart from the code 0.
        std::optional<long long> code;
        client->backend->request(mid::SAVE_STORY,
                                 {{"guide_id", guide}, {"story_id", story}, {"story_state", 0}},
                                 [&](error, const nlohmann::json& a, const nlohmann::json&) {
                                     // An object without error_code counts as taken; an answer
                                     // that is no object gives -1, as does a wait that runs out.
                                     code = a.is_object() ? a.value("error_code", 0LL) : -1;
                                 });
        EXPECT_TRUE(client->pumpUntil([&] { return code.has_value(); }));
        return code.value_or(-1);
    }

    // Declared before the client, so it is destroyed after it and the server outlives the
    // connection.
    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    // Not owned: it points into the current client's models and changes with every connect.
    SelfPlayer* self = nullptr;
    long long playerId = 0;
};

TEST_F(StoryAgainstServerTest, ANewPlayersFirstStepsReachTheServer) {
    connect("guide_new");
    ASSERT_EQ(self->storyData().getGuideID(), 0);
    self->setNextGuideID();
    settle();
    EXPECT_EQ(storedGuide(), 300101);
    EXPECT_EQ(host.server().received(mid::SAVE_STORY), 1);

    // Back at a step inside a sequence: it is replayed from its origin without saving again.
    ASSERT_EQ(save(300111, 0), 0);
    connect("guide_new");
    ASSERT_EQ(self->storyData().getGuideID(), 300110);
    const int before = host.server().received(mid::SAVE_STORY);
    // Moves from 300110 to 300111, which the server already holds, so no message goes out. The
    // next advance, to 300112, is the first above it and saves.
    self->setNextGuideID();
    settle();
    EXPECT_EQ(host.server().received(mid::SAVE_STORY), before);
    self->setNextGuideID();
    settle();
    EXPECT_EQ(host.server().received(mid::SAVE_STORY), before + 1);
    EXPECT_EQ(storedGuide(), 300112);
}

// The account "dev" starts at the table's last step, where neither an advance nor ending the guide
// may change the id or send a save.
TEST_F(StoryAgainstServerTest, ThePlayerPastTheGuideSendsNothing) {
    connect("dev");
    const long long last = *shippedAppTables().newGuide->getLastID();
    ASSERT_EQ(self->storyData().getGuideID(), last);
    self->setNextGuideID();
    self->storyData().setGuideOver();
    settle();
    EXPECT_EQ(host.server().received(mid::SAVE_STORY), 0);
    EXPECT_EQ(self->storyData().getGuideID(), last);
}

TEST_F(StoryAgainstServerTest, TheServerRefusesStepsBackAndStepsTheTableLacks) {
    connect("guide_refused");
    ASSERT_EQ(save(300120, 5), 0);
    struct Case {
        const char* what;
        long long guide, story, code;
    } cases[] = {
        {"a step back", 300119, 5, 20002},  {"a step the table lacks", 300500, 5, 20002},
        {"a story back", 300121, 4, 20002}, {"the same step with a later story", 300120, 6, 0},
        {"a later step", 300130, 6, 0},
    };
    // The cases build on each other: a refused save must leave the step of the last accepted one.
    // 300121 with story 4 is refused whole, so the step stays 300120 although 300121 alone would
    // be an advance.
    long long kept = 300120;
    for (const Case& c : cases) {
        EXPECT_EQ(save(c.guide, c.story), c.code) << c.what;
        if (c.code == 0) kept = c.guide;
        EXPECT_EQ(storedGuide(), kept) << c.what;
    }
    EXPECT_EQ(dev::DevPlayer::load(host.server().store(), playerId)->get("story_id"), 6);
}

// Current is where the client resumes, backend is the step it takes the server to hold, and an
// advance is sent only above backend. A stored 200150 reads as backend 300150 and resumes at
// 300149; the advance to 300150 is not above it, so the store keeps 200150. From 200172 the
// advance gives 300173, above 300172, and is saved.
TEST_F(StoryAgainstServerTest, ALoginResumesWhereTheServerStoodAndTheNextStepSavesOnlyAboveIt) {
    const long long last = *shippedAppTables().newGuide->getLastID();
    struct Case {
        const char* what;
        long long server, current, backend;
        // After one advance: the id, and what the server then holds (the old value: nothing sent).
        long long next, stored;
    } cases[] = {
        {"a new player", 0, 0, 0, 300101, 300101},
        {"inside a first-version sequence", 200150, 300149, 300150, 300150, 200150},
        {"the first version's last shifted step", 200172, 300172, 300172, 300173, 300173},
        {"the first version's end: over", 200173, 200173, 200173, 200173, 200173},
        {"replayed up to the server's step", 300111, 300110, 300111, 300111, 300111},
        {"resumed above the server's step", 300103, 300107, 300103, 300108, 300108},
        {"the last step: over", last, last, last, last, last},
    };
    for (const Case& c : cases) {
        // The first login supplies the player id for the update; only the second one reads the
        // changed step. The step in the account name gives each case its own player.
        connect(std::string("resume_") + std::to_string(c.server));
        auto st = host.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.guide_id', ?) "
            "WHERE player_id = ?");
        st.bind(1, c.server).bind(2, playerId);
        st.step();
        connect(std::string("resume_") + std::to_string(c.server));
        EXPECT_EQ(self->storyData().getGuideID(), c.current) << c.what;
        EXPECT_EQ(self->storyData().backendGuideID(), c.backend) << c.what;
        self->setNextGuideID();
        settle();
        EXPECT_EQ(self->storyData().getGuideID(), c.next) << c.what;
        EXPECT_EQ(storedGuide(), c.stored) << c.what;
    }
}

TEST_F(StoryAgainstServerTest, AStoryEndAfterAResumeIsTakenByTheServer) {
    connect("resume_story");
    ASSERT_EQ(save(300111, 0), 0);
    connect("resume_story");
    ASSERT_EQ(self->storyData().getGuideID(), 300110);
    // The story's end saves with the step the server already holds, not the origin point below it.
    self->storyData().setStoryID(1203, 0);
    // Sending the resumed step 300110 would be a step back from 300111, which the server refuses
    // with 20002.
    self->storyData().persist();
    settle();
    EXPECT_EQ(storedGuide(), 300111);
    EXPECT_EQ(dev::DevPlayer::load(host.server().store(), playerId)->get("story_id"), 1203);
}

TEST_F(StoryAgainstServerTest, TheNameWindowIsOfferedOnceAfterTheFirstStory) {
    connect("guide_name");
    ASSERT_EQ(self->showEditNameFlag, 0);
    int calls = 0;
    // Counts only callbacks that report success, so a failed request leaves the count at 0.
    self->loadEditPlayerName([&](error err) { calls += err == error::OK; });
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dev::DevPlayer::load(host.server().store(), playerId)->get("show_edit_name_flag"), 1);
    // A fresh login shows that the flag comes from the server's record and not from the earlier
    // client's memory.
    connect("guide_name");
    EXPECT_EQ(self->showEditNameFlag, 1);
}

TEST_F(StoryAgainstServerTest, TheAwardOfTheYalunStoryIsPaidOnceAsTheGuidePassesItsStep) {
    constexpr long long AWARD_ITEM = 40001004;
    connect("guide_award");
    const long long before = storedItems(AWARD_ITEM);
    for (long long step : {300166LL, 300167LL}) {
        ASSERT_EQ(save(step, 0), 0);
        EXPECT_EQ(storedItems(AWARD_ITEM), before) << "nothing yet at " << step;
    }
    ASSERT_EQ(save(300168, 0), 0);
    EXPECT_EQ(storedItems(AWARD_ITEM), before + 10);
    ASSERT_EQ(save(300169, 0), 0);
    ASSERT_EQ(save(300185, 0), 0);
    EXPECT_EQ(storedItems(AWARD_ITEM), before + 10) << "paid once";

    // Skipping the whole guide from before the step never reached its story.
    connect("guide_award_skip");
    ASSERT_EQ(save(300150, 0), 0);
    // Jumps from 300150 over 300168 in one save, so the award depends on saving that step itself
    // and not merely on ending up beyond it.
    ASSERT_EQ(save(300185, 0), 0);
    EXPECT_EQ(storedItems(AWARD_ITEM), 0);
}

}  // namespace
}  // namespace ozu::test
