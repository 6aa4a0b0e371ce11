#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/finite_time_action.h"

namespace engine {

// A node that can show one frame of an animation by frame name (the sprite implements it).
class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    virtual void showFrame(const std::string& frameName) = 0;
    virtual std::string shownFrame() const = 0;
};

struct Animation {
    std::vector<std::string> frames;
    float delayPerUnit = 0;
    unsigned loops = 1;
    // Put back the frame the node showed before, once the animation is over.
    bool restoreOriginalFrame = false;

    float getDuration() const {
        return static_cast<float>(frames.size()) * delayPerUnit * static_cast<float>(loops);
    }
};

// Shows the frames of an animation one after another on a FrameDisplay node; on other
// nodes it only takes its time.
class Animate : public FiniteTimeAction {
public:
    explicit Animate(Animation animation);
    static std::shared_ptr<Animate> create(Animation animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;
    const Animation& getAnimation() const { return animation_; }

private:
    Animation animation_;
    FrameDisplay* display_ = nullptr;
    std::string original_;
    long shown_ = -1;
};

}  // namespace engine
