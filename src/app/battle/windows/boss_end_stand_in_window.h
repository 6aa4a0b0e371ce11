#pragma once

#include "app/ui/stand_in_window.h"

namespace ozu {

// "world_boss_end" and "new_year_boss_end" until the boss screens are built: the stand-in screen,
// whose close also leaves the battle it ended, so the player is never left on a finished field.
class BossEndStandInWindow : public StandInWindow {
public:
    using StandInWindow::StandInWindow;
    void didClose(const nlohmann::json& params) override;
};

}  // namespace ozu
