#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/common/ui/base_window.h"
#include "app/model/self_player.h"

namespace ozu {

// "map_detail": a stage's panel over the campaign map: its name and story, the enemies with the
// boss last and larger, the drops, the stars won, the energy it costs, the attempts left today and
// the start button.
class MapDetailWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 24> REQUIRED_NODES{
        "campaign_title", "des_txt",      "consume_txt",  "consume_num",  "left_time_txt", "left_time_num",
        "enemy_txt",      "item_txt",     "sweep_txt",    "sweep_num",    "sweep_one_txt", "sweep_ten_txt",
        "enemy_contain",  "item_contain", "star_bright1", "star_bright2", "star_bright3",  "star_gray1",
        "star_gray2",     "star_gray3",   "sweep_node",   "start_btn",    "add_count_btn", "close"};
    static constexpr int64_t SWEEP_ITEM_ID = 50001013;
    static constexpr float ENEMY_SIZE = 100;
    static constexpr float BOSS_SIZE = 120;
    static constexpr float ENEMY_GAP = 10;
    static constexpr float ITEM_CELL = 110;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // Attempts left today; -1 for a stage without a daily limit.
    long long getDailyLimit() const;
    int64_t campaignId() const { return campaignId_; }
    void updateLayer();

private:
    void setTexts();
    void setEnemies();
    void setDrops();
    void startBattle();
    long long star() const;

    SelfPlayer* selfPlayer_ = nullptr;
    int64_t campaignId_ = 0;
    int campaignType_ = 1;
    nlohmann::json record_ = nlohmann::json::object();
    int sweepNum_ = 10;
};

}  // namespace ozu
