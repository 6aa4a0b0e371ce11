/*
 * Fetches the next resource version in the background while the client runs, and hands it over at
 * the next start. Control goes from the version answer to the signed list, then through the
 * selected files one at a time, and ends in `done` or `giveUp`. Everything lands in a temporary
 * folder, and the finished version is noted in the records only when the list and its signature
 * are written. At the next start `takeStagedUpdate` checks the list again and turns the folder
 * into an install plan.
 */
#include "app/update/back_update.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/update/version_rules.h"
#include "app/update/version_text.h"
#include "engine/base/log.h"

namespace ozu {

namespace fs = std::filesystem;

namespace {

// Gives nothing if the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    // Written under a second name first, so a failed write leaves the old file as it was. The
    // inner block closes the stream before the rename.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!(out << bytes)) return false;
    }
    std::error_code ec;
    fs::rename(part, path, ec);
    return !ec;
}

}  // namespace

BackUpdate::BackUpdate(std::shared_ptr<WebTransfers> transfers, Options options, Hooks hooks)
    : transfers_(std::move(transfers)), options_(std::move(options)), hooks_(std::move(hooks)) {}

// Pending callbacks hold a weak pointer to `alive_` and find it expired once this object is gone.
// The frame callback has no such test and uses `this` directly, so it has to be stopped here.
BackUpdate::~BackUpdate() {
    *alive_ = false;
    if (stopPolling_) stopPolling_();
    store_.close();
}

// Callers append file names straight to the result, so the folder constant has to end with a
// separator.
std::string BackUpdate::tmpFolder() const {
    return transfers_->options().updatePath + std::string(TMP_RES_FOLDER);
}

void BackUpdate::checkUpdate() {
    if (!hooks_.requestVersion) return;
    std::weak_ptr<bool> alive = alive_;
    hooks_.requestVersion([this, alive](const nlohmann::json* answer) {
        if (!alive.expired() && answer) silenceUpdate(*answer);
    });
}

void BackUpdate::silenceUpdate(const nlohmann::json& answer) {
    // One update at a time. This also keeps `version_` fixed while the callbacks of a running
    // update build addresses and messages from it.
    if (isUpdating_ || !answer.is_object()) return;
    const WebTransfers::Options& to = transfers_->options();
    VersionAnswer a = readVersionAnswer(answer, to.platform);
    RuleInputs in;
    in.R = hooks_.resourceVersion ? hooks_.resourceVersion() : "";
    in.S = a.currVersion;
    in.P = options_.packageVersion;
    in.Pmin = a.minAppVersion;
    in.Hmin = a.minHotVersion;
    in.sBad = hooks_.isBadVersion && hooks_.isBadVersion(in.S);
    const VersionRule rule = decideVersionRule(in);
    engine::log("back update: S " + in.S + ", Hmin " + in.Hmin + ", R " + in.R + ", P " +
                options_.packageVersion + ", " + ruleName(rule));
    // The same rules as at start: only a version the next start would fetch is prepared, and
    // never one that already broke a start.
    if (a.currVersion.empty() || in.sBad ||
        (rule != VersionRule::DOWNLOAD && rule != VersionRule::START_AS_IS))
        return;
    // A version already staged in this run is not fetched a second time.
    if (a.currVersion == staged_) return;
    isUpdating_ = true;
    needRestart_ = answerText(answer, "need_restart") == "1";
    version_ = a.currVersion;
    engine::log("=========== Start Silence Download ===========");
    // The records bring back the progress of an earlier run. After `giveUp` the store stays open
    // and the map stays filled, so they are not read again.
    if (!store_.isOpen() && store_.openDB(to.updatePath, std::string(TMP_RECORD_FILE))) {
        store_.createTable();
        downloadInfos_ = store_.getAll();
    }
    std::error_code ec;
    fs::create_directories(tmpFolder(), ec);
    pollOn(true);
    fetchList(1);
}

void BackUpdate::pollOn(bool on) {
    if (on && !stopPolling_ && hooks_.everyFrame) {
        std::weak_ptr<WebTransfers> transfers = transfers_;
        // Holds the transfers weakly, so that polling does not keep them alive; the locked pointer
        // keeps them valid for the length of one poll.
        stopPolling_ = hooks_.everyFrame([this, transfers] {
            lists_.poll();
            if (auto t = transfers.lock()) t->poll();
        });
    }
    if (!on && stopPolling_) {
        // The member is cleared before the call, so a nested `pollOn(false)` finds nothing left to
        // stop. A moved-from function has no defined content, hence the explicit reset.
        auto stop = std::move(stopPolling_);
        stopPolling_ = {};
        stop();
    }
}

