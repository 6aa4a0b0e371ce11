/*
 * Declares the avatar and frame picker. State is kept in pairs, one member for avatars and one for
 * frames, and the private helpers shown() and chosen() select the half that belongs to the open
 * tab. Code that builds, marks or describes entries goes through these two, so it needs no copy
 * for each tab.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/player/models/avatar_choice.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// "change_avatar": every avatar and frame the tables offer, owned ones first, with a preview of
// the chosen pair; OK saves it when both are owned.
class ChangeAvatarWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 14> REQUIRED_NODES{
        "ok_words",    "see_words",   "avatar_text",   "frame_text",  "lock",
        "main_avatar", "avatar_btn",  "frame_btn",     "avatar_name", "way_text",
        "ok_btn",      "avatar_list", "avatar_btn_on", "frame_btn_on"};
    static constexpr const char* ITEM_LAYOUT =
        "windows/main_top/person_display/select_avatar/avatar_item.csb";
    // Serves both as the height of a built row and as the unit for scrolling to a row, so the two
    // stay in step.
    static constexpr float AVATAR_ITEM_HEIGHT = 141;
    static constexpr int PER_ROW = 4;
    static constexpr float DRAG_DISTANCE = 20;
    enum Tab { AVATARS = 1, FRAMES = 2 };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    void loadAvatarAndFrame();
    void updateBtns(int tab);
    // A tap on the entry at this position (from 1) of the shown tab.
    void selectEntry(std::size_t position);
    void save();

    int leftMenuType() const { return leftMenuType_; }
    std::int64_t nowAvatarId() const { return nowAvatarId_; }
    std::int64_t nowFrameId() const { return nowFrameId_; }
    const AvatarList& avatars() const { return avatars_; }
    const AvatarList& frames() const { return frames_; }
    bool isRequesting() const { return requesting_; }
    const UIListViewPtr& list() const { return list_; }

private:
    const AvatarList& shown() const { return leftMenuType_ == AVATARS ? avatars_ : frames_; }
    std::int64_t chosen() const { return leftMenuType_ == AVATARS ? nowAvatarId_ : nowFrameId_; }
    UIListViewItemPtr buildRow(UIListView& list, int row);
    void fillEntry(const engine::NodePtr& entry, std::int64_t id, int row);
    void refreshMarks();
    void setNameAndDesc();
    void showPreview();
    void scrollToNow();

    SelfPlayer* self_ = nullptr;
    // The pair the window opened with; the ids prefixed with now follow the player's taps.
    std::int64_t avatarId_ = 0, frameId_ = 0;
    std::int64_t nowAvatarId_ = 0, nowFrameId_ = 0;
    // List rows, counted from 1, of the chosen entries. Empty until the entry has been built or
    // tapped, and scrollToNow then searches by id.
    std::optional<int> nowAvatarIdx_, nowFrameIdx_;
    AvatarList avatars_, frames_;
    int leftMenuType_ = AVATARS;
    DragMark drag_{DRAG_DISTANCE};
    // True from sending a save until its answer.
    bool requesting_ = false;
    UIListViewPtr list_;
};

}  // namespace ozu
