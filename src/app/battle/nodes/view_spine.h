#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/actions/animate.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"

namespace ozu {

class ViewSpine;
using ViewSpinePtr = std::shared_ptr<ViewSpine>;

// An effect skeleton: clips named by number ("texiao01"...), a callback at the end of a one-shot
// clip, removal a second after it stops when asked, and a rate of its own time scale times the
// battle's speed. A clip with shipped frames (the animation row "<file stem>_<clip>_") shows those
// frames, spread over the clip's length and centred on the node, instead of the bare figure.
class ViewSpine : public engine::SkeletonNode {
public:
    using Callback = std::function<void()>;

    static ViewSpinePtr create(const std::string& json, const std::string& atlas, float scale = 1);
    ViewSpine(std::shared_ptr<const engine::SkeletonData> data, float scale, std::string file = {});

    static std::string clipName(int number);
    // The animation row of a clip's frames: "skeletons/common/fx_ui_victory003.json" and "texiao01"
    // give "fx_ui_victory003_texiao01_".
    static std::string framesName(const std::string& file, const std::string& clip);

    // A repeating clip loops and never calls back; a one-shot one stops the node, then calls back.
    void play(Callback callback, bool repeat, std::optional<float> timeScale = std::nullopt, int clip = 1);
    void playOnce(Callback callback, int clip = 1, std::optional<float> timeScale = std::nullopt);
    // Clears the tracks and hides; a node marked by clearAfterPlay goes a second later.
    void stop();
    void clearAfterPlay() { clearAfterPlayFlag_ = true; }
    void pauseAcion() { pause(); }
    void resumeAcion() { resume(); }
    void setAdminCount(int count) { adminCount_ = count; }
    void setPawnId(int pawnId) { pawnId_ = pawnId; }
    std::optional<int> adminCount() const { return adminCount_; }
    std::optional<int> pawnId() const { return pawnId_; }

    void setTimeScale(float scale);
    void setGameSpeed(float speed);
    float timeScale() const { return timeScale_; }
    float gameSpeed() const { return gameSpeed_; }
    // The frame the current clip shows now; empty when it has no frames (or nothing plays).
    std::string shownFrame();

    void draw(engine::Renderer& renderer, const engine::DrawState& state) override;

private:
    void applyRate() { SkeletonNode::setTimeScale(timeScale_ * gameSpeed_); }
    const std::optional<engine::Animation>& clipFrames(const std::string& clip);

    bool clearAfterPlayFlag_ = false;
    float timeScale_ = 1;
    float gameSpeed_ = 1;
    std::optional<int> adminCount_;
    std::optional<int> pawnId_;
    Callback pending_;
    std::string playing_;
    float scale_ = 1;
    std::string framesClip_;
    std::optional<engine::Animation> frames_;
    engine::SpritePtr frameSprite_;
};

}  // namespace ozu
