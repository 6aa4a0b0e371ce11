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
    static bool isBigHasBoss(const std::vector<int>& pawnIds);

    int firstBig() const { return firstBig_; }
    bool pauseHidden() const { return pauseHidden_; }

private:
    void endPrompt();

    TutorialBattleScene& tutorial_;
    int firstBig_ = 0;
    bool pauseHidden_ = false;
};

}  // namespace ozu
