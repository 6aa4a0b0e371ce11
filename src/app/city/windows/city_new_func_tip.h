#pragma once

#include <memory>
#include <optional>

#include "app/city/models/new_func_tip.h"
#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace ozu {

class BaseWindow;
class SelfPlayer;

// The city's two-panel tip of the next function to open. It is kept filled for the player's level
// but stays hidden: the city never shows it.
class CityNewFuncTip {
public:
    static constexpr const char* LAYOUT = "windows/main_building/main/new_func_tip.csb";
    static constexpr float SLIDE_TIME = 0.4f;

    CityNewFuncTip(BaseWindow& city, SelfPlayer* self);
    ~CityNewFuncTip();

    // Loads the panels into the city window, hidden, the main one out of view.
    void attach(int z);
    // For the player's current level: fills the panels, or clears the tip when none is due.
    void updateFuncTip();
    std::optional<NewFuncTip> getNewTip() const;
    void updateNewTip(const NewFuncTip& tip);
    // The small panel's touch slides the main one in; a touch beside it slides it back.
    void toMainTip();
    void toSmallTip();

    bool showNewTip() const { return showNewTip_; }
    const std::optional<NewFuncTip>& tip() const { return tip_; }
    engine::NodePtr mainContainer() const { return mainContainer_; }
    engine::NodePtr smallContainer() const { return smallContainer_; }
    engine::NodePtr fullLayer() const { return fullLayer_; }

private:
    void setLabel(const char* name, const std::string& text, int fontType);
    bool atRest() const;
    bool mainOut() const;

    BaseWindow& city_;
    SelfPlayer* self_;
    engine::NodePtr root_, tipNode_, mainContainer_, smallContainer_, fullLayer_;
    std::shared_ptr<engine::TouchListener> smallListener_, fullListener_;
    std::optional<NewFuncTip> tip_;
    bool showNewTip_ = false;
    bool slid_ = false;
};

}  // namespace ozu
