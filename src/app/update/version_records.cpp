/*
 * Keeps the client's account of its resources: a stored version, a list file in the update folder
 * and marks for files left for later; it also builds the addresses that lists and files are
 * fetched from. seedFirstStart fills the records at first, and pkgVersionCheck, which needs a
 * stored version, later brings them in line with the packaged list. getUpdateVersionInfos splits a
 * new list into files to fetch now and files to mark. These three write their keys inside a
 * UserDefault::Batch.
 */
#include "app/update/version_records.h"

#include <cctype>
#include <map>
#include <set>

#include "app/update/version_text.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"

namespace ozu {

std::string parseXmlPath(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '/')
            out += "___";
        else
            out.push_back(c);
    }
    return out;
}

std::string lazyMarkKey(std::string_view path) {
    // "res/ui/a.png" gives "__lazy__res___ui___a.png".
    return std::string(LAZY_DOWNLOAD_PREFIX) + parseXmlPath(path);
}

std::string platformFolder(PlatformId id) {
    // Everything that is not an iPhone or iPad, the desktop included, uses the android folder.
    return id == PlatformId::IPHONE || id == PlatformId::IPAD ? "ios" : "android";
}

std::string versionListUrl(const std::string& base, const Platform& platform, const std::string& version) {
    if (platformFolder(platform.id) == "ios")
        return base + "ios/version" + version + (platform.is64Bit ? "_64.json" : "_32.json");
    return base + "android/version" + version + ".json";
}

std::string resourceFileUrl(const std::string& base, const Platform& platform, const VersionEntry& entry) {
    // The folders of the path are dropped and the md5 is added at the end: "res/ui/a b.png" on
    // Android becomes base + "android/a%20b.png." + md5. Files of the same name but different
    // content thus keep separate addresses.
    std::size_t slash = entry.path.rfind('/');
    std::string name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    // A name is any file name; in an address everything but the unreserved characters is escaped.
    std::string escaped;
    static constexpr char HEX[] = "0123456789ABCDEF";
    // The bytes must be unsigned: a negative char is not a valid argument for isalnum, and its
    // shift would index before the start of HEX.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.push_back('%');
            escaped.push_back(HEX[c >> 4]);
            escaped.push_back(HEX[c & 15]);
        }
    }
    return base + platformFolder(platform.id) + "/" + escaped + "." + entry.md5;
}

VersionRecords::VersionRecords(engine::UserDefault& defaults, Options options)
    : defaults_(defaults), options_(std::move(options)) {}

const std::string& VersionRecords::getVersion_() {
    // The first call also tells the callback, even when the stored version is empty; later calls
    // answer from the cache. The reference returned is to the cached text, which
    // setResourceVersion_ overwrites.
    if (!cached_) {
        cached_ = getResourceVersion_();
        if (options_.onResourceVersion) options_.onResourceVersion(*cached_);
    }
    return *cached_;
}

std::string VersionRecords::getResourceVersion_() const {
    return defaults_.getStringForKey(std::string(USER_DEFAULTS_VERSION_KEY));
}

void VersionRecords::setResourceVersion_(const std::string& version) {
    defaults_.setStringForKey(std::string(USER_DEFAULTS_VERSION_KEY), version);
    cached_ = version;
    if (options_.onResourceVersion) options_.onResourceVersion(version);
}

std::optional<std::vector<VersionEntry>> VersionRecords::packagedList() const {
    auto& fu = engine::FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(options_.packagedListPath);
    // A list that is not found gives nothing silently; one that is found but refused is logged.
    if (full.empty()) return std::nullopt;
    auto list = readVersionListFile(full, options_.packageVersion);
    if (!list) engine::log("packaged version list unreadable: " + full);
    return list;
}

std::vector<VersionEntry> VersionRecords::currentList() const {
    auto& fu = engine::FileUtils::getInstance();
    if (fu.isFileExist(currentListPath())) {
        // The empty version lets each entry keep the version it was saved with. A damaged list is
        // logged and the packaged one takes its place.
        if (auto list = readVersionListFile(currentListPath(), "")) return *list;
        engine::log("current version list unreadable: " + currentListPath());
    }
    return packagedList().value_or(std::vector<VersionEntry>{});
}

bool VersionRecords::writeCurrentList(const std::vector<VersionEntry>& entries) const {
    auto& fu = engine::FileUtils::getInstance();
    fu.createDirectory(options_.updatePath);
    return fu.writeFile(currentListPath(), versionListText(entries));
}

void VersionRecords::writeLazyMark(const VersionEntry& entry, bool whole) {
    // A whole mark holds all that toJson writes; the short one leaves out sha256, force and
    // unpacked.
    nlohmann::json mark =
        whole ? entry.toJson()
              : nlohmann::json{{"size", entry.size}, {"path", entry.path}, {"md5", entry.md5}};
    if (!whole && !entry.version.empty()) mark["version"] = entry.version;
    defaults_.setStringForKey(lazyMarkKey(entry.path), mark.dump());
}

