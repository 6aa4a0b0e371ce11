#pragma once

#include <memory>
#include <string>

#include "engine/nodes/label.h"
#include "engine/nodes/shader_program.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

class SkeletonNode;
using SkeletonNodePtr = std::shared_ptr<SkeletonNode>;

// Stands in for a skeletal animation: its clips, their timing and its bones
// come from the skeleton's descriptor; it draws a placeholder figure with the
// name of the clip it plays. Clips advance with the node's per-frame update,
// so they stop while the node is paused or off stage.
class SkeletonNode : public Node, public ShaderHolder {
public:
    // The atlas is accepted for the callers' sake; the descriptor needs none.
    static SkeletonNodePtr create(const std::string& skeletonFile, const std::string& atlasFile = {},
                                  float scale = 1);
    // `file` names the skeleton (its stand-in figure takes its colour from it).
    explicit SkeletonNode(std::shared_ptr<const SkeletonData> data, float scale = 1, std::string file = {});

    SkeletonAnimation& getAnimation() { return animation_; }
    const SkeletonData& getData() const { return animation_.data(); }
    const std::string& getSkeletonFile() const { return file_; }

    bool setAnimation(int track, const std::string& name, bool loop) {
        return animation_.setAnimation(track, name, loop);
    }
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0) {
        return animation_.addAnimation(track, name, loop, delay);
    }
    void clearTracks() { animation_.clearTracks(); }
    void clearTrack(int track) { animation_.clearTrack(track); }
    bool hasAnimation(const std::string& name) const { return animation_.hasAnimation(name); }
    std::string getCurrentAnimation(int track = 0) const { return animation_.currentAnimation(track); }
    void setMix(const std::string& from, const std::string& to, float duration) {
        animation_.setMix(from, to, duration);
    }
    void setTimeScale(float scale) { animation_.setTimeScale(scale); }
    float getTimeScale() const { return animation_.timeScale(); }
    void setCompleteListener(SkeletonAnimation::CompleteListener l) {
        animation_.setCompleteListener(std::move(l));
    }
    void setEventListener(SkeletonAnimation::EventListener l) { animation_.setEventListener(std::move(l)); }
    void setToSetupPose() { animation_.setToSetupPose(); }
    bool setSkin(const std::string& name) { return animation_.setSkin(name); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    bool hasBone(const std::string& name) const { return getData().bones.count(name) > 0; }
    // In the node's coordinates, with the skeleton's scale and flips; (0, 0) for a missing bone.
    Vec2 getBonePosition(const std::string& name) const;
    std::vector<Vec2> getAttackPoints() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Vec2 place(SkeletonData::Point p) const;

    SkeletonAnimation animation_;
    std::string file_;
    float scale_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    LabelPtr caption_;
};

}  // namespace engine
