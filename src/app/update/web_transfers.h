#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/update/version_list.h"
#include "app/update/version_records.h"
#include "config.h"
#include "engine/net/file_downloader.h"

namespace ozu {

// The one place files marked for later are fetched, by the screens that need them now and by the
// background run alike: one transfer per path (a later request joins it), written to ".part" and
// renamed into place only once its size and digests match the list, so no reader ever sees half a
// file and a corrupt object leaves the old copy and its mark as they were.
class WebTransfers {
public:
    struct Options {
        // The update folder, ending with "/".
        std::string updatePath;
        // The store's download base.
        std::string baseUrl;
        Platform platform;
        int stallSeconds = 30;
    };
    // Bytes of this transfer so far.
    using Progress = std::function<void(std::int64_t received)>;
    // `ok`: the file is in place and its mark is gone; else `why` says what went wrong.
    struct Outcome {
        bool ok = false;
        int result = 0;
        long code = 0;
        std::string why;
    };
    using Done = std::function<void(const Outcome&)>;

    WebTransfers(VersionRecords& records, Options options);
    WebTransfers(const WebTransfers&) = delete;
    WebTransfers& operator=(const WebTransfers&) = delete;

    // Into the update folder, clearing the file's mark; or into `root` (ending with "/"), marks untouched.
    void fetch(const VersionEntry& entry, Progress progress, Done done, const std::string& root = "");
    // Runs the finished transfers' callbacks; call it every frame while busy() holds.
    void poll();
    bool busy() const { return !transfers_.empty(); }
    bool inFlight(const std::string& path) const { return transfers_.count(options_.updatePath + path) > 0; }
    // Transfers started over the run, for the tests that count requests.
    int started() const { return started_; }

    VersionRecords& records() { return records_; }
    const Options& options() const { return options_; }

private:
    struct Waiter {
        Progress progress;
        Done done;
    };
    struct Transfer {
        VersionEntry entry;
        bool marked = true;
        std::vector<Waiter> waiters;
    };
    void finished(const std::string& dest, const engine::DownloadResult& r);

    VersionRecords& records_;
    Options options_;
    engine::FileDownloader downloader_;
    // By destination.
    std::map<std::string, Transfer> transfers_;
    int started_ = 0;
};

// The wait before the n-th retry (n from 1) of a transfer that keeps failing: 2 s doubling up to 60 s.
float retryDelay(int attempt);

}  // namespace ozu
