#pragma once

#include "app/model/hero.h"

namespace ozu {

class BaseWindow;

// The attribute tab of the hero detail window: the role chart and the list of the hero's
// description and attributes by section, rebuilt whenever the hero may have changed.
class HeroAttrTab {
public:
    static constexpr float ROW_HEIGHT = 30;

    explicit HeroAttrTab(BaseWindow& window) : window_(window) {}
    // The panel attributes are the caller's to have recomputed.
    void show(const HeroPtr& hero);

private:
    void makeChart(const Hero& hero);
    BaseWindow& window_;
};

}  // namespace ozu
