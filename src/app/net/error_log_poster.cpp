/*
 * Uploads error rows and crash dumps in two chains that do not wait for each other. Each chain
 * waits on its timer, gathers what is there, sends one piece, and lets the answer's callback send
 * the next. A refused piece, or the end of the list, leads back to the timer.
 */
#include "app/net/error_log_poster.h"

#include <cstdio>

#include "app/net/backend.h"
#include "app/storage/error_log.h"
#include "engine/io/json_helpers.h"
#include "engine/native/platform_info.h"

namespace ozu {

namespace {

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

ErrorLogPoster::ErrorLogPoster(Backend& backend, engine::Scheduler& scheduler,
                               std::function<ErrorLog*()> errorLog, std::function<std::string()> supportDir)
    : backend_(backend),
      scheduler_(scheduler),
      errorLog_(std::move(errorLog)),
      supportDir_(std::move(supportDir)) {}

ErrorLogPoster::~ErrorLogPoster() {
    *alive_ = false;
    // Timer callbacks hold a bare this and do not test the flag, so pending ones must be cancelled
    // here. An id of 0 means none is pending.
    if (rowsTimer_) scheduler_.unscheduleGlobal(rowsTimer_);
    if (dumpsTimer_) scheduler_.unscheduleGlobal(dumpsTimer_);
}

void ErrorLogPoster::run() {
    if (started_) return;
    started_ = true;
    scheduleRows();
    scheduleDumps();
}

void ErrorLogPoster::scheduleRows() {
    rowsTimer_ = scheduler_.scheduleGlobalOnce(
        [this](float) {
            // Cleared before the work, because postRows may set a new timer at once and its id
            // must survive.
            rowsTimer_ = 0;
            postRows();
        },
        static_cast<float>(UPLOAD_INTERVAL));
}

void ErrorLogPoster::scheduleDumps() {
    dumpsTimer_ = scheduler_.scheduleGlobalOnce(
        [this](float) {
            dumpsTimer_ = 0;
            postDumps();
        },
        static_cast<float>(UPLOAD_INTERVAL));
}

void ErrorLogPoster::postRows() {
    ErrorLog* log = errorLog_ ? errorLog_() : nullptr;
    nlohmann::json rows = log ? log->getAll() : nlohmann::json::array();
    if (!rows.is_array() || rows.empty()) return scheduleRows();
    postRowBatch(std::move(rows), 0);
}

// Works through one snapshot of the log: 120 rows go out as 0 to 49, 50 to 99 and 100 to 119, then
// from is 120 and the timer is set again.
void ErrorLogPoster::postRowBatch(nlohmann::json rows, std::size_t from) {
    if (from >= rows.size()) return scheduleRows();
    nlohmann::json batch = nlohmann::json::array();
    for (std::size_t i = from; i < rows.size() && batch.size() < ROWS_PER_UPLOAD; ++i)
        batch.push_back(rows[i]);
    std::size_t next = from + batch.size();
    // Encoded before the call, since the callback takes the batch by move.
    std::string text = engine::jsonEncode(batch);
    auto alive = alive_;
    backend_.log(0, text,
                 [this, alive, rows = std::move(rows), batch = std::move(batch), next](bool ok) mutable {
                     if (!*alive) return;
                     // Unsent rows stay in the log, and the next run reads it afresh from the
                     // first row.
                     if (!ok) return scheduleRows();
                     // Exactly the rows sent: rows written meanwhile wait for the next run.
                     if (ErrorLog* log = errorLog_ ? errorLog_() : nullptr) log->deleteLogs(batch);
                     postRowBatch(std::move(rows), next);
                 });
}

void ErrorLogPoster::postDumps() {
    std::string dir = supportDir_ ? supportDir_() : "";
    std::vector<std::string> dumps;
    if (!dir.empty()) {
        for (auto& path : engine::listFiles(dir)) {
            if (endsWith(path, ".dmp")) dumps.push_back(path);
        }
    }
    if (dumps.empty()) return scheduleDumps();
    postDump(std::move(dumps), 0);
}

void ErrorLogPoster::postDump(std::vector<std::string> paths, std::size_t index) {
    if (index >= paths.size()) return scheduleDumps();
    const std::string& path = paths[index];
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto alive = alive_;
    backend_.log(1, {{"filename", name}, {"path", path}},
                 [this, alive, paths = std::move(paths), index](bool ok) mutable {
                     if (!*alive) return;
                     if (!ok) return scheduleDumps();
                     // The file goes only after its upload succeeded. On a failure it and the
                     // dumps after it stay on disk for the next listing.
                     std::remove(paths[index].c_str());
                     postDump(std::move(paths), index + 1);
                 });
}

}  // namespace ozu
