#pragma once

#include <memory>

#include "app/battle/nodes/view_window.h"

namespace ozu {

class PrologueBattleScene;

// The prologue's display: the hero avatars only. Each avatar is a plain tap that asks its hero
// for the big skill and tells the scene; there is no aiming, no speed and no stored speed.
class PrologueWindow : public ViewWindow {
public:
    static std::shared_ptr<PrologueWindow> create(PrologueBattleScene& scene);
    PrologueWindow(PrologueBattleScene& scene, std::string path);

    // Hides every button and counter; only the avatars with their bars stay.
    void hide_start();
    void hide_hero();

protected:
    void speedBtn() override;
    void avatarCallback(const engine::NodePtr& avatar, int pawnId, int index) override;

private:
    PrologueBattleScene& prologue_;
};

}  // namespace ozu
