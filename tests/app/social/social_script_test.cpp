// The two-player friends run (scripts/steps/social_dev.json) as "dev", with "dev2" beside it as a
// models-only client: dev's request reaches dev2 live, dev2 agrees when dev waits for the friend
// row, dev's private line reaches dev2's device; after every settled step dev's lists are the store's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/core/event_names.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/social_system.h"
#include "app/storage/database.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

constexpr const char* LINE = "明早六點東門換崗";

// Sorting makes two lists comparable whatever order their rows came in. A value that is no array,
// such as a list not yet loaded, gives an empty result, and a row without "player_id" counts as 0,
// so it shows up as a mismatch instead of being dropped.
std::vector<long long> ids(const nlohmann::json& list) {
    std::vector<long long> out;
    if (list.is_array())
        for (const nlohmann::json& r : list) out.push_back(r.value("player_id", 0LL));
    std::sort(out.begin(), out.end());
    return out;
}

class SocialScript : public testing::Test {
protected:
    void TearDown() override {
        // The client was given a raw pointer to the database, so it has to go before the database,
        // and both go before the directory that holds the files is deleted. The error_code form of
        // remove_all reports a failure without throwing out of the teardown.
        dev2_.reset();
        db2_.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // Runs a query with one parameter, the player's id, and collects the first column of every
    // row. The result is sorted as ids() sorts, so the two can be compared directly.
    std::vector<long long> stored(const char* sql, long long id) {
        std::vector<long long> out;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(sql);
            st.bind(1, id);
            while (st.step()) out.push_back(st.integer(0));
        });
        std::sort(out.begin(), out.end());
        return out;
    }

    // After each settled step once dev's friends are loaded: dev's friends and requests are the
    // store's; each comparison counted.
    auto devListsOnStore(test::ClientDriver& driver, long long devId, int& compared) {
        // The returned hook keeps references to the driver and the counter and a copy of the id,
        // so the driver and the counter must outlive the run of the steps. Both tests declare them
        // as locals ahead of the hooks.
        return [this, &driver, devId, &compared](std::size_t n, const nlohmann::json& step) {
            auto* social =
                dynamic_cast<SocialSystem*>(driver.context().models().existing(ModelType::SOCIAL_SYSTEM));
            // sendGiftCount holds no value until a friends load has been taken in, so the steps
            // before that return here without being compared or counted.
            if (!social || !social->sendGiftCount) return;
            SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
            EXPECT_EQ(ids(social->friendlist),
                      stored("SELECT friend_id FROM friendships WHERE player_id = ?", devId));
            EXPECT_EQ(ids(social->requestlist),
                      stored("SELECT from_id FROM friend_requests WHERE to_id = ?", devId));
            // The count lets the test prove afterwards that the comparisons ran. If the hook
            // returned early at every step, nothing above would fail, but the count would stay 0.
            ++compared;
        };
    }

    // dev2 as a models-only client with local records of its own.
    test::ClientServices& startDev2() {
        // The random number in the directory name keeps runs on the same machine from sharing a
        // database.
        std::random_device device;
        dir = std::filesystem::temp_directory_path() / ("ozu-social-dev2-" + std::to_string(device()));
        std::filesystem::create_directories(dir);
        db2_ = std::make_unique<Database>();
        EXPECT_TRUE(db2_->init(dir));
        dev2_ = std::make_unique<test::ClientServices>(host.url(), db2_.get());
        return *dev2_;
    }

    // Members are destroyed in reverse order, so dev2's client and database are gone before the
    // server host, even without TearDown.
    test::DevServerHost host;
    std::filesystem::path dir;
    std::unique_ptr<Database> db2_;
    std::unique_ptr<test::ClientServices> dev2_;
};

