/*
 * Prepares what the boot step relies on, then runs it: the callback error handler, the file
 * settings, the update directory and the script search paths derived from it. The paths are left
 * in the context's startup record, so they must be stored before the boot step starts.
 */
#include "entry.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/core/script_error.h"
#include "boot.h"
#include "engine/base/callback_guard.h"
#include "engine/io/file_utils.h"
#include "engine/native/platform_info.h"
#include "engine/scene/director.h"

namespace ozu {

// "/data" and "app" give "/data/app/", as does "/data/". An empty support path gets no slash, so
// the result stays relative.
std::string versionUpdatePath(const std::string& supportPath, const std::string& packageName) {
    std::string path = supportPath;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + packageName + "/";
}

// Folder names are appended directly, so updatePath must end in "/". Desktop ignores it, and only
// the iPhone and iPad cases look at is64Bit.
std::vector<std::string> scriptSearchPaths(const Platform& platform, const std::string& updatePath) {
    switch (platform.id) {
        case PlatformId::DESKTOP:
            return {std::string(DESKTOP_SCRIPT_FOLDER)};
        case PlatformId::ANDROID:
            return {updatePath + "src/", "src/"};
        case PlatformId::IPHONE:
        case PlatformId::IPAD:
            if (platform.is64Bit) return {updatePath + "src64/", "src64/"};
            return {updatePath + "src/", "src/"};
    }
    return {};
}

void runEntry(AppContext& context) {
    std::printf("ozu: entry\n");
    engine::setCallbackErrorHandler([](const std::exception& e) { runFirstHandler(e.what()); });
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setNotifyMissingFile(false);
    engine::Director::getInstance().setDisplayStats(context.platform().debug);

    std::string updatePath = versionUpdatePath(files.getSupportPath(), engine::getPackageName());
    // Thrown before the startup paths are stored, so a failure here never reaches the boot step.
    if (!files.createDirectory(updatePath))
        throw ScriptError("cannot create the update directory " + updatePath);
    engine::addSkipBackupAttributeToItemAtPath(updatePath);
    context.startup().versionUpdatePath = updatePath;
    context.startup().scriptSearchPaths = scriptSearchPaths(context.platform(), updatePath);

    runBoot(context);
}

}  // namespace ozu
