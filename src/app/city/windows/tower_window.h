#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/helpers/guide_functions.h"
#include "app/ui/base_window.h"

namespace ozu {

// "tower": the watchtower's repair dialog of the forced guide. With the repair item missing its
// button leads into the campaign to win it; with the item it repairs the tower.
class TowerWindow : public BaseWindow, public GuideStepHost {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"title", "item_container", "has",
                                                                    "ok_button", "button_label"};
    static constexpr std::int64_t FIX_ITEM_ID = 20001017;
    static constexpr int NEED = 1;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void checkGuide() override;

    int have() const { return have_; }

private:
    void onButton();

    // The opener alone says whether the item is there: the dialog does not look into the bag.
    int have_ = 0;
};

}  // namespace ozu
