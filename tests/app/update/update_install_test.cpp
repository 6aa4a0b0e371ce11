/*
 * Drives the installer from a published version to live files: transfers go to staging, are
 * checked and unpacked, and are then moved into place before the new version is recorded.
 * Callbacks fill an Outcome while the test polls, and the test then compares the live files, the
 * recorded version, the journal and the server's request log. Tests of a failure or a stop share
 * one rule, that the old version stays recorded until the update is complete. An interruption is
 * played by ending one installer and building a second on the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/storage/download_info.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "update_fixture.h"
#include "zip_writer.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// The installer's callbacks hold a reference to this, so it must stay in place for as long as that
// installer is polled.
struct Outcome {
    bool finished = false;
    // Written by the finish and the wait callback alike. NONE while finished is false therefore
    // means that nothing has failed so far, not that the install succeeded.
    InstallFailure failure = InstallFailure::NONE;
    std::string path;
    std::int64_t lastDone = 0;
    std::int64_t total = 0;
    // Set when a progress report is lower than the one before it, say 900 after 1000, and not
    // cleared again.
    bool wentBack = false;
    // A file failed and its chain waits for a retry.
    bool waited = false;
    int progressCalls = 0;
};

UpdateInstaller::Options installerOptions(const UpdateSandbox& box) {
    UpdateInstaller::Options o;
    o.updatePath = box.updatePath;
    o.publicKey = box.keys.publicKey;
    // Reports 2^40 bytes free, so the disk of the machine running the tests does not decide the
    // result.
    o.freeSpace = [](const std::string&) { return std::optional<std::uint64_t>(1ull << 40); };
    return o;
}

// The three callbacks take progress, the end of the install, and a file that waits for a retry.
// Progress can be reported before start returns, so out must be ready when this is called.
void begin(UpdateInstaller& installer, InstallPlan plan, Outcome& out) {
    installer.start(
        std::move(plan),
        [&out](std::int64_t done, std::int64_t total, double) {
            ++out.progressCalls;
            if (done < out.lastDone) out.wentBack = true;
            out.lastDone = done;
            out.total = total;
        },
        [&out](InstallFailure f, const std::string& path) {
            out.finished = true;
            out.failure = f;
            out.path = path;
        },
        [&out](InstallFailure f, const std::string& path) {
            out.waited = true;
            out.failure = f;
            out.path = path;
        });
}

// The callbacks refer to the local Outcome, so the installer must not be polled after this
// returns. Tests that retry or look at a half-done install call begin with an Outcome of their
// own.
Outcome runInstall(UpdateInstaller& installer, InstallPlan plan) {
    Outcome out;
    begin(installer, std::move(plan), out);
    // A waiting file ends the loop as well; without a retry the install would not finish, and the
    // loop would run until its time is up.
    EXPECT_TRUE(UpdateSandbox::pumpUntil(installer, [&] { return out.finished || out.waited; }));
    return out;
}

// Reads the settings directly and not through the records object, so a test sees what was really
// written there.
std::string resourceVersion() {
    return engine::UserDefault::getInstance().getStringForKey("__version__");
}

// No file of the version is in its live place, and R is what it was.
void expectNothingLive(const UpdateSandbox& box, const std::vector<std::string>& paths,
                       const std::string& r) {
    // Only the live places are looked at, so a part file in staging does not count against the
    // install.
    for (const std::string& p : paths) EXPECT_FALSE(fs::exists(box.updatePath + p)) << p;
    EXPECT_EQ(resourceVersion(), r);
    // A journal left behind would let a later recover carry on with the moves.
    EXPECT_FALSE(fs::exists(box.updatePath + "install.journal"));
}

class UpdateInstallTest : public ::testing::Test {
protected:
    // The lazy pattern leaves later.png out of the fetch, so the list has three entries but the
    // plan fetches two, of 16 and 70000 bytes.
    void SetUp() override {
        box.put("src/app/logic.txt", "return the logic");
        box.put("res/ui/button.png", patternBytes(70000, 2));
        box.put("res/ui/later.png", patternBytes(500, 3));
        ASSERT_TRUE(box.publish("1.0.1", {"res/ui/later*"}).ok);
        // The known starting point: a failed install must still show 1.0.0 afterwards.
        box.records().setResourceVersion_("1.0.0");
    }
    UpdateSandbox box;
};

TEST_F(UpdateInstallTest, InstallsThroughStagingThenListThenVersion) {
    box.serve();
    UpdateInstaller installer(box.records(), installerOptions(box));
    // The unpack pass is announced once, after the last transfer and before anything goes live.
    int unpackings = 0;
    bool liveAtUnpacking = false;
    installer.setOnUnpacking([&] {
        ++unpackings;
        // Both signs of going live are sampled while the callback runs, because after a successful
        // install both hold anyway.
        liveAtUnpacking = fs::exists(box.updatePath + "res/ui/button.png") || resourceVersion() == "1.0.1";
    });
    Outcome out = runInstall(installer, box.plan("1.0.1"));
    ASSERT_EQ(out.failure, InstallFailure::NONE);
    EXPECT_EQ(unpackings, 1);
    EXPECT_FALSE(liveAtUnpacking);
    EXPECT_EQ(readFile(box.updatePath + "src/app/logic.txt"), "return the logic");
    EXPECT_EQ(readFile(box.updatePath + "res/ui/button.png"), patternBytes(70000, 2));
    // Marked for later, so not fetched now.
    EXPECT_FALSE(fs::exists(box.updatePath + "res/ui/later.png"));
    EXPECT_EQ(resourceVersion(), "1.0.1");
    auto current = readVersionListFile(box.updatePath + "version.json", "");
    ASSERT_TRUE(current);
    // The installed list describes the whole version, the file left for later included, so it has
    // 3 entries although 2 were fetched.
    EXPECT_EQ(current->size(), 3u);
    EXPECT_EQ(current->front().version, "1.0.1");
    EXPECT_FALSE(fs::exists(box.updatePath + "install.journal"));
    EXPECT_FALSE(fs::exists(installer.stagingPath("1.0.1")));
    EXPECT_EQ(out.lastDone, out.total);
    EXPECT_FALSE(out.wentBack);
}

TEST_F(UpdateInstallTest, BadTransfersFailAndNothingGoesLive) {
    struct Case {
        const char* name;
        dev::UpdateStoreOptions server;
    };
    dev::UpdateStoreOptions corrupt;
    corrupt.corrupt = "button.png";
    dev::UpdateStoreOptions cut;
    // Lies between the sizes of the two fetched files, 16 and 70000, so the larger one cannot
    // arrive whole.
    cut.dropAfter = 30000;
    for (const Case& c : {Case{"corrupt object", corrupt}, Case{"cut without a length", cut}}) {
        SCOPED_TRACE(c.name);
        box.serve(c.server);
        // A new installer on the same folder, so the second row also has to cope with whatever the
        // first left in staging.
        UpdateInstaller installer(box.records(), installerOptions(box));
        Outcome out = runInstall(installer, box.plan("1.0.1"));
        EXPECT_EQ(out.failure, InstallFailure::FAILED_DOWNLOAD);
        expectNothingLive(box, {"src/app/logic.txt", "res/ui/button.png"}, "1.0.0");
        // A file that failed its check is not kept to be continued.
        EXPECT_FALSE(fs::exists(installer.stagingPath("1.0.1") + "res/ui/button.png.part"));
    }
}

TEST_F(UpdateInstallTest, FreeSpaceIsCheckedBeforeAnyTransfer) {
    box.serve();
    UpdateInstaller::Options o = installerOptions(box);
    // The files to fetch add up to 16 + 70000 = 70016 bytes, so 70000 free bytes are too few by 16
    // even without any reserve.
    o.freeSpace = [](const std::string&) { return std::optional<std::uint64_t>(70000); };
    UpdateInstaller installer(box.records(), o);
    Outcome out = runInstall(installer, box.plan("1.0.1"));
    EXPECT_EQ(out.failure, InstallFailure::NO_SPACE);
    // The empty log shows that the check came before the first request, not just before the end of
    // the install.
    EXPECT_TRUE(box.requests().empty());
    expectNothingLive(box, {"src/app/logic.txt", "res/ui/button.png"}, "1.0.0");
}

TEST_F(UpdateInstallTest, StagedPrefixIsContinuedOrStartedAgain) {
    const std::string whole = patternBytes(70000, 2);
    struct Case {
        const char* name;
        bool serverRanges;
        std::string staged;
        InstallFailure expected;
        const char* range;
    };
    // A row pairs the staged bytes with the range the server must have logged. A part of 25000
    // bytes asks from 25000 on and leaves 45000 to fetch. The last part has 70005 bytes, more than
    // the file, so it cannot be a prefix and the request carries no range.
    const Case cases[] = {
        {"range continues the prefix", true, whole.substr(0, 25000), InstallFailure::NONE, "bytes=25000-"},
        {"whole answer starts again", false, whole.substr(0, 25000), InstallFailure::NONE, "bytes=25000-"},
        // The server continues a prefix that was wrong: the digest catches it.
        {"wrong prefix fails", true, std::string(25000, 'x'), InstallFailure::FAILED_DOWNLOAD,
         "bytes=25000-"},
        {"longer than the file starts at 0", true, whole + "extra", InstallFailure::NONE, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the live files and the download table of the row before. Its successful install
        // also changed the recorded version, which is why that is put back next.
        fs::remove_all(box.updatePath);
        box.records().setResourceVersion_("1.0.0");
        dev::UpdateStoreOptions server;
        server.ignoreRanges = !c.serverRanges;
        box.serve(server);
        UpdateInstaller installer(box.records(), installerOptions(box));
        const std::string part = installer.stagingPath("1.0.1") + "res/ui/button.png.part";
        fs::create_directories(fs::path(part).parent_path());
        // Placed where the installer keeps its own part files. No download record goes with it, so
        // the offset has to come from the size on disk.
        std::ofstream(part, std::ios::binary) << c.staged;
        Outcome out = runInstall(installer, box.plan("1.0.1"));
        EXPECT_EQ(out.failure, c.expected);
        bool sawRange = false;
        for (const std::string& line : box.requests())
            if (line.find("button.png") != std::string::npos &&
                line.find(std::string("range ") + c.range) != std::string::npos)
                sawRange = true;
        EXPECT_TRUE(sawRange);
        if (c.expected == InstallFailure::NONE)
            EXPECT_EQ(readFile(box.updatePath + "res/ui/button.png"), whole);
        else
            expectNothingLive(box, {"res/ui/button.png"}, "1.0.0");
    }
}

TEST(UpdateResumeTest, KilledAtHalfResumesFromTheStagedBytes) {
    UpdateSandbox box;
    const std::string big = patternBytes(8u << 20, 7);
    box.put("res/big.bin", big);
    box.put("res/small.txt", "small");
    ASSERT_TRUE(box.publish("1.0.1").ok);
    box.records().setResourceVersion_("1.0.0");
    dev::UpdateStoreOptions slow;
    // 8 MiB at 8 MiB a second lasts about a second, long enough for a poll every 2 ms to see the
    // halfway mark before the end.
    slow.throttle = 8 << 20;
    box.serve(slow);
    std::int64_t staged = 0;
    {
        UpdateInstaller installer(box.records(), installerOptions(box));
        Outcome out;
        begin(installer, box.plan("1.0.1"), out);
        // Doubling the done bytes avoids the rounding of a halved total, and total > 0 keeps the
        // starting state of 0 and 0 from counting as half.
        ASSERT_TRUE(UpdateSandbox::pumpUntil(installer,
                                             [&] { return out.lastDone * 2 >= out.total && out.total > 0; }));
        ASSERT_FALSE(out.finished);
        // The program dies here: the installer goes without finishing.
        installer.stop();
        // Taken after stop, so that it is the final size; the second run must ask for exactly this
        // offset.
        staged =
            static_cast<std::int64_t>(fs::file_size(installer.stagingPath("1.0.1") + "res/big.bin.part"));
    }
    ASSERT_GT(staged, 0);
    ASSERT_LT(staged, static_cast<std::int64_t>(big.size()));
    expectNothingLive(box, {"res/big.bin", "res/small.txt"}, "1.0.0");

    box.serve();
    box.clearRequests();
    UpdateInstaller installer(box.records(), installerOptions(box));
    Outcome out = runInstall(installer, box.plan("1.0.1"));
    ASSERT_EQ(out.failure, InstallFailure::NONE);
    const auto requests = box.requests();
    // A single request means that small.txt, finished in the first run, is taken from staging and
    // not asked for again.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("big.bin"), std::string::npos);
    EXPECT_NE(requests[0].find("range bytes=" + std::to_string(staged) + "-"), std::string::npos)
        << requests[0];
    // The status shows that the server really continued; a 200 would have sent all 8 MiB again.
    EXPECT_NE(requests[0].find("-> 206"), std::string::npos);
    EXPECT_EQ(readFile(box.updatePath + "res/big.bin"), big);
    EXPECT_EQ(resourceVersion(), "1.0.1");
}

TEST(UpdateChainsTest, OneFailingFileWaitsWhileTheOthersFinishThenContinues) {
    UpdateSandbox box;
    const std::string cut = patternBytes(70000, 4);
    box.put("res/a/cut.bin", cut);
    for (unsigned i = 0; i < 5; ++i)
        box.put("res/b/other" + std::to_string(i) + ".bin", patternBytes(40000, 10 + i));
    ASSERT_TRUE(box.publish("1.0.1").ok);
    box.records().setResourceVersion_("1.0.0");
    dev::UpdateStoreOptions once;
    // Only one answer for this file is cut, after 20000 of its 70000 bytes, so the retry gets
    // through on the same server.
    once.cutOnce = "cut.bin";
    once.cutOnceAfter = 20000;
    box.serve(once);
    UpdateInstaller installer(box.records(), installerOptions(box));
    InstallPlan plan = box.plan("1.0.1");
    ASSERT_EQ(plan.fetch.size(), 6u);
    Outcome out;
    begin(installer, plan, out);
    // Five done files are the five others. The loop must stop there, since the cut file does not
    // finish without a retry.
    ASSERT_TRUE(
        UpdateSandbox::pumpUntil(installer, [&] { return out.finished || installer.filesDone() == 5; }));
    ASSERT_FALSE(out.finished);
    ASSERT_TRUE(out.waited);
    EXPECT_EQ(out.failure, InstallFailure::FAILED_DOWNLOAD);
    EXPECT_EQ(installer.waitingFiles(), std::vector<std::string>{"res/a/cut.bin"});
    const std::string part = installer.stagingPath("1.0.1") + "res/a/cut.bin.part";
    ASSERT_TRUE(fs::exists(part));
    // Measured on disk and not assumed to be 20000: the test asks only that some but not all bytes
    // are there, and uses the real size for the expected range.
    const auto staged = static_cast<std::int64_t>(fs::file_size(part));
    ASSERT_GT(staged, 0);
    ASSERT_LT(staged, 70000);
    EXPECT_EQ(resourceVersion(), "1.0.0");

    box.clearRequests();
    // The same installer, plan and Outcome carry on, so the finish callback overwrites the failure
    // stored while the file waited.
    installer.retryWaiting();
    ASSERT_TRUE(UpdateSandbox::pumpUntil(installer, [&] { return out.finished; }));
    EXPECT_EQ(out.failure, InstallFailure::NONE);
    // Only the failed file is asked again, from the bytes of it already staged.
    const auto requests = box.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("cut.bin"), std::string::npos);
    EXPECT_NE(requests[0].find("range bytes=" + std::to_string(staged) + "- -> 206"), std::string::npos)
        << requests[0];
    EXPECT_EQ(readFile(box.updatePath + "res/a/cut.bin"), cut);
    // The seed is 10 + i, so the last of the five files, with i = 4, was made with 14.
    EXPECT_EQ(readFile(box.updatePath + "res/b/other4.bin"), patternBytes(40000, 14));
    EXPECT_EQ(resourceVersion(), "1.0.1");
    EXPECT_FALSE(out.wentBack);
}

TEST(UpdateResumeTest, FinishedFilesOfTheRecordsCountAsDoneAndAreNotFetched) {
    UpdateSandbox box;
    const std::string big = patternBytes(8u << 20, 8);
    box.put("res/one.bin", patternBytes(70000, 5));
    box.put("res/two.bin", patternBytes(50000, 6));
    // A file without bytes needs no transfer, yet it must count as done and exist in its live
    // place at the end.
    box.put("res/empty.txt", "");
    box.put("res/big.bin", big);
    ASSERT_TRUE(box.publish("1.0.1").ok);
    box.records().setResourceVersion_("1.0.0");
    dev::UpdateStoreOptions slow;
    // At 4 MiB a second the 8 MiB file needs about two seconds, which gives the small files time
    // to finish while it is under way.
    slow.throttle = 4 << 20;
    box.serve(slow);
    {
        UpdateInstaller installer(box.records(), installerOptions(box));
        Outcome out;
        begin(installer, box.plan("1.0.1"), out);
        // The small files are in, and some of the big one is staged.
        ASSERT_TRUE(UpdateSandbox::pumpUntil(
            installer, [&] { return installer.filesDone() == 3 && out.lastDone > 120000 + (64 << 10); }));
        // The three done files are one.bin, two.bin and empty.txt. Their bytes come to 70000 +
        // 50000 = 120000, and what is counted above that belongs to big.bin.
        ASSERT_FALSE(out.finished);
        installer.stop();
    }
    for (const std::string& line : box.requests())
        EXPECT_EQ(line.find("empty.txt"), std::string::npos) << "a file of no bytes is not fetched";
    {
        // Opened only after the first installer is gone, and out of scope again before the second
        // one starts.
        DownloadInfo info;
        ASSERT_TRUE(info.openDB(box.updatePath, "download.db"));
        auto all = info.getAll();
        EXPECT_EQ(all["res/one.bin"].finishedSize, 70000);
        EXPECT_EQ(all["res/two.bin"].finishedSize, 50000);
        EXPECT_EQ(all["res/two.bin"].version, "1.0.1");
        // The table does not count the staged part of an unfinished file. The resumed request
        // further down still asks for a range, so that offset does not come from here.
        EXPECT_EQ(all["res/big.bin"].finishedSize, 0);
    }

    box.serve();
    box.clearRequests();
    UpdateInstaller installer(box.records(), installerOptions(box));
    Outcome out;
    begin(installer, box.plan("1.0.1"), out);
    // Before anything is checked or fetched, the first progress shows what the records hold.
    ASSERT_GE(out.progressCalls, 1);
    // 70000 + 50000 from the finished records; the staged bytes of big.bin are not in this first
    // report.
    EXPECT_EQ(out.lastDone, 120000);
    ASSERT_TRUE(UpdateSandbox::pumpUntil(installer, [&] { return out.finished || out.waited; }));
    ASSERT_EQ(out.failure, InstallFailure::NONE);
    const auto requests = box.requests();
    // With two files done by the records and one empty, big.bin is the only file left to ask for.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("big.bin"), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find("range bytes="), std::string::npos) << requests[0];
    EXPECT_EQ(readFile(box.updatePath + "res/big.bin"), big);
    EXPECT_TRUE(fs::exists(box.updatePath + "res/empty.txt"));
    EXPECT_EQ(resourceVersion(), "1.0.1");
    // A completed update leaves the table empty.
    DownloadInfo info;
    ASSERT_TRUE(info.openDB(box.updatePath, "download.db"));
    EXPECT_TRUE(info.getAll().empty());
}

TEST(UpdateUnpackTest, HostileArchivesFailAndWriteNothingOutsideStaging) {
    struct Case {
        const char* name;
        std::vector<ZipMember> members;
    };
    // The archives are published and transferred like any other object, so the failure has to come
    // from unpacking. The first three rows turn on member names, the last two on sizes: 2^30 bytes
    // in one member, and 1 MiB in a member listed with 10.
    const Case cases[] = {
        {"parent escape", {{"ok.txt", 10}, {"../../x", 10}}},
        {"absolute", {{"/abs", 10}}},
        {"into the logic", {{"src/app/evil.txt", 10}}},
        {"bomb", {{"zeros.bin", 1ull << 30}}},
        // The directory says little; the bytes themselves are counted.
        {"size that lies", {{"ok.txt", 1 << 20, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateSandbox box;
        box.put("res/readme.txt", "kept");
        // An absolute name points into the sandbox, so a fault writes nowhere else.
        const fs::path absolute = box.dir / "abs";
        // The table is const and the sandbox path is known only now, so the name is replaced in a
        // copy.
        std::vector<ZipMember> members = c.members;
        for (ZipMember& m : members)
            if (m.name == "/abs") m.name = absolute.string();
        writeZipMembers(box.root / "res" / "pack.zip", members);
        ASSERT_TRUE(box.publish("1.0.1").ok);
        box.records().setResourceVersion_("1.0.0");
        box.serve();
        UpdateInstaller installer(box.records(), installerOptions(box));
        Outcome out = runInstall(installer, box.plan("1.0.1"));
        EXPECT_EQ(out.failure, InstallFailure::FAILED_UNZIP);
        EXPECT_EQ(out.path, "res/pack.zip");
        // One bad archive holds back the whole version: neither readme.txt, which has nothing
        // wrong with it, nor ok.txt, the harmless first member of the first row, may go live.
        expectNothingLive(box, {"res/readme.txt", "res/pack.zip", "res/ok.txt", "src/app/evil.txt"}, "1.0.0");
        // This is one level above the update folder, a place a climbing name could reach.
        EXPECT_FALSE(fs::exists(box.dir / "data" / "x"));
        EXPECT_FALSE(fs::exists(absolute));
        // Members written before the failure must not stay behind in staging either.
        EXPECT_FALSE(fs::exists(installer.stagingPath("1.0.1") + "unpacked"));
    }
}

TEST(UpdateUnpackTest, ArchiveUnpacksBesideItself) {
    UpdateSandbox box;
    writeZipMembers(box.root / "res" / "maps" / "pack.zip", {{"a/one.txt", 100}, {"two.txt", 5}});
    ASSERT_TRUE(box.publish("1.0.1").ok);
    box.records().setResourceVersion_("1.0.0");
    box.serve();
    UpdateInstaller installer(box.records(), installerOptions(box));
    Outcome out = runInstall(installer, box.plan("1.0.1"));
    ASSERT_EQ(out.failure, InstallFailure::NONE);
    // Members land relative to the folder of their archive: a/one.txt from res/maps/pack.zip
    // becomes res/maps/a/one.txt. The archive itself is installed as well.
    EXPECT_EQ(fs::file_size(box.updatePath + "res/maps/a/one.txt"), 100u);
    EXPECT_EQ(fs::file_size(box.updatePath + "res/maps/two.txt"), 5u);
    EXPECT_TRUE(fs::exists(box.updatePath + "res/maps/pack.zip"));
}

TEST_F(UpdateInstallTest, InterruptedInstallIsFinishedAtTheNextStart) {
    box.serve();
    // A folder where a file must go stops the moves half way, as a crash would.
    fs::create_directories(box.updatePath + "res/ui/button.png/blocked");
    {
        UpdateInstaller installer(box.records(), installerOptions(box));
        Outcome out = runInstall(installer, box.plan("1.0.1"));
        EXPECT_EQ(out.failure, InstallFailure::FAILED_INSTALL);
    }
    ASSERT_TRUE(fs::exists(box.updatePath + "install.journal"));
    // The version is recorded only after the moves, so a journal together with the old version
    // marks an install that stopped in between.
    EXPECT_EQ(resourceVersion(), "1.0.0");
    // Without this the same move would fail again. Moves made before the stop are not undone here,
    // so recover has to accept files that are already in place.
    fs::remove_all(box.updatePath + "res/ui/button.png");

    UpdateInstaller installer(box.records(), installerOptions(box));
    // No plan is given and start is not called: the journal and the staged files must be enough to
    // finish, without a transfer.
    ASSERT_TRUE(installer.recover());
    EXPECT_EQ(readFile(box.updatePath + "res/ui/button.png"), patternBytes(70000, 2));
    EXPECT_EQ(readFile(box.updatePath + "src/app/logic.txt"), "return the logic");
    EXPECT_EQ(resourceVersion(), "1.0.1");
    EXPECT_FALSE(fs::exists(box.updatePath + "install.journal"));
    // The journal is gone after the first call, so there is nothing left to finish.
    EXPECT_FALSE(installer.recover());
}

TEST_F(UpdateInstallTest, AlteredJournalIsDropped) {
    box.serve();
    fs::create_directories(box.updatePath + "res/ui/button.png/blocked");
    {
        UpdateInstaller installer(box.records(), installerOptions(box));
        // The outcome is not looked at; this run only serves to leave a genuine journal behind.
        runInstall(installer, box.plan("1.0.1"));
    }
    // With the obstacle gone the moves could succeed, so a false from recover below is due to the
    // altered journal.
    fs::remove_all(box.updatePath + "res/ui/button.png");
    const std::string journalFile = box.updatePath + "install.journal";
    auto journal = nlohmann::json::parse(readFile(journalFile));
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> alter;
    };
    // The added space of the first row leaves the list the same JSON but not the same bytes. The
    // last two rows change one end of the first move each, the source and then the target.
    const Case cases[] = {
        {"list changed", [](nlohmann::json& j) { j["list"] = j["list"].get<std::string>() + " "; }},
        {"version changed", [](nlohmann::json& j) { j["version"] = "9.9.9"; }},
        {"move from outside staging", [](nlohmann::json& j) { j["moves"][0][0] = "/etc/passwd"; }},
        {"move out of the folder", [](nlohmann::json& j) { j["moves"][0][1] = "../../outside"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the genuine journal, so a row carries its own alteration and no other.
        nlohmann::json altered = journal;
        c.alter(altered);
        // Written anew for each row, since recover may have removed the last one. The temporary
        // stream closes at the end of the statement, so the text is complete on disk before
        // recover reads it.
        std::ofstream(journalFile) << altered.dump();
        UpdateInstaller installer(box.records(), installerOptions(box));
        EXPECT_FALSE(installer.recover());
        EXPECT_EQ(resourceVersion(), "1.0.0");
        // The refusal must come before the moves: even in the rows that leave the moves as they
        // were, the button may not appear.
        EXPECT_FALSE(fs::exists(box.updatePath + "res/ui/button.png"));
        EXPECT_FALSE(fs::exists(box.dir / "outside"));
    }
}

}  // namespace
}  // namespace ozu::test
