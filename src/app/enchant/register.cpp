#include "app/enchant/windows/fumo_hero_window.h"
#include "app/enchant/windows/fumo_window.h"
#include "app/enchant/windows/isolate_room_window.h"
#include "app/features.h"

namespace ozu {

// Each replaces the stand-in an earlier feature registered under the same class name.
void registerEnchant(Features& f) {
    f.windows.add<FumoWindow>("FumoWindow");
    f.windows.add<FumoHeroWindow>("FumoHeroWindow");
    f.windows.add<IsolateRoomWindow>("IsolateRoomWindow");
}

}  // namespace ozu
