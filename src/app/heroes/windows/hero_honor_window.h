#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/heroes/models/stage_entry.h"
#include "app/ui/after_battle_host.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "hero_honor": where more of an item (a hero's fragments) comes from: the count held, the
// campaign stages it drops on and the special ways that give it.
class HeroHonorWindow : public BaseWindow, public AfterBattleHost {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{"icon",    "name",  "own_txt",
                                                                    "own_num", "title", "list"};
    static constexpr float ROW_HEIGHT = 84;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    // Back from a stage detail: the count and the daily tries again.
    void update();
    // The stage detail closed over it.
    void afterBattleUpdate() override { update(); }
    bool laidOut() const { return laidOut_; }
    const std::vector<long long>& stages() const { return stages_; }
    const std::vector<long long>& ways() const { return ways_; }
    void enterCampaign(long long stage);

private:
    void build();
    void reloadList();

    SelfPlayer* self_ = nullptr;
    long long itemId_ = 0;
    bool forceGo_ = false;
    bool entering_ = false;
    bool laidOut_ = false;
    std::vector<long long> stages_;
    std::vector<long long> ways_;
    StageProgress progress_;
};

}  // namespace ozu
