#pragma once

#include "app/tables/app_tables.h"

namespace ozu {

class AssetLoader;
class WindowManager;

// What the picture builders read: the loader for pictures and layouts, the data tables, and the
// window manager for the tips some of them open.
struct PictureSources {
    AssetLoader& assets;
    const AppTables& tables;
    WindowManager* windows = nullptr;
};

}  // namespace ozu
