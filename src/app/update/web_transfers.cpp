/*
 * Downloads store files and hands one shared outcome to everyone who asked for them. fetch either
 * joins the running transfer for a destination or starts one; finished takes that transfer off the
 * map, checks and places the file, then calls the waiters. The downloader's callbacks find their
 * transfer by destination, so an entry already removed is simply ignored.
 */
#include "app/update/web_transfers.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"

namespace ozu {

WebTransfers::WebTransfers(VersionRecords& records, Options options)
    : records_(records), options_(std::move(options)) {}

void WebTransfers::fetch(const VersionEntry& entry, Progress progress, Done done, const std::string& root) {
    // The key is the full destination, so the same path under another root is a transfer of its
    // own.
    const std::string dest = (root.empty() ? options_.updatePath : root) + entry.path;
    auto it = transfers_.find(dest);
    if (it != transfers_.end()) {
        it->second.waiters.push_back({std::move(progress), std::move(done)});
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(dest).parent_path(), ec);
    const std::string part = dest + ".part";
    // A part file left by an interrupted run is dropped first.
    std::filesystem::remove(part, ec);
    const std::string url = resourceFileUrl(options_.baseUrl, options_.platform, entry);
    engine::log("download " + url);
    Transfer& t = transfers_[dest];
    t.entry = entry;
    t.marked = root.empty();
    t.waiters.push_back({std::move(progress), std::move(done)});
    ++started_;
    downloader_.download(
        url, part, 0, options_.stallSeconds,
        [this, dest](std::int64_t received, std::int64_t, double) {
            auto it = transfers_.find(dest);
            if (it == transfers_.end()) return;
            for (const Waiter& w : it->second.waiters)
                if (w.progress) w.progress(received);
        },
        [this, dest](const engine::DownloadResult& r) { finished(dest, r); },
        // A store that sends more than the list says is refused rather than filling the disk.
        entry.size > 0 ? entry.size : 0);
}

// The digest check compares size and md5, and sha256 only when the entry has one.
void WebTransfers::finished(const std::string& dest, const engine::DownloadResult& r) {
    auto it = transfers_.find(dest);
    if (it == transfers_.end()) return;
    // Taken off the map before the waiters run: one that calls fetch again for this file starts a
    // new transfer and does not join the finished one.
    Transfer t = std::move(it->second);
    transfers_.erase(it);
    const std::string& path = t.entry.path;
    const std::string part = dest + ".part";
    Outcome out;
    out.result = r.result;
    out.code = r.code;
    std::error_code ec;
    if (r.result != engine::FileDownloader::RESULT_SUCCESS) {
        out.why = "transfer";
    } else if (r.size != t.entry.size || r.md5 != t.entry.md5 ||
               (!t.entry.sha256.empty() && r.sha256 != t.entry.sha256)) {
        out.why = "digest";
    } else {
        std::filesystem::rename(part, dest, ec);
        if (ec) {
            out.why = "rename: " + ec.message();
        } else {
            out.ok = true;
            // The mark goes only after the rename, so a stop between the two leaves the file
            // marked and it is fetched again.
            if (t.marked) records_.deleteLazyMark(path);
        }
    }
    if (!out.ok) {
        // The old copy, if any, and the mark stay; the half file goes.
        std::filesystem::remove(part, ec);
        engine::log("download of " + path + " failed (" + out.why + ", " + std::to_string(r.code) + ")");
    }
    for (Waiter& w : t.waiters)
        if (w.done) w.done(out);
}

void WebTransfers::poll() {
    downloader_.poll();
}

// Attempts 1, 2 and 3 wait 2, 4 and 8 seconds; attempt 5 waits 32, and attempt 6 would reach 64
// and is cut to 60.
float retryDelay(int attempt) {
    float delay = 2;
    for (int i = 1; i < attempt && delay < 60; ++i) delay *= 2;
    return std::min(delay, 60.0f);
}

}  // namespace ozu
