#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/battle_hud.h"
#include "app/battle/nodes/view_spine.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace ozu {

class BattleScene;
class SelfPlayer;

// The heads-up display over a battle: one avatar per displayed hero (portrait, border, stars, HP
// and MP bars, glows), the battle clock, the wave counter, the gold and bag counters, and the
// pause, automatic and speed buttons. A hero's big skill is cast from its avatar: a tap, or for
// aimed skills a drag onto the field while the battle stands still.
class ViewWindow : public engine::Node, public BattleHud {
public:
    static constexpr const char* NORMAL_LAYOUT =
        "windows/main_bottom/the_world/battle_window/battle_window_normal";
    static constexpr const char* AVATAR_LAYOUT = "windows/main_bottom/the_world/battle_window/battle_avatar";
    static constexpr int AUTO_OPEN_LEVEL = 6;
    static constexpr int SPEED_OPEN_LEVEL = 10;
    static constexpr float FAST_SPEED = 1.5f;
    static constexpr float GRAY_RATIO = 0.7f;

    // Glow states of an avatar.
    enum Lighting { NONE = 0, LOW_HP = 1, SKILL_READY = 2 };

    static std::shared_ptr<ViewWindow> create(BattleScene& scene, const std::string& path = NORMAL_LAYOUT);
    ViewWindow(BattleScene& scene, std::string path);
    ~ViewWindow() override;

    // The x positions of the avatars in "hero_container" for n displayed heroes (1..5).
    static const std::vector<float>& coordinate(std::size_t n);
    // "mm:ss" of the time left at a logic frame count.
    static std::string timeText(int count);

    // BattleHud.
    void enableBtnPause(bool enabled) override { enablePause_ = enabled; }
    void updateMPView() override;
    void setPawnHPProgress(int pawnId) override;
    void setPawnMPProgress(int pawnId) override;
    void setAvatarGray(int pawnId) override;
    void castHighLight(int pawnId, int light) override;
    void removeAllCastHighLight() override;
    void show() override { setVisible(true); }
    void hide() override { setVisible(false); }
    void updateText() override;

    void unsetAvatarGray(int pawnId);
    // Ends the per-frame update before the display goes (which ends it anyway); nothing calls it.
    void stopTimer();
    bool timerRunning() const { return handler_ != 0; }
    void updateTimeView();
    void runHourglassAnimation();
    void updateItem(int gold = 0, int bags = 0) override;
    static constexpr const char* BOSS_BAR_LAYOUT =
        "windows/main_bottom/the_world/battle_window/battle_window_boss_hp";
    static constexpr float BOSS_HP_BAR_SCALE_X = 11.47f;
    static constexpr float BOSS_HP_BAR_SCALE_Y = 1.125f;
    void showBossHpBar(const std::string& avatar, int pawnId) override;
    // Jumps down at once and runs up animated.
    void setBossHPProgress(float fraction);
    // -1 until the boss bar shows.
    int bossPawnId() const { return bossPawnId_; }
    const engine::ProgressTimerPtr& bossHpProgress() const { return bossHp_; }
    const engine::NodePtr& bossBar() const { return bossBar_; }
    void setHPProgress(int index, float fraction, bool animated);
    virtual void setMPProgress(int index, float fraction, bool animated);

    void lighteMPEffect(int index);
    void unlighteMPEffect(int index);
    void lightHPEffect(int index);
    void unlightHPEffect(int index);
    void clickMPEffect(int index);

    // Called just before every cast from an avatar; guided displays close their pointer here.
    virtual void setGuideIDBig() {}

    // The aiming hit test: true when at least one enemy is within the circle's reach of (x, y).
    bool isCircleHit(int skillId, float x, float y, int casterId, double circleSize, double circleType);
    void clearCircleHit();
    engine::Vec2 changePos(engine::Vec2 screen);

