#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/storage/download_info.h"
#include "app/update/update_installer.h"
#include "app/update/web_transfers.h"
#include "engine/net/file_downloader.h"

namespace ozu {

inline constexpr std::string_view TMP_RES_FOLDER = "__tmp__res__/";
inline constexpr std::string_view TMP_RECORD_FILE = "download_tmpres.db";

// Prepares a newer version while the game runs: its signed list, kept as it came, and the files
// that must be there before a start, all in the temporary folder. The update scene installs them
// at the next start through the same checks as a download in the foreground.
class BackUpdate {
public:
    struct Options {
        std::string packageVersion;
        // The key the list's signature is checked with.
        std::string publicKey;
    };
    struct Hooks {
        // Sends the version request; calls back with the answer, or nothing when it failed.
        std::function<void(std::function<void(const nlohmann::json* answer)>)> requestVersion;
        std::function<void(std::function<void()> run, float delay)> later;
        std::function<std::function<void()>(std::function<void()> poll)> everyFrame;
        // The "NEW_GAME_RESOURCE_LOADED" prompt, when the answer asked for it.
        std::function<void()> promptRestart;
        // R, the installed resource version.
        std::function<std::string()> resourceVersion;
        std::function<bool(const std::string& version)> isBadVersion;
    };
    // A file or the list that keeps failing is tried this many times, with growing waits.
    static constexpr int MAX_ATTEMPTS = 8;

    BackUpdate(std::shared_ptr<WebTransfers> transfers, Options options, Hooks hooks);
    ~BackUpdate();

    void checkUpdate();
    void silenceUpdate(const nlohmann::json& answer);
    void delaySilenceUpdate(const nlohmann::json& answer) { silenceUpdate(answer); }

    bool isUpdating() const { return isUpdating_; }
    // The version staged by the last completed update; empty while none.
    const std::string& staged() const { return staged_; }
    std::string tmpFolder() const;
    // List requests sent, for the tests of the back-off.
    int listRequests() const { return listRequests_; }

private:
    void fetchList(int attempt);
    void listFetched(int attempt);
    void fetchNext();
    void fileDone(const VersionEntry& e, bool ok);
    void saveDownloadInfo_(const DownloadRecord& record);
    void done();
    void giveUp(const std::string& why);
    void pollOn(bool on);

    std::shared_ptr<WebTransfers> transfers_;
    Options options_;
    Hooks hooks_;
    engine::FileDownloader lists_;
    DownloadInfo store_;
    std::map<std::string, DownloadRecord> downloadInfos_;
    bool isUpdating_ = false;
    bool needRestart_ = false;
    std::string version_;
    std::string listBytes_, signature_;
    std::vector<VersionEntry> selected_;
    std::size_t at_ = 0;
    int attempts_ = 0;
    int saves_ = 0;
    int listRequests_ = 0;
    // The list and its signature come as two transfers; both end before either is looked at.
    int listParts_ = 0;
    bool listFailed_ = false;
    std::string staged_;
    std::function<void()> stopPolling_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// At the next start: the plan of the version a background update staged, its fetched files moved
// into the installer's staging folder, where each is checked again before anything of it is used.
// The temporary folder and T are gone either way; nothing comes back when the list is unreadable
// or fails its signature, and `why` says so.
std::optional<InstallPlan> takeStagedUpdate(const std::string& updatePath, const std::string& version,
                                            VersionRecords& records, const UpdateInstaller& installer,
                                            const Platform& platform, const std::string& publicKey,
                                            const std::string& baseUrl, std::string* why = nullptr);

}  // namespace ozu
