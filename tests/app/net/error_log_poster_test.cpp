/*
 * Runs ErrorLogPoster against a fake game server, with error rows in a temporary database and dump
 * files in a temporary support folder. Test time is moved by hand: run() starts the poster,
 * advance() carries it past the thirty-second mark where it uploads, and pumpUntil() or settle()
 * lets the network work finish. The server's /log handler takes its answer from fixture fields, so
 * a test steers it through refusedDump, rowStatus and gate. What was accepted must vanish from
 * disk or database, and what was refused must stay.
 */
#include "app/net/error_log_poster.h"

#include <filesystem>
#include <fstream>
#include <future>

#include "app/storage/database.h"
#include "app/storage/error_log.h"
#include "backend_fixture.h"
#include "engine/io/json_helpers.h"
#include "engine/net/zlib_stream.h"

namespace ozu::test {
namespace {

using Answer = FakeGameServer::Answer;
namespace fs = std::filesystem;

class PosterTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "ozu-poster-XXXXXX").string();
        // mkdtemp writes the unique suffix over the six X in place, so it gets the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "support");
        ASSERT_TRUE(db.init(dir / "documents"));
        poster = std::make_unique<ErrorLogPoster>(
            *backend, scheduler, [this] { return db.errorLog(); },
            [this] { return (dir / "support").string(); });
        server.onPath("/log", [this](const FakeGameServer::Request& r) {
            for (auto& p : r.parts) {
                if (p.name == refusedDump) return Answer{.status = 500};
            }
            // Holds the answer back until the test fulfils the promise. get_future() works once
            // per promise, so a gated test may cause just one upload that gets this far.
            if (gate) gate->get_future().wait();
            return Answer{.status = rowStatus.load()};
        });
    }
    void TearDown() override {
        // The poster was built on the backend and the scheduler, so it goes before the base
        // fixture's own teardown.
        poster.reset();
        BackendTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dump(const std::string& name) {
        std::string path = (dir / "support" / name).string();
        std::ofstream(path) << name;
        return path;
    }
    std::vector<FakeGameServer::Request> uploads() const {
        std::vector<FakeGameServer::Request> out;
        for (auto& r : server.requests()) {
            if (r.path == "/log") out.push_back(r);
        }
        return out;
    }
    std::vector<std::string> storedLogs() {
        std::vector<std::string> out;
        for (auto& row : db.errorLog()->getAll()) out.push_back(row["log"].get<std::string>());
        return out;
    }
    // A payload that does not inflate or parse becomes null, whose size is 0, so a row count check
    // fails on it.
    nlohmann::json uploadedRows(const FakeGameServer::Request& r) const {
        auto text = engine::inflateZlib(r.part("payload")->content);
        return text ? engine::jsonDecode(*text).value_or(nullptr) : nullptr;
    }

    fs::path dir;
    Database db;
    std::unique_ptr<ErrorLogPoster> poster;
    std::string refusedDump;
    std::atomic<int> rowStatus{200};
    std::unique_ptr<std::promise<void>> gate;
};

TEST_F(PosterTest, NothingIsSentOrDeletedBeforeALogAddressExists) {
    db.errorLog()->add("boom");
    std::string path = dump("a.dmp");
    poster->run();
    for (int run = 0; run < 2; ++run) {
        advance(30.25);
        settle(50);
    }
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(storedLogs(), std::vector<std::string>{"boom"});
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(PosterTest, AcceptedRowsGoButRowsWrittenMeanwhileStay) {
    login();
    db.errorLog()->add("first");
    db.errorLog()->add("second");
    gate = std::make_unique<std::promise<void>>();
    poster->run();
    advance(29.75);
    settle(30);
    EXPECT_TRUE(uploads().empty());
    advance(0.5);
    ASSERT_TRUE(pumpUntil([&] { return uploads().size() == 1; }));
    // This row arrives after the upload was sent and before it is accepted. Clearing the whole log
    // on success would lose it, and the wait below for one remaining row would time out.
    db.errorLog()->add("while in flight");
    gate->set_value();
    ASSERT_TRUE(pumpUntil([&] { return storedLogs().size() == 1; }));
    EXPECT_EQ(storedLogs(), std::vector<std::string>{"while in flight"});
    auto rows = uploadedRows(uploads()[0]);
    ASSERT_EQ(rows.size(), 2u);
    for (const char* key : {"rowid", "time", "app_v", "version", "isCrash", "dump", "log"})
        EXPECT_TRUE(rows[0].contains(key)) << key;
    EXPECT_EQ(rows[1]["log"], "second");
}

TEST_F(PosterTest, RefusedRowsStayForTheNextRunAndManyRowsGoInBatches) {
    login();
    for (int i = 0; i < 120; ++i) db.errorLog()->add("error " + std::to_string(i));
    rowStatus = 500;
    poster->run();
    advance(30.25);
    ASSERT_TRUE(pumpUntil([&] { return uploads().size() == 1; }));
    // Gives a second batch time to arrive, so that the count below proves the refusal ended the
    // run.
    settle(50);
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_EQ(storedLogs().size(), 120u);

    rowStatus = 200;
    advance(30.25);
    ASSERT_TRUE(pumpUntil([&] { return storedLogs().empty(); }));
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 4u);
    // Four uploads are one refused and three accepted; with 20 rows in the last, the two before it
    // carry the other 100, 50 each.
    EXPECT_EQ(uploadedRows(sent[1]).size(), ErrorLogPoster::ROWS_PER_UPLOAD);
    EXPECT_EQ(uploadedRows(sent[3]).size(), 20u);
}

TEST_F(PosterTest, RefusedDumpStopsTheRunAndTheNextRunStartsWithIt) {
    login();
    std::string a = dump("a.dmp"), b = dump("b.dmp"), c = dump("c.dmp");
    dump("notes.txt");
    refusedDump = "b.dmp";
    poster->run();
    advance(30.25);
    ASSERT_TRUE(pumpUntil([&] { return uploads().size() == 2; }));
    settle(50);
    EXPECT_EQ(uploads().size(), 2u);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
    EXPECT_TRUE(fs::exists(c));

    refusedDump.clear();
    advance(30.25);
    // c goes last, so its disappearance means both dumps are through: b and c make four uploads
    // with the two before, which leaves none for notes.txt.
    ASSERT_TRUE(pumpUntil([&] { return !fs::exists(c); }));
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_NE(sent[2].part("b.dmp"), nullptr);
    EXPECT_NE(sent[3].part("c.dmp"), nullptr);
    EXPECT_TRUE(fs::exists(dir / "support" / "notes.txt"));
}

}  // namespace
}  // namespace ozu::test
