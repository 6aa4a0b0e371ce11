#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/nodes/boss_bar_rules.h"
#include "app/battle/nodes/damage_roll.h"
#include "app/battle/nodes/view_window.h"

namespace ozu {

// The display over a world-boss or festival-boss battle: the boss's portrait and its HP as a bar of
// segments that drain one after another, with a trailing bar and the "xN" counter of broken
// segments.
class BossViewWindow : public ViewWindow {
public:
    static constexpr const char* BOSS_LAYOUT =
        "windows/main_bottom/the_world/battle_window/battle_window_boss";
    static constexpr const char* SEGMENT_BARS[] = {"images/common/large_progress_1.png",
                                                   "images/common/large_progress_2.png",
                                                   "images/common/large_progress_3.png"};
    static constexpr const char* TRAIL_BAR = "images/common/large_progress_4.png";

    static std::shared_ptr<BossViewWindow> create(BattleScene& scene, const std::string& path = BOSS_LAYOUT);
    BossViewWindow(BattleScene& scene, std::string path);

    void setPawnHPProgress(int pawnId) override;
    void updateText() override {}

    int bossPawn() const { return bossPawnId_; }
    const BossBarSegments& segments() const { return *segments_; }
    // The segment bars, the top one last.
    const std::vector<engine::ProgressTimerPtr>& segmentBars() const { return bars_; }
    const engine::ProgressTimerPtr& trailBar() const { return trail_; }
    std::string counterText() const;
    // The rolling damage counter in "damage_text"; no battle calls it, so the label stays empty.
    void setDamageText(double damage);
    double damage() const { return damage_; }
    double showDamage() const { return showDamage_; }

protected:
    template <typename T>
    static std::shared_ptr<T> made(std::shared_ptr<T> hud) {
        build(hud);
        BossViewWindow& base = *hud;
        base.setBossAvatar();
        base.setupBossHPProgress();
        return hud;
    }
    void loadProgress() override;
    virtual void setBossAvatar();
    virtual void setupBossHPProgress();
    void showAvatarOf(int pawnId);
    engine::ProgressTimerPtr makeBossBar(const std::string& picture, int z, float percent);
    void setCounter(int n);
    // A label of the boss bar's holder "progress_back".
    engine::LabelPtr barLabel(const char* name) const;

    int bossPawnId_ = 0;

private:
    void showReport();
    void runTrail(float fraction);
    void trailArrived();
    void setBossHPProgressZorder();

    std::optional<BossBarSegments> segments_;
    std::vector<engine::ProgressTimerPtr> bars_;
    engine::ProgressTimerPtr trail_;
    double damage_ = 0, showDamage_ = 0;
    DamageRoll roll_;
};

// The display over a daily challenge (prophesy) battle: the first enemy's portrait and one large
// HP bar with a trailing bar, which follow that enemy from its starting HP down.
class ProphesyViewWindow : public BossViewWindow {
public:
    static constexpr const char* BAR = "images/common/large_progress_1.png";
    static constexpr const char* PROPHESY_LAYOUT =
        "windows/main_bottom/the_world/battle_window/battle_window_prophesy";

    static std::shared_ptr<ProphesyViewWindow> create(BattleScene& scene,
                                                      const std::string& path = PROPHESY_LAYOUT);
    ProphesyViewWindow(BattleScene& scene, std::string path);

    void setPawnHPProgress(int pawnId) override;
    void updateText() override { ViewWindow::updateText(); }
    const engine::ProgressTimerPtr& bossBar() const { return bar_; }
    const engine::ProgressTimerPtr& bossTrail() const { return barTrail_; }

protected:
    void loadProgress() override;
    void setupBossHPProgress() override;

private:
    engine::ProgressTimerPtr bar_;
    engine::ProgressTimerPtr barTrail_;
};

// The display over the new-year healing battle: the heroes heal a friendly boss, and two bars that
// fill by turns count the healing above its starting HP, one bar per `PROGRESS_VAL`.
class CureViewWindow : public BossViewWindow {
public:
    static constexpr double PROGRESS_VAL = 2000;
    static constexpr const char* CURE_BARS[] = {"images/common/large_progress_2.png",
                                                "images/common/large_progress_3.png"};

    static std::shared_ptr<CureViewWindow> create(BattleScene& scene, const std::string& path = BOSS_LAYOUT);
    CureViewWindow(BattleScene& scene, std::string path);

    void setPawnHPProgress(int pawnId) override;
    double cure() const { return count_ ? count_->cure() : 0; }
    double showCure() const { return showCure_; }
    int currentProgress() const { return currentProgress_; }
    int cureIndex() const { return cureIndex_; }
    const engine::ProgressTimerPtr& cureBar(int index) const { return cureBars_.at(index - 1); }

protected:
    void loadProgress() override;
    void setBossAvatar() override;
    void setupBossHPProgress() override;

private:
    void setBossHPProgress();
    void barArrived();

    std::optional<CureCount> count_;
    std::vector<engine::ProgressTimerPtr> cureBars_;
    double showCure_ = 0;
    int currentProgress_ = 1;
    int cureIndex_ = 1;
};

}  // namespace ozu
