/*
 * Builds a signed version inside a store folder and checks such a store again. Publishing hashes
 * the files under src and res, stores each as an object named after its content, then writes the
 * list with its signature, and updates current.json last, so that file names a version only once
 * its parts are written. Verification walks the same layout with the public key, going from
 * signature to list to objects. Both stop at the first problem and return it as a message.
 */
#include "app/update/store_publish.h"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/update/update_keys.h"
#include "app/update/version_list.h"
#include "app/update/version_text.h"
#include "engine/io/digest.h"
#include "engine/io/file_utils.h"
#include "engine/io/json_helpers.h"
#include "engine/io/signing.h"
#include "engine/io/unzip_utils.h"

namespace ozu {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeAll(const fs::path& p, const std::string& data) {
    return engine::FileUtils::getInstance().writeFile(p.string(), data);
}

PackOutcome refuse(std::string message) {
    return {false, std::move(message)};
}

std::string baseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

fs::path defaultKeyFolder() {
    return fs::path(engine::FileUtils::getInstance().getDataRoot()) / "devstore";
}

PackOutcome generateStoreKeys(const fs::path& folder) {
    auto keys = engine::generateSigningKeys();
    if (!keys) return refuse("no key could be made");
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Replaces the folder's permissions with owner-only access before the private key is written
    // into it.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!writeKeyFile(folder / "update.key", keys->privateKey, true) ||
        !writeKeyFile(folder / "update.pub", keys->publicKey, false))
        return refuse("cannot write the keys into " + folder.string());
    return {true,
            "keys written: " + (folder / "update.key").string() + " and " + (folder / "update.pub").string()};
}

PackOutcome publishStore(const PublishOptions& o) {
    if (!isVersionText(o.version)) return refuse("not a version: " + o.version);
    auto key = readKeyFile(o.keyFile, true);
    if (!key) return refuse("not a private key file: " + o.keyFile.string());
    std::error_code ec;
    fs::create_directories(o.store / o.platform, ec);
    nlohmann::json current = nlohmann::json::object();
    // A current.json that cannot be opened counts as a first publish and starts from an empty
    // object. One that opens but does not parse stops the run, because overwriting it would lose
    // its other fields.
    if (auto text = readAll(o.store / "current.json")) {
        auto decoded = engine::jsonDecode(*text);
        if (!decoded || !decoded->is_object()) return refuse("current.json is unreadable");
        current = *decoded;
    }
    const std::string last = current.value("curr_version", "");
    // Versions must strictly rise: with "1.2.3" published last, "1.2.3" again is refused. An empty
    // last version skips the check.
    if (!last.empty() && compareVersion(o.version, last) <= 0)
        return refuse("version " + o.version + " is not above the last published, " + last);

    std::vector<std::string> paths;
    for (const char* top : {"src", "res"}) {
        if (!fs::is_directory(o.root / top)) continue;
        for (const auto& f : fs::recursive_directory_iterator(o.root / top)) {
            // is_regular_file follows links, so the second test is what leaves out a symlink to a
            // file. Paths are kept relative to the root with forward slashes, the form the globs
            // below are matched against.
            if (f.is_regular_file() && !f.is_symlink())
                paths.push_back(fs::relative(f.path(), o.root).generic_string());
        }
    }
    // Directory iteration has no defined order; sorting gives the same list for the same tree.
    std::sort(paths.begin(), paths.end());
    std::vector<VersionEntry> entries;
    for (const std::string& path : paths) {
        VersionEntry e;
        e.path = path;
        auto bytes = readAll(o.root / path);
        if (!bytes) return refuse("cannot read " + path);
        auto d = engine::StreamDigest();
        d.add(*bytes);
        auto digests = d.finish();
        e.md5 = digests.md5;
        e.sha256 = digests.sha256;
        e.size = static_cast<std::int64_t>(bytes->size());
        e.force = 1;
        for (const std::string& glob : o.lazy) {
            if (fnmatch(glob.c_str(), path.c_str(), 0) != 0) continue;
            if (e.isLogic()) return refuse("logic files are fetched at once, never later: " + path);
            e.force = 0;
        }
        if (e.isArchive()) {
            auto unpacked = engine::UnzipUtils::unpackedSize((o.root / path).string());
            if (!unpacked) return refuse("unreadable archive " + path);
            e.unpacked = static_cast<std::int64_t>(*unpacked);
        }
        // Objects lie flat in the platform folder: "res/ui/a.png" with digest D becomes "a.png.D".
        // Files with the same base name and content share one object, and a file unchanged since
        // an earlier version is not written again.
        const fs::path object = o.store / o.platform / (baseName(path) + "." + e.md5);
        if (!fs::exists(object) && !writeAll(object, *bytes))
            return refuse("cannot write " + object.string());
        entries.push_back(std::move(e));
    }
    const std::string list = versionListText(entries);
    // What the client would refuse is never published.
    ParsedList check = parseVersionList(list, o.version);
    if (!check.ok()) return refuse("the list would be refused: " + check.error);
    // The signed message binds platform and version to the list text, so a list moved to another
    // platform or renamed to another version no longer verifies.
    auto sig = engine::signMessage(*key, signedListMessage(o.platform, o.version, list));
    if (!sig) return refuse("signing failed");
    const fs::path listFile = o.store / o.platform / ("version" + o.version + ".json");
    if (!writeAll(listFile, list) || !writeAll(listFile.string() + ".sig", *sig))
        return refuse("cannot write " + listFile.string());
    // Only these keys are touched; min_hot_version keeps its previous value unless minHot is set.
    // If an earlier step failed, curr_version is still the old one, so the same version can be
    // published again.
    current["curr_version"] = o.version;
    if (o.minHot) current["min_hot_version"] = o.version;
    if (!writeAll(o.store / "current.json", current.dump(1))) return refuse("cannot write current.json");
    return {true, "published " + o.version + ": " + std::to_string(entries.size()) + " files"};
}

