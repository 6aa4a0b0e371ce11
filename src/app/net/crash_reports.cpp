/*
 * Hands unreported crash dumps to the notification center and marks stored ones with an empty file
 * beside them. The caller's set keeps a dump from being posted twice in one process, and the
 * marker does the same across starts.
 */
#include "app/net/crash_reports.h"

#include <filesystem>

#include "engine/io/file_utils.h"
#include "engine/native/engine_notification_center.h"

namespace ozu {

namespace {

constexpr const char* MARKER_SUFFIX = ".reported";

// A marker's own name ends in ".reported", so it is not taken for a dump itself.
bool isDump(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".dmp") == 0;
}

}  // namespace

int postUnreportedCrashes(std::set<std::string>& posted) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    int count = 0;
    for (const std::string& path : files.listFiles(files.getSupportPath())) {
        if (!isDump(path) || posted.count(path) || files.isFileExist(path + MARKER_SUFFIX)) continue;
        // A dump that cannot be read is still posted, with an empty traceback.
        std::string traceback = files.readFile(path).value_or("");
        engine::EngineNotificationCenter::get().post(engine::EngineNotificationType::CRASH,
                                                     {{"traceback", traceback}, {"dump_file", path}});
        posted.insert(path);
        ++count;
    }
    return count;
}

bool markCrashReported(const std::string& dumpFile) {
    namespace fs = std::filesystem;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::error_code ec;
    fs::path dump = fs::weakly_canonical(dumpFile, ec);
    std::string supportDir = files.getSupportPath();
    while (supportDir.size() > 1 && supportDir.back() == '/') supportDir.pop_back();
    fs::path support = fs::weakly_canonical(supportDir, ec);
    // The resolved parent must equal the support directory, so a dump in a subdirectory is refused
    // too.
    if (ec || !isDump(dumpFile) || dump.parent_path() != support || !fs::exists(dump)) return false;
    return files.writeFile(dump.string() + MARKER_SUFFIX, "");
}

}  // namespace ozu
