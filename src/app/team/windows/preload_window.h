#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/model/self_player.h"
#include "app/ui/base_window.h"

namespace ozu {

class Preload;

// "preload": the saved teams by group, newest first, with their count against the limit; from here a
// team is made, adjusted (both in the team window) or deleted.
class PreloadWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 14> REQUIRED_NODES{
        "title",      "close",      "tab_1",      "tab_2",   "tab_3",         "tab_4",       "tab_text_1",
        "tab_text_2", "tab_text_3", "tab_text_4", "add_btn", "team_num_text", "preset_list", "add_text"};
    static constexpr int SCROLL_FROM = 5;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    long long shownGroup() const { return group_; }
    void showGroup(long long group);
    // The new-preset button: the team window for a new team, or the toast at the limit.
    void addPreset();
    // The group's preset at that 1-based position (in group order).
    void adjustPreset(std::size_t index);
    void deletePreset(std::size_t index);
    // The save window kept a preset of the group: the list is rebuilt when it shows that group.
    void presetSaved(long long group);

private:
    void refreshCount();
    void buildList();
    std::size_t limit() const;

    SelfPlayer* selfPlayer_ = nullptr;
    Preload* model_ = nullptr;
    long long group_ = 1;
    std::vector<SavedTeam> presets_;
};

}  // namespace ozu
