#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ozu {

// Fetches the art a screen needs before it shows. The desktop build ships every file, so its
// downloader calls back at once; a phone build puts its own in place.
class AssetDownload {
public:
    virtual ~AssetDownload() = default;
    // Calls back once every listed file is present (a failed file is retried inside).
    virtual void downloadRes(const std::vector<std::string>& files, std::function<void()> done) = 0;
    // The skeletons of these heroes; a hero the tables give no model for is skipped.
    virtual void preloadCharacters(const std::vector<long long>& heroIDs, std::function<void()> done) = 0;
};

class PackagedAssets : public AssetDownload {
public:
    void downloadRes(const std::vector<std::string>&, std::function<void()> done) override {
        if (done) done();
    }
    void preloadCharacters(const std::vector<long long>&, std::function<void()> done) override {
        if (done) done();
    }
};

AssetDownload& assetDownload();
// Tests record what is asked; null puts the packaged one back.
void setAssetDownload(std::shared_ptr<AssetDownload> download);

}  // namespace ozu
