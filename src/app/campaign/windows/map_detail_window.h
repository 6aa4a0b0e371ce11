#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/helpers/guide_functions.h"
#include "app/model/self_player.h"
#include "app/ui/base_window.h"

namespace ozu {

// "map_detail": a stage's panel over the campaign map (or a trial's over the challenge window): its
// name and story, the enemies with the boss last and larger, the drops, the stars won, the energy it
// costs, the attempts left today, the start button, sweeps with tickets and a super stage's reset.
class MapDetailWindow : public BaseWindow, public GuideStepHost {
public:
    static constexpr std::array<std::string_view, 24> REQUIRED_NODES{
        "campaign_title", "des_txt",      "consume_txt",  "consume_num",  "left_time_txt", "left_time_num",
        "enemy_txt",      "item_txt",     "sweep_txt",    "sweep_num",    "sweep_one_txt", "sweep_ten_txt",
        "enemy_contain",  "item_contain", "star_bright1", "star_bright2", "star_bright3",  "star_gray1",
        "star_gray2",     "star_gray3",   "sweep_node",   "start_btn",    "add_count_btn", "close"};
    static constexpr int64_t SWEEP_ITEM_ID = 50001013;
    static constexpr float ITEM_CELL = 110;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void onRestorShow() override;
    void checkGuide() override;

    // Attempts left today; -1 for a stage without a daily limit.
    long long getDailyLimit() const;
    int64_t campaignId() const { return campaignId_; }
    bool isTrailType() const;
    int sweepNum() const { return sweepNum_; }
    long long sweepItemNum() const { return sweepItemNum_; }
    const nlohmann::json& record() const { return record_; }
    void updateLayer();
    // Sends n sweeps; missing tickets are settled by the server at the price the dialog showed.
    void sendSweepMessage(int sweepNum);

private:
    void setTexts();
    void setEnemies();
    void setDrops();
    void startBattle();
    void openTeamWindow(const nlohmann::json& hireable);
    void sweepOne();
    void sweepTen();
    void buyItems();
    void checkAndBuyPower();
    void onSwept(int sweepNum, const nlohmann::json& answer);
    long long star() const;
    long long stageLimit() const;
    // While a team window lies over the panel it gives way, and comes back when that goes.

    SelfPlayer* selfPlayer_ = nullptr;
    int64_t campaignId_ = 0;
    int campaignType_ = 1;
    bool closeAll_ = false;
    bool teamWatch_ = false;
    nlohmann::json record_ = nlohmann::json::object();
    int sweepNum_ = 10;
    long long sweepItemNum_ = 0;
};

}  // namespace ozu
