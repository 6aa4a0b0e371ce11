#pragma once

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ozu {

// One file's download progress. It belongs to a list entry when version and size are the entry's.
struct DownloadRecord {
    std::string path;
    std::string version;
    std::int64_t size = 0;
    std::int64_t finishedSize = 0;
};

// The download records of one database file in the document folder ("download.db",
// "download_tmpres.db"). Only a hint of what is done: the staged files themselves decide.
class DownloadInfo {
public:
    DownloadInfo() = default;
    ~DownloadInfo();
    DownloadInfo(const DownloadInfo&) = delete;
    DownloadInfo& operator=(const DownloadInfo&) = delete;

    // Opens documentDir + name unless a store is open already; a file that cannot be opened is
    // deleted and made anew.
    bool openDB(const std::string& documentDir, const std::string& name);
    bool createTable();
    std::map<std::string, DownloadRecord> getAll();
    bool add(const DownloadRecord& record);
    // Adds a record in groups of ten: every tenth write of a module (its `writes` counter) commits
    // the group before it and begins the next.
    void save(const DownloadRecord& record, int& writes);
    void begin();
    void commit();
    void truncate();
    void close();

    bool isOpen() const { return db_ != nullptr; }
    bool inTransaction() const { return inTransaction_; }
    const std::string& dbName() const { return dbName_; }

private:
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* addStmt_ = nullptr;
    std::string dbName_;
    bool inTransaction_ = false;
};

}  // namespace ozu
