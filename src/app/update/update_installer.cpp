/*
 * Carries a verified install plan from staged downloads to live files, with all progress driven by
 * poll(). start() resets the run and gives each chain an entry; fetchEntry, entryDone and
 * claimNext then pass a chain from file to file until the last chain to end starts unpackNext, and
 * that leads to install. Hashing and unzipping run on worker threads, which get copies of what
 * they need and hand back a closure that poll() runs, so the members are changed without a lock.
 * running_ is the common switch: once it is false, late results are ignored. applyJournal does the
 * moving both for a fresh install and for recover().
 */
#include "app/update/update_installer.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "app/update/install_rollback.h"
#include "engine/base/log.h"
#include "engine/io/digest.h"
#include "engine/io/file_utils.h"
#include "engine/io/json_helpers.h"
#include "engine/io/safe_path.h"
#include "engine/io/signing.h"
#include "engine/io/unzip_utils.h"
#include "engine/io/user_default.h"

namespace ozu {

namespace {

namespace fs = std::filesystem;

// Keeps the trailing slash so a file name can be appended directly: "res/ui/a.png" gives
// "res/ui/", and "a.png" gives "".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Returns -1 when the size cannot be read, so a missing file stays distinct from an empty one,
// which gives 0. fetchEntry and start rely on that difference.
std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(n);
}

// Size and md5 must both agree. The sha256 counts only when the entry carries one, so an entry
// without it is accepted on the other two.
bool digestsMatch(const VersionEntry& e, std::int64_t size, const std::string& md5,
                  const std::string& sha256) {
    return size == e.size && md5 == e.md5 && (e.sha256.empty() || sha256 == e.sha256);
}

}  // namespace

const char* failureTextKey(InstallFailure failure) {
    switch (failure) {
        case InstallFailure::NONE:
            return "";
        case InstallFailure::NO_SPACE:
            return "NO_SPACE_FOR_UPDATE";
        case InstallFailure::FAILED_UNZIP:
            return "FAILED_UNZIP";
        // A failed install shares the download text; there is no key of its own for it.
        case InstallFailure::FAILED_DOWNLOAD:
        case InstallFailure::FAILED_INSTALL:
            return "FAILED_DOWNLOAD";
    }
    return "FAILED_DOWNLOAD";
}

UpdateInstaller::UpdateInstaller(VersionRecords& records, Options options)
    : records_(records), options_(std::move(options)) {
    // With no chain, claimNext would never be called and chainsEnded_ could not reach the count,
    // so a run would neither fetch nor finish.
    if (options_.chains < 1) options_.chains = 1;
    if (!options_.freeSpace) options_.freeSpace = [](const std::string& p) { return engine::freeBytesAt(p); };
}

// Clears alive_ first so closures already queued do nothing, then joins every worker. The join
// must come before the members are destroyed, because a worker still posts to queue_ through this.
UpdateInstaller::~UpdateInstaller() {
    *alive_ = false;
    stop();
    for (auto& w : workers_)
        if (w.thread.joinable()) w.thread.join();
}

std::string UpdateInstaller::stagingPath(const std::string& version) const {
    return options_.updatePath + std::string(STAGING_FOLDER) + version + "/";
}

std::string UpdateInstaller::journalPath() const {
    return options_.updatePath + std::string(INSTALL_JOURNAL);
}

bool UpdateInstaller::journalPending() const {
    return engine::FileUtils::getInstance().isFileExist(journalPath());
}

// Depends on plan_, so it is meaningful only once start() has stored the plan. For version "12"
// and path "res/a.png" it gives the update path followed by "__staging__/12/res/a.png.part".
std::string UpdateInstaller::partPath(const VersionEntry& e) const {
    return stagingPath(plan_.version) + e.path + ".part";
}

// Runs work on a new thread, and the closure it returns later on the thread that calls poll().
// Work itself must therefore use only copies captured by value; reading plan_ or changing counters
// belongs in the returned closure.
void UpdateInstaller::onWorker(std::function<std::function<void()>()> work) {
    auto alive = alive_;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread t([this, alive, finished, work = std::move(work)] {
        std::function<void()> then = work();
        queue_.post([alive, then] {
            if (*alive) then();
        });
        // Set after the post, as the thread's last step, so the join in poll() has next to nothing
        // to wait for.
        finished->store(true);
    });
    workers_.push_back({std::move(t), finished});
}

