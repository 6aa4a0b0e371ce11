#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class SelfGuild;
class SelfPlayer;

// "guild_create": for a player without a guild, three tabs: the guilds to join or apply to, the
// founding of one's own, and the search for a guild by its id.
class GuildCreateWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 22> REQUIRED_NODES{
        "title",      "tab_join",   "tab_create",  "tab_find",   "join_panel", "create_panel",
        "find_panel", "list_area",  "list_fresh",  "name_label", "name_box",   "avatar_label",
        "icon_box",   "change_btn", "cost_label",  "cost_num",   "create_btn", "id_label",
        "id_box",     "search_btn", "result_area", "close"};
    static constexpr const char* ROW_LAYOUT = "windows/guild/guild_create/guild_item.csb";
    static constexpr const char* TAB_IMAGE = "button/guild_tab-normal.png";
    static constexpr const char* TAB_ON_IMAGE = "button/guild_tab_on-normal.png";
    static constexpr float ROW_HEIGHT = 130;
    // A vertical move of this much from where the touch began makes a touch on the list a drag.
    static constexpr float DRAG_DISTANCE = 1;
    // How far below its place the content must be pulled for the list to load again.
    static constexpr float PULL_DISTANCE = 100;
    enum Tab { JOIN = 1, CREATE = 2, FIND = 3 };

    using BaseWindow::BaseWindow;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void selectTab(int tab);
    int tab() const { return tab_; }
    // Loads the applications and then the guilds, and rebuilds the list.
    void fillList();
    void search();
    void found();
    long long emblem() const { return emblem_; }
    const std::string& guildName() const { return name_; }
    const std::optional<long long>& searchId() const { return searchId_; }
    std::size_t rowCount() const { return rows_.size(); }
    bool rowApplied(std::size_t index) const { return index < rows_.size() && rows_[index]->applied; }
    long long rowGuildId(std::size_t index) const;
    bool hasCard() const { return card_ != nullptr; }
    bool cardApplied() const { return card_ && card_->applied; }
    bool pulled() const { return pulled_; }

private:
    // One guild of the list, or the search's card.
    struct Row {
        nlohmann::json guild;
        bool applied = false;
        std::weak_ptr<engine::Node> button;
    };
    using RowPtr = std::shared_ptr<Row>;

    void setTexts();
    void wireNameField();
    void wireIdField();
    void wireList();
    void rebuildList();
    UIListViewItemPtr buildCell(UIListView& list, int idx);
    engine::NodePtr buildRow(const RowPtr& row, bool inList);
    void showAction(const Row& row) const;
    void tapAction(const RowPtr& row);
    void apply(const RowPtr& row);
    // After a join or a founding: the own guild loaded again; the home opens once he has one.
    void enterGuildWhenJoined(bool joined);
    void showEmblem();
    bool levelTooLow(const Row& row) const;
    std::string tr(std::string_view key) const;
    bool isApplied(long long guildId, const nlohmann::json& applications) const;

    SelfGuild* guild_ = nullptr;
    SelfPlayer* self_ = nullptr;
    int tab_ = 0;
    long long emblem_ = 0;
    std::string name_;
    std::optional<long long> searchId_;
    std::string acceptedIdText_;
    // The applications as they stood when the search panel's load answered.
    std::optional<nlohmann::json> openingApplications_;
    std::vector<RowPtr> rows_;
    RowPtr card_;
    UIListViewPtr list_;
    engine::TextFieldPtr nameField_, idField_;
    float pullStart_ = 0;
    bool pulled_ = false;
    bool searchReady_ = false;
};

}  // namespace ozu
