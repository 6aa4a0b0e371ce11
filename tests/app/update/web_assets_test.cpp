/*
 * Runs the on-demand fetches of WebAssets and the background fetches of SilenceDownloader against
 * a sandbox store, both through a WebTransfers object. publish() has to come before assets() or
 * background(), because it creates the transfers they are given. Their hooks record calls in the
 * fixture's fields instead of showing anything, and everyFrame leaves the polling function in
 * poll_. pump() then plays the frame loop, running that function and the transfers until a test's
 * condition holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/translation_table.h"
#include "app/update/silence_downloader.h"
#include "app/update/web_assets.h"
#include "lib/battle/tables/table.h"
#include "support/table_check.h"
#include "support/table_fixture.h"
#include "update_fixture.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

struct ShippedCharacters {
    std::unique_ptr<TranslationTable> translation;
    std::unique_ptr<HeroTable> hero;
    std::unique_ptr<ModelTable> model;
    // Built at first use and kept until the process ends, so the tables are loaded once however
    // many tests ask. The unique_ptrs keep each table at a fixed address when c is returned, so a
    // reference to the translation table stays valid.
    static const ShippedCharacters& get() {
        static const ShippedCharacters t = [] {
            ShippedCharacters c;
            const battle::table_source source(LoadedTables::shippedDir());
            c.translation = std::make_unique<TranslationTable>(shippedTables());
            c.hero = std::make_unique<HeroTable>(source, *c.translation);
            c.model = std::make_unique<ModelTable>(source);
            return c;
        }();
        return t;
    }
};

// A client whose current list is a published one, with the force-0 files marked for later.
class WebAssetsTest : public testing::Test {
protected:
    // Far larger than the 400-byte plist, so the progress clearly shows whether the bytes of this
    // file are counted.
    static constexpr std::size_t CHAPTER_SIZE = 300000;

    void SetUp() override {
        box.put("res/atlases/chapter_web.png", patternBytes(CHAPTER_SIZE, 1));
        box.put("res/atlases/chapter_web.plist", patternBytes(400, 2));
        box.put("res/images/present.png", patternBytes(500, 3));
        box.put("res/character/kaluoer/kaluoer.json", patternBytes(900, 4));
        box.put("res/character/kaluoer/kaluoer.atlas", patternBytes(200, 5));
        box.put("res/sound/late.mp3", patternBytes(700, 6));
        box.put("res/sound/on_demand_only.mp3", patternBytes(300, 7));
        // Matches none of the patterns that publish() passes, unlike the files above.
        box.put("src/data/a.json", "{}");
    }

    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    void publish(const std::string& corrupt = "", std::int64_t throttle = 0) {
        ASSERT_TRUE(
            box.publish("1.0.1", {"res/atlases/*", "res/images/*", "res/character/*", "res/sound/*"}).ok);
        dev::UpdateStoreOptions o;
        o.corrupt = corrupt;
        o.throttle = throttle;
        box.serve(o);
        VersionRecords& records = box.records();
        // The kept entries of the plan become the client's current list, edited first so that the
        // list and the marks agree.
        std::vector<VersionEntry> kept = box.plan("1.0.1").kept;
        for (VersionEntry& e : kept) {
            // Force 2 still gets a mark below, since it is not 1, but the background run has to
            // leave the file out.
            if (e.path == "res/sound/on_demand_only.mp3") e.force = 2;
            // A mark says that the file is still to be fetched. present.png gets none and so
            // counts as present, which lets a test show that it causes no request.
            if (e.path != "res/images/present.png" && e.force != 1) records.writeLazyMark(e);
        }
        ASSERT_TRUE(records.writeCurrentList(kept));
        WebTransfers::Options to;
        to.updatePath = box.updatePath;
        to.baseUrl = box.baseUrl();
        to.stallSeconds = 5;
        transfers = std::make_shared<WebTransfers>(records, to);
    }

    // The hooks capture the fixture, so the returned object must not be used after the test has
    // ended.
    std::shared_ptr<WebAssets> assets() {
        WebAssets::Hooks h;
        // A balance and not a flag: each overlay added has to be removed once, and 0 means that
        // none is left.
        h.addLoading = [this](std::optional<float>) { ++loading; };
        h.removeLoading = [this] { --loading; };
        h.setLoadingPercent = [this](double p) { percents.push_back(p); };
        // The question is kept open. A test can look at the state in between and then answer true
        // to retry or false to cancel.
        h.askRetry = [this](const std::string& message, std::function<void(bool)> answer) {
            asked.push_back(message);
            pendingAnswer = std::move(answer);
        };
        // Holds one polling function at a time. The returned stopper empties poll_, so an empty
        // poll_ tells a test that polling has ended.
        h.everyFrame = [this](std::function<void()> poll) -> std::function<void()> {
            poll_ = poll;
            return [this] { poll_ = {}; };
        };
        const ShippedCharacters& c = ShippedCharacters::get();
        return std::make_shared<WebAssets>(transfers, *c.hero, *c.model, std::move(h));
    }

    // Returns false after 20 seconds, so a stuck download fails the caller's ASSERT_TRUE instead
    // of hanging. done() is asked before the clock, so a condition that already holds returns at
    // once without a poll.
    bool pump(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // A copy: the stopper may clear poll_ from inside the call.
            if (auto poll = poll_) poll();
            transfers->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Objects are stored under the file name, a dot and a further part. The search for
    // "/kaluoer.json." therefore matches whole names: the slash rules out longer names with the
    // same ending, the dot those with the same beginning.
    int objectRequests(const std::string& name) {
        int n = 0;
        for (const std::string& line : box.requests())
            if (line.find("/" + name + ".") != std::string::npos) ++n;
        return n;
    }

    // Declared before transfers, which is built on its records. Members are destroyed in reverse
    // order, so the transfers let go first.
    UpdateSandbox box;
    std::shared_ptr<WebTransfers> transfers;
    int loading = 0;
    std::vector<double> percents;
    std::vector<std::string> asked;
    std::function<void(bool)> pendingAnswer;
    std::function<void()> poll_;
};

// The mark decides what is fetched: of the three files asked for, the two marked ones cost one
// request each and present.png none. downloadRes takes names relative to res/, while isFileExist
// takes the path with res/ in front.
TEST_F(WebAssetsTest, MarkedFilesAreFetchedOnceAndThenCountAsPresent) {
    publish();
    auto a = assets();
    std::vector<bool> results;
    a->downloadRes({"atlases/chapter_web.png", "images/present.png", "atlases/chapter_web.plist"},
                   [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty()) << "two files are missing, so the answer waits for them";
    EXPECT_EQ(loading, 1);
    ASSERT_TRUE(pump([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(loading, 0);
    EXPECT_EQ(objectRequests("chapter_web.png"), 1);
    EXPECT_EQ(objectRequests("chapter_web.plist"), 1);
    EXPECT_EQ(objectRequests("present.png"), 0);
    EXPECT_EQ(readFile(box.updatePath + "res/atlases/chapter_web.png"), patternBytes(CHAPTER_SIZE, 1));
    EXPECT_TRUE(a->isFileExist("res/atlases/chapter_web.plist"));
    EXPECT_FALSE(fs::exists(box.updatePath + "res/atlases/chapter_web.png.part"));
    EXPECT_EQ(percents.back(), 100);

    // Emptied so that the check below sees the requests of the second call alone.
    box.clearRequests();
    a->downloadRes({"atlases/chapter_web.png", "atlases/chapter_web.plist"},
                   [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results.size(), 2u) << "nothing is missing: the answer comes within the call";
    EXPECT_TRUE(box.requests().empty());
}

TEST_F(WebAssetsTest, ACorruptObjectAsksAndKeepsTheOldCopyAndItsMark) {
    // Slow enough that the bad file's bytes are counted before it fails.
    publish("", 1 << 20);
    fs::path object;
    // The full object name is not known here, so the file is found by its name and the dot that
    // follows.
    for (const auto& f : fs::directory_iterator(box.store / "android"))
        if (f.path().filename().string().rfind("chapter_web.png.", 0) == 0) object = f.path();
    ASSERT_FALSE(object.empty());
    const std::string good = readFile(object);
    std::string bad = good;
    // One flipped bit leaves the size as it was, so a check of the length alone would let this
    // file through.
    bad[bad.size() / 2] ^= 1;
    // The temporary stream closes at the end of the statement, so the changed bytes are written
    // out before the download starts.
    std::ofstream(object, std::ios::binary | std::ios::trunc) << bad;

    const std::string dest = box.updatePath + "res/atlases/chapter_web.png";
    fs::create_directories(fs::path(dest).parent_path());
    // An older copy lies at the destination while the mark is set. It has to survive the failed
    // download, and isFileExist must still say false because of the mark.
    std::ofstream(dest, std::ios::binary) << "old copy";
    auto a = assets();
    std::vector<bool> results;
    a->downloadRes({"atlases/chapter_web.plist", "atlases/chapter_web.png"},
                   [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(pump([&] { return !asked.empty(); }));
    EXPECT_NE(asked[0].find("chapter_web.png\nFAILED DOWNLOAD ERROR_CODE:"), std::string::npos) << asked[0];
    EXPECT_EQ(readFile(dest), "old copy");
    EXPECT_FALSE(a->isFileExist("res/atlases/chapter_web.png"));
    EXPECT_TRUE(a->isFileExist("res/atlases/chapter_web.plist"));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(loading, 1) << "the overlay stays under the question";
    // Only the plist's bytes stay counted; the failed file's are taken off again.
    EXPECT_EQ(percents.back(), std::ceil(400.0 * 100 / (400 + CHAPTER_SIZE)));
    // 400 of 300400 bytes is about 0.13 percent, which the ceiling turns into 1. Some earlier
    // report has to be higher, which proves that bytes of the large file were counted before they
    // were taken off.
    EXPECT_GT(*std::max_element(percents.begin(), percents.end()), percents.back());

    // The store is mended; the retry brings the file.
    std::ofstream(object, std::ios::binary | std::ios::trunc) << good;
    // Moved out before the call, because a retry can ask again and would then assign pendingAnswer
    // while the old function is still running.
    auto answer = std::move(pendingAnswer);
    answer(true);
    ASSERT_TRUE(pump([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(readFile(dest), patternBytes(CHAPTER_SIZE, 1));
    EXPECT_TRUE(a->isFileExist("res/atlases/chapter_web.png"));
}

TEST_F(WebAssetsTest, CancelReachesTheCallerAsAFailure) {
    publish("chapter_web.png");
    auto a = assets();
    std::vector<bool> results;
    a->downloadRes({"atlases/chapter_web.png"}, [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(pump([&] { return !asked.empty(); }));
    auto answer = std::move(pendingAnswer);
    // Cancelling settles everything within this call, so the checks below need no pump(): the
    // caller gets false, the overlay goes and polling stops. The file still counts as missing
    // afterwards.
    answer(false);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(loading, 0);
    EXPECT_FALSE(poll_) << "nothing keeps polling after the last chain";
    EXPECT_FALSE(a->isFileExist("res/atlases/chapter_web.png"));
}

// Both requests are made before the first pump(), so the second one meets a transfer that is still
// open. Each caller gets its own answer although a single transfer was started.
TEST_F(WebAssetsTest, OverlappingRequestsForOneFileShareOneTransfer) {
    publish();
    auto a = assets();
    int first = 0, second = 0;
    a->downloadRes({"atlases/chapter_web.png"}, [&](bool ok) { first += ok; });
    a->downloadRes({"atlases/chapter_web.png"}, [&](bool ok) { second += ok; });
    ASSERT_TRUE(pump([&] { return first && second; }));
    EXPECT_EQ(transfers->started(), 1);
    EXPECT_EQ(objectRequests("chapter_web.png"), 1);
    EXPECT_EQ(loading, 0);
}

TEST_F(WebAssetsTest, CharactersAreSettledOnceTheirFolderIsFetched) {
    publish();
    // 10001001's model draws from character/kaluoer/.
    ASSERT_EQ(
        *ShippedCharacters::get().model->json(ShippedCharacters::get().hero->modelIDs(10001001).front()),
        "character/kaluoer/kaluoer.json");
    auto a = assets();
    bool done = false;
    // done takes the value of ok, so the wait ends when the call succeeds as a whole, with 999 in
    // the list. The repeated ID must not lead to a second request for either file.
    a->preloadCharacters({10001001, 10001001, 999}, [&](bool ok) { done = ok; });
    ASSERT_TRUE(pump([&] { return done; }));
    EXPECT_EQ(objectRequests("kaluoer.json"), 1);
    EXPECT_EQ(objectRequests("kaluoer.atlas"), 1);
    EXPECT_TRUE(a->settled(ShippedCharacters::get().hero->modelIDs(10001001).front()));

    const int lookups = a->folderLookups();
    bool again = false;
    a->preloadCharacters({10001001}, [&](bool ok) { again = ok; });
    // Checked without pump(): for a settled model the answer has to come within the call.
    EXPECT_TRUE(again);
    EXPECT_EQ(a->folderLookups(), lookups) << "a settled model is not looked up again";
}

// Reuses the store and the transfers of the base fixture, but its hooks record announcements and
// keep timers unfired, so a test decides when a delay is over.
class SilenceDownloaderTest : public WebAssetsTest {
protected:
    std::unique_ptr<SilenceDownloader> background(bool onDemandBusy = false) {
        SilenceDownloader::Hooks h;
        h.announce = [this](int p) { events.push_back(p); };
        h.later = [this](std::function<void()> run, float delay) {
            timers.push_back({std::move(run), delay});
        };
        // Reports a busy screen until the test sets released. The parameter is captured by value
        // because the hook outlives this function.
        h.onDemandBusy = [this, onDemandBusy] { return onDemandBusy && !released; };
        h.everyFrame = [this](std::function<void()> poll) -> std::function<void()> {
            poll_ = poll;
            return [this] { poll_ = {}; };
        };
        return std::make_unique<SilenceDownloader>(transfers, std::move(h));
    }
    std::vector<int> events;
    std::vector<std::pair<std::function<void()>, float>> timers;
    bool released = false;
};

TEST_F(SilenceDownloaderTest, PriorityGroupsAreAnnouncedInOrderEvenWhenAFileFails) {
    publish("chapter_web.plist");
    auto s = background();
    std::vector<SilenceDownloader::Item> items = s->getSilenceVersions();
    // Seven files match the published patterns. present.png has no mark and on_demand_only.mp3 has
    // force 2, which leaves five.
    ASSERT_EQ(items.size(), 5u) << "the force-2 file waits for a screen";
    std::vector<int> priorities;
    for (const auto& i : items) priorities.push_back(i.priority);
    EXPECT_EQ(priorities, (std::vector<int>{2, 2, 1, 1, 0}));

    s->silenceDownload();
    ASSERT_TRUE(pump([&] { return s->finished(); }));
    // A group is announced once, when its files have been dealt with, and higher numbers go first:
    // priorities 2, 2, 1, 1, 0 give 2, 1, 0. The corrupt plist does not hold back its group.
    EXPECT_EQ(events, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(objectRequests("on_demand_only.mp3"), 0);
    EXPECT_TRUE(transfers->records().lazyMark("res/sound/late.mp3").empty());
    EXPECT_FALSE(transfers->records().lazyMark("res/atlases/chapter_web.plist").empty())
        << "the corrupt file keeps its mark for the screen that needs it";
    EXPECT_FALSE(fs::exists(box.updatePath + "res/atlases/chapter_web.plist"));
    s->silenceDownload();
    EXPECT_EQ(events.size(), 3u) << "one run per process";
}

TEST_F(SilenceDownloaderTest, OnlyTheFirstTimerStartsARunAndItWaitsForScreens) {
    publish();
    auto s = background(true);
    s->delaySilenceDownload();
    s->delaySilenceDownload();
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].second, SilenceDownloader::START_DELAY);
    timers[0].first();
    timers[1].first();
    EXPECT_TRUE(s->started());
    EXPECT_EQ(transfers->started(), 0) << "a screen's fetch is on: the background steps aside";
    // Two timers come from the calls above. The third belongs to the waiting run, which looks
    // again later instead of giving up.
    ASSERT_EQ(timers.size(), 3u);
    released = true;
    // Fired by hand, so the test does not wait for the delay. With the screen released, the run
    // starts one transfer for each of the five files.
    timers[2].first();
    ASSERT_TRUE(pump([&] { return s->finished(); }));
    EXPECT_EQ(events, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(transfers->started(), 5);
}

TEST_F(SilenceDownloaderTest, NothingMarkedStillAnnouncesTheEnd) {
    publish();
    for (const VersionEntry& e : transfers->records().currentList())
        transfers->records().deleteLazyMark(e.path);
    auto s = background();
    // With all marks gone the run ends within this call, without pump(), and still announces 0 so
    // that the end can be noticed.
    s->silenceDownload();
    EXPECT_TRUE(s->finished());
    EXPECT_EQ(events, std::vector<int>{0});
}

// The delay doubles from 2 up to 32 at the fifth try. The sixth would be 64 and is held at 60. A
// count of 40 checks that the doubling does not overflow.
TEST(RetryDelayTest, BacksOffToAMinute) {
    EXPECT_EQ(retryDelay(1), 2);
    EXPECT_EQ(retryDelay(2), 4);
    EXPECT_EQ(retryDelay(5), 32);
    EXPECT_EQ(retryDelay(6), 60);
    EXPECT_EQ(retryDelay(40), 60);
}

}  // namespace
}  // namespace ozu::test
