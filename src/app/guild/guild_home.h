#pragma once

#include <functional>

#include "app/ui/base_window.h"

namespace ozu {

class WindowManager;

// What other features ask of the open guild home.
class GuildHome {
public:
    virtual ~GuildHome() = default;
    // As the home's mercenary button.
    virtual void enterBorrow() = 0;
};

// Loads the own guild first, then opens the guild home "guild_main", or for a player without a
// guild "guild_create" (unless `createWhenNone` is false: then nothing opens). A failed load opens
// nothing. `atHome` runs on the home once it is open.
void openGuildWindow(WindowManager& windows, std::function<void(GuildHome&)> atHome = {},
                     bool createWhenNone = true);

}  // namespace ozu
