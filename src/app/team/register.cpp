#include "app/features.h"
#include "app/team/windows/select_team_window.h"

namespace ozu {

void registerTeam(Features& f) {
    f.windows.add<SelectTeamWindow>("SelectTeamWindow");
}

}  // namespace ozu
