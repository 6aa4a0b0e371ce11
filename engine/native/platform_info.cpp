/*
 * Answers questions about the package and build, and passes directory and lifecycle requests to
 * FileUtils and Director. The package name is the only state held here.
 */
#include "engine/native/platform_info.h"

#include "engine/io/file_utils.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

std::string& packageName() {
    static std::string name = "com.ozu.client";
    return name;
}

}  // namespace

// Decided at compile time by OZU_DEBUG.
bool isDebug() {
#ifdef OZU_DEBUG
    return true;
#else
    return false;
#endif
}

// Returns a copy, so a later setPackageName does not change a name already fetched.
std::string getPackageName() {
    return packageName();
}

void setPackageName(const std::string& name) {
    packageName() = name;
}

std::string getVersionName() {
    return "1.0.0";
}

bool addSkipBackupAttributeToItemAtPath(const std::string& path) {
    return FileUtils::getInstance().isDirectoryExist(path);
}

std::vector<std::string> listFiles(const std::string& dirPath) {
    return FileUtils::getInstance().listFiles(dirPath);
}

void restart_game() {
    Director::getInstance().restart();
}

void exitProgram() {
    Director::getInstance().end();
}

}  // namespace engine
