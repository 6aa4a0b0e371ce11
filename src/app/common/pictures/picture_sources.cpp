/*
 * Bundles the running app's assets, tables and window manager into one PictureSources.
 */
#include "app/common/pictures/picture_sources.h"

#include "app/app_context.h"

namespace ozu {

PictureSources PictureSources::installed() {
    AppContext& c = app();
    return {c.assets(), c.tables(), &c.windowManager()};
}

}  // namespace ozu
