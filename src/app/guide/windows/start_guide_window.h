#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "start_guide": a new player's opening crawl. The story of the world rises over a slowly zooming
// picture; at its end (or on a tap after it stopped, or the skip) the guide takes its first step
// and the prologue battle starts.
class StartGuideWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"scroll_list", "bg", "background",
                                                                    "button"};
    static constexpr float LINE_ADD_HEIHGT = 10;
    static constexpr float FONT_SIZE = 24;
    // One tick a display frame: 42 units a second at the 30 frames a second of the misc table.
    static constexpr float RISE_PER_TICK = 1.4f;
    static constexpr float ZOOM_PER_TICK = 0.001f;
    static constexpr int CLOSE_TIME = 7;
    static constexpr int PROLOGUE_BATTLE = 30004;

    using BaseWindow::BaseWindow;

    void init() override;
    void willClose(const nlohmann::json& params) override;

    // One frame of the crawl; public so a test can drive it with its own times.
    void scrollStep(float dt);
    // The crawl's end; runs once.
    void overGuide();

    float offset() const { return offset_; }
    bool stopped() const { return stopped_; }
    bool ended() const { return ended_; }
    int secondsAfterStop() const { return seconds_; }
    const engine::NodePtr& tapArea() const { return tapArea_; }

private:
    void layout();
    void stopCrawl();

    engine::NodePtr area_;
    engine::NodePtr block_;
    engine::NodePtr bg_;
    engine::NodePtr tapArea_;
    std::vector<float> cellHeights_;
    float offset_ = 0;
    float scale_ = 1;
    float baseScale_ = 1;
    bool stopped_ = false;
    bool ended_ = false;
    int seconds_ = 0;
};

}  // namespace ozu
