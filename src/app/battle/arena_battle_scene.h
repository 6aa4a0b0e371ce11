#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/mode_battle_scene.h"

namespace ozu {

// The replay of an arena fight the server judged: the arena's map, its display, and 2 s after
// the end the victory or defeat window. Nothing is sent.
class ArenaBattleScene : public ModeBattleScene {
public:
    // Every arena replay stands on this battle's map, whatever id it was started with.
    static constexpr int ARENA_BATTLE = 30001;
    static constexpr float RESULT_DELAY = 2;

    ArenaBattleScene(WindowManager& manager, WorldAdmin& admin, nlohmann::json params);
    void init() override;
    std::string sceneClassName() const override { return "ArenaBattleScene"; }

    void loadMap() override { loadBattleMap(true); }
    void loadWindow() override;
    void sendResult() override;

    bool viewRecord() const { return viewRecord_; }

protected:
    bool viewRecord_ = false;
};

// A peak-arena replay: the arena replay with its own display, and a replay that runs out of time
// is judged by the living pawns and their harm.
class SuperArenaBattleScene : public ArenaBattleScene {
public:
    using ArenaBattleScene::ArenaBattleScene;
    std::string sceneClassName() const override { return "SuperArenaBattleScene"; }

    void loadWindow() override;
    int timeOut() const override;
};

// The time-out judgement of a peak-arena replay: 1 when side 1 has more living pawns that are not
// summons, or as many with more harm dealt by them; else 0 (equal harm loses).
int superArenaTimeOut(const battle::model_admin& world);

}  // namespace ozu
