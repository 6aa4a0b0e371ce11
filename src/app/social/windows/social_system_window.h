/*
 * Declares a tabbed window whose state turns on current_ and on the json array that list() gives
 * for a tab. Cells are built by index and filled from one record of such an array, so array and
 * view have to change together: after an edit without a reload, an index may name another record
 * or none. The tab and button actions are public, while building the views, cells and texts stays
 * private. The recommended players are the window's own data in addList_ and go when it is
 * destroyed.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/social_window_host.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class SocialSystem;

// "social_system": the friends screen in four tabs: the friends (delete, chat, gift), the requests
// received (agree, ignore, one by one or all), the black list (remove, clear) and the add tab
// (recommended players, a search by id or name, requests one by one or to all). Tabs 1 to 3 show
// the friends model's own lists and edit them in place after each success.
class SocialSystemWindow : public BaseWindow, public SocialWindowHost {
public:
    // Values start at 1, so 0 names no tab. The enum is unscoped, so a Tab also passes as the
    // plain int that diagnosticLine takes.
    enum Tab { FriendList = 1, ApplyList = 2, BlackList = 3, AddFriend = 4 };
    // The size is written by hand and has to follow the list: one name too many does not compile,
    // while one too few leaves an empty string_view at the end that still counts as an entry.
    static constexpr std::array<std::string_view, 50> REQUIRED_NODES{"title",
                                                                     "close",
                                                                     "friend_btn",
                                                                     "apply_btn",
                                                                     "black_list_btn",
                                                                     "add_btn",
                                                                     "light_friend",
                                                                     "light_apply",
                                                                     "light_black_list",
                                                                     "light_add",
                                                                     "friend_node",
                                                                     "apply_node",
                                                                     "black_list_node",
                                                                     "add_node",
                                                                     "friend_text",
                                                                     "apply_text",
                                                                     "black_list_text",
                                                                     "add_text",
                                                                     "light_friend_text",
                                                                     "light_apply_text",
                                                                     "light_black_list_text",
                                                                     "light_add_text",
                                                                     "red_point_1",
                                                                     "red_point_2",
                                                                     "friend_container",
                                                                     "apply_container",
                                                                     "black_list_container",
                                                                     "add_container",
                                                                     "quantity_max",
                                                                     "quantity_max_apply",
                                                                     "quantity_max_text",
                                                                     "quantity_max_text_apply",
                                                                     "black_tip_text",
                                                                     "black_tips_text",
                                                                     "black_delete_btn",
                                                                     "black_delete_text",
                                                                     "apply_ignore_btn",
                                                                     "apply_ignore_text",
                                                                     "apply_agree_btn",
                                                                     "apply_agree_text",
                                                                     "add_search_box",
                                                                     "add_search_box_text",
                                                                     "add_search_btn",
                                                                     "add_search_text",
                                                                     "add_change_btn",
                                                                     "add_change_text",
                                                                     "add_add_btn",
                                                                     "add_add_text",
                                                                     "list_bg",
                                                                     "background"};
    static constexpr const char* ROW_LAYOUT = "windows/main_bottom/friend_window/player_item.csb";
    static constexpr const char* SEARCH_BOX_IMAGE = "windows/main_bottom/chat_window/input_contain.png";
    // The row pitch the scroll offset is corrected with after a deletion.
    static constexpr float CELL_SIZE = 117;
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float PRESSED_SCALE = 0.85f;
    static constexpr float AVATAR_SCALE = 0.7f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void reloadEvent() override;
    void refreshRedMark() override;
    void updateQuantity();

    Tab currentTab() const { return current_; }
    void tapTab(Tab tab);
    // Hands out the array itself, not a copy: erasing an entry through it changes what the next
    // reader sees and shifts the index of each entry behind it.
    nlohmann::json& list(Tab tab);
    const std::string& typedText() const { return typed_; }

    // Online friends first by level, then offline ones by last_time, latest first.
    static void sortFriends(nlohmann::json& friends);
    // The offset kept after a friend row went: one past the remaining rows comes back to them.
    static float offsetAfterDelete(float offset, std::size_t remaining, float visible);
    // The error-log text for a row without fields or last_time; empty for a sound row.
    static std::string diagnosticLine(int tab, int index, const nlohmann::json* row);

    // What the rows' and the tabs' buttons do.
    void deleteFriend(long long id);
    void chatToFriend(long long id);
    void sendGift(long long id);
    // The json type does not enforce an array: agree(7) compiles through an implicit conversion
    // and hands over the number 7, while json::array({7}) hands over [7].
    void agree(const nlohmann::json& ids);
    void agreeAll();
    void ignoreOne(long long id);
    void ignoreAll();
    void removeBlack(long long id);
    void clearBlack();
    void search();
    void changeBatch();
    void requestAll();
    // Takes a position, not a player id as ignoreOne or removeBlack do. With three players 0 to 2
    // are valid, and an index kept while the list is replaced may name someone else or run past
    // the end.
    void requestOne(std::size_t index);

private:
    void setTexts();
    void buildLists();
    void buildSearchField();
    void showTab(Tab tab);
    void reloadView(Tab tab);
    // idx is signed but fillRow takes a std::size_t: -1 would turn into the largest index, so a
    // range check has to come before the conversion.
    UIListViewItemPtr buildCell(Tab tab, UIListView& list, int idx);
    // The record is only read here. On a const json, operator[] with a missing key is undefined
    // behaviour, so optional fields need contains, find or value.
    void fillRow(Tab tab, const engine::NodePtr& row, const nlohmann::json& record, std::size_t index);
    void takeAddList(const nlohmann::json& answer);
    void toast(const std::string& text);
    std::string tr(std::string_view key) const;
    // friendNumberLimit_ is static: one value serves all windows of this class and outlives them,
    // and a const method may still assign it.
    long long friendLimit() const;
    long long selfID() const;

    // Null until assigned, and a raw pointer, so destroying the window does not delete the model.
    SocialSystem* social_ = nullptr;
    nlohmann::json addList_ = nlohmann::json::array();
    // A member rather than a temporary, so a json& to it stays valid after a return. It is not
    // const: anything written through such a reference would stay for later readers.
    nlohmann::json empty_ = nlohmann::json::array();
    Tab current_ = FriendList;
    // Five slots, so the Tab values 1 to 4 fit as indexes without subtracting one; slot 0 matches
    // no tab.
    std::array<UIListViewPtr, 5> views_;
    DragMark drag_{DRAG_DISTANCE};
    engine::TextFieldPtr searchInput_;
    std::string typed_;
    // Read when the first friends window is made.
    static inline std::optional<long long> friendNumberLimit_;
};

}  // namespace ozu