void UpdateInstaller::start(InstallPlan plan, OnProgress progress, OnDone done, OnWaiting waiting) {
    // Ends the previous run before its plan and callbacks are replaced, and commits the records it
    // saved.
    stop();
    plan_ = std::move(plan);
    progress_ = std::move(progress);
    done_ = std::move(done);
    waiting_ = std::move(waiting);
    waitingChains_.clear();
    running_ = true;
    next_ = 0;
    chainsEnded_ = 0;
    total_ = finishedBytes_ = shown_ = 0;
    filesDone_ = 0;
    speeds_.assign(static_cast<std::size_t>(options_.chains), 0);
    unpackedMoves_.clear();
    inFlight_.assign(static_cast<std::size_t>(options_.chains), 0);
    transfers_.assign(static_cast<std::size_t>(options_.chains), 0);

    // The store is closed after a successful install, so a later start on the same installer opens
    // it again.
    if (!store_.isOpen() && store_.openDB(options_.updatePath, std::string(DOWNLOAD_RECORD_FILE))) saves_ = 0;
    if (!recordsLoaded_) {
        recordsLoaded_ = true;
        downloadInfos_ = store_.getAll();
    }
    counted_.assign(plan_.fetch.size(), false);

    // Everything still to arrive, and what the archives unpack to, must fit before any transfer.
    std::uint64_t need = 0;
    for (std::size_t i = 0; i < plan_.fetch.size(); ++i) {
        const VersionEntry& e = plan_.fetch[i];
        total_ += e.size;
        auto loaded = downloadInfos_.find(e.path);
        // A record counts only if version, size and finished size all agree with the entry. With
        // entries of 600 and 400 bytes and the first one recorded, total_ is 1000 and progress
        // begins at 600. The staged bytes themselves are checked later by fetchEntry.
        if (loaded != downloadInfos_.end() && loaded->second.version == e.version &&
            loaded->second.size == e.size && loaded->second.finishedSize == e.size) {
            finishedBytes_ += e.size;
            counted_[i] = true;
        }
        std::int64_t have = fileSize(partPath(e));
        // Only the missing bytes are needed: for a 1000-byte entry, a 300-byte part leaves 700. A
        // part of 1200 bytes counts as nothing, since fetchEntry deletes it and starts over.
        need += static_cast<std::uint64_t>(e.size - (have >= 0 && have <= e.size ? have : 0));
        // An archive needs room for its contents besides its own bytes; without a declared
        // unpacked size, its own size stands in as the estimate.
        if (e.isArchive()) need += static_cast<std::uint64_t>(e.unpacked > 0 ? e.unpacked : e.size);
    }
    auto& fu = engine::FileUtils::getInstance();
    fu.createDirectory(stagingPath(plan_.version));
    auto free = options_.freeSpace(options_.updatePath);
    // When the probe gives no answer the check is skipped, and a full disk then shows up as a
    // write error in entryDone.
    if (free && *free < need) {
        engine::log("update needs " + std::to_string(need) + " bytes, " + std::to_string(*free) + " free");
        fail(InstallFailure::NO_SPACE, "");
        return;
    }
    if (finishedBytes_ > 0) report();
    // claimNext can finish or fail the run before it returns, for instance with an empty fetch
    // list, so running_ is tested before each further chain.
    for (int c = 0; c < options_.chains && running_; ++c) claimNext(c);
}

void UpdateInstaller::claimNext(int chain) {
    if (!running_) return;
    if (next_ >= plan_.fetch.size()) {
        // Unpacking begins when the last chain finds no entry left. With 8 chains that is the
        // eighth to arrive here; a chain waiting for a retry has not ended, so it holds the
        // unpacking back.
        if (++chainsEnded_ == options_.chains) {
            if (unpacking_) unpacking_();
            // The callback may have called stop().
            if (!running_) return;
            unpackNext(0);
        }
        return;
    }
    fetchEntry(chain, next_++);
}

