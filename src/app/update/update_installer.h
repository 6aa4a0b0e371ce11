#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/storage/download_info.h"
#include "app/update/version_list.h"
#include "app/update/version_records.h"
#include "engine/base/loop_queue.h"
#include "engine/net/file_downloader.h"

namespace ozu {

inline constexpr std::string_view STAGING_FOLDER = "__staging__/";
inline constexpr std::string_view INSTALL_JOURNAL = "install.journal";
inline constexpr int DOWNLOAD_THREADS_NUM = 8;
inline constexpr std::string_view DOWNLOAD_RECORD_FILE = "download.db";
// A transfer that brings no byte, or only a trickle (FileDownloader::MIN_BYTES_PER_SECOND), for this
// long, in real time, fails.
inline constexpr int STALL_SECONDS = 30;

// A verified list and what of it must be fetched before the game starts.
struct InstallPlan {
    std::string version;
    Platform platform;
    // The list as it came and its signature, kept in the journal.
    std::string listBytes;
    std::string signature;
    // Every entry of the list (each with `version` set), and those to fetch now.
    std::vector<VersionEntry> kept;
    std::vector<VersionEntry> fetch;
    // The store's download base.
    std::string baseUrl;
};

enum class InstallFailure { NONE, NO_SPACE, FAILED_DOWNLOAD, FAILED_UNZIP, FAILED_INSTALL };
// The translation key of the alert a failure shows.
const char* failureTextKey(InstallFailure failure);

// Fetches a version's files into a staging folder over parallel chains, resuming each from the
// bytes already staged, checks every file's size and digests, unpacks the archives there too, and
// only then installs: a journal names every move, the files are renamed into place, the list is
// written, then R. A journal left by an interrupted install is finished at the next start.
// The download records ("download.db") say which files an earlier run finished: those count as
// done from the first progress and are only checked again, never fetched. A chain whose file fails
// waits for retryWaiting while the others go on.
class UpdateInstaller {
public:
    using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string& path)>;
    using OnProgress = std::function<void(std::int64_t done, std::int64_t total, double speed)>;
    using OnDone = std::function<void(InstallFailure failure, const std::string& path)>;
    // A file failed and its chain waits; the install is still running.
    using OnWaiting = std::function<void(InstallFailure failure, const std::string& path)>;

    struct Options {
        std::string updatePath;
        // The key lists are verified with; a journal whose list fails it is dropped.
        std::string publicKey;
        int chains = DOWNLOAD_THREADS_NUM;
        // Caps what an archive without a declared size may unpack to.
        std::uint64_t maxUnpackedBytes = 256ull << 20;
        FreeSpaceProbe freeSpace;
    };

    UpdateInstaller(VersionRecords& records, Options options);
    ~UpdateInstaller();
    UpdateInstaller(const UpdateInstaller&) = delete;
    UpdateInstaller& operator=(const UpdateInstaller&) = delete;

    // Calls back once: from a later poll, or at once when the space check fails or nothing is fetched.
    void start(InstallPlan plan, OnProgress progress, OnDone done, OnWaiting waiting = nullptr);
    // Fetches again every file whose chain waits, each from the bytes of it already staged (from
    // its start when the failure left nothing to continue).
    void retryWaiting();
    std::vector<std::string> waitingFiles() const;
    // Runs each time every chain has ended and the unpack pass begins (also without archives).
    void setOnUnpacking(std::function<void()> unpacking) { unpacking_ = std::move(unpacking); }
    // Moves transfers, checks and unpacking on; call it every frame.
    void poll();
    bool running() const { return running_; }
    // Files of the plan fetched and checked so far.
    std::size_t filesDone() const { return filesDone_; }
    // Stops every transfer; what was staged stays for the next start.
    void stop();

    // Finishes an install a journal describes; true when there was one and it was finished. A sound
    // journal that cannot be finished stays (journalPending) so the next start tries again.
    bool recover();
    bool journalPending() const;

    std::string stagingPath(const std::string& version) const;
    std::string journalPath() const;

private:
    struct Chain;
    void claimNext(int chain);
    void fetchEntry(int chain, std::size_t index);
    void entryDone(int chain, std::size_t index, const engine::DownloadResult& r);
    void fail(InstallFailure failure, const std::string& path);
    void unpackNext(std::size_t index);
    void install();
    bool applyJournal(const nlohmann::json& journal);
    void report();
    void wait(int chain, std::size_t index, InstallFailure failure);
    // The record of an entry: the loaded one when it belongs to the entry, else a new one (the
    // loaded one emptied).
    DownloadRecord& recordOf(const VersionEntry& e);
    void saveDownloadInfo_(const DownloadRecord& record);
    void forget(std::size_t index);
    void clearDownloadInfos_();
    std::string partPath(const VersionEntry& e) const;
    void onWorker(std::function<std::function<void()>()> work);

    VersionRecords& records_;
    Options options_;
    engine::FileDownloader downloader_;
    engine::LoopQueue queue_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::vector<Worker> workers_;

    InstallPlan plan_;
    OnProgress progress_;
    OnDone done_;
    OnWaiting waiting_;
    std::function<void()> unpacking_;
    std::vector<std::pair<int, std::size_t>> waitingChains_;
    DownloadInfo store_;
    // Loaded once per installer: a retry after a failed unpack does not read them again.
    std::map<std::string, DownloadRecord> downloadInfos_;
    bool recordsLoaded_ = false;
    int saves_ = 0;
    // Per entry of the plan: its bytes are in finishedBytes_.
    std::vector<bool> counted_;
    bool running_ = false;
    std::size_t next_ = 0;
    int chainsEnded_ = 0;
    std::int64_t total_ = 0;
    std::int64_t finishedBytes_ = 0;
    std::size_t filesDone_ = 0;
    std::int64_t shown_ = 0;
    std::vector<std::int64_t> inFlight_;
    std::vector<int> transfers_;
    std::vector<double> speeds_;
    std::vector<std::pair<std::string, std::string>> unpackedMoves_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
