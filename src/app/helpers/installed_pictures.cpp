/*
 * Bundles the running app's assets, tables and window manager into one PictureSources.
 */
#include "app/helpers/installed_pictures.h"

#include "app/app_context.h"

namespace ozu {

PictureSources installedPictureSources() {
    AppContext& c = app();
    return {c.assets(), c.tables(), &c.windowManager()};
}

}  // namespace ozu
