#pragma once

#include <array>
#include <string_view>

#include "app/model/self_player.h"
#include "app/ui/base_window.h"

namespace ozu {

// "predict_pool": a daily challenge stage: its rules, rewards, recommended heroes and boss, the
// start through team selection and a one-ticket sweep once it has three stars.
class PredictMainWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 14> REQUIRED_NODES{
        "title",       "rule_title_1", "rule_text_1", "rule_title_2", "rule_text_2",
        "reward_text", "reward_list",  "hero_text",   "hero_list",    "start_btn",
        "sweep_btn",   "start_pos_1",  "start_pos_2", "model_area"};
    static constexpr long long SWEEP_ITEM_ID = 50001013;
    static constexpr float ITEM_SIZE = 80;
    static constexpr float CELL_WIDTH = 90;
    static constexpr float TIP_DRAG = 15;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onRestorShow() override;

    long long campaignId() const { return campaignId_; }
    long long challengeType() const { return challengeType_; }
    bool cleared() const;
    void startFight();
    void sweep();

private:
    void fillList(const std::string& area, const std::vector<std::pair<long long, double>>& entries,
                  bool heroes, std::size_t scrollAbove);
    void showBoss();
    // The common refusals of both buttons; true when the tap may go on.
    bool mayStart();

    SelfPlayer* selfPlayer_ = nullptr;
    long long campaignId_ = 0;
    long long challengeType_ = 0;
};

}  // namespace ozu