// Downloads the list and its signature side by side; both end in the same callback, and whichever
// comes second decides. If the list arrives and the signature then fails, the count reaches 2 with
// `listFailed_` set, and both are fetched again after a delay. The last allowed attempt, or a
// missing `later` hook, gives up instead.
void BackUpdate::fetchList(int attempt) {
    const WebTransfers::Options& to = transfers_->options();
    const std::string url = versionListUrl(to.baseUrl, to.platform, version_);
    const std::string into = tmpFolder() + "downloads.info";
    ++listRequests_;
    listParts_ = 0;
    listFailed_ = false;
    std::weak_ptr<bool> alive = alive_;
    auto ended = [this, alive, attempt, url](const engine::DownloadResult& r) {
        if (alive.expired()) return;
        if (r.result != engine::FileDownloader::RESULT_SUCCESS) listFailed_ = true;
        if (++listParts_ < 2) return;
        if (listFailed_) {
            engine::log("=========== Download Silence Update Version Failed At " + url +
                        ", Retry ===========");
            if (attempt >= MAX_ATTEMPTS || !hooks_.later) {
                giveUp("the list cannot be fetched");
                return;
            }
            hooks_.later(
                [this, alive, attempt] {
                    if (!alive.expired()) fetchList(attempt + 1);
                },
                retryDelay(attempt));
            return;
        }
        listFetched(attempt);
    };
    // Lists are small; a megabyte is far more than any list needs.
    lists_.download(url, into, 0, to.stallSeconds, {}, ended, 1 << 20);
    lists_.download(url + ".sig", into + ".sig", 0, to.stallSeconds, {}, ended, 4096);
}

void BackUpdate::listFetched(int attempt) {
    (void)attempt;
    const WebTransfers::Options& to = transfers_->options();
    const std::string url = versionListUrl(to.baseUrl, to.platform, version_);
    auto bytes = readBytes(tmpFolder() + "downloads.info");
    auto sig = readBytes(tmpFolder() + "downloads.info.sig");
    ParsedList list;
    // Both files are needed. A refused list ends the update at once, unlike a failed download,
    // which is tried again.
    if (bytes && sig)
        list = acceptServerList(*bytes, *sig, platformFolder(to.platform.id), version_,
                                hooks_.resourceVersion ? hooks_.resourceVersion() : "", options_.publicKey);
    else
        list.error = "unreadable";
    if (!list.ok()) {
        // A list that fails its signature is not the store's: nothing of it is used.
        engine::log("back update: list of " + version_ + " refused: " + list.error);
        giveUp("the list was refused");
        return;
    }
    engine::log("=========== Download Silence Update Version Success At " + url + " ===========");
    listBytes_ = *bytes;
    signature_ = *sig;
    // Path and md5 are compared as a pair: a file the client already lists with the same md5 is
    // left out, while the same path with a new md5 is fetched. Entries whose `force` is not 1 are
    // not prepared here.
    std::set<std::pair<std::string, std::string>> have;
    for (const VersionEntry& e : transfers_->records().currentList()) have.emplace(e.path, e.md5);
    selected_.clear();
    for (const VersionEntry& e : list.entries)
        if (e.force == 1 && !have.count({e.path, e.md5})) selected_.push_back(e);
    at_ = 0;
    attempts_ = 0;
    fetchNext();
}

void BackUpdate::fetchNext() {
    while (at_ < selected_.size()) {
        const VersionEntry& e = selected_[at_];
        auto stored = downloadInfos_.find(e.path);
        // A record counts only for the same version and size. If it says 500 bytes and the entry
        // says 700, it is replaced by a fresh one and its old progress is forgotten.
        const bool belongs = stored != downloadInfos_.end() && stored->second.version == e.version &&
                             stored->second.size == e.size;
        if (!belongs) {
            DownloadRecord r;
            r.path = e.path;
            r.version = e.version;
            r.size = e.size;
            downloadInfos_[e.path] = r;
        }
        const DownloadRecord& r = downloadInfos_[e.path];
        // The record alone is not enough: the file must still be in the folder, or it is fetched
        // again.
        if (r.finishedSize == r.size && fs::exists(tmpFolder() + e.path)) {
            ++at_;
            continue;
        }
        // The callback needs its own copy, as `e` refers into `selected_`, which a later list
        // replaces.
        const VersionEntry copy = e;
        std::weak_ptr<bool> alive = alive_;
        transfers_->fetch(
            copy, {},
            [this, alive, copy](const WebTransfers::Outcome& out) {
                if (!alive.expired()) fileDone(copy, out.ok);
            },
            tmpFolder());
        // Only one file is under way at a time; `fileDone` carries on from here.
        return;
    }
    done();
}

