#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "rank_window": the leaderboards. A category accordion beside the selected board, its entries in
// place order and the player's own row. An opener hands in a board or makes sure the rank-list
// cache holds one; the window asks the server only when the player switches boards, and a
// realtime board on every switch to it.
class RankWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 24> REQUIRED_NODES{"title",
                                                                     "type_list",
                                                                     "rank_list",
                                                                     "self_bg",
                                                                     "self_rank",
                                                                     "self_rank_label",
                                                                     "self_avatar",
                                                                     "self_level",
                                                                     "self_level_bg",
                                                                     "self_name",
                                                                     "self_name_bg",
                                                                     "self_force_area",
                                                                     "self_force_label",
                                                                     "self_force",
                                                                     "self_force_bg",
                                                                     "self_star_area",
                                                                     "self_star_label",
                                                                     "self_star",
                                                                     "self_damage_area",
                                                                     "self_damage_bar",
                                                                     "self_damage",
                                                                     "self_hero_area",
                                                                     "no_guild_text",
                                                                     "close"};
    static constexpr const char* HEADER_CELL = "windows/main_margin/rank_window/list_icon.json";
    static constexpr const char* BOARD_CELL = "windows/main_margin/rank_window/one_item.json";
    static constexpr const char* ENTRY_CELL = "windows/main_margin/rank_window/player_rank.json";
    static constexpr int RANK_TYPES = 15;
    static constexpr int CATEGORIES = 7;
    static constexpr int64_t ROW_BASE = 10000;
    static constexpr float BOARD_ROW = 53.53f;
    static constexpr float EXPANSION_EXTRA = 7;
    // A header touch that moved this far vertically was a drag of the list, not a tap.
    static constexpr float DRAG_LIMIT = 20;
    static constexpr float AVATAR_SCALE = 0.75f;
    static constexpr float HERO_SIZE = 80;
    static constexpr float HERO_STEP = 89;
    static constexpr float HERO_X = 30;
    // Space kept between a name and the first hero of its row.
    static constexpr float NAME_GAP = 8;
    static constexpr float GUILD_ICON = 90;

    struct Category {
        int number = 0;
        std::string name;
        std::vector<int64_t> boards;
        bool expanded = false;
        bool highlighted = false;
        bool shifted = false;
        float height = 0;
    };
    struct Board {
        nlohmann::json list = nlohmann::json::array();
        nlohmann::json own = nlohmann::json::object();
    };

    // The base of the world-boss bars: the first entry's `my_score`, 1 when it is 0 or missing.
    static double damageBase(const nlohmann::json& list);
    // ceil(score / base x 100).
    static long long barPercent(double score, double base);
    static const char* valueLabelKey(int rankType);
    static bool isGuildBoard(int rankType);
    static bool isWorldBossBoard(int rankType);
    static bool isNewYearBoard(int rankType);
    // A header touch counts as a tap only while it moved less than DRAG_LIMIT vertically.
    static bool isHeaderTap(float startY, float endY);

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didClose(const nlohmann::json& params) override;

    // The taps a player makes, reachable without a touch.
    void tapCategory(int number);
    void tapBoard(int64_t rowId);
    void changeRankType(int rankType);

    int rankType() const { return rankType_; }
    int64_t selectedBoard() const { return selectedBoard_; }
    double currentDamageBase() const { return damageBase_; }
    float expansionHeight() const { return expansion_; }
    const std::vector<Category>& categories() const { return categories_; }
    const std::map<int, Board>& boards() const { return boards_; }
    const UIListViewPtr& entryList() const { return entryList_; }
    const UIListViewPtr& categoryList() const { return categoryList_; }

private:
    Category makeCategory(int number) const;
    void initRankTypeData();
    void checkNewYearCategory();
    void buildLists();
    void reloadCategories();
    void resetRankList();
    void reloadEntries();
    void resetSelfInfo();
    void setValueLabel();
    void takeDamageBase();
    engine::NodePtr makeCategoryCell(const Category& category);
    engine::NodePtr makeEntryCell(const nlohmann::json& entry, int place);
    void showHeroes(const engine::NodePtr& area, const nlohmann::json& heroes);
    void showDamage(const engine::NodePtr& bar, const engine::NodePtr& text, const nlohmann::json& score);
    void setRowHighlight(int64_t rowId);
    void clickStatistic(int buttonId);

    int rankType_ = 0;
    int64_t selectedBoard_ = 0;
    double damageBase_ = 1;
    float expansion_ = 0;
    std::vector<Category> categories_;
    std::map<int, Board> boards_;
    UIListViewPtr categoryList_;
    UIListViewPtr entryList_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
