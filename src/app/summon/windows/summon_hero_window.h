#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "engine/input/touch.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {

// "summon_hero": one hero's reveal. Its card flies in over the effects; a tap shows the hero's
// model, description and six-rate radar, or, for a hero that came as fragments, how many.
// Dispatches SUMMON_HERO_CLOSE on itself as it closes.
class SummonHeroWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 17> REQUIRED_NODES{
        "bg",          "panel",     "close",    "close_txt",   "model_pos",   "hero_name",
        "new_title",   "hero_desc", "radar",    "radar_title", "attack_lbl",  "defence_lbl",
        "control_lbl", "range_lbl", "push_lbl", "support_lbl", "radar_centre"};
    static constexpr const char* BACK_FX = "skeletons/common/fx_ui_card001";
    static constexpr const char* FRONT_FX = "skeletons/common/fx_ui_card002";
    static constexpr const char* RADAR_DOT = "windows/main_building/summon/summon_hero/six_attr_point.png";
    static constexpr float SHRINK_TIME = 0.8f;

    enum class Stage { Opening, CardIn, WaitingTap, Shrinking, WaitingSecondTap, Panel };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void onTap();
    Stage stage() const { return stage_; }
    int heroID() const { return heroID_; }
    bool fragments() const { return fragments_; }
    // The fragment text's count: the award's own when the opener gave it.
    long long fragmentCount() const { return fragmentCount_; }

private:
    void showCard();
    void cardShown();
    void openPanel();
    void drawRadar();
    void placeGuideHand();

    int heroID_ = 0;
    bool fragments_ = false;
    long long fragmentCount_ = 0;
    Stage stage_ = Stage::Opening;
    engine::NodePtr front_;
    engine::SkeletonNodePtr back_, frontFx_, middleFx_;
    engine::NodePtr tapLayer_;
    std::shared_ptr<engine::TouchListener> tapListener_;
};

}  // namespace ozu
