#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "new_year_monster": the new-year event's hub. Its time and description, the attack progress on
// the damage boss with the five award boxes it opens, and the ways on to the boss details and to
// the exchange. Params: the activity record of the event.
class NewYearMonsterWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 17> REQUIRED_NODES{
        "bg",           "time_title",    "time_text",     "content_title", "desc",       "progress_title",
        "progress_bar", "progress_text", "box_1",         "box_2",         "box_3",      "box_4",
        "box_5",        "exchange_btn",  "exchange_text", "battle_btn",    "battle_text"};
    static constexpr const char* BOX_EFFECT = "skeletons/common/fx_ui_box002";
    static constexpr const char* BG_FIRST = "images/background/new_year_monster_bg2.png";
    static constexpr const char* BG_SECOND = "images/background/new_year_monster_bg.png";

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;

    // What the hub shows once the record has come; -1 before.
    int progress() const { return progress_; }
    int stage() const { return stage_; }
    // 0 closed, 1 ready, 2 claimed.
    int boxState(int box) const;

private:
    void onRecord();
    void layBoxes();
    void installBoxTouch(int box);
    void showTip(int box);
    void removeTip();
    void claim(int box);
    nlohmann::json boxAwards(int box) const;

    nlohmann::json activity_;
    nlohmann::json record_;
    int progress_ = -1;
    int stage_ = 1;
    std::array<bool, 5> claimed_{};
    std::array<bool, 5> touchInstalled_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
