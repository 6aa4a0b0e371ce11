#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/mode_battle_scene.h"
#include "engine/nodes/layer_color.h"

namespace ozu {

// A world-boss fight: the boss's map and segmented bar, monsters in their first skin, and at the
// end the damage goes to the server; an accepted result opens the boss's end window at once, a
// refused one leaves the battle 2 s later.
class BossBattleScene : public ModeBattleScene {
public:
    static constexpr float FAIL_DELAY = 2;

    BossBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId, nlohmann::json params);
    void init() override;
    std::string sceneClassName() const override { return "BossBattleScene"; }

    void loadMap() override { loadBattleMap(true); }
    void loadWindow() override;
    void setSkin(int pawnId) override;
    void sendResult() override;

    long long bossIndex() const { return bossIndex_; }

protected:
    // Leaves the battle after the failure delay, when it still runs.
    void leaveLater();

    long long bossIndex_ = 0;
};

// The new-year monster: the boss scene reporting its damage in the festival's own message; on the
// seventh day the monster's story may play before the end window.
class NewYearBattleScene : public BossBattleScene {
public:
    static constexpr long long STORY_DAY = 7;
    static constexpr long long STORY_ID = 2018;
    static constexpr int STORY_Z = 100000;
    static constexpr float STORY_FADE = 0.3f;
    static constexpr float STORY_HOLD = 2;
    static constexpr float END_DELAY = 2;

    using BossBattleScene::BossBattleScene;
    std::string sceneClassName() const override { return "NewYearBattleScene"; }

    void sendResult() override;
    // Shows or hides the battle's own layers (not the map, nor its effects).
    void setLayerVisible(bool visible);
    // What the request carries as `story_flag`, and whether the story plays, for a day and a
    // stored flag; `roll` is the uniform draw in [0, 1) checked against `rate`.
    static int storyFlagToSend(long long storyFlag, long long dayCount);
    static bool playsStory(long long storyFlag, long long dayCount, double roll, double rate);

    const engine::LayerColorPtr& storyLayer() const { return storyLayer_; }

protected:
    // The score the request reports, and its kind for the end window.
    virtual double score() const { return damage(); }
    virtual const char* damageType() const { return "harm"; }

private:
    void playStory(const nlohmann::json& reply);
    void openEnd(const nlohmann::json& reply);

    engine::LayerColorPtr storyLayer_;
};

// The new-year healing battle: the heroes keep a friendly boss alive among waves of monsters, and
// the healing its display counts above the boss's starting HP is the score.
class NewYearCureBattleScene : public NewYearBattleScene {
public:
    using NewYearBattleScene::NewYearBattleScene;
    std::string sceneClassName() const override { return "NewYearCureBattleScene"; }

    void loadWindow() override;
    double bossCure() const;

protected:
    double score() const override { return bossCure(); }
    const char* damageType() const override { return "cure"; }
};

}  // namespace ozu
