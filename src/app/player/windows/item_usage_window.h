#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class ItemTable;
struct StageRecord;

// One entry of the usage list.
struct UsageEntry {
    enum Kind { TITLE, ITEM, STAGE, TEXT };
    Kind kind = TEXT;
    int section = 0;
    // The title's or the line's translation key.
    std::string text;
    std::int64_t id = 0;
    // A title of a section without entries shows nothing.
    bool shown = true;
};
using UsageRow = std::vector<UsageEntry>;

// The rows of an item's usage list: what it goes into, then where it drops, two cards a row and
// every title and line on a row of its own.
std::vector<UsageRow> usageRows(const ItemTable& items, std::int64_t id);

// The campaign progress a stage entry is judged by.
struct CampaignProgress {
    long long normalChapter = 0, normalStage = 0, superChapter = 0, superStage = 0;
    std::map<long long, long long> stars;
};
// Why a stage cannot be entered yet: "CAMPAIGN_LOCKED", "NOT_PASS_NORMAL_CAMPAIGN", or nothing.
std::optional<std::string_view> stageLock(long long stage, double chapter, double type, double related,
                                          const CampaignProgress& progress);

// "item_usage": what an item makes and where it drops; a stage card leads into the campaign map.
class ItemUsageWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"item_icon", "usage_list"};
    static constexpr const char* TITLE_LAYOUT = "windows/main_bottom/backpack/sell/usage_title.csb";
    static constexpr const char* TEXT_LAYOUT = "windows/main_bottom/backpack/sell/no_usage_text.csb";
    static constexpr const char* CARD_LAYOUT = "windows/main_bottom/backpack/sell/usage_item.csb";
    static constexpr float DRAG_DISTANCE = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // A tap on the stage card of this stage id.
    void enterStage(long long stage);
    const std::vector<UsageRow>& rows() const { return rows_; }
    bool isEntering() const { return entering_; }

private:
    UIListViewItemPtr buildRow(UIListView& list, int row);
    engine::NodePtr card(const UsageEntry& entry);
    void judge(long long stage);

    std::int64_t itemID_ = 0;
    std::vector<UsageRow> rows_;
    std::optional<CampaignProgress> progress_;
    bool entering_ = false;
    DragMark drag_{DRAG_DISTANCE};
    UIListViewPtr list_;
};

}  // namespace ozu