PackOutcome verifyStore(const fs::path& store, const fs::path& publicKeyFile) {
    auto key = readKeyFile(publicKeyFile, false);
    if (!key) return refuse("not a public key file: " + publicKeyFile.string());
    int lists = 0;
    std::error_code ec;
    for (const auto& platformDir : fs::directory_iterator(store, ec)) {
        if (!platformDir.is_directory()) continue;
        const std::string platform = platformDir.path().filename().string();
        for (const auto& f : fs::directory_iterator(platformDir.path())) {
            const std::string name = f.path().filename().string();
            // "version" and ".json" take 12 characters, so 13 is the shortest name with any
            // version text in it. The suffix test also drops the ".sig" files.
            if (name.rfind("version", 0) != 0 || name.size() < 13 || name.substr(name.size() - 5) != ".json")
                continue;
            // "version1.2.3.json" has 17 characters, so this takes 5 from position 7: "1.2.3".
            const std::string version = name.substr(7, name.size() - 12);
            auto bytes = readAll(f.path());
            auto sig = readAll(f.path().string() + ".sig");
            if (!bytes || !sig) return refuse(name + ": list or signature missing");
            // The signature is checked on the raw bytes before they are parsed.
            if (!verifyVersionList(*bytes, *sig, platform, version, *key))
                return refuse(platform + "/" + name + ": bad signature");
            ParsedList list = parseVersionList(*bytes, version);
            if (!list.ok()) return refuse(platform + "/" + name + ": " + list.error);
            for (const VersionEntry& e : list.entries) {
                const fs::path object = platformDir.path() / (baseName(e.path) + "." + e.md5);
                auto d = engine::digestFile(object.string());
                std::error_code sizeEc;
                auto size = fs::file_size(object, sizeEc);
                // Size and md5 must match for every entry; sha256 is compared only when the list
                // carries one.
                if (!d || sizeEc || static_cast<std::int64_t>(size) != e.size || d->md5 != e.md5 ||
                    (!e.sha256.empty() && d->sha256 != e.sha256))
                    return refuse(platform + "/" + name + ": object of " + e.path + " missing or altered");
            }
            ++lists;
        }
    }
    // A missing or empty store ends here as a failure instead of passing with zero lists.
    if (lists == 0) return refuse("no version list in " + store.string());
    return {true, "verified " + std::to_string(lists) + " lists"};
}

}  // namespace ozu
