#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/update/back_update.h"
#include "engine/io/user_default.h"
#include "update_fixture.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// A client on 1.0.1 while the store has published 1.0.2: a changed logic file and picture, a new
// file for later.
class BackUpdateTest : public testing::Test {
protected:
    void SetUp() override {
        box.put("src/data/a.json", "{\"v\": 1}");
        box.put("res/images/x.png", patternBytes(2000, 1));
        box.put("res/images/same.png", patternBytes(300, 9));
        ASSERT_TRUE(box.publish("1.0.1").ok);
        box.serve();
        VersionRecords& records = box.records();
        ASSERT_TRUE(records.writeCurrentList(box.plan("1.0.1").kept));
        records.setResourceVersion_("1.0.1");
        box.put("src/data/a.json", "{\"v\": 2}");
        box.put("res/images/x.png", patternBytes(2100, 2));
        box.put("res/sound/later.mp3", patternBytes(500, 3));
        ASSERT_TRUE(box.publish("1.0.2", {"res/sound/*"}).ok);
        WebTransfers::Options to;
        to.updatePath = box.updatePath;
        to.baseUrl = box.baseUrl();
        to.stallSeconds = 5;
        transfers = std::make_shared<WebTransfers>(records, to);
    }

    std::unique_ptr<BackUpdate> backUpdate() {
        BackUpdate::Options o;
        o.packageVersion = "1.0.0";
        o.publicKey = box.keys.publicKey;
        BackUpdate::Hooks h;
        h.later = [this](std::function<void()> run, float delay) {
            timers.push_back({now + delay, std::move(run)});
        };
        h.everyFrame = [this](std::function<void()> poll) -> std::function<void()> {
            poll_ = poll;
            return [this] { poll_ = {}; };
        };
        h.promptRestart = [this] { ++prompts; };
        h.resourceVersion = [this] { return transfers->records().getResourceVersion_(); };
        h.isBadVersion = [](const std::string&) { return false; };
        return std::make_unique<BackUpdate>(transfers, o, std::move(h));
    }