void VersionRecords::setTmpResourceVersion(const std::string& version) {
    if (version.empty())
        defaults_.deleteValueForKey(std::string(TMP_RES_VERSION_KEY));
    else
        defaults_.setStringForKey(std::string(TMP_RES_VERSION_KEY), version);
    defaults_.flush();
}

void VersionRecords::deleteLazyMark(std::string_view path) {
    defaults_.deleteValueForKey(lazyMarkKey(path));
}

std::string VersionRecords::lazyMark(std::string_view path) const {
    return defaults_.getStringForKey(lazyMarkKey(path));
}

std::vector<VersionEntry> VersionRecords::getUpdateVersionInfos(const std::vector<VersionEntry>& entries) {
    // Path and md5 count together, so a file whose md5 changed is treated as one the client does
    // not have.
    std::set<std::pair<std::string, std::string>> have;
    for (const VersionEntry& e : currentList()) have.emplace(e.path, e.md5);
    std::vector<VersionEntry> now;
    engine::UserDefault::Batch batch(defaults_);
    for (const VersionEntry& e : entries) {
        // An unchanged entry is skipped unless its force is 2. Of the rest, force 1 is fetched
        // now, while 0 and 2 get a mark; so an unchanged force 2 entry is marked again by each new
        // list.
        if (have.count({e.path, e.md5}) && e.force != 2) continue;
        if (e.force == 1)
            now.push_back(e);
        else
            writeLazyMark(e);
    }
    return now;
}

std::string VersionRecords::packagedListMd5() const {
    auto& fu = engine::FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(options_.packagedListPath);
    return full.empty() ? std::string() : fu.md5(full);
}

void VersionRecords::seedFirstStart() {
    engine::UserDefault::Batch batch(defaults_);
    // Has to run before writeCurrentList below, which replaces the list these marks are taken
    // from.
    for (const VersionEntry& e : currentList())
        if (e.force == 0) writeLazyMark(e);
    writeCurrentList(packagedList().value_or(std::vector<VersionEntry>{}));
    defaults_.setStringForKey(std::string(PACKAGED_LIST_MD5_KEY), packagedListMd5());
    // pkgVersionCheck returns at once while no version is stored, so this is what lets it work on
    // later starts.
    setResourceVersion_(options_.packageVersion);
}

bool VersionRecords::pkgVersionCheck() {
    // A copy, because setResourceVersion_ further down changes the text the returned reference
    // points to.
    const std::string r = getVersion_();
    if (r.empty()) return false;
    const std::string hash = packagedListMd5();
    const bool newer = compareVersion(options_.packageVersion, r) > 0;
    // On the desktop P never changes, so a changed packaged list must count as a new package.
    if (!newer && hash == defaults_.getStringForKey(std::string(PACKAGED_LIST_MD5_KEY))) return false;
    auto packaged = packagedList();
    // Nothing has been changed yet, so with an unreadable packaged list the old records stay as
    // they are.
    if (!packaged) return false;
    engine::log("start UpdateScene pkgVersionCheck");
    auto& fu = engine::FileUtils::getInstance();
    std::vector<VersionEntry> installed;
    // Without a readable list this stays empty: every packaged file then counts as new and no copy
    // is removed.
    if (fu.isFileExist(currentListPath()))
        installed = readVersionListFile(currentListPath(), r).value_or(installed);
    // The maps point into the two vectors, so neither may grow or shrink while they are in use.
    std::map<std::string, const VersionEntry*> byPathInstalled, byPathPackaged;
    for (const VersionEntry& e : installed) byPathInstalled[e.path] = &e;
    for (const VersionEntry& e : *packaged) byPathPackaged[e.path] = &e;

    // Touches only the copy in the update folder; the path is appended directly, which relies on
    // updatePath ending with "/".
    auto dropCopy = [&](const std::string& path) {
        std::string copy = options_.updatePath + path;
        if (fu.isFileExist(copy)) {
            fu.removeFile(copy);
            engine::log("pkg check del " + path);
        }
    };
    engine::UserDefault::Batch batch(defaults_);
    for (const VersionEntry& p : *packaged) {
        auto it = byPathInstalled.find(p.path);
        if (it == byPathInstalled.end()) {
            if (p.force == 0) writeLazyMark(p, true);
        } else if (it->second->md5 != p.md5) {
            dropCopy(p.path);
            if (p.force == 0) writeLazyMark(p, true);
        }
    }
    for (const VersionEntry& e : installed) {
        // A path the package no longer lists loses its copy and, for force 0, its mark.
        if (byPathPackaged.count(e.path)) continue;
        dropCopy(e.path);
        if (e.force == 0) deleteLazyMark(e.path);
    }
    // Written only after the comparison, which needs the old list. A stop before this point leaves
    // that list in place, so the next call can compare again.
    writeCurrentList(*packaged);
    defaults_.setStringForKey(std::string(PACKAGED_LIST_MD5_KEY), hash);
    setResourceVersion_(options_.packageVersion);
    engine::log("finish UpdateScene pkgVersionCheck");
    return true;
}

}  // namespace ozu
