#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class InviteFriends;

// "invite": the invite missions, claimable ones first, with the buttons to enter a code, show the
// own code and list the invited players.
class InviteWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{"title",
                                                                    "input_btn",
                                                                    "input_text",
                                                                    "invite_code_btn",
                                                                    "invite_code_text",
                                                                    "invited_list_btn",
                                                                    "invited_list_text",
                                                                    "list",
                                                                    "close"};
    static constexpr const char* CELL_LAYOUT = "windows/main_bottom/invite/mission.csb";
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float PRESSED_SCALE = 0.9f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // After a code was entered: the button no longer reacts at all.
    void setInputInert();
    const nlohmann::json& shownMissions() const { return shown_; }
    // The text of a mission's progress: "done / target", uncapped.
    std::string scheduleText(long long missionId) const;

private:
    UIListViewItemPtr buildCell(UIListView& list, int idx);
    void claim(const nlohmann::json& mission);
    void rebuild();

    InviteFriends* invite_ = nullptr;
    nlohmann::json shown_ = nlohmann::json::array();
    UIListViewPtr list_;
};

}  // namespace ozu
