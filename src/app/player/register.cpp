#include "app/features.h"
#include "app/player/models/edit_player_name.h"
#include "app/player/windows/edit_player_name_window.h"

namespace ozu {

void registerPlayer(Features& f) {
    f.windows.add<EditPlayerNameWindow>("EditPlayerNameWindow");
    f.models.add(ModelType::EDIT_PLAYER_NAME,
                 [](ModelContext& c) { return std::make_unique<EditPlayerName>(c); });
}

}  // namespace ozu