    // Inspection.
    int indexOf(int pawnId) const;
    // The pawn shown at an avatar index; 0 for none.
    int pawnAt(int index) const {
        return index > 0 && index < static_cast<int>(pawnOfIndex_.size()) ? pawnOfIndex_[index] : 0;
    }
    int lighting(int index) const { return isLighting_.at(static_cast<std::size_t>(index)); }
    const engine::NodePtr& avatar(int index) const { return avatars_.at(static_cast<std::size_t>(index)); }
    const engine::ProgressTimerPtr& hpProgress(int index) const {
        return hp_.at(static_cast<std::size_t>(index));
    }
    const engine::ProgressTimerPtr& easeProgress(int index) const {
        return ease_.at(static_cast<std::size_t>(index));
    }
    const engine::ProgressTimerPtr& mpProgress(int index) const {
        return mp_.at(static_cast<std::size_t>(index));
    }
    const engine::ButtonPtr& pauseButton() const { return pauseBtn_; }
    const engine::ButtonPtr& autoButton() const { return autoBtn_; }
    const engine::ButtonPtr& speedButton() const { return speedBtn_; }
    const engine::LabelPtr& timeLabel() const { return timeLabel_; }
    int bulletNum() const { return bulletNum_; }
    int bagNum() const { return bagNum_; }
    int manaNum() const { return bulletNum_; }
    // A node of the HUD's layout by name (the bag counter's "bag_bg" and "icon_bag").
    engine::NodePtr findLayoutNode(const std::string& name) const { return layoutNode(name); }
    bool aiming() const { return circleTouchBegin_; }
    bool pauseEnabled() const { return enablePause_; }

    void onEnter() override;

protected:
    // Fills a made display from its layout; variants made with their own class go through it.
    static void build(const std::shared_ptr<ViewWindow>& hud);
    virtual void speedBtn();
    virtual void pauseBtn();
    virtual void autoBtn();
    virtual void loadProgress();
    virtual void avatarCallback(const engine::NodePtr& avatar, int pawnId, int index);
    // The aiming drag's turns where a guided display steps in: once aiming begins; whether moves
    // of the avatar change nothing; after each hit test of a move; and whether the release may
    // resume the world and cast (false ends the aim with the world still stopped).
    virtual void aimBegan(int /*index*/) {}
    virtual bool aimFrozen(int /*index*/) const { return false; }
    virtual void aimTested(int /*index*/, int /*casterId*/) {}
    virtual bool aimReleased(int /*index*/, int /*casterId*/) { return true; }
    // The aiming circle out of sight, and the aiming line between two stage points.
    void hideAimCircle();
    void drawAimLine(engine::Vec2 from, engine::Vec2 to);
    BattleScene& scene() const { return scene_; }
    SelfPlayer* selfPlayer() const { return selfPlayer_; }
    engine::NodePtr layoutNode(const std::string& name) const;
    // The automatic button a variant set up itself.
    void setAutoButton(engine::ButtonPtr button) { autoBtn_ = std::move(button); }

private:
    void loadContent();
    void loadAvatars();
    void loadTimer();
    void frame();
    void showAutoState();
    void showSpeedState();
    ViewSpinePtr glowNode(int z);
    void moveCircleLineSpine(const ViewSpinePtr& line, engine::Vec2 from, engine::Vec2 to);
    void endAiming(int pawnId, bool resume = true);

    BattleScene& scene_;
    std::string path_;
    engine::NodePtr root_;
    SelfPlayer* selfPlayer_ = nullptr;
    std::map<int, int> pawnIdIndex_;
    std::vector<int> pawnOfIndex_{0};
    // Index 0 unused, as the avatars count from 1.
    std::vector<int> isLighting_{0};
    std::vector<engine::NodePtr> avatars_{nullptr};
    std::vector<engine::SpritePtr> avatarIcon_{nullptr};
    std::vector<engine::ProgressTimerPtr> hp_{nullptr}, ease_{nullptr}, mp_{nullptr};
    int bulletNum_ = 0, bagNum_ = 0;
    int bossPawnId_ = -1;
    engine::ProgressTimerPtr bossHp_;
    engine::NodePtr bossBar_;
    engine::LabelPtr timeLabel_;
    engine::ButtonPtr pauseBtn_, autoBtn_, speedBtn_;
    bool enablePause_ = true;
    bool speedDelay_ = false;
    bool circleTouchBegin_ = false;
    bool circleHitValue_ = false;
    ViewSpinePtr circleSpine_, circleCastSpine_, circleLineSpine_;
    std::map<int, ViewSpinePtr> circleTargetSpines_;
    engine::Vec2 touchBegin_;
    int handler_ = 0;
    int lastCount_ = -1;
    std::optional<engine::Vec2> margin_;
};

}  // namespace ozu
