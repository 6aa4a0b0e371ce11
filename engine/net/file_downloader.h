#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/loop_queue.h"

namespace engine {

// How a transfer ended. `fatal` says the partial file cannot be continued: the next try starts at 0.
struct DownloadResult {
    int result = 0;
    // The HTTP status, or the transport's error, or errno for a write failure.
    long code = 0;
    bool fatal = false;
    // The whole file's size and digests (the bytes kept from before a resumed transfer included).
    std::int64_t size = 0;
    std::string md5;
    std::string sha256;
};

// Files fetched with GET straight into a file, each transfer on a worker thread of its own. A
// transfer at an offset above 0 asks for the rest with a Range header and continues the file; an
// answer that ignores the range starts the file again. Callbacks are posted and run by poll, on
// the frame loop.
class FileDownloader {
public:
    static constexpr int RESULT_SUCCESS = 0;
    static constexpr int RESULT_TRANSFER = 1;   // connection failed, cut or stalled
    static constexpr int RESULT_STATUS = 2;     // an answer other than 200 or 206
    static constexpr int RESULT_WRITE = 3;      // the file could not be written
    static constexpr int RESULT_TOO_LARGE = 4;  // more bytes than the caller allowed

    // Bytes of this transfer so far, the bytes this transfer will bring (0 while unknown), bytes/s.
    using Progress = std::function<void(std::int64_t received, std::int64_t total, double speed)>;
    using Done = std::function<void(const DownloadResult&)>;

    FileDownloader() = default;
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    // A transfer slower than this for its stall time fails as a silent one does.
    static constexpr long MIN_BYTES_PER_SECOND = 1024;

    // `stallSeconds`: a transfer that brings fewer than MIN_BYTES_PER_SECOND for this long fails
    // (so does a connection not made in that time). `maxBytes` (0: no limit) caps the whole file.
    // Returns the transfer's id.
    int download(const std::string& url, const std::string& dest, std::int64_t offset, int stallSeconds,
                 Progress progress, Done done, std::int64_t maxBytes = 0);
    // Stops a transfer; its callbacks never run. The file keeps what arrived.
    void cancel(int id);
    void cancelAll();
    // Runs the posted callbacks; returns how many ran.
    std::size_t poll();
    std::size_t active() const { return jobs_.size(); }

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> stop;
    };
    void finished(int id);

    LoopQueue queue_;
    std::map<int, Job> jobs_;
    int nextId_ = 1;
};

}  // namespace engine
