#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/helpers/asset_download.h"
#include "app/update/web_transfers.h"

namespace battle {
class table_partner;
}

namespace ozu {

class ModelTable;

// The folder below which the game names its web files: "res/" on the desktop build, whose
// checkout has no common/web split, else "res/web/".
std::string webResourceFolder(const Platform& platform);

// Fetches the files the update scene marked for later when a screen is about to use them, behind
// the loading overlay with its percentage. A failed or corrupt file asks to retry or cancel; a
// cancel reaches the caller as a failure, so a dead store never traps the player.
class WebAssets : public AssetDownload {
public:
    struct Hooks {
        std::function<void(std::optional<float> delay)> addLoading;
        std::function<void()> removeLoading;
        std::function<void(double percent)> setLoadingPercent;
        // Asks with the message; answers true to retry, false to give up.
        std::function<void(const std::string& message, std::function<void(bool retry)>)> askRetry;
        // Runs `poll` every frame while a fetch is on; the returned function stops it.
        std::function<std::function<void()>(std::function<void()> poll)> everyFrame;
    };

    WebAssets(std::shared_ptr<WebTransfers> transfers, const battle::table_partner& heroes,
              const ModelTable& models, Hooks hooks);
    ~WebAssets() override;

    using AssetDownload::downloadRes;
    using AssetDownload::preloadCharacters;
    void downloadRes(const std::vector<std::string>& files, Finished done) override;
    void preloadCharacters(const std::vector<long long>& heroIDs, Finished done) override;
    // Fetches the entries one after another; `done` runs once, with false after a cancel.
    void downloadFiles(std::vector<VersionEntry> entries, std::function<void(double fraction)> progress,
                       Finished done);

    // A file counts as present while it carries no mark.
    bool isFileExist(const std::string& path) const;
    bool settled(int modelId) const { return skeletonIsDownload.count(modelId) > 0; }
    // Folder lookups made so far, for the tests that a settled model costs none.
    int folderLookups() const { return folderLookups_; }
    // On-demand chains running, which the background download waits for.
    int chains() const { return chains_; }

    // Folder of the current list → its entries below the character folder, built once.
    std::map<std::string, std::vector<VersionEntry>> webSkeletonDict_;
    std::set<int> skeletonIsDownload;

private:
    struct Chain;
    void fetchAt(const std::shared_ptr<Chain>& chain);
    void busy(bool on);
    std::optional<VersionEntry> markedEntry(const std::string& path) const;

    std::shared_ptr<WebTransfers> transfers_;
    const battle::table_partner& heroes_;
    const ModelTable& models_;
    Hooks hooks_;
    std::map<std::string, VersionEntry> byPath_;
    int chains_ = 0;
    int folderLookups_ = 0;
    std::function<void()> stopPolling_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
