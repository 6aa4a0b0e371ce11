/*
 * Plays back an arena fight on one fixed battle id and picks the closing window. The constructor
 * reads the record flag from the stored params, and init runs the base set-up, then the map, then
 * the display window, which is created with that flag. The outcome is packed from the scene's own
 * star count and pawn states. The super arena scene inherits this path and replaces just the
 * window and the time-out verdict, which a free function computes from the battle model alone.
 */
#include "app/battle/arena_battle_scene.h"

#include "app/battle/nodes/arena_view_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/ui/window_manager.h"
#include "lib/battle/component/pawn.h"

namespace ozu {
namespace {

// Accepts true or a non-zero number; a missing key, any other type, or params that are not an
// object give false.
bool viewRecordFlag(const nlohmann::json& params, const char* key) {
    if (!params.is_object()) return false;
    auto it = params.find(key);
    if (it == params.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return it->is_number() && it->get<double>() != 0;
}

}  // namespace

// The flag is read from the member params_, because the argument has already been moved into the
// base by then.
ArenaBattleScene::ArenaBattleScene(WindowManager& manager, WorldAdmin& admin, nlohmann::json params)
    : ModeBattleScene(manager, admin, ARENA_BATTLE, std::move(params)),
      viewRecord_(viewRecordFlag(params_, "view_record")) {}

void ArenaBattleScene::init() {
    BattleScene::init();
    loadMap();
    loadWindow();
}

void ArenaBattleScene::loadWindow() {
    placeWindow(ArenaViewWindow::create(*this, viewRecord_));
}

void ArenaBattleScene::sendResult() {
    const int stars = star();
    nlohmann::json end = {{"campaignType", wire(CampaignType::ARENA)},
                          {"campaignId", ARENA_BATTLE},
                          {"star", stars},
                          {"state", pawnStates()}};
    // The stars and states are captured by value now, so the window shows the result as it stood
    // before the delay.
    performWithDelay(
        [this, end, stars] { manager().openWindow(stars > 0 ? "battle_victory" : "battle_defeat", end); },
        RESULT_DELAY);
}

void SuperArenaBattleScene::loadWindow() {
    placeWindow(SuperArenaViewWindow::create(*this, viewRecord_));
}

int SuperArenaBattleScene::timeOut() const {
    return superArenaTimeOut(world());
}

// With 3 living against 2, side 1 wins whatever the harm; at 2 each, harm of 500 against 400
// decides.
int superArenaTimeOut(const battle::model_admin& w) {
    struct Side {
        int living = 0;
        double harm = 0;
    } sides[3];
    for (int id : w.c.alive_pawn) {
        const auto& p = w.c.pawn_entity[id];
        if (!p || p->pawnType() == battle::enums::pawn_type::summon) continue;
        if (p->team_type != 1 && p->team_type != 2) continue;
        Side& side = sides[p->team_type];
        ++side.living;
        side.harm += static_cast<std::size_t>(id) < w.o.harm.size() ? w.o.harm[id] : 0;
    }
    if (sides[1].living != sides[2].living) return sides[1].living > sides[2].living ? 1 : 0;
    return sides[1].harm > sides[2].harm ? 1 : 0;
}

}  // namespace ozu
