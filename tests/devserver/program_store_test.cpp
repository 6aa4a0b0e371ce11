// The program and its store: what it answered stays answered when it is killed, and a damaged
// store keeps it from starting. A copy of the program outside the checkout still finds its tables.
#include <signal.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/dev_program.h"

namespace ozu::test {
namespace {

std::set<std::string> storedValueTypes(const std::filesystem::path& db) {
    std::set<std::string> kinds;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, "SELECT value_type FROM client_values", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            kinds.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return kinds;
}

// Writers keep saving values on four connections; the program is killed with SIGKILL while they
// do. Every value it had answered for is in the store afterwards.
TEST(DevServerProgramStoreTest, AKillInABurstOfWritesLosesNoAnsweredWrite) {
    DevServerHost sandbox;
    const std::filesystem::path db = sandbox.dir() / "burst.db";
    auto program = std::make_unique<DevServerProgram>(OZU_DEVSERVER_BIN, sandbox.dir(),
                                                      std::vector<std::string>{"--db", db.string()});
    ASSERT_FALSE(program->hostPort().empty()) << program->errors();
    nlohmann::json login = program->post({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
    ASSERT_TRUE(login.contains("token"));

    std::mutex mutex;
    std::set<std::string> answered;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            httplib::Client http("http://" + program->hostPort());
            http.set_keep_alive(true);
            http.set_read_timeout(5);
            for (int i = 0; i < 20000 && !stop; ++i) {
                const std::string kind = "w" + std::to_string(w) + "_" + std::to_string(i);
                nlohmann::json payload = {{"mid", mid::SAVE_CLIENT_DATA},
                                          {"token", login["token"]},
                                          {"value_type", kind},
                                          {"value", i}};
                auto res = http.Post("/api", httplib::Params{{"payload", payload.dump()}});
                if (!res || res->status != 200) break;
                if (nlohmann::json::parse(res->body, nullptr, false).contains("error_code")) break;
                std::lock_guard lock(mutex);
                answered.insert(kind);
            }
        });
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        {
            std::lock_guard lock(mutex);
            if (answered.size() >= 400) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(program->stop(SIGKILL), 128 + SIGKILL);
    stop = true;
    for (auto& t : writers) t.join();
    ASSERT_GE(answered.size(), 400u);

    // The store opens again, checked, and holds every answered write.
    program = std::make_unique<DevServerProgram>(OZU_DEVSERVER_BIN, sandbox.dir(),
                                                 std::vector<std::string>{"--db", db.string()});
    ASSERT_FALSE(program->hostPort().empty()) << program->errors();
    EXPECT_EQ(program->stop(SIGTERM), 0);
    const std::set<std::string> stored = storedValueTypes(db);
    std::size_t lost = 0;
    for (const std::string& kind : answered) lost += stored.count(kind) ? 0 : 1;
    EXPECT_EQ(lost, 0u) << "of " << answered.size() << " answered writes";
}

TEST(DevServerProgramStoreTest, ADamagedStoreEndsTheProgramWithItsPathAndTheReason) {
    DevServerHost sandbox;
    const std::filesystem::path db = sandbox.dir() / "not_a_store.db";
    std::ofstream(db, std::ios::binary) << std::string(8192, 'x');
    DevServerProgram program(OZU_DEVSERVER_BIN, sandbox.dir(), {"--db", db.string()});
    EXPECT_TRUE(program.hostPort().empty());
    EXPECT_EQ(program.stop(SIGTERM), 1);
    EXPECT_NE(program.errors().find(db.string() + " is damaged: file is not a database"), std::string::npos)
        << program.errors();
}

// The program as a build folder outside the checkout holds it, started from a third folder and
// told no tables: it finds those of the checkout it was configured from.
TEST(DevServerProgramStoreTest, AProgramOutsideTheCheckoutFindsItsTablesFromAnyFolder) {
    DevServerHost sandbox;
    const std::filesystem::path elsewhere = sandbox.dir() / "elsewhere";
    const std::filesystem::path cwd = sandbox.dir() / "somewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(cwd);
    std::filesystem::copy_file(OZU_DEVSERVER_BIN, elsewhere / "ozu-devserver");
    DevServerProgram program((elsewhere / "ozu-devserver").string(), sandbox.dir(),
                             {"--db", (sandbox.dir() / "store.db").string(), "--reset"},
                             DevServerProgram::Launch{false, cwd});
    ASSERT_FALSE(program.hostPort().empty()) << program.errors();
    const nlohmann::json answer = program.post({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
    EXPECT_FALSE(answer.value("token", "").empty()) << answer.dump();
    EXPECT_EQ(program.stop(SIGTERM), 0);
}

}  // namespace
}  // namespace ozu::test
