/*
 * Runs a real development server over a small store of one 1000 byte file and fetches it by HTTP
 * under /res/. Each test calls start(), which builds the server on that store, applies the test's
 * options and returns a client bound to the port it listens on. The answers are compared with the
 * bytes kept in memory, and the server's log lines for /res/ are collected for checking. The tests
 * cover byte ranges, paths that lead out of the store, and the switches that imitate a poor
 * network.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "devserver/dev_server.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

class UpdateStoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ozu-store-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "store" / "android");
        // The letters repeat every 26 bytes, and 100 is no multiple of 26, so a range that wrongly
        // began at 0 would not match.
        for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
        std::ofstream(dir / "store" / "android" / "misc.json.0123", std::ios::binary) << bytes;
        // Lies beside the store, not in it; its text is what the path test looks for in the
        // answers.
        std::ofstream(dir / "secret.txt") << "outside";
    }
    void TearDown() override {
        // The log callback uses `mutex` and `lines`, which are declared after the server and so
        // destroyed before it. Stopping the server here keeps it from logging into dead members.
        server.reset();
        fs::remove_all(dir);
    }
    // May be called again within a test: the new server and client replace the old ones, so a
    // reference from an earlier call is no longer valid.
    httplib::Client& start(dev::UpdateStoreOptions o = {}) {
        dev::DevServerOptions options;
        options.tables = fs::path(OZU_SOURCE_DIR) / "src" / "data" / "tables";
        o.store = dir / "store";
        options.log = [this](std::string_view line) {
            // The server may log from its own threads while the test reads `lines`.
            std::lock_guard lock(mutex);
            if (line.find("/res/") != std::string_view::npos) lines.emplace_back(line);
        };
        server = std::make_unique<dev::DevServer>(options);
        server->setUpdateStore(o);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->listen(0));
        return *client;
    }

    fs::path dir;
    std::string bytes;
    std::unique_ptr<dev::DevServer> server;
    std::unique_ptr<httplib::Client> client;
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(UpdateStoreTest, ServesRangesAndRefusesOnesPastTheEnd) {
    httplib::Client& c = start();
    const std::string path = "/res/android/misc.json.0123";
    auto whole = c.Get(path, {{"Accept-Encoding", "gzip, deflate"}});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, bytes);
    EXPECT_FALSE(whole->has_header("Content-Encoding"));

    auto rest = c.Get(path, {{"Range", "bytes=100-"}});
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->status, 206);
    EXPECT_EQ(rest->body, bytes.substr(100));
    EXPECT_EQ(rest->get_header_value("Content-Range"), "bytes 100-999/1000");

    // The last byte is number 999, so 1000 is the first start past the end.
    for (const char* past : {"bytes=1000-", "bytes=5000-"}) {
        auto r = c.Get(path, {{"Range", past}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 416) << past;
        EXPECT_EQ(r->get_header_value("Content-Range"), "bytes */1000");
    }
    std::lock_guard lock(mutex);
    // One line for each of the four requests, in order; the second is the range from 100.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[1].find("range bytes=100- -> 206"), std::string::npos) << lines[1];
}

TEST_F(UpdateStoreTest, NothingOutsideTheStoreIsServed) {
    httplib::Client& c = start();
    // Plain dots, dots as percent codes, a climb from a subdirectory, an absolute path after a
    // double slash, and a name that is simply not there.
    for (const char* path : {"/res/../secret.txt", "/res/%2e%2e/secret.txt", "/res/android/../../secret.txt",
                             "/res//etc/passwd", "/res/android/missing"}) {
        auto r = c.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        EXPECT_EQ(r->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(UpdateStoreTest, PoorNetworkSwitches) {
    const std::string path = "/res/android/misc.json.0123";
    {
        dev::UpdateStoreOptions o;
        o.dropAfter = 300;
        auto r = start(o).Get(path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body, bytes.substr(0, 300));
        // A body shorter than its Content-Length would be a failed read for the client and leave
        // `r` empty. Without that header the 300 bytes pass as a whole answer.
        EXPECT_FALSE(r->has_header("Content-Length"));
    }
    {
        dev::UpdateStoreOptions o;
        o.corrupt = "misc.json";
        auto r = start(o).Get(path);
        ASSERT_TRUE(r);
        // Asserted, because the loop below indexes both by the same position.
        ASSERT_EQ(r->body.size(), bytes.size());
        int differ = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) differ += r->body[i] != bytes[i];
        EXPECT_EQ(differ, 1);
    }
    {
        dev::UpdateStoreOptions o;
        o.ignoreRanges = true;
        auto r = start(o).Get(path, {{"Range", "bytes=100-"}});
        ASSERT_TRUE(r);
        // The 200 is the client's one sign that the body starts at byte 0, not at 100.
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, bytes);
    }
}

}  // namespace
}  // namespace ozu::test