void UpdateInstaller::fetchEntry(int chain, std::size_t index) {
    const VersionEntry& e = plan_.fetch[index];
    const std::string part = partPath(e);
    auto& fu = engine::FileUtils::getInstance();
    fu.createDirectory(folderOf(part));
    std::int64_t have = fileSize(part);
    DownloadRecord& record = recordOf(e);
    // A part longer than its entry cannot be continued, so it is deleted and the transfer starts
    // at offset 0.
    if (have > e.size) {
        fu.removeFile(part);
        have = -1;
    }
    // An empty file is created locally and takes the checking path below, with no transfer at all.
    if (e.size == 0 && have < 0 && fu.writeFile(part, "")) have = 0;
    if (record.finishedSize == e.size && have != e.size) {
        // Finished by an earlier run, but its staged bytes are gone: fetched again.
        forget(index);
    }
    if (have == e.size) {
        // Staged by an earlier run: checked, not fetched again.
        onWorker([this, chain, index, part] {
            auto d = engine::digestFile(part);
            engine::DownloadResult r;
            r.size = fileSize(part);
            if (d) {
                r.md5 = d->md5;
                r.sha256 = d->sha256;
            }
            // Back on the polling thread. A mismatch undoes the counted bytes, deletes the part
            // and fetches the entry again on the same chain; as the part is then gone, the second
            // pass normally goes to the download.
            return std::function<void()>([this, chain, index, r] {
                const VersionEntry& e = plan_.fetch[index];
                if (!running_) return;
                if (digestsMatch(e, r.size, r.md5, r.sha256)) {
                    entryDone(chain, index, r);
                } else {
                    forget(index);
                    engine::FileUtils::getInstance().removeFile(partPath(e));
                    fetchEntry(chain, index);
                }
            });
        });
        return;
    }
    const std::int64_t offset = have > 0 ? have : 0;
    const std::string url = resourceFileUrl(plan_.baseUrl, plan_.platform, e);
    transfers_[static_cast<std::size_t>(chain)] = downloader_.download(
        url, part, offset, STALL_SECONDS,
        [this, chain, offset](std::int64_t got, std::int64_t, double speed) {
            // got covers this transfer alone, so the resumed part is added: offset 300 and 50
            // bytes received count as 350.
            inFlight_[static_cast<std::size_t>(chain)] = offset + got;
            speeds_[static_cast<std::size_t>(chain)] = speed;
            report();
        },
        [this, chain, index](const engine::DownloadResult& r) {
            transfers_[static_cast<std::size_t>(chain)] = 0;
            entryDone(chain, index, r);
        },
        e.size);
}

// Both a finished download and a staged file that passed its check end here. On success the chain
// claims its next entry; on failure it waits or the run ends.
void UpdateInstaller::entryDone(int chain, std::size_t index, const engine::DownloadResult& r) {
    if (!running_) return;
    const VersionEntry& e = plan_.fetch[index];
    inFlight_[static_cast<std::size_t>(chain)] = 0;
    speeds_[static_cast<std::size_t>(chain)] = 0;
    if (r.result != engine::FileDownloader::RESULT_SUCCESS) {
        engine::log("download of " + e.path + " failed: result " + std::to_string(r.result) + ", code " +
                    std::to_string(r.code));
        // A full disk would stop the other chains as well, so the whole run ends instead of this
        // chain waiting.
        if (r.result == engine::FileDownloader::RESULT_WRITE && r.code == ENOSPC) {
            fail(InstallFailure::NO_SPACE, e.path);
            return;
        }
        // What came before the failure stays staged for the retry, unless it cannot be continued.
        if (r.fatal) engine::FileUtils::getInstance().removeFile(partPath(e));
        wait(chain, index, InstallFailure::FAILED_DOWNLOAD);
        return;
    }
    // The size compared is that of the whole file, so for a resumed transfer r must describe the
    // staged bytes too, not just the ones that came now.
    if (!digestsMatch(e, r.size, r.md5, r.sha256)) {
        engine::log("download of " + e.path + " does not match its entry");
        engine::FileUtils::getInstance().removeFile(partPath(e));
        wait(chain, index, InstallFailure::FAILED_DOWNLOAD);
        return;
    }
    DownloadRecord& record = recordOf(e);
    // The record is marked finished only after the digests agreed, since the next start counts its
    // bytes on the strength of it.
    if (record.finishedSize != e.size) {
        record.finishedSize = e.size;
        saveDownloadInfo_(record);
    }
    // start() may have counted this entry already from its record; adding it again would push the
    // progress too far.
    if (!counted_[index]) finishedBytes_ += e.size;
    counted_[index] = true;
    ++filesDone_;
    report();
    claimNext(chain);
}