void BackUpdate::fileDone(const VersionEntry& e, bool ok) {
    if (ok) {
        DownloadRecord& r = downloadInfos_[e.path];
        r.finishedSize = e.size;
        saveDownloadInfo_(r);
        ++at_;
        // The count is per file: a success clears it, so earlier failures do not shorten the tries
        // of the next file.
        attempts_ = 0;
        fetchNext();
        return;
    }
    // A file the store keeps failing (gone, corrupt, a full disk) is retried with growing waits, and
    // the update is given up after a few tries rather than spinning for the rest of the run.
    if (++attempts_ >= MAX_ATTEMPTS || !hooks_.later) {
        giveUp("the file " + e.path + " keeps failing");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // `at_` has not moved, so the retry takes up the same file.
    hooks_.later(
        [this, alive] {
            if (!alive.expired()) fetchNext();
        },
        retryDelay(attempts_));
}

void BackUpdate::saveDownloadInfo_(const DownloadRecord& record) {
    store_.save(record, saves_);
}

void BackUpdate::done() {
    engine::log("=========== BackUpdate Done! ===========");
    std::error_code ec;
    fs::remove(tmpFolder() + "downloads.info", ec);
    fs::remove(tmpFolder() + "downloads.info.sig", ec);
    // The list goes down as it came, with its signature: the start that installs it checks both.
    const std::string list = tmpFolder() + std::string(CURRENT_LIST_FILE);
    // Both files must be in place before the version is recorded below, since the next start needs
    // the pair.
    if (!writeBytes(list + ".sig", signature_) || !writeBytes(list, listBytes_)) {
        giveUp("the list cannot be written");
        return;
    }
    if (store_.isOpen()) {
        if (store_.inTransaction()) store_.commit();
        // The files are complete, so their progress records are no longer needed. Closing the
        // store makes the next update open it and read it anew. If no file was selected, the
        // records stay.
        if (!selected_.empty()) {
            store_.truncate();
            downloadInfos_.clear();
            store_.close();
        }
    }
    // This is what marks the folder as staged in the records, so it comes after every step that
    // can fail and give up.
    transfers_->records().setTmpResourceVersion(version_);
    staged_ = version_;
    isUpdating_ = false;
    pollOn(false);
    std::printf("ozu: back update: %s staged\n", version_.c_str());
    std::fflush(stdout);
    if (needRestart_ && hooks_.promptRestart) hooks_.promptRestart();
}

void BackUpdate::giveUp(const std::string& why) {
    engine::log("back update of " + version_ + " given up: " + why);
    // Commits what was saved so far. Records and files stay, and `staged_` is not set, so a later
    // check can continue the same version.
    if (store_.isOpen() && store_.inTransaction()) store_.commit();
    isUpdating_ = false;
    pollOn(false);
}

// Checks the staged list and signature for the expected version and builds the plan from them.
// Whether it succeeds or not, the temporary folder is deleted and the recorded version cleared, so
// a staged update is taken at most once. On failure it returns nothing and puts the reason in
// `why`, if given.
std::optional<InstallPlan> takeStagedUpdate(const std::string& updatePath, const std::string& version,
                                            VersionRecords& records, const UpdateInstaller& installer,
                                            const Platform& platform, const std::string& publicKey,
                                            const std::string& baseUrl, std::string* why) {
    const std::string tmp = updatePath + std::string(TMP_RES_FOLDER);
    auto bytes = readBytes(tmp + std::string(CURRENT_LIST_FILE));
    auto sig = readBytes(tmp + std::string(CURRENT_LIST_FILE) + ".sig");
    auto drop = [&records, tmp] {
        std::error_code ec;
        fs::remove_all(tmp, ec);
        records.setTmpResourceVersion("");
    };
    ParsedList list;
    if (bytes && sig)
        list = acceptServerList(*bytes, *sig, platformFolder(platform.id), version,
                                records.getResourceVersion_(), publicKey);
    else
        list.error = "the list or its signature is unreadable";
    if (!list.ok()) {
        if (why) *why = list.error;
        drop();
        return std::nullopt;
    }
    InstallPlan plan;
    plan.version = version;
    plan.platform = platform;
    plan.listBytes = *bytes;
    plan.signature = *sig;
    plan.kept = list.entries;
    // Only what the records report as needing an update is to be fetched; `kept` carries the full
    // list.
    plan.fetch = records.getUpdateVersionInfos(list.entries);
    plan.baseUrl = baseUrl;
    const std::string staging = installer.stagingPath(version);
    for (const VersionEntry& e : plan.fetch) {
        std::error_code ec;
        // A file that was not prepared is passed over and stays in `plan.fetch`.
        if (!fs::exists(tmp + e.path, ec)) continue;
        fs::create_directories(fs::path(staging + e.path).parent_path(), ec);
        // A prepared `a/b.png` becomes `a/b.png.part` under the staging path; its parent folder is
        // made first because a rename does not create one. Errors do not throw, and a file that
        // could not be moved is deleted with the folder.
        fs::rename(tmp + e.path, staging + e.path + ".part", ec);
    }
    // Must come after the moves, as it deletes whatever is still in the temporary folder.
    drop();
    return plan;
}

}  // namespace ozu
