/*
 * Runs the downloader against a development server on loopback and checks both what it reports and
 * what it leaves in the destination file. A helper starts a transfer and polls until the finish
 * callback has stored the result, while the tests vary range support, speed, staged bytes and the
 * byte cap. The last test polls by hand, since it cancels its transfer and expects no callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/file_utils.h"
#include "engine/net/file_downloader.h"
#include "update_fixture.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// Turns the download into a blocking call: the loop polls until the finish callback has copied the
// result out. The wait is bounded at ten seconds, so a callback that does not come fails the
// expectation instead of hanging the run.
engine::DownloadResult fetch(engine::FileDownloader& d, const std::string& url, const std::string& dest,
                             std::int64_t offset, std::int64_t maxBytes = 0, int stallSeconds = 10) {
    engine::DownloadResult out;
    bool done = false;
    d.download(
        url, dest, offset, stallSeconds, {},
        [&](const engine::DownloadResult& r) {
            out = r;
            done = true;
        },
        maxBytes);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        d.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done);
    return out;
}

TEST(FileDownloaderTest, AnswersToARangeDecideWhatTheFileKeeps) {
    UpdateSandbox box;
    const std::string bytes = patternBytes(5000, 4);
    fs::create_directories(box.store / "android");
    std::ofstream(box.store / "android" / "f.bin", std::ios::binary) << bytes;
    const std::string md5 = engine::FileUtils::md5OfData(bytes);
    struct Case {
        const char* name;
        bool serverRanges;
        std::string staged;
        std::int64_t offset;
        std::int64_t maxBytes;
        const char* file;
        int result;
        long code;
        // Expected in the two rows that end with an empty file, the 416 and the one over the cap;
        // the 404 is not fatal and leaves the staged bytes.
        bool fatal;
        std::int64_t sizeAfter;
    };
    const std::string prefix = bytes.substr(0, 1200);
    // Each row sets what is on disk and what is asked for against what must be left. In the first,
    // 1200 bytes are staged and the server sends the other 3800, which gives the 5000 of
    // sizeAfter.
    const Case cases[] = {
        {"206 continues", true, prefix, 1200, 0, "f.bin", engine::FileDownloader::RESULT_SUCCESS, 206, false,
         5000},
        {"200 starts again", false, prefix, 1200, 0, "f.bin", engine::FileDownloader::RESULT_SUCCESS, 200,
         false, 5000},
        {"offset above the staged bytes starts at 0", true, prefix, 3000, 0, "f.bin",
         engine::FileDownloader::RESULT_SUCCESS, 200, false, 5000},
        // Past the end: the transport calls a 416 a success; the partial file is emptied.
        {"416 empties the file", true, bytes, 5000, 0, "f.bin", engine::FileDownloader::RESULT_STATUS, 416,
         true, 0},
        {"404 keeps the bytes", true, prefix, 1200, 0, "missing", engine::FileDownloader::RESULT_STATUS, 404,
         false, 1200},
        {"over the cap", true, "", 0, 4000, "f.bin", engine::FileDownloader::RESULT_TOO_LARGE, 200, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dev::UpdateStoreOptions o;
        o.ignoreRanges = !c.serverRanges;
        box.serve(o);
        const std::string dest = (box.dir / "f.part").string();
        // Opening for output truncates, so a row starts from its own staged bytes and not from the
        // file the row before left.
        std::ofstream(dest, std::ios::binary) << c.staged;
        engine::FileDownloader d;
        auto r = fetch(d, box.baseUrl() + "android/" + c.file, dest, c.offset, c.maxBytes);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.fatal, c.fatal);
        EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(dest)), c.sizeAfter);
        if (c.result == engine::FileDownloader::RESULT_SUCCESS) {
            // The digest is that of the whole file, so in the 206 row it has to take in the 1200
            // staged bytes as well as the 3800 received.
            EXPECT_EQ(r.md5, md5);
            EXPECT_EQ(readFile(dest), bytes);
        }
    }
}

// A cut-off of one second: a trickle below the floor ends there as a silent answer does, while an
// answer above the floor goes on past it to the end of the file.
TEST(FileDownloaderTest, ATrickleEndsAtTheStallCutOff) {
    UpdateSandbox box;
    // At 200 bytes a second these 6144 bytes would need about 30 seconds, far more than the
    // cut-off of one second.
    const std::string bytes = patternBytes(6 * 1024, 6);
    fs::create_directories(box.store / "android");
    std::ofstream(box.store / "android" / "f.bin", std::ios::binary) << bytes;
    struct Case {
        const char* name;
        std::int64_t bytesPerSecond;
        int result;
    };
    const Case cases[] = {
        {"200 bytes a second", 200, engine::FileDownloader::RESULT_TRANSFER},
        {"three times the floor, two seconds long", 3 * engine::FileDownloader::MIN_BYTES_PER_SECOND,
         engine::FileDownloader::RESULT_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dev::UpdateStoreOptions o;
        o.throttle = c.bytesPerSecond;
        box.serve(o);
        const std::string dest = (box.dir / "f.part").string();
        // A partial file from the row before must not be there when this one starts at offset 0.
        fs::remove(dest);
        engine::FileDownloader d;
        const auto started = std::chrono::steady_clock::now();
        const auto r = fetch(d, box.baseUrl() + "android/f.bin", dest, 0, 0, 1);
        // The bound of 1.5 below lies between the cut-off and the two seconds the faster row
        // needs. The bound of 3.0 leaves room for a busy machine and is still far under 30
        // seconds.
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(r.result, c.result);
        if (c.result == engine::FileDownloader::RESULT_SUCCESS) {
            EXPECT_EQ(readFile(dest), bytes);
            EXPECT_GT(took, 1.5) << "it ran past the cut-off";
        } else {
            EXPECT_LT(took, 3.0) << "a trickle is cut near the cut-off, not at the file's end";
        }
    }
}

TEST(FileDownloaderTest, CancelledTransferNeverCallsBack) {
    UpdateSandbox box;
    fs::create_directories(box.store / "android");
    std::ofstream(box.store / "android" / "f.bin", std::ios::binary) << patternBytes(1 << 20, 5);
    dev::UpdateStoreOptions slow;
    // 1 MiB at 256 KiB a second lasts about four seconds, so the transfer is still running when it
    // is cancelled after 300 ms.
    slow.throttle = 256 << 10;
    box.serve(slow);
    engine::FileDownloader d;
    bool called = false;
    int id = d.download(
        box.baseUrl() + "android/f.bin", (box.dir / "f.part").string(), 0, 10,
        [&](std::int64_t, std::int64_t, double) { called = true; },
        [&](const engine::DownloadResult&) { called = true; });
    // Nothing is polled during this sleep, and the flag covers it too: reports have to wait for
    // poll, and those due by now must be dropped by the cancel.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    d.cancel(id);
    for (int i = 0; i < 20; ++i) {
        d.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(d.active(), 0u);
}

}  // namespace
}  // namespace ozu::test
