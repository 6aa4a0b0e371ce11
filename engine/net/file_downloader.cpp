/*
 * Downloads files on one worker thread per transfer, resuming a partial file where possible and
 * digesting the bytes as they are stored. The worker enters run, where openFile prepares the file
 * and digest, curl feeds onData, and the outcome becomes a DownloadResult. Results and progress go
 * through queue_, so the caller's callbacks depend on poll being called. A stop flag shared by
 * job, transfer and queued callbacks carries cancellation.
 */
#include "engine/net/file_downloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <vector>

#include <curl/curl.h>

#include "engine/io/digest.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// One transfer's state, owned by its worker thread.
struct Transfer {
    std::string url;
    std::string dest;
    // Bytes kept from an earlier attempt; restartFile sets it to 0, so above 0 means this transfer
    // is still a resume.
    std::int64_t offset = 0;
    // Zero or less means no limit.
    std::int64_t maxBytes = 0;
    int stallSeconds = 10;
    std::shared_ptr<std::atomic<bool>> stop;
    CURL* curl = nullptr;
    int fd = -1;
    StreamDigest digest;
    // Bytes in the file so far, and of this transfer.
    std::int64_t fileBytes = 0;
    std::int64_t received = 0;
    // Set by the first onData call, so it stays false when no body arrives.
    bool checkedStatus = false;
    long status = 0;
    int writeErrno = 0;
    bool tooLarge = false;
    bool badStatus = false;
    // Progress is posted at most this often.
    Clock::time_point lastProgress{};
    Clock::time_point started = Clock::now();
    std::function<void(std::int64_t, std::int64_t, double)> progress;
};

bool writeAll(int fd, const char* data, std::size_t size, int& err) {
    while (size > 0) {
        // write may take only part of the data, so the loop advances by what was taken.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Starts the file again from its first byte.
bool restartFile(Transfer& t) {
    // ftruncate leaves the file position where it was, hence the seek.
    if (::ftruncate(t.fd, 0) != 0 || ::lseek(t.fd, 0, SEEK_SET) != 0) {
        t.writeErrno = errno;
        return false;
    }
    t.digest.reset();
    t.fileBytes = 0;
    t.offset = 0;
    return true;
}

// The kept bytes of a resumed file go into the digest first.
bool openFile(Transfer& t) {
    t.fd = ::open(t.dest.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (t.fd < 0) {
        t.writeErrno = errno;
        return false;
    }
    struct stat st {};
    // A file shorter than the offset cannot be resumed: offset 1000 with 600 bytes on disk starts
    // again from 0.
    if (t.offset <= 0 || ::fstat(t.fd, &st) != 0 || st.st_size < t.offset) return restartFile(t);
    // Drops bytes past the offset, which the digest would not cover. Reading the rest below also
    // leaves the position where new data belongs.
    if (::ftruncate(t.fd, t.offset) != 0) {
        t.writeErrno = errno;
        return false;
    }
    std::vector<char> buf(1 << 16);
    std::int64_t left = t.offset;
    while (left > 0) {
        ssize_t n =
            ::read(t.fd, buf.data(), static_cast<std::size_t>(std::min<std::int64_t>(left, buf.size())));
        if (n <= 0) return restartFile(t);
        t.digest.add(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        left -= n;
    }
    t.fileBytes = t.offset;
    return true;
}

// Returning less than size makes curl abort the transfer; the flags in Transfer tell run why.
size_t onData(char* data, size_t, size_t size, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.stop->load()) return 0;
    // The status is checked before the first byte is stored, so an error page never lands in the
    // file.
    if (!t.checkedStatus) {
        t.checkedStatus = true;
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
        if (t.status == 200 && t.offset > 0) {
            // The server sent the whole file, not the rest.
            if (!restartFile(t)) return 0;
        } else if (!(t.status == 200 || (t.status == 206 && t.offset > 0))) {
            t.badStatus = true;
            return 0;
        }
    }
    // Kept bytes count too: with a limit of 1000 and 900 on disk, a chunk of 200 is refused whole.
    if (t.maxBytes > 0 && t.fileBytes + static_cast<std::int64_t>(size) > t.maxBytes) {
        t.tooLarge = true;
        return 0;
    }
    if (!writeAll(t.fd, data, size, t.writeErrno)) return 0;
    t.digest.add(std::string_view(data, size));
    t.fileBytes += static_cast<std::int64_t>(size);
    t.received += static_cast<std::int64_t>(size);
    return size;
}

// curl also calls this while no data flows, so a stop is noticed during a stall; a nonzero return
// aborts.
int onProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.stop->load()) return 1;
    auto now = Clock::now();
    if (t.progress && t.received > 0 && now - t.lastProgress >= std::chrono::milliseconds(100)) {
        t.lastProgress = now;
        double secs = std::chrono::duration<double>(now - t.started).count();
        // Both counts cover this response only, without the kept bytes; total is 0 while the
        // length is unknown. 500 bytes in 0.25 s give a speed of 2000.
        t.progress(t.received, static_cast<std::int64_t>(total), secs > 0 ? t.received / secs : 0);
    }
    return 0;
}

DownloadResult run(Transfer& t) {
    DownloadResult r;
    if (!openFile(t)) {
        r.result = FileDownloader::RESULT_WRITE;
        r.code = t.writeErrno;
        return r;
    }
    t.curl = curl_easy_init();
    // Formed after openFile, which may have reset the offset; 500 gives "500-", from byte 500 to
    // the end.
    std::string range = std::to_string(t.offset) + "-";
    curl_easy_setopt(t.curl, CURLOPT_URL, t.url.c_str());
    // Keeps curl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(t.curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not followed and ends as RESULT_STATUS.
    curl_easy_setopt(t.curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(t.curl, CURLOPT_XFERINFODATA, &t);
    if (t.offset > 0) curl_easy_setopt(t.curl, CURLOPT_RANGE, range.c_str());
    // A dead server is a failure, not a hang, and so is a trickle: a floor of one byte a second
    // would let a few bytes a second hold a transfer open for hours.
    const long stall = t.stallSeconds > 0 ? t.stallSeconds : 10;
    curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, stall);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_LIMIT, FileDownloader::MIN_BYTES_PER_SECOND);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_TIME, stall);
    CURLcode rc = curl_easy_perform(t.curl);
    if (!t.checkedStatus) curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
    curl_easy_cleanup(t.curl);
    t.curl = nullptr;

    r.code = t.status;
    // Our own reasons come before rc, because an abort from onData also makes curl report an
    // error.
    if (t.writeErrno) {
        r.result = FileDownloader::RESULT_WRITE;
        r.code = t.writeErrno;
    } else if (t.tooLarge) {
        r.result = FileDownloader::RESULT_TOO_LARGE;
        r.fatal = true;
    } else if (t.badStatus || (rc == CURLE_OK && t.status != 200 && t.status != 206)) {
        // An empty body never reaches onData, a 416 among them; the transport calls that a success.
        r.result = FileDownloader::RESULT_STATUS;
        // 416 means the requested range does not fit the server's file, so the kept part is
        // useless.
        r.fatal = t.status == 416;
    } else if (rc != CURLE_OK) {
        r.result = FileDownloader::RESULT_TRANSFER;
        r.code = rc;
    } else if (t.status == 200 && t.offset > 0 && !t.checkedStatus) {
        // A whole file announced but empty: nothing of the old file is valid.
        restartFile(t);
    }
    if (r.fatal) restartFile(t);
    if (r.result == FileDownloader::RESULT_SUCCESS) {
        // Success is reported only after the data has been flushed to disk.
        if (::fsync(t.fd) != 0) {
            r.result = FileDownloader::RESULT_WRITE;
            r.code = errno;
        }
    }
    ::close(t.fd);
    t.fd = -1;
    // Counts kept and new bytes. A chunk that failed halfway is not counted; resuming from this
    // size cuts its remains off.
    r.size = t.fileBytes;
    if (r.result == FileDownloader::RESULT_SUCCESS) {
        auto d = t.digest.finish();
        r.md5 = std::move(d.md5);
        r.sha256 = std::move(d.sha256);
    }
    return r;
}

}  // namespace

