/*
 * Gives each storage test its own temporary directory, a Database built with hooks, and helpers
 * for looking at the files from outside. SetUp only constructs the Database, and a test opens it
 * with init(), so it can plant files first. The hooks read from and record into the fixture's
 * fields, which is how a test changes the current player or sees which volumes were set.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/storage/database.h"
#include "app/storage/sqlite_db.h"

namespace ozu::test {

// A database in a fresh temporary document directory, with hooks the test can steer.
class StorageTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ozu-storage-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the directory name can be taken from
        // pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The hook reads the field each time it is called, so a test may change serverTime after
        // the Database exists. The player id works the same way.
        hooks.serverTime = [this] { return serverTime; };
        hooks.appVersion = [] { return std::string("1.2.3"); };
        hooks.resourceVersion = [] { return std::string("1.2.3.45"); };
        hooks.generateUUID = [this] { return "uuid-" + std::to_string(++uuidCount); };
        hooks.setMusicVolume = [this](float v) { musicVolumes.push_back(v); };
        hooks.setEffectsVolume = [this](float v) { effectVolumes.push_back(v); };
        hooks.selfPlayerId = [this] { return playerId; };
        db = std::make_unique<Database>(hooks);
    }

    void TearDown() override {
        // The Database goes first so that its files are no longer in use when the directory is
        // removed. The error code overload keeps a failed clean-up from throwing.
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // May be called again in the same test to load from the files once more. A failed assertion
    // leaves only this helper, so the test body goes on with the failure recorded.
    void init() { ASSERT_TRUE(db->init(dir)) << "a file failed"; }

    // A separate connection, as another program would see the file.
    std::unique_ptr<SqliteDb> raw(const std::string& file) { return SqliteDb::open(dir / file); }

    void rawExec(const std::string& file, const char* script);

    std::int64_t count(const std::string& file, const std::string& table);
    std::set<std::string> tables(const std::string& file);
    std::set<std::string> columns(const std::string& file, const std::string& table);
    // The schema text of every table, to tell whether an init touched it.
    std::string schemaText(const std::string& file);

    std::filesystem::path dir;
    StorageHooks hooks;
    std::unique_ptr<Database> db;
    std::int64_t serverTime = 0;
    int uuidCount = 0;
    std::vector<float> musicVolumes;
    std::vector<float> effectVolumes;
    // Resetting it stands for a client with no self-player.
    std::optional<std::int64_t> playerId = 1000001;
};

}  // namespace ozu::test