// Handles one archive at a time: each success calls this again with the next index, and running
// past the end leads to install().
void UpdateInstaller::unpackNext(std::size_t index) {
    while (index < plan_.fetch.size() && !plan_.fetch[index].isArchive()) ++index;
    if (index >= plan_.fetch.size()) {
        install();
        return;
    }
    const VersionEntry& e = plan_.fetch[index];
    // The archive's own folder is repeated below "unpacked/", so equal file names from archives in
    // different folders do not collide before the move.
    const std::string into = stagingPath(plan_.version) + "unpacked/" + folderOf(e.path);
    engine::FileUtils::getInstance().createDirectory(into);
    engine::UnzipLimits limits;
    // The declared size is signed, but a publisher's mistake must not fill the disk either.
    limits.maxBytes = options_.maxUnpackedBytes;
    // The smaller limit wins: with the default cap of 256 MiB, a declared 10 MiB limits the
    // archive to 10 MiB, while a declared 400 MiB is still held to 256 MiB.
    if (e.unpacked > 0) limits.maxBytes = std::min(limits.maxBytes, static_cast<std::uint64_t>(e.unpacked));
    limits.prefix = folderOf(e.path);
    // Logic comes only as files of a verified list, never out of an archive.
    limits.refusedPrefixes = {std::string(LOGIC_FOLDER)};
    const std::string part = partPath(e);
    onWorker([this, index, part, into, limits] {
        engine::UnzipOutcome out = engine::UnzipUtils::unzipInto(part, into, limits);
        return std::function<void()>([this, index, into, out] {
            if (!running_) return;
            const VersionEntry& e = plan_.fetch[index];
            if (out.result != engine::UnzipUtils::RESULT_SUCCESS) {
                engine::log("unpacking " + e.path + " failed: " + std::to_string(out.result));
                std::error_code ec;
                // Drops the output of the archives unpacked earlier as well. Their .part files
                // stay, so the next run can check and unpack them again.
                fs::remove_all(stagingPath(plan_.version) + "unpacked", ec);
                // The retry fetches the archive again from its start.
                forget(index);
                engine::FileUtils::getInstance().removeFile(partPath(e));
                fail(InstallFailure::FAILED_UNZIP, e.path);
                return;
            }
            for (const std::string& f : out.files)
                unpackedMoves_.emplace_back(into + f, folderOf(e.path) + f);
            unpackNext(index + 1);
        });
    });
}

// Writes the journal before the first move. If that write fails, no live file has been touched; if
// a later step fails, the journal stays for recover() to finish.
void UpdateInstaller::install() {
    nlohmann::json moves = nlohmann::json::array();
    // Each move is a pair of the staged path and the target relative to the update folder.
    // Archives are moved too, along with the files unpacked from them.
    for (const VersionEntry& e : plan_.fetch) moves.push_back({partPath(e), e.path});
    for (const auto& [from, to] : unpackedMoves_) moves.push_back({from, to});
    nlohmann::json journal = {{"version", plan_.version},
                              {"platform", platformFolder(plan_.platform.id)},
                              {"list", plan_.listBytes},
                              {"signature", engine::toHex(plan_.signature)},
                              {"staging", stagingPath(plan_.version)},
                              {"moves", moves}};
    if (!engine::FileUtils::getInstance().writeFile(journalPath(), journal.dump())) {
        fail(InstallFailure::FAILED_INSTALL, "");
        return;
    }
    if (!applyJournal(journal)) {
        fail(InstallFailure::FAILED_INSTALL, "");
        return;
    }
    running_ = false;
    // The records matter only until the install is complete; after that the staged files they
    // describe are gone.
    clearDownloadInfos_();
    shown_ = total_;
    if (progress_) progress_(total_, total_, 0);
    if (done_) done_(InstallFailure::NONE, "");
}