TEST_F(SocialScript, DevAsksDev2WhoAgreesAndDevsPrivateLineReachesDev2sDevice) {
    const long long region = host.makeVeterans();
    ASSERT_NE(region, 0);
    const long long devId = host.playerId("dev");
    const long long dev2Id = host.playerId("dev2");
    // The script types the id the store gives dev2.
    ASSERT_EQ(dev2Id, 2025002);

    test::ClientServices& dev2 = startDev2();
    // The listener holds its own share of the counter. It may therefore outlive the test body,
    // which it does, because dev2 stays in the fixture until TearDown. It is added before the
    // login so that the opening of the session cannot be missed.
    auto opened = std::make_shared<int>(0);
    dev2.dispatcher.addEventListener(event::CHAT_SESSION_OPENED, [opened](Event&) { ++*opened; });
    dev2.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(dev2.login("dev2", region).is_object());
    dev2.models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
    auto* social2 = dev2.models->load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    // dev2's chat session must be open before dev's script starts, since both the friend request
    // and the private line are expected to reach dev2 live.
    ASSERT_TRUE(dev2.pumpUntil([&] { return *opened >= 1; }));
    social2->loadFriends(nlohmann::json::object());
    ASSERT_TRUE(dev2.pumpUntil([&] { return dev2.backend->liveRequests() == 0; }));

    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        const nlohmann::json& wait = step.contains("wait") ? step["wait"] : nlohmann::json::object();
        // Only the step that waits for a name in the friend container triggers dev2's answer. A
        // step without a wait, or with a wait that is no object or names other text, passes
        // through untouched.
        if (!wait.is_object() || wait.value("text", "") != "social_system/friend_container/name") return;
        // dev's request came to dev2 on its socket; dev2 agrees while dev waits.
        ASSERT_TRUE(
            dev2.pumpUntil([&] { return ids(social2->requestlist) == std::vector<long long>{devId}; }));
        bool agreed = false;
        // The answer's rows are added to dev2's friends by this callback, as the caller's part of
        // accepting. It writes to a local by reference, so the pump below has to see it finish
        // before the hook returns.
        social2->acceptFriendRequest({{"player_ids", {devId}}}, [&](error err, const nlohmann::json& answer) {
            agreed = err == error::OK;
            for (const nlohmann::json& e : answer["list"]) social2->friendlist.push_back(e);
        });
        ASSERT_TRUE(dev2.pumpUntil([&] { return agreed; }));
    };
    hooks.settled = devListsOnStore(driver, devId, compared);
    ASSERT_TRUE(test::runShippedSteps(driver, "social_dev.json", hooks));
    // More than ten settled steps must have reached the comparison, or the run proves too little.
    EXPECT_GT(compared, 10);

    // dev2 heard the line live: kept on its device, counted unread, on its strip under dev's name.
    ASSERT_TRUE(dev2.pumpUntil([&] { return social2->getConversation(devId).size() == 1; }));
    EXPECT_EQ(social2->getConversation(devId)[0]["message"], LINE);
    EXPECT_EQ(social2->unreadCount(devId), 1);
    EXPECT_TRUE(social2->isHasChatMark);
    auto* chat2 = dev2.models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
    ASSERT_EQ(chat2->outMessages(MessageManager::PERSONAL_CHANNEL).size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ChatOutEntry>(chat2->outMessages(MessageManager::PERSONAL_CHANNEL)[0])
                  ->speaker,
              "dev指揮官");
    // dev's own copy is on dev's device.
    auto* social = dynamic_cast<SocialSystem*>(driver.context().models().existing(ModelType::SOCIAL_SYSTEM));
    // The model is looked up, not loaded, so a null here means the script never brought it up. The
    // assertion stops the test before the pointer is used.
    ASSERT_TRUE(social);
    const nlohmann::json own = social->getConversation(dev2Id);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["isOwnSend"], 1);
    EXPECT_EQ(own[0]["message"], LINE);
    // A friendship is stored as a row for each side. The settled hook checked dev's row, and this
    // checks dev2's.
    EXPECT_EQ(stored("SELECT friend_id FROM friendships WHERE player_id = ?", dev2Id),
              std::vector<long long>{devId});
}

// The requests tab (social_requests_dev.json) as "dev": dev2, a models-only client, asks and
// takes the request back; dev's tab follows each reload and dev's lists stay the store's.
TEST_F(SocialScript, Dev2sRequestAppearsInDevsRequestsAndGoesWhenDev2TakesItBack) {
    const long long region = host.makeVeterans();
    ASSERT_NE(region, 0);
    const long long devId = host.playerId("dev");

    test::ClientServices& dev2 = startDev2();
    dev2.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(dev2.login("dev2", region).is_object());
    auto* social2 = dev2.models->load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    auto settle2 = [&] { return dev2.pumpUntil([&] { return dev2.backend->liveRequests() == 0; }); };

    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    bool asked = false, cancelled = false;
    test::ShippedStepHooks hooks;
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        const nlohmann::json& wait = step.contains("wait") ? step["wait"] : nlohmann::json::object();
        if (!wait.is_object()) return;
        if (wait.value("text", "") == "social_system/apply_container/name") {
            social2->requestFriend({{"player_ids", {devId}}}, [&](error err, const nlohmann::json& a) {
                // A refusal can arrive as an answer with an "error_code", so the error argument
                // alone does not prove success.
                asked = err == error::OK && !a.contains("error_code");
            });
            ASSERT_TRUE(settle2());
        } else if (wait.contains("not")) {
            // A wait with a "not" key is the one in which dev waits for the row to disappear, so
            // dev2 takes the request back just before it.
            social2->cancelRequestFriend({{"player_id", devId}}, [&](error err, const nlohmann::json& a) {
                cancelled = err == error::OK && !a.contains("error_code");
            });
            ASSERT_TRUE(settle2());
        }
    };
    hooks.settled = devListsOnStore(driver, devId, compared);
    ASSERT_TRUE(test::runShippedSteps(driver, "social_requests_dev.json", hooks));
    // Both flags start false and are set in the hook, so they also fail if the script lacks one of
    // the two waits.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(cancelled);
    EXPECT_GT(compared, 5);
    EXPECT_TRUE(stored("SELECT from_id FROM friend_requests WHERE to_id = ?", devId).empty());
}

}  // namespace
}  // namespace ozu
