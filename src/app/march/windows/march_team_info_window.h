#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/march/models/march_status.h"
#include "app/model/hero.h"
#include "app/ui/base_window.h"

namespace ozu {

// "march_team_info": one stage's enemy team with each hero's hit points left; for the stage to
// be fought its start button prepares the fight and opens the team selection.
class MarchTeamInfoWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "icon", "name", "level", "number", "guild_text", "guild_name", "line", "hero_bg", "start_btn"};
    static constexpr float CELL = 75;
    static constexpr float CELL_STEP = 80;
    static constexpr float BAR_HEIGHT = 10;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    struct Enemy {
        HeroPtr hero;
        MarchHeroStatus status;
        double fullHp = 0;
        engine::NodePtr cell;
    };
    const std::vector<Enemy>& enemies() const { return enemies_; }
    // The start button's release: refused while no own hero may fight.
    void start();

private:
    void startMarchBattle();

    nlohmann::json records_ = nlohmann::json::array();
    std::vector<Enemy> enemies_;
    bool starting_ = false;
};

}  // namespace ozu