    // Real time for the transfers; the waits between tries jump ahead on a virtual clock, up to `until`.
    void pump(const std::function<bool()>& done, float until = 0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            // A copy: the stopper may clear poll_ from inside the call.
            if (auto poll = poll_) poll();
            if (!timers.empty()) {
                auto next = std::min_element(timers.begin(), timers.end(),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
                if (next->first > until) return;
                now = std::max(now, next->first);
                auto run = std::move(next->second);
                timers.erase(next);
                run();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void storeDown() { fs::rename(box.store, box.dir / "store_away"); }

    std::string tmp() const { return box.updatePath + std::string(TMP_RES_FOLDER); }
    std::string T() const {
        return engine::UserDefault::getInstance().getStringForKey(std::string(TMP_RES_VERSION_KEY));
    }

    InstallFailure install(InstallPlan plan) {
        UpdateInstaller::Options o;
        o.updatePath = box.updatePath;
        o.publicKey = box.keys.publicKey;
        o.freeSpace = [](const std::string&) { return std::optional<std::uint64_t>(1ull << 40); };
        UpdateInstaller installer(transfers->records(), o);
        bool finished = false;
        InstallFailure failure = InstallFailure::NONE;
        auto end = [&](InstallFailure f, const std::string&) {
            finished = true;
            failure = f;
        };
        // A file that fails waits for a retry: for these tests the install ends there.
        installer.start(std::move(plan), {}, end, end);
        EXPECT_TRUE(UpdateSandbox::pumpUntil(installer, [&] { return finished; }));
        return failure;
    }

    std::optional<InstallPlan> take() {
        UpdateInstaller::Options o;
        o.updatePath = box.updatePath;
        UpdateInstaller installer(transfers->records(), o);
        return takeStagedUpdate(box.updatePath, T(), transfers->records(), installer, Platform{},
                                box.keys.publicKey, box.baseUrl());
    }

    static void flipByte(const std::string& path) {
        std::string bytes = readFile(path);
        bytes[bytes.size() / 2] ^= 1;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    UpdateSandbox box;
    std::shared_ptr<WebTransfers> transfers;
    std::function<void()> poll_;
    std::vector<std::pair<float, std::function<void()>>> timers;
    float now = 0;
    int prompts = 0;
};

TEST_F(BackUpdateTest, AStagedVersionInstallsAtTheNextStartWithoutTheStore) {
    auto bu = backUpdate();
    bu->silenceUpdate({{"curr_version", "1.0.2"}, {"need_restart", 1}});
    EXPECT_TRUE(bu->isUpdating());
    pump([&] { return !bu->isUpdating(); });
    ASSERT_EQ(bu->staged(), "1.0.2");
    EXPECT_EQ(T(), "1.0.2");
    EXPECT_EQ(prompts, 1);
    // The list as it came, never a copy written again.
    EXPECT_EQ(readFile(tmp() + "version.json"), readFile(box.store / "android" / "version1.0.2.json"));
    EXPECT_EQ(readFile(tmp() + "res/images/x.png"), patternBytes(2100, 2));
    EXPECT_FALSE(fs::exists(tmp() + "res/sound/later.mp3")) << "a file for later is not needed to start";
    EXPECT_FALSE(fs::exists(tmp() + "res/images/same.png")) << "unchanged";
    EXPECT_EQ(readFile(box.updatePath + "res/images/x.png"), "") << "nothing is live before the next start";

    box.clearRequests();
    std::optional<InstallPlan> plan = take();
    ASSERT_TRUE(plan);
    EXPECT_FALSE(fs::exists(tmp()));
    EXPECT_EQ(T(), "");
    storeDown();
    ASSERT_EQ(install(*plan), InstallFailure::NONE);
    EXPECT_EQ(readFile(box.updatePath + "res/images/x.png"), patternBytes(2100, 2));
    EXPECT_EQ(readFile(box.updatePath + "src/data/a.json"), "{\"v\": 2}");
    EXPECT_EQ(transfers->records().getResourceVersion_(), "1.0.2");
}

TEST_F(BackUpdateTest, OneFlippedByteDiscardsWhatItTouches) {
    {
        auto bu = backUpdate();
        bu->silenceUpdate({{"curr_version", "1.0.2"}});
        pump([&] { return !bu->isUpdating(); });
        ASSERT_EQ(T(), "1.0.2");
    }
    flipByte(tmp() + "version.json");
    EXPECT_FALSE(take());
    EXPECT_FALSE(fs::exists(tmp()));
    EXPECT_EQ(T(), "");

    {
        auto bu = backUpdate();
        bu->silenceUpdate({{"curr_version", "1.0.2"}});
        pump([&] { return !bu->isUpdating(); });
        ASSERT_EQ(T(), "1.0.2");
    }
    flipByte(tmp() + "res/images/x.png");
    std::optional<InstallPlan> plan = take();
    ASSERT_TRUE(plan) << "the list is sound";
    storeDown();
    EXPECT_EQ(install(*plan), InstallFailure::FAILED_DOWNLOAD)
        << "the bad copy is dropped, and the store is down";
    EXPECT_FALSE(fs::exists(box.updatePath + "res/images/x.png"));
    EXPECT_EQ(transfers->records().getResourceVersion_(), "1.0.1");
}

TEST_F(BackUpdateTest, OnlyAVersionTheStartWouldFetchIsPrepared) {
    struct Case {
        const char* name;
        nlohmann::json answer;
    };
    for (const Case& c :
         {Case{"same version", {{"curr_version", "1.0.1"}}},
          Case{"older version", {{"curr_version", "1.0.0"}}},
          Case{"package too old", {{"curr_version", "1.0.2"}, {"android_mini_app_v", "2.0.0"}}},
          Case{"no version", nlohmann::json::object()}}) {
        auto bu = backUpdate();
        bu->silenceUpdate(c.answer);
        EXPECT_FALSE(bu->isUpdating()) << c.name;
        EXPECT_EQ(bu->listRequests(), 0) << c.name;
    }
    auto bu = backUpdate();
    bu->silenceUpdate({{"curr_version", "1.0.2"}});
    bu->silenceUpdate({{"curr_version", "1.0.2"}});
    EXPECT_EQ(bu->listRequests(), 1) << "a second answer while one update runs is ignored";
}

TEST_F(BackUpdateTest, AMissingListIsRetriedWithGrowingWaitsAndThenGivenUp) {
    auto bu = backUpdate();
    bu->silenceUpdate({{"curr_version", "1.0.9"}});
    pump([] { return false; }, 120);
    // Tries at 0, 2, 6, 14, 30 and 62 s; the next would be at 122 s.
    EXPECT_EQ(bu->listRequests(), 6);
    pump([&] { return !bu->isUpdating(); }, 1000);
    EXPECT_EQ(bu->listRequests(), BackUpdate::MAX_ATTEMPTS);
    EXPECT_FALSE(bu->isUpdating());
    EXPECT_EQ(T(), "");
}

}  // namespace
}  // namespace ozu::test
