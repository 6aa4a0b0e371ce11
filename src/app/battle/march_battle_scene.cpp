/*
 * Shows a march battle with one map and the battle window, and reports how both sides' heroes
 * stand at its end. After a won fight the world's closing step runs before the statuses are read;
 * sendResult then builds the request, keeps it in sent_ and waits for the answer. Success opens
 * the victory or defeat window after a delay, failure leaves the battle after the same delay.
 */
#include "app/battle/march_battle_scene.h"

#include <cmath>
#include <iostream>

#include "app/app_context.h"
#include "app/battle/nodes/view_window.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/battle_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "lib/battle/component/death.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"

namespace ozu {

MarchBattleScene::MarchBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId)
    : BattleScene(manager, admin), battleId_(battleId) {}

void MarchBattleScene::init() {
    BattleScene::init();
    loadMap();
    loadWindow();
}

void MarchBattleScene::loadMap() {
    // An earlier map is taken off first, so this can be called again without stacking maps.
    if (map_) map_->removeFromParent();
    const std::string path =
        app().tables().battle ? app().tables().battle->mapOfWave(battleId_, 1) : std::string();
    map_ = assets().loadSpriteDefault(path, std::string("images/stage/default_stage.png"));
    const engine::Size size = map_->getContentSize();
    // Each axis is scaled on its own to fill 1280 by 720, so a 640 by 720 picture gets 2 and 1. An
    // empty picture is skipped to avoid dividing by zero.
    if (size.width > 0 && size.height > 0) {
        map_->setScaleX(1280 / size.width);
        map_->setScaleY(720 / size.height);
    }
    map_->setAnchorPoint({0.5f, 0.5f});
    map_->setPosition({0, 0});
    cameraNode()->addChild(map_, -3, "march_map");
}

void MarchBattleScene::loadWindow() {
    auto hud = ViewWindow::create(*this);
    hud->setAnchorPoint({0, 0});
    hud->setPosition({0, 0});
    shakeNode()->addChild(hud, 10, "battle_window");
    setWindow(hud);
}

// Won fights only: the living heal by the end-of-wave step, so the statuses sent include it.
void MarchBattleScene::todoAfterCombat() {
    // The order matters: the world's step changes the pawns, handleCommand then works off the view
    // commands, and the base scene's own step comes last.
    world().todoAfterCombat();
    handleCommand();
    BattleScene::todoAfterCombat();
}

nlohmann::json MarchBattleScene::sideStatus(int side, bool timeOut) const {
    const auto& w = world();
    // The player's own id, or 0 when no player or id is loaded; it stands in for heroes whose
    // model names no owner.
    const long long self = [] {
        const SelfPlayer* p = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        return p && p->playerID ? *p->playerID : 0LL;
    }();
    nlohmann::json list = nlohmann::json::array();
    for (int id : side == 1 ? w.c.pawn_entity_1 : w.c.pawn_entity_2) {
        const auto& p = w.c.pawn_entity[id];
        // Pawns of any type but partner are left out of the report, as are empty slots.
        if (!p || p->pawnType() != battle::enums::pawn_type::partner) continue;
        const auto& model = p->model();
        const int partner = model.partner_id.value_or(0);
        nlohmann::json entry;
        if (side == 1) {
            // A positive partner id wins over the rent id, and 0 is sent when the model has
            // neither.
            entry["player_id"] = model.player_id.value_or(self);
            // A hired mercenary goes under its rent id and its owner.
            entry["hero_id"] = partner > 0 ? static_cast<long long>(partner) : model.rent_id.value_or(0);
        } else {
            entry["hero_id"] = partner;
        }
        // Whole numbers: what is left of a point still keeps the hero alive.
        const double hp = timeOut ? 0 : std::max(0.0, w.c.hp[id]);
        // After a time-out both values are sent as 0 for every hero, whatever the world holds.
        const double mp = timeOut ? 0 : std::max(0.0, w.c.mp[id]);
        // Hit points round up and mp rounds down: 0.3 hit points are sent as 1, 99.7 mp as 99.
        entry["hp"] = static_cast<long long>(std::ceil(hp));
        entry["mp"] = static_cast<long long>(std::floor(mp));
        entry["is_reborn"] = p->death_component && p->death_component->is_reborn ? 1 : 0;
        list.push_back(entry);
    }
    return list;
}

nlohmann::json MarchBattleScene::resultRequest() const {
    // Reaching the loop limit counts as a time-out, which is sent as a win even with no stars.
    const bool timeOut = world().count >= battle::consts::game_loops;
    nlohmann::json request = {{"win", timeOut || star() > 0},
                              {"cost_drink", 0},
                              {"hero_status", sideStatus(1, timeOut)},
                              {"enemy_status", sideStatus(2, timeOut)}};
    formation(request);
    return request;
}

void MarchBattleScene::sendResult() {
    const int stars = star();
    std::cout << "ozu: battle end (battle " << battleId_ << ", star " << stars << ", frames " << world().count
              << ")" << std::endl;
    sent_ = resultRequest();
    // Taken now and captured by value, so the window shows the pawns as the fight left them and
    // not as they are when the answer comes.
    const nlohmann::json states = pawnStates();
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(
        mid::MARCH_FIGHT_RESULT, sent_,
        [this, self, stars, states](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // A late answer is dropped when the scene is gone or another battle is running; the
            // weak pointer must be tested before admin() is called on this.
            if (self.expired() || WorldAdmin::running() != &admin()) return;
            if (!succeeded(err, answer)) {
                // Nothing to show: the battle is left as the boss modes leave theirs.
                performWithDelay(
                    [] {
                        // Nothing is captured, so the running battle is looked up again after the
                        // delay, and nothing happens if there is none.
                        if (WorldAdmin* running = WorldAdmin::running()) running->exit();
                    },
                    RESULT_DELAY);
                return;
            }
            performWithDelay(
                [this, stars, states] {
                    const nlohmann::json end = {
                        {"star", stars}, {"state", states}, {"campaignType", wire(CampaignType::MARCH)}};
                    // The stars alone choose the window: 0 opens battle_defeat, 1 or more
                    // battle_victory.
                    manager().openWindow(stars > 0 ? "battle_victory" : "battle_defeat", end);
                },
                RESULT_DELAY);
        });
}

}  // namespace ozu
