#pragma once

namespace ozu {

// While the forced guide runs, a host that fails to place its next step (a refused request, a
// missing script, a screen not built) would leave the player behind the guide shelter for good.
// After STUCK_SECONDS without a touchable step the player is offered the skip.
class GuideWatchdog {
public:
    static constexpr float STUCK_SECONDS = 10;

    static GuideWatchdog& get();
    // Runs on every frame from now on; a later call starts the count again.
    void start();
    // One frame: counts while nothing can be touched, prompts once the limit is passed.
    void tick(float dt);

    float stuckSeconds() const { return stuck_; }
    bool prompting() const { return prompting_; }

private:
    bool stuck() const;
    void prompt();

    int timer_ = 0;
    float stuck_ = 0;
    bool prompting_ = false;
};

}  // namespace ozu
