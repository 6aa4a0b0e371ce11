#pragma once

#include <memory>
#include <string>

#include "app/battle/nodes/view_window.h"

namespace ozu {

// The display over a replayed arena fight: the fight runs by itself, so the automatic button stays
// on and only explains that with a toast, there is no speed button, and a live fight of a player
// below the pause level can be paused only after its first 20 seconds.
class ArenaViewWindow : public ViewWindow {
public:
    static constexpr int PAUSE_OPEN_LEVEL = 50;
    static constexpr float PAUSE_DELAY = 20;

    // `viewRecord`: a stored record is replayed (the pause is there at once).
    static std::shared_ptr<ArenaViewWindow> create(BattleScene& scene, bool viewRecord,
                                                   const std::string& path = NORMAL_LAYOUT);
    ArenaViewWindow(BattleScene& scene, std::string path, bool viewRecord, std::string autoText);

    bool viewRecord() const { return viewRecord_; }

protected:
    void pauseBtn() override;
    void autoBtn() override;
    void speedBtn() override;

    template <typename T>
    static std::shared_ptr<T> made(std::shared_ptr<T> hud) {
        build(hud);
        return hud;
    }

private:
    bool viewRecord_;
    std::string autoText_;
};

// The same over a peak-arena replay, with its own toast.
class SuperArenaViewWindow : public ArenaViewWindow {
public:
    static std::shared_ptr<SuperArenaViewWindow> create(BattleScene& scene, bool viewRecord,
                                                        const std::string& path = NORMAL_LAYOUT);
    SuperArenaViewWindow(BattleScene& scene, std::string path, bool viewRecord);
};

}  // namespace ozu
