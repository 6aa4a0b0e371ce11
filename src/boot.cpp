/*
 * Carries start-up from a known platform to a running game. runBoot sets the resource search
 * paths, reads the package information through them, appends the folders of its language and then
 * starts the game directly or hands over to an update scene that starts it. The order is fixed:
 * the information file is looked up through the first set of paths, and the language folders can
 * be named only once that file is read. What later stages need is kept in the context's
 * StartupValues.
 */
#include "boot.h"

#include <cstdio>
#include <filesystem>

#include "app/app_context.h"
#include "app/core/script_error.h"
#include "app/core/startup_trace.h"
#include "app/update/update_scene.h"
#include "app/update/web_assets_setup.h"
#include "engine/io/file_utils.h"
#include "engine/io/value_map_file.h"
#include "engine/native/platform_info.h"

namespace ozu {

namespace {

// Works on an allow-list of ASCII characters, so "pt_BR" passes while "../x" fails at its first
// dot and "a/b" at the slash.
bool isPlainFolderName(const std::string& name) {
    // An empty name would pass the loop below, which finds no character to reject.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string desktopResource(const char* leaf) {
    return std::string(DESKTOP_RESOURCE_FOLDER) + leaf;
}

}  // namespace

std::optional<std::string> storePage(const Platform& platform, const std::string& packageName) {
    switch (platform.id) {
        case PlatformId::ANDROID:
            return std::string(ANDROID_STORE_PAGE) + packageName;
        case PlatformId::IPHONE:
        case PlatformId::IPAD:
            return std::string(IOS_STORE_PAGE);
        case PlatformId::DESKTOP:
            break;
    }
    return std::nullopt;
}

// updatePath is joined without a separator, so it must be empty or end in "/": "/data/up/" gives
// "/data/up/res/common". The update folder's entries stand before the packaged ones.
std::vector<std::string> resourceSearchPaths(const Platform& platform, const std::string& updatePath) {
    // The desktop build uses its update folder only when it runs the version check.
    if (platform.id == PlatformId::DESKTOP && !updateSwitches().WINDOWS_UPDATE)
        return {desktopResource("common"), desktopResource("web")};
    return {updatePath + "res/common", updatePath + "res/web", "res/common", "res/web"};
}

// lang becomes the last folder of each path as it stands, "en" giving "res/local/en", so it has to
// come from packageLanguage, which checks it.
std::vector<std::string> languageSearchPaths(const Platform& platform, const std::string& updatePath,
                                             const std::string& lang) {
    if (platform.id == PlatformId::DESKTOP && !updateSwitches().WINDOWS_UPDATE)
        return {desktopResource("local/") + lang};
    return {updatePath + "res/local/" + lang, "res/local/" + lang};
}

std::string packageLanguage(const nlohmann::json& packageInfos) {
    auto it = packageInfos.find("lang");
    // A value that is not an object has no members, so a file that could not be read ends here
    // too. The type is tested before get, which throws its own error on a non-string.
    if (it == packageInfos.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw ScriptError(std::string("the package information file \"") + PACKAGE_INFO_FILE +
                          "\" is missing, unreadable or has no \"lang\"");
    }
    std::string lang = it->get<std::string>();
    if (!isPlainFolderName(lang)) {
        throw ScriptError(std::string("the package information file \"") + PACKAGE_INFO_FILE +
                          "\" names the language \"" + lang + "\", which is not a plain folder name");
    }
    return lang;
}

void runBoot(AppContext& context) {
    std::printf("ozu: boot\n");
    StartupValues& values = context.startup();
    const Platform& platform = context.platform();
    values.versionUpdateURL = storePage(platform, engine::getPackageName());

    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = resourceSearchPaths(platform, values.versionUpdatePath);
    // Needed before the read below, because the information file has no folder of its own in its
    // name.
    files.setSearchPaths(paths);
    values.packageInfos = engine::readValueMapFile(PACKAGE_INFO_FILE);
    std::string lang = packageLanguage(values.packageInfos);
    for (std::string& p : languageSearchPaths(platform, values.versionUpdatePath, lang))
        paths.push_back(std::move(p));
    // Sets the whole list again, now with the language folders after the general ones.
    files.setSearchPaths(paths);
    std::printf("ozu: boot: language %s\n", lang.c_str());

    const bool desktop = platform.id == PlatformId::DESKTOP;
    if (desktop && updateSwitches().WINDOWS_UPDATE) {
        // Updated logic and resources win over the checkout's, as on a phone.
        std::vector<std::string>& scripts = values.scriptSearchPaths;
        // Goes to the front of the list, ahead of the script folders already there.
        scripts.insert(scripts.begin(), values.versionUpdatePath + std::string(DESKTOP_SCRIPT_FOLDER));
        files.addSearchPath(values.versionUpdatePath + std::string(DESKTOP_RESOURCE_FOLDER));
    }
    // Added after the update's resource folder, so the checkout's files come second when both are
    // present.
    if (desktop) files.addSearchPath(std::string(DESKTOP_RESOURCE_FOLDER));
    // Without --update the desktop build starts on the checkout's own files, with no server asked.
    if (desktop && !updateSwitches().WINDOWS_UPDATE) {
        traceStartup("boot");
        context.startGame();
        return;
    }

    UpdateSceneSetup setup;
    setup.platform = platform;
    setup.updatePath = values.versionUpdatePath;
    setup.packageInfos = values.packageInfos;
    setup.storePage = values.versionUpdateURL;
    setup.packageVersion = engine::getVersionName();
    // The desktop build names its script folder outright, since its path list has just received
    // the update folder at the front; phones use the last entry of theirs.
    setup.packagedListPath =
        (desktop ? std::string(DESKTOP_SCRIPT_FOLDER) : values.scriptSearchPaths.back()) +
        std::string(CURRENT_LIST_FILE);
    for (const std::filesystem::path& root : context.scriptRoots()) {
        std::string dir = root.string();
        // Gives a root such as "/opt/app" its closing slash; an empty root stays empty, as "/"
        // would mean the file system's root.
        if (!dir.empty() && dir.back() != '/') dir += '/';
        setup.scriptRoots.push_back(dir);
    }
    // Both callbacks hold the context by reference, so it must outlive the scene.
    setup.onCenterAnswer = [&context](const nlohmann::json& answer) {
        // --server names the game server itself and wins over the centre's answer.
        auto url = answer.find("url");
        // Fills the address only while it is empty, so a later answer does not replace an earlier
        // one; an answer without a string "url" changes nothing.
        if (context.startup().serverUrl.empty() && url != answer.end() && url->is_string())
            context.startup().serverUrl = url->get<std::string>();
    };
    setup.startGame = [&context] {
        context.startGame();
        installWebAssets(context);
    };
    // setup is moved from here and must not be read afterwards.
    UpdateScene::create(std::move(setup))->run();
}

}  // namespace ozu
