#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config.h"

namespace ozu {

// What the game server's version answer says, each field optional.
struct VersionAnswer {
    std::string currVersion;    // S
    std::string minAppVersion;  // Pmin of this platform
    std::string minHotVersion;  // Hmin
    bool maintenance = false;
    std::string title;
    std::vector<std::string> content;
    std::string backendUrl;
    // The server's game address; empty when the answer had none.
    std::string url;
};

VersionAnswer readVersionAnswer(const nlohmann::json& answer, const Platform& platform);

// A field of a version answer as text: a number as the JSON library writes it, "" when absent or null.
std::string answerText(const nlohmann::json& answer, const char* key);

// The maintenance announcement: the title, two line breaks, then each line and a line break.
// Empty when the title or every line is missing, so the plain alert is shown instead.
std::string maintenanceText(const VersionAnswer& answer);

enum class VersionRule {
    START,         // R is S or newer
    STORE_PROMPT,  // the package is too old to hot-update
    TMP_INSTALL,   // a finished background download waits
    START_AS_IS,   // R is new enough; nothing is fetched
    DOWNLOAD,      // fetch S, then start
};

struct RuleInputs {
    std::string R, S, P, Pmin, Hmin;
    // "__tmp__res__version__", and whether the temporary folder holds a list with an entry.
    std::string T;
    bool tmpFolderReady = false;
    // An install journal was found at start-up and could not be finished: the files in use may be
    // half of two versions, so the client must not start on them.
    bool journalPending = false;
    // S was installed once and broke the start; it is not fetched again.
    bool sBad = false;
};

// The first rule that holds decides.
VersionRule decideVersionRule(const RuleInputs& in);
const char* ruleName(VersionRule rule);

}  // namespace ozu
