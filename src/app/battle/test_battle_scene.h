#pragma once

#include <string>

#include "app/battle/mode_battle_scene.h"

namespace ozu {

// A developer's test duel replayed on the arena's map with the plain display; it leaves as soon as
// the replay ends, with no result window and nothing sent.
class TestBattleScene : public ModeBattleScene {
public:
    static constexpr int MAP_BATTLE = 30001;
    // Where the duel's report is written: under the writable directory, as the resources may be
    // read-only.
    static constexpr const char* REPORT_PATH = "battle_report/report.txt";

    TestBattleScene(WindowManager& manager, WorldAdmin& admin);
    void init() override;
    std::string sceneClassName() const override { return "TestBattleScene"; }

    void loadMap() override { loadBattleMap(false); }
    void loadWindow() override;
    void sendResult() override;
};

}  // namespace ozu