FileDownloader::~FileDownloader() {
    // Workers hold this and post to queue_, so they must be joined before the members go.
    cancelAll();
}

int FileDownloader::download(const std::string& url, const std::string& dest, std::int64_t offset,
                             int stallSeconds, Progress progress, Done done, std::int64_t maxBytes) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    int id = nextId_++;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->dest = dest;
    t->offset = offset;
    t->maxBytes = maxBytes;
    t->stop = stop;
    if (progress) {
        t->progress = [this, stop, progress](std::int64_t got, std::int64_t total, double speed) {
            queue_.post([stop, progress, got, total, speed] {
                // Checked again here because a cancel may come after the progress was queued.
                if (!stop->load()) progress(got, total, speed);
            });
        };
    }
    Job job;
    job.stop = stop;
    t->stallSeconds = stallSeconds;
    job.thread = std::thread([this, t, id, done = std::move(done)] {
        t->started = t->lastProgress = Clock::now();
        DownloadResult r = run(*t);
        auto stop = t->stop;
        queue_.post([this, stop, id, done, r] {
            // cancel has already joined and erased the job, and done is not called for it.
            if (stop->load()) return;
            // The job is gone before done runs, so done may start or cancel downloads.
            finished(id);
            if (done) done(r);
        });
    });
    jobs_.emplace(id, std::move(job));
    return id;
}

void FileDownloader::finished(int id) {
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    // After a cancel, this blocks until the worker notices the flag in a curl callback and leaves
    // run.
    if (it->second.thread.joinable()) it->second.thread.join();
    jobs_.erase(it);
}

void FileDownloader::cancel(int id) {
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    it->second.stop->store(true);
    finished(id);
}

void FileDownloader::cancelAll() {
    while (!jobs_.empty()) cancel(jobs_.begin()->first);
}

std::size_t FileDownloader::poll() {
    return queue_.poll();
}

}  // namespace engine
