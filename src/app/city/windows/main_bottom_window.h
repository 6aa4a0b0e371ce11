#pragma once

#include <array>
#include <string_view>

#include "app/helpers/guide_functions.h"
#include "app/ui/base_window.h"
#include "app/ui/city_host.h"
#include "engine/nodes/layer_color.h"

namespace ozu {

// "main_bottom_main": the bar along the city's bottom edge. Five buttons (heroes, bag, missions,
// friends, guild) in a row that folds away under every full-screen window, red points on the
// buttons and, while folded, a counted mark on the fold button.
class MainBottomWindow : public BaseWindow,
                         public FunctionPageHost,
                         public BottomBarHost,
                         public GuideStepHost {
public:
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "function_btn", "function_out", "function_in", "function_bg", "row_buttons",
        "hero_btn",     "bag_btn",      "task_btn",    "social_btn",  "guild_btn"};
    static constexpr std::array<std::string_view, 5> ROW{"hero_btn", "bag_btn", "task_btn", "social_btn",
                                                         "guild_btn"};
    static constexpr float SLIDE_TIME = 0.3f;
    static constexpr engine::Vec2 FOLDED_AT{900, 35};
    static constexpr engine::Vec2 OUT_AT{306, 35};
    static constexpr engine::Vec2 RED_POINT_AT{70, 70};
    static constexpr engine::Color4B DIM_COLOR{0, 0, 0, 200};

    using BaseWindow::BaseWindow;
    void init() override;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void onRestorShow() override;

    // FunctionPageHost
    void takeBackButtons() override;
    void addLayerNum(int n) override;
    // BottomBarHost, and the award window's look once it closes.
    void checkGuide() override;
    // Starts the first hint guide that applies; nothing while they are all over.
    void checkNfguide() override;
    void carryOutButtons() override;
    int layerNum() const override { return layerNum_; }

    void checkRedPoint();
    // Position 1 to 5 of the row; other positions change nothing.
    void setRedPoint(int index, bool show);
    bool isFolded() const { return buttonIndex_ == 2; }
    bool isScrolling() const { return isScrollingBottom_; }
    bool hasDimLayer() const { return dim_ != nullptr; }
    // The fold button's count, or nothing while the mark is hidden.
    std::optional<int> countedMark() const;

private:
    void bindButton(const char* name, std::function<void()> action);
    void onFunctionBtn();
    void fold();
    void unfold();
    void refreshCountedMark();
    void addDimLayer();
    void removeDimLayer();
    void setMapMovable(bool movable);
    void onHero();
    void onTask();
    void onSocial();
    void onGuild();
    void checkNfguideFromSummon();
    void startNfguide(long long kind);

    int buttonIndex_ = 1;
    bool isScrollingBottom_ = false;
    int layerNum_ = 0;
    engine::LayerColorPtr dim_;
    std::shared_ptr<engine::TouchListener> dimListener_;
};

}  // namespace ozu
