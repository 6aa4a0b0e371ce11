/*
 * Moves live files out of the way before an install and puts them back when that install has to be
 * undone. The two halves share state on disk only: a JSON record in a subfolder of the rollback
 * root, next to the moved files and a copy of the current list, so the undo can run in a later
 * process. Setting aside has to come before the staged files are moved into place, because a move
 * whose staged file is gone is skipped. Undoing also adds the version to a JSON array in the user
 * defaults, which isBadVersion searches.
 */
#include "app/update/install_rollback.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/update/version_records.h"
#include "engine/base/log.h"
#include "engine/io/json_helpers.h"
#include "engine/io/safe_path.h"
#include "engine/io/user_default.h"

namespace ozu {

namespace {

namespace fs = std::filesystem;

const char* const RECORD = "rollback.json";

std::string rollbackRoot(const std::string& updatePath) {
    return updatePath + std::string(ROLLBACK_FOLDER);
}

// Takes the first subfolder whose record parses to a JSON object and passes over the rest. A
// missing root gives an empty iteration through the error code, so the result is nullopt rather
// than an exception. `folder` ends in a slash, so callers append names to it directly.
std::optional<nlohmann::json> readRecord(const std::string& updatePath, std::string* folder) {
    std::error_code ec;
    for (const auto& dir : fs::directory_iterator(rollbackRoot(updatePath), ec)) {
        std::ifstream in(dir.path() / RECORD, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        auto record = engine::jsonDecode(text.str());
        if (!record || !record->is_object()) continue;
        if (folder) *folder = dir.path().string() + "/";
        return record;
    }
    return std::nullopt;
}

// The text goes to a ".tmp" sibling that is renamed over the real name, so a reader meets the old
// record or the complete new one, not a partial one. The inner scope closes the stream before the
// rename.
bool writeRecordText(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    fs::rename(tmp, file, ec);
    return !ec;
}

bool moveAside(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace

bool setAsideForRollback(const std::string& updatePath, const std::string& fromVersion,
                         const std::string& toVersion,
                         const std::vector<std::pair<std::string, std::string>>& moves) {
    // Without an earlier version there is nothing to return to, and a reinstall of the same one
    // needs no undo; true lets the install go on.
    if (fromVersion.empty() || fromVersion == toVersion) return true;
    std::string folder;
    auto record = readRecord(updatePath, &folder);
    // A record for the same pair of versions is continued. Any other pair wipes the whole root and
    // starts a fresh record.
    if (!record || record->value("to", "") != toVersion || record->value("from", "") != fromVersion) {
        // Only the last install is kept.
        std::error_code ec;
        fs::remove_all(rollbackRoot(updatePath), ec);
        folder = rollbackRoot(updatePath) + fromVersion + "/";
        record = nlohmann::json{{"from", fromVersion},
                                {"to", toVersion},
                                {"added", nlohmann::json::array()},
                                {"replaced", nlohmann::json::array()},
                                {"had_list", false}};
        const fs::path list = updatePath + std::string(CURRENT_LIST_FILE);
        // The list is copied, not moved, so the live one stays in place. When there is none,
        // "had_list" stays false and a rollback deletes the list that the install brought.
        if (fs::exists(list, ec)) {
            fs::create_directories(folder, ec);
            fs::copy_file(list, folder + std::string(CURRENT_LIST_FILE), fs::copy_options::overwrite_existing,
                          ec);
            if (ec) return false;
            (*record)["had_list"] = true;
        }
    }
    auto listed = [](const nlohmann::json& list, const std::string& path) {
        for (const auto& p : list)
            if (p == path) return true;
        return false;
    };
    for (const auto& [staged, to] : moves) {
        std::error_code ec;
        if (!engine::isSafeRelativePath(to) || !fs::exists(staged, ec)) continue;
        // A path keeps the class it got first. Otherwise a file recorded as added, and live by the
        // time of a second call, would be listed as replaced too and come back on rollback.
        if (listed((*record)["added"], to) || listed((*record)["replaced"], to)) continue;
        const fs::path live = updatePath + to;
        // Only files are set aside; anything else in the way stops the install's own move.
        if (fs::is_regular_file(live, ec)) {
            // With fromVersion "1.0.1", live "res/a.png" goes to
            // "__rollback__/1.0.1/files/res/a.png".
            if (!moveAside(live, folder + "files/" + to)) return false;
            (*record)["replaced"].push_back(to);
        } else if (!fs::exists(live, ec)) {
            (*record)["added"].push_back(to);
        }
    }
    return writeRecordText(folder + RECORD, record->dump());
}

std::string rollbackTarget(const std::string& updatePath) {
    auto record = readRecord(updatePath, nullptr);
    return record ? record->value("to", "") : "";
}

bool rollBackInstall(const std::string& updatePath, VersionRecords& records, engine::UserDefault& defaults) {
    std::string folder;
    auto record = readRecord(updatePath, &folder);
    if (!record) return false;
    const std::string from = record->value("from", "");
    const std::string to = record->value("to", "");
    std::error_code ec;
    for (const auto& p : record->value("added", nlohmann::json::array())) {
        const std::string rel = p.get<std::string>();
        if (engine::isSafeRelativePath(rel)) fs::remove(updatePath + rel, ec);
    }
    for (const auto& p : record->value("replaced", nlohmann::json::array())) {
        const std::string rel = p.get<std::string>();
        if (!engine::isSafeRelativePath(rel)) continue;
        // The rename overwrites the file the install put there. One that fails is logged and the
        // rest are still restored.
        if (!moveAside(folder + "files/" + rel, updatePath + rel))
            engine::log("rollback could not restore " + rel);
    }
    const std::string list = updatePath + std::string(CURRENT_LIST_FILE);
    if (record->value("had_list", false))
        fs::copy_file(folder + std::string(CURRENT_LIST_FILE), list, fs::copy_options::overwrite_existing,
                      ec);
    else
        fs::remove(list, ec);
    records.setResourceVersion_(from);
    nlohmann::json bad = engine::jsonDecode(defaults.getStringForKey(std::string(BAD_VERSION_KEY)))
                             .value_or(nlohmann::json::array());
    // An absent, unreadable or non-array value starts over as an empty array, and the check below
    // keeps a version from being listed twice.
    if (!bad.is_array()) bad = nlohmann::json::array();
    if (!to.empty() && !isBadVersion(defaults, to)) bad.push_back(to);
    defaults.setStringForKey(std::string(BAD_VERSION_KEY), bad.dump());
    defaults.flush();
    // The record goes last, after the bad version is flushed, so a run cut short before this point
    // still finds it and can be repeated.
    fs::remove_all(rollbackRoot(updatePath), ec);
    engine::log("rolled back from " + to + " to " + from);
    return true;
}

void dropRollback(const std::string& updatePath) {
    std::error_code ec;
    fs::remove_all(rollbackRoot(updatePath), ec);
}

bool isBadVersion(const engine::UserDefault& defaults, std::string_view version) {
    auto bad = engine::jsonDecode(defaults.getStringForKey(std::string(BAD_VERSION_KEY)));
    if (!bad || !bad->is_array()) return false;
    for (const auto& v : *bad)
        if (v.is_string() && v.get<std::string>() == version) return true;
    return false;
}

}  // namespace ozu
