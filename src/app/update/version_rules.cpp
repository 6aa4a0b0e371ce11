/*
 * Reads an answer about versions into plain fields and picks the one rule a start follows.
 * readVersionAnswer accepts missing or oddly typed fields, and decideVersionRule runs its tests in
 * a fixed order where the first that holds wins. Nothing is stored between calls.
 */
#include "app/update/version_rules.h"

#include "app/update/version_text.h"

namespace ozu {

std::string answerText(const nlohmann::json& a, const char* key) {
    auto it = a.find(key);
    if (it == a.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    // A number or other value becomes its JSON text, 12 giving "12"; texts are returned earlier,
    // as dump would put quotes around them.
    return it->dump();
}

namespace {

// Present, not false, and not the number 0 (a text "0" counts as 0 too).
bool answerFlag(const nlohmann::json& a, const char* key) {
    auto it = a.find(key);
    if (it == a.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        // Counts as a number only when strtod used the whole text: "0.0" is false and "1" true,
        // while "yes" falls through to true.
        if (!s.empty() && end && *end == '\0') return v != 0;
    }
    return true;
}

}  // namespace

VersionAnswer readVersionAnswer(const nlohmann::json& answer, const Platform& platform) {
    VersionAnswer out;
    if (!answer.is_object()) return out;
    out.currVersion = answerText(answer, "curr_version");
    // The desktop reads the Android minimum.
    const bool android = platform.id == PlatformId::ANDROID || platform.id == PlatformId::DESKTOP;
    out.minAppVersion = answerText(answer, android ? "android_mini_app_v" : "ios_mini_app_v");
    out.minHotVersion = answerText(answer, "min_hot_version");
    out.maintenance = answerFlag(answer, "is_maintenance");
    out.title = answerText(answer, "title");
    // A single text becomes one line and an empty one none, so maintenanceText can rely on content
    // being empty when there is nothing to show.
    if (auto it = answer.find("content"); it != answer.end()) {
        if (it->is_array()) {
            for (const auto& line : *it)
                out.content.push_back(line.is_string() ? line.get<std::string>() : line.dump());
        } else if (it->is_string() && !it->get<std::string>().empty()) {
            out.content.push_back(it->get<std::string>());
        }
    }
    out.backendUrl = answerText(answer, "backendurl");
    out.url = answerText(answer, "url");
    return out;
}

std::string maintenanceText(const VersionAnswer& a) {
    // Both parts are needed. Title "T" with lines "a" and "b" gives "T", a blank line, then "a"
    // and "b", each ended by a line break.
    if (a.title.empty() || a.content.empty()) return "";
    std::string text = a.title + "\n\n";
    for (const std::string& line : a.content) text += line + "\n";
    return text;
}

VersionRule decideVersionRule(const RuleInputs& in) {
    // Comes first, so a client already at S starts even when its package is below Pmin.
    if (compareVersion(in.R, in.S) >= 0) return VersionRule::START;
    if (compareVersion(in.Pmin, in.P) > 0) return VersionRule::STORE_PROMPT;
    // A staged version is used before any download is considered, but only if it is above R and
    // its folder is ready.
    if (compareVersion(in.T, in.R) > 0 && in.tmpFolderReady) return VersionRule::TMP_INSTALL;
    // A version that broke a start is never fetched again; what the client has is all it can use.
    if (in.sBad) return VersionRule::START_AS_IS;
    // R 1.2 with S 1.4 and Hmin 1.1 starts as is; a pending journal or an Hmin of 1.3 leads to the
    // download.
    if (!in.journalPending && compareVersion(in.R, in.Hmin) >= 0) return VersionRule::START_AS_IS;
    return VersionRule::DOWNLOAD;
}

const char* ruleName(VersionRule rule) {
    switch (rule) {
        case VersionRule::START:
            return "start";
        case VersionRule::STORE_PROMPT:
            return "store prompt";
        case VersionRule::TMP_INSTALL:
            return "temporary install";
        case VersionRule::START_AS_IS:
            return "start as is";
        case VersionRule::DOWNLOAD:
            return "download";
    }
    return "";
}

}  // namespace ozu
