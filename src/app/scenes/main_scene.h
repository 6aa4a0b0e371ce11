#pragma once

#include <memory>
#include <string>

#include "app/ui/account_switch_host.h"
#include "app/ui/base_scene.h"
#include "app/ui/city_host.h"

namespace ozu {

class GuideChecks;

// The scene of the game proper: a white backdrop under the city's windows. Its first entry opens
// the city, its bars and the chat bar, then the opening guide or the sign-in; an entry after a
// battle brings back the windows parked for it.
class MainScene : public BaseScene, public MapMoveGate, public AccountSwitchHost {
public:
    // The prologue battle of a new player.
    static constexpr int PROLOGUE_BATTLE = 30004;

    explicit MainScene(WindowManager& manager) : BaseScene(manager) {}
    static std::shared_ptr<MainScene> create();
    void init() override;

    std::string sceneClassName() const override { return "MainScene"; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void checkGuide();
    void setHideDuringStoryOnLogin();
    void onOpenSignIn();

    // The city map may be dragged and zoomed; windows over the city clear it.
    bool canMoveMap = false;
    bool mapMovable() const override { return canMoveMap; }
    void setMapMovable(bool movable) override { canMoveMap = movable; }
    bool hasOpenedCity() const { return opened_; }
    void switchAccount() override;

private:
    void setupMusic();
    GuideChecks guideChecks() const;

    bool opened_ = false;
};

}  // namespace ozu
