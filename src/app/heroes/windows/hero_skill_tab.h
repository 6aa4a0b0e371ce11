#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/heroes/models/skill_batch.h"
#include "app/model/hero.h"
#include "engine/scene/node.h"

namespace ozu {

class BaseWindow;
class SelfPlayer;

// The skills tab of the hero detail window: four rows with level, price and an add button that
// repeats while held, the point count with the time to the next point, and the purchase of points.
// Levels bought wait in the batch until the player leaves the hero.
class HeroSkillTab {
public:
    static constexpr const char* ROW_LAYOUT = "windows/main_bottom/heros/skill_item.csb";
    static constexpr float HOLD_TICK = 0.2f;
    // A press counts as held from the third tick on, when more than 0.6 s have passed.
    static constexpr int LONG_PRESS_TICKS = 3;
    static constexpr float ROW_HEIGHT = 150;
    static constexpr const char* DESC_LAYOUT = "windows/main_bottom/heros/skill_desc_dia.csb";
    static constexpr float DESC_WIDTH = 400;
    static constexpr float DESC_PAD = 24;
    static constexpr float DESC_GAP = 9;
    static constexpr float DESC_TOP = 710;
    static constexpr float DESC_BOTTOM = -13;
    static constexpr float FLOAT_RISE = 16;

    HeroSkillTab(BaseWindow& window, SelfPlayer& self);

    void show(const HeroPtr& hero);
    // The hero shown, read from the roster each time: an answer replaces the roster's record.
    HeroPtr hero() const;
    // One level-up attempt; the first failing check speaks.
    void addSkillLevel(int row);
    // Sends the pending levels, then `then` (at once when none are pending).
    void sendBatch(std::function<void()> then = {});
    void updatePoints();
    const SkillBatch& batch() const { return batch_; }
    void stopTimers();
    // Runs the window's guide check after a guided level-up.
    void setGuideCheck(std::function<void()> check) { guideCheck_ = std::move(check); }
    // The row whose description popup is open, 0 when none.
    int currentSkillDesc() const { return currentSkillDesc_; }
    void showDesc(int row);
    void hideDesc();

private:
    void updateRow(int row);
    engine::NodePtr makeRow(int row);
    void fillRow(int row, const engine::NodePtr& cell);
    void buyPoint();
    void holdTick(int row);
    bool isLongPress() const { return heldTicks_ >= LONG_PRESS_TICKS; }
    void openTip(int row, const engine::NodePtr& icon);
    void buildDesc(int row, bool open);
    void floatUpgrade(int row);

    BaseWindow& window_;
    SelfPlayer& self_;
    SkillBatch batch_;
    long long heroID_ = 0;
    std::optional<int> heldRow_;
    int heldTicks_ = 0;
    bool pointTimer_ = false;
    int currentSkillDesc_ = 0;
    engine::NodePtr descCatcher_;
    std::function<void()> guideCheck_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
