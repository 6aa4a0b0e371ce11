#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/heroes/models/exp_plan.h"
#include "app/model/hero.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "hero_lev_up": the player picks a target level for one hero; the window works out which
// experience items reach it and spends them on OK.
class HeroLevUpWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "purpose_txt", "lev_txt",   "minus_btn",  "plus_btn",      "cost_title",
        "cost_list",   "have_list", "have_title", "no_source_tip", "ok_btn"};
    static constexpr float TICK = 0.05f;
    static constexpr const char* TIMER = "skill";

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // A press on a level control starts its repeat; the release ends it.
    void press(bool plus);
    void release();
    void ok();

    const LevUpPlanner* planner() const { return planner_ ? &*planner_ : nullptr; }
    bool isSending() const { return sending_; }

private:
    void step();
    void tick();
    void showLevel();
    void showControls();
    void showCost();
    void attachHold(const engine::NodePtr& node, bool plus);

    SelfPlayer* self_ = nullptr;
    HeroPtr hero_;
    int cap_ = 0;
    std::vector<ExpItem> items_;
    std::optional<LevUpPlanner> planner_;
    int ticks_ = 0;
    bool pressed_ = false;
    bool plus_ = false;
    bool repeated_ = false;
    bool sending_ = false;
};

}  // namespace ozu
