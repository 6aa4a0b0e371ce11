#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ozu {

// Fetches the art a screen needs before it shows. The desktop build ships every file, so its
// packaged downloader calls back at once; with the update folder in use the files marked for
// later are fetched here.
class AssetDownload {
public:
    // Runs once: true when every file is present, false when the player gave up on a failed one.
    using Finished = std::function<void(bool ok)>;

    virtual ~AssetDownload() = default;
    virtual void downloadRes(const std::vector<std::string>& files, Finished done) = 0;
    // The skeletons of these heroes; a hero the tables give no model for is skipped.
    virtual void preloadCharacters(const std::vector<long long>& heroIDs, Finished done) = 0;

    // Callers that have nothing to do on a failure: `done` runs only once the files are present.
    void downloadRes(const std::vector<std::string>& files, std::function<void()> done) {
        downloadRes(files, onlyOnSuccess(std::move(done)));
    }
    void preloadCharacters(const std::vector<long long>& heroIDs, std::function<void()> done) {
        preloadCharacters(heroIDs, onlyOnSuccess(std::move(done)));
    }

private:
    static Finished onlyOnSuccess(std::function<void()> done) {
        return [done = std::move(done)](bool ok) {
            if (ok && done) done();
        };
    }
};

class PackagedAssets : public AssetDownload {
public:
    using AssetDownload::downloadRes;
    using AssetDownload::preloadCharacters;
    void downloadRes(const std::vector<std::string>&, Finished done) override {
        if (done) done(true);
    }
    void preloadCharacters(const std::vector<long long>&, Finished done) override {
        if (done) done(true);
    }
};

AssetDownload& assetDownload();
// Tests record what is asked; null puts the packaged one back.
void setAssetDownload(std::shared_ptr<AssetDownload> download);

}  // namespace ozu