// Can be run again after an interruption, because a move already made is recognised and passed
// over. Returning false leaves the journal in place. Missing or mistyped fields throw a JSON
// exception, which recover() catches.
bool UpdateInstaller::applyJournal(const nlohmann::json& journal) {
    auto& fu = engine::FileUtils::getInstance();
    const std::string version = journal.value("version", "");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const nlohmann::json& m : journal.at("moves"))
        pairs.emplace_back(m.at(0).get<std::string>(), m.at(1).get<std::string>());
    // Comes before the moves, while the live files are still those of the old version.
    if (!setAsideForRollback(options_.updatePath, records_.getResourceVersion_(), version, pairs)) {
        engine::log("install could not set the old files aside");
        return false;
    }
    for (const nlohmann::json& m : journal.at("moves")) {
        const std::string from = m.at(0).get<std::string>();
        const std::string to = m.at(1).get<std::string>();
        // The journal is ours, but a path in it still must not leave the update folder.
        if (!engine::isSafeRelativePath(to)) return false;
        const std::string live = options_.updatePath + to;
        if (fu.isFileExist(from)) {
            fu.createDirectory(folderOf(live));
            if (!fu.renameFile(from, live)) {
                engine::log("install could not move " + to);
                return false;
            }
        } else if (!fu.isFileExist(live)) {
            engine::log("install lost " + to);
            return false;
        }
    }
    ParsedList list = parseVersionList(journal.at("list").get<std::string>(), version);
    if (!list.ok() || !records_.writeCurrentList(list.entries)) return false;
    records_.setResourceVersion_(version);
    // The journal goes only after the list and the version are written. Removed sooner, an
    // interruption would leave new files under the old version with nothing to complete the
    // install.
    fu.removeFile(journalPath());
    std::error_code ec;
    fs::remove_all(journal.value("staging", stagingPath(version)), ec);
    return true;
}

bool UpdateInstaller::recover() {
    auto& fu = engine::FileUtils::getInstance();
    if (!fu.isFileExist(journalPath())) return false;
    auto text = fu.readFile(journalPath());
    // A journal that cannot be read or decoded leaves this empty, and it is dropped below.
    auto journal = text ? engine::jsonDecode(*text) : std::nullopt;
    bool sound = false;
    try {
        if (journal && journal->is_object()) {
            auto sig = engine::fromHex(journal->at("signature").get<std::string>());
            const std::string staging = journal->at("staging").get<std::string>();
            // Calling rfind with position 0 tests for a prefix. The list is verified again with
            // the public key, together with the platform and version named beside it, because all
            // of it was read back from disk.
            sound = sig && staging.rfind(options_.updatePath + std::string(STAGING_FOLDER), 0) == 0 &&
                    verifyVersionList(journal->at("list").get<std::string>(), *sig,
                                      journal->at("platform").get<std::string>(),
                                      journal->at("version").get<std::string>(), options_.publicKey);
            for (const nlohmann::json& m : journal->at("moves"))
                if (m.at(0).get<std::string>().rfind(staging, 0) != 0) sound = false;
        }
        if (sound) {
            engine::log("finishing the install of " + journal->at("version").get<std::string>());
            if (applyJournal(*journal)) return true;
            // Kept: the files in use may be half of each version until it is finished.
            return false;
        }
    } catch (const nlohmann::json::exception&) {
        sound = false;
    }
    // What was moved came from a verified list; R and the current list still name the old
    // version, so the next update fetches again what differs.
    engine::log("install journal dropped");
    fu.removeFile(journalPath());
    return false;
}

