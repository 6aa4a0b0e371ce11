/*
 * Works through a queue of deferred files with at most one transfer in flight. silenceDownload
 * builds the queue and hooks up a per-frame poll, then next skips an item, waits, or starts a
 * fetch whose callback books the result and calls next again, until the queue runs out and finish
 * cleans up. The shared position is at_, which moves on for failures as well as successes. Timer
 * and transfer callbacks hold a weak reference to alive_ and do nothing once the object is gone.
 */
#include "app/update/silence_downloader.h"

#include <algorithm>

#include "app/update/web_assets.h"
#include "engine/base/log.h"

namespace ozu {

SilenceDownloader::SilenceDownloader(std::shared_ptr<WebTransfers> transfers, Hooks hooks)
    : transfers_(std::move(transfers)), hooks_(std::move(hooks)) {}

SilenceDownloader::~SilenceDownloader() {
    *alive_ = false;
    if (stopPolling_) stopPolling_();
    store_.close();
}

// Matches anywhere in the path, first hit wins. With webFolder "res/web/",
// "res/web/atlases/chapter3.png" gives 2 and "res/web/ui.png" gives 0.
int SilenceDownloader::priorityOf(const std::string& path, const std::string& webFolder) {
    if (path.find(webFolder + "character") != std::string::npos) return 1;
    if (path.find(webFolder + "atlases/chapter") != std::string::npos) return 2;
    return 0;
}

void SilenceDownloader::delaySilenceDownload() {
    // The flag is set when a run starts, not when a timer is set, so several timers can be
    // pending; the later ones return at the same check in silenceDownload.
    if (firstEnterFlag == 1 || !hooks_.later) return;
    std::weak_ptr<bool> alive = alive_;
    hooks_.later(
        [this, alive] {
            if (!alive.expired()) silenceDownload();
        },
        START_DELAY);
}

std::vector<SilenceDownloader::Item> SilenceDownloader::getSilenceVersions() const {
    const std::string web = webResourceFolder(transfers_->options().platform);
    std::vector<Item> items;
    for (const VersionEntry& e : transfers_->records().currentList()) {
        // Force 2 waits for the screen that needs it.
        if (e.force != 0 || transfers_->records().lazyMark(e.path).empty()) continue;
        items.push_back({priorityOf(e.path, web), e});
    }
    // Sorting makes each priority group contiguous, which next relies on to notice the end of a
    // group. Being stable, it keeps the list's order inside a group.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.priority > b.priority; });
    return items;
}

void SilenceDownloader::silenceDownload() {
    if (firstEnterFlag == 1) return;
    // When the store cannot be opened the run still goes ahead, just without records of earlier
    // progress.
    if (store_.openDB(transfers_->options().updatePath, RECORD_FILE)) {
        store_.createTable();
        downloadInfos_ = store_.getAll();
    }
    engine::log("================== START SILENCE DOWNLOAD ==================");
    items_ = getSilenceVersions();
    firstEnterFlag = 1;
    at_ = 0;
    if (!items_.empty() && hooks_.everyFrame) {
        std::weak_ptr<WebTransfers> transfers = transfers_;
        stopPolling_ = hooks_.everyFrame([transfers] {
            if (auto t = transfers.lock()) t->poll();
        });
    }
    next();
}

void SilenceDownloader::next() {
    while (at_ < items_.size()) {
        const Item& item = items_[at_];
        auto stored = downloadInfos_.find(item.entry.path);
        if (stored == downloadInfos_.end()) {
            DownloadRecord r;
            r.path = item.entry.path;
            // A packaged list names no version: the record takes the one the client runs.
            r.version =
                item.entry.version.empty() ? transfers_->records().getResourceVersion_() : item.entry.version;
            r.size = item.entry.size;
            stored = downloadInfos_.emplace(r.path, r).first;
        }
        const DownloadRecord& record = stored->second;
        // A record of an earlier cut-short run that finished this very file.
        if (record.finishedSize == record.size && record.size == item.entry.size &&
            transfers_->records().lazyMark(item.entry.path).empty()) {
            ++at_;
            continue;
        }
        // Checked before each new fetch; a transfer already running is not interrupted. at_ stays
        // put, so the same item is looked at again after the delay.
        if (hooks_.onDemandBusy && hooks_.onDemandBusy() && hooks_.later) {
            // A screen waits for its files: the background run steps aside until it has them.
            std::weak_ptr<bool> alive = alive_;
            hooks_.later(
                [this, alive] {
                    if (!alive.expired()) next();
                },
                YIELD_DELAY);
            return;
        }
        // For priorities 2, 2, 1 this announces 2 on reaching the third item. The initial -1 keeps
        // the first item from announcing anything.
        if (lastPriority_ >= 0 && lastPriority_ != item.priority && hooks_.announce)
            hooks_.announce(lastPriority_);
        lastPriority_ = item.priority;
        if (transfers_->records().lazyMark(item.entry.path).empty()) {
            // Fetched on demand meanwhile.
            fetched(item, true);
            continue;
        }
        const Item copy = item;
        std::weak_ptr<bool> alive = alive_;
        // The loop ends here and the callback resumes it. A failed file is passed over for the
        // rest of this run.
        transfers_->fetch(copy.entry, {}, [this, copy, alive](const WebTransfers::Outcome& out) {
            if (alive.expired()) return;
            fetched(copy, out.ok);
            next();
        });
        return;
    }
    finish();
}

void SilenceDownloader::fetched(const Item& item, bool ok) {
    DownloadRecord& record = downloadInfos_[item.entry.path];
    // Zero marks a failure, so a file with a nonzero size is not taken as finished later.
    record.finishedSize = ok ? item.entry.size : 0;
    saveDownloadInfo_(record);
    ++at_;
}

void SilenceDownloader::saveDownloadInfo_(const DownloadRecord& record) {
    store_.save(record, saves_);
}

void SilenceDownloader::finish() {
    if (finished_) return;
    finished_ = true;
    if (!items_.empty() && store_.isOpen()) {
        // An open transaction is committed before the table is emptied; the records serve only to
        // resume a run that did not get this far.
        if (store_.inTransaction()) store_.commit();
        store_.truncate();
        downloadInfos_.clear();
        store_.close();
    }
    if (stopPolling_) {
        // Moved out and cleared before the call, so neither the destructor nor a nested call can
        // stop the polling twice.
        auto stop = std::move(stopPolling_);
        stopPolling_ = {};
        stop();
    }
    engine::log("TOTAL DOWNLOAD:" + std::to_string(items_.size()));
    engine::log("================== FINISH SILENCE DOWNLOAD ==================");
    if (hooks_.announce) hooks_.announce(0);
}

}  // namespace ozu
