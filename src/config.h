#pragma once

#include <string>
#include <string_view>

#include "engine/native/platform_info.h"

namespace ozu {

// The engine's target-platform ids. The desktop build is the only one compiled here; the others
// are kept for the search paths they give.
enum class PlatformId : int {
    DESKTOP = 0,
    ANDROID = 3,
    IPHONE = 4,
    IPAD = 5,
};

struct Platform {
    PlatformId id = PlatformId::DESKTOP;
    // iPhone and iPad builds for 32-bit ARM use the "src/" script folder, 64-bit ones "src64/".
    bool is64Bit = sizeof(void*) == 8;
    // A debug build shows the engine's frame statistics.
    bool debug = engine::isDebug();
};

// The user-defaults key of the installed resource version.
inline constexpr std::string_view USER_DEFAULTS_VERSION_KEY = "__version__";

// Where the packaged files lie on the desktop build, relative to the resource root (the checkout
// or the installed package).
inline constexpr std::string_view DESKTOP_SCRIPT_FOLDER = "src/";
inline constexpr std::string_view DESKTOP_RESOURCE_FOLDER = "res/";

// Store pages of the package; the Android one takes the package name at the end.
inline constexpr std::string_view ANDROID_STORE_PAGE = "market://details?id=";
inline constexpr std::string_view IOS_STORE_PAGE = "itms-apps://apps.apple.com/app/id0000000000";

// The app's own start-up switches.
struct Switches {
    // Framework log level; at 1 or more chat lines that begin with "@" go out as game-master
    // operations, whatever the build.
    int DEBUG = 1;
    // When true no guide window opens and every guide check answers false.
    bool GUIDE_WINDOW_NOT_SHOW = false;
};

}  // namespace ozu
