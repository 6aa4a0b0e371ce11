#include "app/version.h"

#include "app/app_context.h"
#include "app/update/update_scene.h"
#include "engine/io/user_default.h"
#include "engine/native/platform_info.h"

namespace ozu {

std::string resourceVersion() {
    // The desktop build runs on its checkout's files unless it installs updates.
    if (!hasApp() || (app().platform().id == PlatformId::DESKTOP && !updateSwitches().WINDOWS_UPDATE))
        return engine::getVersionName();
    std::string v =
        engine::UserDefault::getInstance().getStringForKey(std::string(USER_DEFAULTS_VERSION_KEY));
    return v.empty() ? engine::getVersionName() : v;
}

}  // namespace ozu
