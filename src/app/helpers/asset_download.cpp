/*
 * Keeps the program's one downloader, created as the packaged one on first use.
 */
#include "app/helpers/asset_download.h"

namespace ozu {

namespace {
std::shared_ptr<AssetDownload>& installed() {
    static std::shared_ptr<AssetDownload> download = std::make_shared<PackagedAssets>();
    return download;
}
}  // namespace

AssetDownload& assetDownload() {
    return *installed();
}

void setAssetDownload(std::shared_ptr<AssetDownload> download) {
    // Null is never stored, so assetDownload can dereference without a check.
    installed() = download ? std::move(download) : std::make_shared<PackagedAssets>();
}

}  // namespace ozu
