#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/skeleton_node.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu {

class AnimModel;
using AnimModelPtr = std::shared_ptr<AnimModel>;

// The skeleton of one model of a battle pawn: clips by name at the pawn's clip speed times the
// game speed, running idle and walk loops left alone, nothing after the death clip, eased buff
// scales and the three bone points read once.
class AnimModel : public engine::SkeletonNode {
public:
    using Callback = std::function<void()>;

    // The model table's files of the model; a model without a row or files gets the generic skeleton.
    static AnimModelPtr create(const battle::battle_tables& tables, int tableId, int modelId,
                               float scale = 1);
    AnimModel(std::shared_ptr<const engine::SkeletonData> data, float scale, int tableId, int modelId,
              bool setupPose, std::string file = {});

    // The one way clips are played.
    void playAnimation_(const std::string& name, bool repeat, Callback callback = {});

    void stand(Callback cb = {}) { playAnimation_("stand", false, std::move(cb)); }
    void run(bool repeat, Callback cb = {}) { playAnimation_("run", repeat, std::move(cb)); }
    void lie(bool repeat, Callback cb = {}) { playAnimation_("lie", repeat, std::move(cb)); }
    void wait(int index, Callback cb = {}) {
        playAnimation_("wait" + std::to_string(index), false, std::move(cb));
    }
    void idle(Callback cb = {}) { playAnimation_("idle", true, std::move(cb)); }
    void walk(bool repeat, Callback cb = {}) { playAnimation_("walk", repeat, std::move(cb)); }
    void die(Callback cb = {}) { playAnimation_("dead", false, std::move(cb)); }
    void attack(Callback cb = {}) { playAnimation_("attack", false, std::move(cb)); }
    void skill(int index, Callback cb = {}) {
        playAnimation_("skill" + std::to_string(index), false, std::move(cb));
    }
    void attacked(Callback cb = {}) { playAnimation_("hurt", false, std::move(cb)); }
    // "win" where the model has it, else the battle idle.
    void win(bool repeat, Callback cb = {});
    void summon(Callback cb = {}) { playAnimation_("summon", false, std::move(cb)); }
    void change(Callback cb = {}) { playAnimation_("change", false, std::move(cb)); }

    AnimModel& flipX(bool flip);
    // Clear the tracks and forget the clip shown (which also lifts the death block).
    void stop() { clearTracks(); }
    void clearTracks();

    // The pawn's own clip speed and the game speed; the node runs at their product.
    void setTimeScale(float speed);
    void setGameSpeed(float speed);
    float timeScale() const { return timeScale_; }
    float gameSpeed() const { return gameSpeed_; }
    // Eases to the scale in 0.5 s; the scale already current changes nothing.
    void setBuffScale(float scale);
    float buffScale() const { return buffScale_; }

    engine::Vec2 getLeftPoint() const { return left_; }
    engine::Vec2 getRightPoint() const { return right_; }
    engine::Vec2 getHeadPoint() const { return head_; }
    // The clip shown; empty for none.
    const std::string& getCurrentAnimation() const { return current_; }
    int getNumberOfSkillAnimations_() const;
    int tableId() const { return tableId_; }
    int modelId() const { return modelId_; }

private:
    void applySpeed();

    int tableId_;
    int modelId_;
    bool setupPose_;
    std::string current_;
    float timeScale_ = 1;
    float gameSpeed_ = 1;
    float buffScale_ = 1;
    engine::Vec2 left_, right_, head_;
    // The completion callback of the clip shown, with a number telling clips apart.
    Callback pending_;
    std::uint64_t playId_ = 0;
};

}  // namespace ozu
