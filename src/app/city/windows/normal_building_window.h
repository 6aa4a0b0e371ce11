#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/model/event_centre.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// The places of a building window's upgrade controls in its layout.
struct UpgradeControlNodes {
    std::string levelText, levelBar, speedButton, speedCaption, cancelButton, upgradeLabel, barBackground,
        bar, barText;
    // The level text and the count-down text are set in the font type TEXT.
    bool typedTexts = true;
};

// The base of the simple city buildings' windows: the building's level, and level up, or finish
// now and cancel with a count-down while an upgrade runs. A subclass lays its own content out in
// `layout`, which runs before the common controls.
class NormalBuildingWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 17> REQUIRED_NODES{
        "top_text",     "top_bar",      "speed_up_btn",   "speed_up_txt", "cancel_btn", "cancel_txt",
        "ok_btn",       "ok_txt",       "building_words", "bar_bg",       "bar",        "bar_text",
        "button_pos_1", "button_pos_2", "detail_btn",     "close",        "title"};

    NormalBuildingWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    // Lays the upgrade controls out again from the building's current record.
    void updateButton();
    bool isUpgrading() const { return upgrading_; }
    long long buildingType() const { return type_; }

protected:
    NormalBuildingWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params,
                         long long type, UpgradeControlNodes nodes);
    virtual void layout() {}
    // The common captions and the detail and confirm buttons; the farm has its own.
    virtual void layoutCommon();
    void attachUpgradeButtons();
    std::string tr(std::string_view key) const;
    BuildingRecord* record();

    long long type_;
    EventCentre* buildings_ = nullptr;
    SelfPlayer* self_ = nullptr;

private:
    void countDown();
    void finishNow();
    void askCancel();

    UpgradeControlNodes nodes_;
    bool upgrading_ = false;
};

}  // namespace ozu
