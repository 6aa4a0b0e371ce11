#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scheduler.h"

namespace ozu {

class Backend;
class ErrorLog;

// Sends the stored error rows and the crash dump files to the log endpoint: two independent
// chains, each running again 30 seconds after it has finished.
class ErrorLogPoster {
public:
    static constexpr double UPLOAD_INTERVAL = 30;
    // Rows per upload, so one request stays a reasonable size (500 rows of 16 KB could be 8 MB).
    static constexpr std::size_t ROWS_PER_UPLOAD = 50;

    // `errorLog` gives the current record (none before the local files are open); `supportDir`
    // is where the crash handler leaves its ".dmp" files.
    ErrorLogPoster(Backend& backend, engine::Scheduler& scheduler, std::function<ErrorLog*()> errorLog,
                   std::function<std::string()> supportDir);
    ~ErrorLogPoster();
    ErrorLogPoster(const ErrorLogPoster&) = delete;
    ErrorLogPoster& operator=(const ErrorLogPoster&) = delete;

    // Starts both chains; their first runs come 30 seconds later.
    void run();

private:
    void scheduleRows();
    void scheduleDumps();
    void postRows();
    void postRowBatch(nlohmann::json rows, std::size_t from);
    void postDumps();
    void postDump(std::vector<std::string> paths, std::size_t index);

    Backend& backend_;
    engine::Scheduler& scheduler_;
    std::function<ErrorLog*()> errorLog_;
    std::function<std::string()> supportDir_;
    int rowsTimer_ = 0;
    int dumpsTimer_ = 0;
    bool started_ = false;
    // Lets an upload that answers after our end know it must not touch us.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
