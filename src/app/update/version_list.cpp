/*
 * Turns the bytes of a version list into checked entries and back into text, and decides whether a
 * list fetched from a server may be used. acceptServerList compares versions first, then the
 * signature, and parses only after both hold; lists read from a file go to parseVersionList with
 * no signature check. readEntry judges one element at a time, and the first error it returns
 * empties the whole result. No state is kept between calls.
 */
#include "app/update/version_list.h"

#include <set>

#include "app/update/version_text.h"
#include "engine/io/file_utils.h"
#include "engine/io/json_helpers.h"
#include "engine/io/safe_path.h"
#include "engine/io/signing.h"

namespace ozu {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    // The size test has to come first: with a shorter text the unsigned subtraction would wrap to
    // a huge position and compare would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Changes only A to F, enough for hex digits; any other character is left for the hex check to
// judge.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// One element; the error names the entry.
std::string readEntry(const nlohmann::json& e, VersionEntry& out) {
    if (!e.is_object()) return "an entry that is not an object";
    // Throws when "path" is missing or not a text, so parseVersionList sorts out both cases before
    // it calls.
    const std::string& path = e.at("path").get_ref<const std::string&>();
    if (!engine::isSafeRelativePath(path)) return "unsafe path " + nlohmann::json(path).dump();
    if (!(startsWith(path, LOGIC_FOLDER) || startsWith(path, RESOURCE_FOLDER)))
        return "path outside src/ and res/: " + path;
    out.path = path;
    auto md5 = e.find("md5");
    // Either letter case is accepted but lower case is stored, because the version records compare
    // md5 values as plain text.
    if (md5 == e.end() || !md5->is_string() || !engine::isLowerHex(lower(md5->get<std::string>()), 32))
        return "bad md5 of " + path;
    out.md5 = lower(md5->get<std::string>());
    auto sha = e.find("sha256");
    if (sha != e.end()) {
        if (!sha->is_string() || !engine::isLowerHex(lower(sha->get<std::string>()), 64))
            return "bad sha256 of " + path;
        out.sha256 = lower(sha->get<std::string>());
    }
    auto size = e.find("size");
    if (size == e.end() || !size->is_number_integer() || size->get<std::int64_t>() < 0)
        return "bad size of " + path;
    out.size = size->get<std::int64_t>();
    auto force = e.find("force");
    // The range is tested on the 64-bit value, before the cast to int: 4294967297 is refused here,
    // where a cast first could have turned it into 1.
    if (force == e.end() || !force->is_number_integer() || force->get<std::int64_t>() < 0 ||
        force->get<std::int64_t>() > 2)
        return "bad force of " + path;
    out.force = static_cast<int>(force->get<std::int64_t>());
    auto unpacked = e.find("unpacked");
    if (unpacked != e.end()) {
        if (!unpacked->is_number_integer() || unpacked->get<std::int64_t>() < 0)
            return "bad unpacked size of " + path;
        out.unpacked = unpacked->get<std::int64_t>();
    }
    auto ver = e.find("version");
    // A version that is not a text is ignored and does not refuse the entry.
    if (ver != e.end() && ver->is_string()) out.version = ver->get<std::string>();
    if (out.isLogic()) {
        // Logic of mixed versions would read tables of another version: all of it comes at once.
        if (out.force != 1) return "logic file not fetched at once: " + path;
        if (out.sha256.empty()) return "logic file without sha256: " + path;
        if (out.isArchive()) return "archive among the logic files: " + path;
    }
    return {};
}

}  // namespace

bool VersionEntry::isArchive() const {
    return endsWith(path, ".zip");
}

bool VersionEntry::isLogic() const {
    return startsWith(path, LOGIC_FOLDER);
}

nlohmann::json VersionEntry::toJson() const {
    // The four fields readEntry demands are written even at their defaults; the optional ones are
    // left out when empty or 0, which reads back as the same value.
    nlohmann::json j = {{"path", path}, {"md5", md5}, {"size", size}, {"force", force}};
    if (!sha256.empty()) j["sha256"] = sha256;
    if (unpacked > 0) j["unpacked"] = unpacked;
    if (!version.empty()) j["version"] = version;
    return j;
}

ParsedList parseVersionList(std::string_view bytes, const std::string& version) {
    ParsedList out;
    auto decoded = engine::jsonDecode(std::string(bytes));
    if (!decoded || !decoded->is_array()) {
        out.error = "not a JSON array";
        return out;
    }
    std::set<std::string> seen;
    for (const nlohmann::json& e : *decoded) {
        // Skips only objects that lack a path; an element that is no object at all goes on to
        // readEntry, which refuses it.
        if (e.is_object() && !e.contains("path")) continue;
        if (e.is_object() && !e["path"].is_string()) {
            out.error = "a path that is not a text";
        } else {
            VersionEntry entry;
            out.error = readEntry(e, entry);
            // insert reports false for a path already in the set, so the second entry of a path
            // refuses the list even when the two are identical.
            if (out.error.empty() && !seen.insert(entry.path).second)
                out.error = "repeated path " + entry.path;
            // A given version replaces the one written in the entry; with an empty one each entry
            // keeps its own.
            if (!version.empty()) entry.version = version;
            if (out.error.empty()) out.entries.push_back(std::move(entry));
        }
        if (!out.error.empty()) {
            // Good entries read before the bad one go too, so a caller that forgets to test ok()
            // finds no partial list.
            out.entries.clear();
            return out;
        }
    }
    return out;
}

std::optional<std::vector<VersionEntry>> readVersionListFile(const std::string& path,
                                                             const std::string& version) {
    auto text = engine::FileUtils::getInstance().readFile(path);
    if (!text) return std::nullopt;
    ParsedList list = parseVersionList(*text, version);
    // A missing file and a refused list both give nullopt and the error text is lost; a sound but
    // empty array gives an empty vector.
    if (!list.ok()) return std::nullopt;
    return std::move(list.entries);
}

std::string versionListText(const std::vector<VersionEntry>& entries) {
    nlohmann::json array = nlohmann::json::array();
    for (const VersionEntry& e : entries) array.push_back(e.toJson());
    return array.dump(1);
}

std::string signedListMessage(std::string_view platform, std::string_view version, std::string_view bytes) {
    // The list bytes go in exactly as received. Decoding and writing the JSON again could change
    // spaces or key order, and the signature would no longer match.
    std::string m = "ozu-version-list\n";
    m.append(platform).append("\n").append(version).append("\n").append(bytes);
    return m;
}

bool verifyVersionList(std::string_view bytes, std::string_view signature, std::string_view platform,
                       std::string_view version, std::string_view publicKey) {
    if (publicKey.empty() || !isVersionText(version)) return false;
    return engine::verifyMessage(publicKey, signedListMessage(platform, version, bytes), signature);
}

ParsedList acceptServerList(std::string_view bytes, std::string_view signature, std::string_view platform,
                            const std::string& version, std::string_view installed,
                            std::string_view publicKey) {
    ParsedList out;
    // An equal version is refused as well, and an older list stays refused even when its signature
    // is valid.
    if (!isVersionText(version) || compareVersion(version, installed) <= 0)
        out.error = "version " + version + " is not above the installed one";
    else if (!verifyVersionList(bytes, signature, platform, version, publicKey))
        out.error = "signature of the list for " + version + " does not hold";
    if (!out.ok()) return out;
    return parseVersionList(bytes, version);
}

}  // namespace ozu
