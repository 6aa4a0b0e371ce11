/*
 * Declares the tabbed window that shows a player's card from the JSON it is opened with, along
 * with the node names it relies on. Tabs and hero slots are numbered from 1, and their node names
 * carry the same numbers as suffixes, so a number leads straight to its nodes. The private methods
 * share the members at the end of the class, which start out empty. Two static helpers work from
 * their arguments alone and need no window.
 */
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class PersonDisplay;
class SelfPlayer;

// "person_display": one player's card, opened with the card's main record. The own card adds the
// power, the rename and avatar controls and the settings tab.
class PersonDisplayWindow : public BaseWindow {
public:
    // The size is written out, so it has to move with the list: a 49th name does not compile,
    // while dropping a name without lowering the number leaves an empty name at the end.
    static constexpr std::array<std::string_view, 48> REQUIRED_NODES{"background",
                                                                     "close",
                                                                     "title",
                                                                     "tab_btn_1",
                                                                     "tab_btn_2",
                                                                     "tab_btn_3",
                                                                     "tab_text_1",
                                                                     "tab_text_2",
                                                                     "tab_text_3",
                                                                     "tab_on_1",
                                                                     "tab_on_2",
                                                                     "tab_on_3",
                                                                     "tab_on_text_1",
                                                                     "tab_on_text_2",
                                                                     "tab_on_text_3",
                                                                     "red_point_1",
                                                                     "red_point_2",
                                                                     "red_point_3",
                                                                     "container_1",
                                                                     "container_2",
                                                                     "container_3",
                                                                     "avatar",
                                                                     "avatar_touch",
                                                                     "player_name",
                                                                     "rename_btn",
                                                                     "id_label",
                                                                     "player_id",
                                                                     "player_level",
                                                                     "exp_label",
                                                                     "player_exp",
                                                                     "guild_label",
                                                                     "guild",
                                                                     "guild_icon",
                                                                     "guild_name",
                                                                     "no_guild",
                                                                     "power_label",
                                                                     "power_num",
                                                                     "show_label",
                                                                     "hero_slot_1",
                                                                     "hero_slot_2",
                                                                     "hero_slot_3",
                                                                     "hero_slot_4",
                                                                     "hero_slot_5",
                                                                     "set_list",
                                                                     "change_id_btn",
                                                                     "change_id_text",
                                                                     "exchange_code_btn",
                                                                     "exchange_code_text"};
    // Six families of nodes above end in _1 to _3: tab_btn, tab_text, tab_on, tab_on_text,
    // red_point and container. A fourth tab would need a node in each family as well as a new
    // number here.
    static constexpr int TABS = 3;
    static constexpr int SLOTS = 5;
    // Tab numbers follow the node suffixes and are not array indexes, so 0 is no tab.
    static constexpr int BASE_TAB = 1;
    static constexpr int ACHIEVE_TAB = 2;
    static constexpr int SETTINGS_TAB = 3;
    static constexpr const char* EMPTY_SLOT = "windows/player/person_display/empty_card.png";
    static constexpr const char* TITLE_LAYOUT = "windows/player/person_display/set_title.csb";
    static constexpr const char* SWITCH_LAYOUT = "windows/player/person_display/set_switch.csb";
    static constexpr float SECTION_TITLE_HEIGHT = 44;
    static constexpr float SWITCH_LINE_HEIGHT = 60;

    using BaseWindow::BaseWindow;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void didClose(const nlohmann::json& params) override;

    // Reads false until the window has worked out whose card it shows, so the answer means nothing
    // before opening.
    bool isOwnCard() const { return own_; }
    int selectedTab() const { return tab_; }
    void selectTab(int tab);

    // The experience gained in the level and what the level needs, "gained/needed".
    static std::string expText(long long lev, std::optional<long long> exp,
                               const std::function<double(long long)>& totalExp);
    // Where each push switch stands: the kinds in id order from 1 while the states go on, the
    // shown ones only, two to a line (odd ids on the left), line 0 the lowest.
    struct SwitchPlace {
        // The kind's key in the states map, not its position in the result: with kind 2 hidden,
        // kind 3 comes second.
        int id;
        int line;
        int column;
    };
    // Places stop at the first gap in the ids: with states for 1, 2, 3 and 5, kind 5 gets none
    // because 4 is missing. The shown argument must hold a callable, since calling an empty
    // std::function throws.
    static std::vector<SwitchPlace> pushSwitchPlaces(const std::map<int, int>& states,
                                                     const std::function<bool(int)>& shown);

private:
    void showBaseInfo(const nlohmann::json& params);
    void showAvatar();
    void showHeroSlots(const nlohmann::json& defence);
    void buildSettings();
    // The flip callback is taken by value, so it can be moved into a touch handler that outlives
    // this call; whatever it captures must still exist when the player taps.
    engine::NodePtr makeSwitch(const std::string& name, const std::string& title, int state,
                               std::function<void()> flip);
    void setSwitchFace(const std::string& name, int state);
    void flipPush(int id);
    void exchangeCode();

    // Not owned: the class has no destructor that would delete it. It is null until set, and the
    // same goes for self_.
    PersonDisplay* cards_ = nullptr;
    SelfPlayer* self_ = nullptr;
    // Starts as an empty object because json::value() throws on a null value, while on an empty
    // object it returns the fallback.
    nlohmann::json playerInfo_ = nlohmann::json::object();
    bool own_ = false;
    int tab_ = BASE_TAB;
    bool exchangeShown_ = false;
    // A shared handle, null until the settings list exists. Holding it keeps the list alive even
    // after it has left its parent node.
    UIListViewPtr setList_;
    engine::NodePtr setItem_;
};

}  // namespace ozu
