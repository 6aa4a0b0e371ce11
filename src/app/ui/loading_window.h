/*
 * Keeps the state of one overlay window from its opening to its closing: the nodes it works on,
 * the delay, the angle and pace of the turn, and an optional percent. The numbers are public, so
 * other code can change them while the window lives.
 */
#pragma once

#include <optional>

#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

// The busy overlay: swallows every touch at once and shows a turning spinner after a delay.
class LoadingWindow : public BaseWindow {
public:
    static constexpr const char* DELAY_KEY = "loading_delay";
    static constexpr const char* ROTATE_TIMER = "rotate";
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"loading_bg", "loading_sector",
                                                                    "loading_text"};

    LoadingWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void setPercent(double per);
    bool isAnimated() const { return false; }
    void closeWindow();

    float delay = 0;
    double angle = 0;
    float timePerCircle = 1;
    float delT = 0.05f;
    // Starts without a value, which stays distinct from a percent of 0.
    std::optional<double> percent;

private:
    void startSpinner();

    engine::NodePtr bg_, sector_;
    engine::LabelPtr text_;
};

}  // namespace ozu
