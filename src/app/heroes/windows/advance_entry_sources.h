#pragma once

#include "app/ui/base_window.h"

namespace ozu {

// Opens "hero_equip_compose" on where an entry of an advance list comes from, once the world map
// is loaded and while `window` is still open. The gold entry (table id 0 or below) has no sources.
void openAdvanceEntrySources(BaseWindow& window, long long heroID, long long tableID);

}  // namespace ozu
