#pragma once

#include <memory>

#include "app/battle/nodes/view_window.h"

namespace ozu {

class TutorialBattleScene;

// The display of the tutorial battles: points the guide at the first hero whose mana fills in the
// first campaign battle, closes the pointer at the big-skill steps, and hides the pause button for
// a battle begun while the forced guide runs.
class TutorialWindow : public ViewWindow {
public:
    static std::shared_ptr<TutorialWindow> create(TutorialBattleScene& scene);
    TutorialWindow(TutorialBattleScene& scene, std::string path);

    void setMPProgress(int index, float fraction, bool animated) override;
    void updateMPView() override;
    void setAvatarGray(int pawnId) override;
    void setGuideIDBig() override;
    // True when the list holds the second battle's boss.
    bool isBigHasBoss(const std::vector<int>& pawnIds) const;

    // The lesson's drag from the first avatar has reached the boss: the circle lights, the line
    // joins the hero and the boss, and further moves change nothing.
    void setGuideHitCircle();
    bool hasSelectBoss() const { return hasSelectBoss_; }

    int firstBig() const { return firstBig_; }
    bool pauseHidden() const { return pauseHidden_; }

protected:
    void aimBegan(int index) override;
    bool aimFrozen(int index) const override;
    void aimTested(int index, int casterId) override;
    bool aimReleased(int index, int casterId) override;

private:
    void endPrompt();
    // The big-skill lesson, dragged from the first avatar.
    bool lessonDrag(int index) const;

    TutorialBattleScene& tutorial_;
    int firstBig_ = 0;
    bool pauseHidden_ = false;
    bool hasSelectBoss_ = false;
};

}  // namespace ozu
