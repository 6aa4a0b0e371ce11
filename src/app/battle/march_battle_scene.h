#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/battle_scene.h"
#include "engine/nodes/sprite.h"

namespace ozu {

// A march stage's battle: one enemy team on the battle's own map, wounds carried in and out. A won
// fight heals the living by the end-of-wave step before the victory pose; the result reports both
// sides' hit points, mana and used rebirths.
class MarchBattleScene : public BattleScene {
public:
    static constexpr float RESULT_DELAY = 2;

    MarchBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId);
    void init() override;
    std::string sceneClassName() const override { return "MarchBattleScene"; }

    void loadMap() override;
    void loadWindow() override;
    void todoAfterCombat() override;
    void sendResult() override;

    // The result request as the fight ended.
    nlohmann::json resultRequest() const;
    const nlohmann::json& sentResult() const { return sent_; }

private:
    nlohmann::json sideStatus(int side, bool timeOut) const;

    int battleId_;
    engine::SpritePtr map_;
    nlohmann::json sent_;
};

}  // namespace ozu