// Sums the finished entries and the bytes in flight. The value shown does not go back within a
// run: if 800 was shown and a dropped file brings the sum to 500, nothing is reported until 800 is
// reached again.
void UpdateInstaller::report() {
    std::int64_t done = finishedBytes_;
    for (std::int64_t b : inFlight_) done += b;
    if (done > total_) done = total_;
    if (done < shown_) return;
    shown_ = done;
    // The chains run side by side, so the speed shown is theirs together.
    double speed = 0;
    for (double v : speeds_) speed += v;
    if (progress_) progress_(done, total_, speed);
}

// Parks the chain without calling claimNext, so it neither takes another entry nor counts as ended
// until retryWaiting gives it the same entry again.
void UpdateInstaller::wait(int chain, std::size_t index, InstallFailure failure) {
    waitingChains_.emplace_back(chain, index);
    if (waiting_) waiting_(failure, plan_.fetch[index].path);
}

void UpdateInstaller::retryWaiting() {
    if (!running_) return;
    // Taken out before the loop, since a fetch that fails at once would add to waitingChains_
    // while it is being walked.
    auto chains = std::move(waitingChains_);
    waitingChains_.clear();
    for (const auto& [chain, index] : chains) {
        if (!running_) return;
        fetchEntry(chain, index);
    }
}

std::vector<std::string> UpdateInstaller::waitingFiles() const {
    std::vector<std::string> out;
    for (const auto& [chain, index] : waitingChains_) out.push_back(plan_.fetch[index].path);
    return out;
}

// Records are keyed by path, so a path whose version or size changed replaces its old record and
// starts at 0 finished bytes. The reference stays valid while others are added, as std::map does
// not move its elements; clearing the map ends it.
DownloadRecord& UpdateInstaller::recordOf(const VersionEntry& e) {
    DownloadRecord& r = downloadInfos_[e.path];
    if (r.path != e.path || r.version != e.version || r.size != e.size) {
        if (!r.path.empty()) {
            // Another version's record: emptied, so it belongs to no entry.
            r.version.clear();
            r.size = r.finishedSize = 0;
            saveDownloadInfo_(r);
        }
        r = {e.path, e.version, e.size, 0};
    }
    return r;
}

void UpdateInstaller::saveDownloadInfo_(const DownloadRecord& record) {
    store_.save(record, saves_);
}

// Takes back a finished entry, both in the progress and in the stored record. counted_ guards the
// subtraction, so calling it twice does not take the bytes off twice.
void UpdateInstaller::forget(std::size_t index) {
    const VersionEntry& e = plan_.fetch[index];
    if (counted_[index]) finishedBytes_ -= e.size;
    counted_[index] = false;
    DownloadRecord& r = recordOf(e);
    if (r.finishedSize == 0) return;
    r.finishedSize = 0;
    saveDownloadInfo_(r);
}

void UpdateInstaller::clearDownloadInfos_() {
    // recordsLoaded_ stays true, so a later start on this installer goes on from the empty map.
    downloadInfos_.clear();
    store_.commit();
    store_.truncate();
    store_.close();
}

void UpdateInstaller::fail(InstallFailure failure, const std::string& path) {
    if (!running_) return;
    // Cleared before the transfers are cancelled, so a result arriving from a cancelled one is
    // ignored and done_ is called once, for the first failure.
    running_ = false;
    downloader_.cancelAll();
    if (done_) done_(failure, path);
}

// Ends the run without calling done_. Worker threads are not interrupted; they run to their end
// and are joined by poll() or the destructor.
void UpdateInstaller::stop() {
    running_ = false;
    waitingChains_.clear();
    downloader_.cancelAll();
    // What was finished stays known to the next run.
    store_.commit();
}

// Results are handled first, which may start new workers; finished threads are joined afterwards.
void UpdateInstaller::poll() {
    downloader_.poll();
    queue_.poll();
    // A finished thread keeps its stack until it is joined.
    std::erase_if(workers_, [](Worker& w) {
        // Joining a thread still at work would block the frame until its hashing or unzipping is
        // done.
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
}

}  // namespace ozu
