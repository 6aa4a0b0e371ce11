#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/self_player.h"
#include "app/ui/base_window.h"

namespace ozu {

// "preload_choose": the saved teams by group, each applied to the open team window with one tap.
class PreloadChooseWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "tab_1",      "tab_2",      "tab_3",      "tab_4",      "tab_text_1",
        "tab_text_2", "tab_text_3", "tab_text_4", "preset_list"};
    static constexpr int SCROLL_FROM = 3;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    long long shownGroup() const { return group_; }
    void showGroup(long long group);
    // Applies the group's preset at that 1-based position (in group order).
    void use(std::size_t index);

private:
    void buildList();
    bool inOtherPeakTeam(const std::vector<long long>& ids) const;
    bool isDeadInMarch(const Hero& hero) const;

    SelfPlayer* selfPlayer_ = nullptr;
    int selectType_ = 0;
    std::vector<long long> team_;
    nlohmann::json preSelectTeams_ = nlohmann::json::array();
    long long nowTeamNumber_ = 1;
    long long group_ = 1;
    std::vector<SavedTeam> presets_;
};

}  // namespace ozu
