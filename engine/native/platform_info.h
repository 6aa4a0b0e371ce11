#pragma once

#include <string>
#include <vector>

namespace engine {

// True on a debug build.
bool isDebug();
// The package name, a text such as "com.ozu.client".
std::string getPackageName();
void setPackageName(const std::string& name);
// The installed package's version name: three numbers joined by dots.
std::string getVersionName();
// Device backups should leave the directory out. The desktop has no such backups; it only
// checks that the directory exists.
bool addSkipBackupAttributeToItemAtPath(const std::string& path);
// The full path of each file in a directory.
std::vector<std::string> listFiles(const std::string& dirPath);
// Ends the frame loop so the program starts again from its entry.
void restart_game();
// Ends the frame loop and with it the program.
void exitProgram();

}  // namespace engine
