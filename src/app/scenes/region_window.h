#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "engine/nodes/label.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

// The window "region": every region in pages of ten, the newest region, the last region entered and
// the account's characters. A choice closes it and goes out as REGION_SELECTED.
class RegionWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 15> REQUIRED_NODES{
        "last_in_txt",     "area_text",     "server_txt_1",   "server_txt_2",  "my_server_txt_1",
        "my_server_txt_2", "all_char_text", "hide_lev1_text", "my_local_name", "my_container",
        "select",          "hero_kind_bg",  "char_list",      "right_list",    "left_list"};
    static constexpr int ROWSIZE = 10;
    // A touch that moved this far along a list's scroll axis is a drag, not a tap.
    static constexpr float DRAG_THRESHOLD = 20;
    static constexpr std::string_view LEFT_ITEM = "windows/others/select_server/region_left_item.csb";
    static constexpr std::string_view MAIN_ITEM = "windows/others/select_server/region_main_item.csb";
    static constexpr std::string_view CHAR_ITEM = "windows/others/select_server/my_acc_item.csb";

    // One entry of the left column: the characters, the newest region, or a page of region ids.
    struct Entry {
        enum class Kind { CHARACTERS, NEW_SERVER, PAGE } kind;
        std::vector<long long> regionIds;
    };

    RegionWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    void init() override;
    void didOpen(const nlohmann::json& params) override;

    // The left column, top to bottom, for region ids (any order) and the recommended region.
    static std::vector<Entry> columnEntries(std::vector<long long> regionIds, long long recommended);

    // What taps do (the lists call these on a release that was no drag).
    void selectEntry(std::size_t index);
    void chooseRegion(long long regionId);
    void toggleHideOneLev();

    const std::vector<Entry>& entries() const { return entries_; }
    // The characters shown, in order.
    const std::vector<nlohmann::json>& shownCharacters() const { return shown_; }
    const std::vector<long long>& gridRegions() const { return gridRegions_; }
    std::size_t selectedEntry() const { return selected_; }
    engine::ScrollView& leftList() const { return *left_; }
    const std::vector<engine::NodePtr>& entryNodes() const { return entryNodes_; }

private:
    void layout();
    void updateListView();
    void updateMainContainer(const std::vector<long long>& regionIds);
    void makeCharsList();
    // Calls fn on a release on the node that did not drag along the list's vertical axis.
    void onTap(const engine::NodePtr& node, std::function<void()> fn, bool pressScale = false);
    std::string regionTextOf(long long regionId) const;
    std::string tr(std::string_view key) const;

    nlohmann::json regions_;
    std::vector<nlohmann::json> players_;
    nlohmann::json lastLogin_;
    nlohmann::json recommendRegion_;
    std::map<long long, nlohmann::json> regionMap_;
    bool hideOneLev_ = false;
    bool scrollViewMoved_ = false;

    std::vector<Entry> entries_;
    std::vector<engine::NodePtr> entryNodes_;
    std::vector<nlohmann::json> shown_;
    std::vector<long long> gridRegions_;
    std::size_t selected_ = 0;
    engine::ScrollViewPtr left_, right_, chars_;
    engine::NodePtr select_, heroKindBg_, myContainer_;
    engine::LabelPtr allCharText_, hideLev1Text_;
};

}  // namespace ozu
