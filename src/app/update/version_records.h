#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/update/version_list.h"
#include "config.h"

namespace engine {
class UserDefault;
}

namespace ozu {

inline constexpr std::string_view LAZY_DOWNLOAD_PREFIX = "__lazy__";
inline constexpr std::string_view TMP_RES_VERSION_KEY = "__tmp__res__version__";
inline constexpr std::string_view IS_UPDATING_KEY = "__IS__UPDATING__";
// The md5 of the packaged list the records were last reconciled with.
inline constexpr std::string_view PACKAGED_LIST_MD5_KEY = "__pkg__list__md5__";
inline constexpr std::string_view CURRENT_LIST_FILE = "version.json";

// The lazy mark's key suffix of a path: every "/" written "___".
std::string parseXmlPath(std::string_view path);
std::string lazyMarkKey(std::string_view path);

// The store's folder of a platform, which the list signature names too.
std::string platformFolder(PlatformId id);
// base + "android/version<S>.json"; iPhone and iPad: base + "ios/version<S>_32.json" or "_64.json".
std::string versionListUrl(const std::string& base, const Platform& platform, const std::string& version);
// base + platform folder + "/" + the base name of the path + "." + md5.
std::string resourceFileUrl(const std::string& base, const Platform& platform, const VersionEntry& entry);

// The records with which the client knows the version of every file it has: R, the current list
// in the update folder and the lazy marks, kept in the user defaults.
class VersionRecords {
public:
    struct Options {
        // The update folder, ending with "/".
        std::string updatePath;
        // The packaged list, found through the file utilities.
        std::string packagedListPath;
        // P, the package version.
        std::string packageVersion;
        // Mirrors R to the namespace field `res_version`.
        std::function<void(const std::string&)> onResourceVersion;
    };

    VersionRecords(engine::UserDefault& defaults, Options options);

    // R, read once and cached.
    const std::string& getVersion_();
    std::string getResourceVersion_() const;
    void setResourceVersion_(const std::string& version = "");

    // Nothing when the file is missing or unreadable.
    std::optional<std::vector<VersionEntry>> packagedList() const;
    // The update folder's list, else the packaged one, else empty.
    std::vector<VersionEntry> currentList() const;
    bool writeCurrentList(const std::vector<VersionEntry>& entries) const;
    std::string currentListPath() const { return options_.updatePath + std::string(CURRENT_LIST_FILE); }

    // The entries of a new list to fetch now (force 1, new or changed); the others that are new,
    // changed or force 2 get their lazy marks, in one write.
    std::vector<VersionEntry> getUpdateVersionInfos(const std::vector<VersionEntry>& entries);
    // First start: marks of the current list's force-0 entries, the packaged list as the update
    // folder's list, R = P.
    void seedFirstStart();
    // After a newer package, or whenever the packaged list changed, the package's list becomes the
    // current one. True when it ran.
    bool pkgVersionCheck();

    // T, the version a background update has staged in the temporary folder; empty removes it.
    void setTmpResourceVersion(const std::string& version);

    void writeLazyMark(const VersionEntry& entry, bool whole = false);
    void deleteLazyMark(std::string_view path);
    std::string lazyMark(std::string_view path) const;

private:
    std::string packagedListMd5() const;

    engine::UserDefault& defaults_;
    Options options_;
    std::optional<std::string> cached_;
};

}  // namespace ozu
