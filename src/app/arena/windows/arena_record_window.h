#pragma once

#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "arena_record": the player's recent fights of one arena mode, newest first. An arena fight can be
// replayed or opened as damage statistics; the reports fetched are kept while the window lives, a
// replay included (the window is parked behind the battle and comes back as it was). Opening it
// marks every report of its mode as seen.
class ArenaRecordWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title_words", "list"};
    static constexpr const char* CELL = "windows/main_margin/peak/history_win/history_item.json";
    static constexpr int REPLAY_BATTLE = 30001;
    static constexpr float AVATAR_SCALE = 0.65f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The records in the order shown: newest first.
    const nlohmann::json& records() const { return records_; }
    const UIListViewPtr& list() const { return list_; }
    const std::map<long long, nlohmann::json>& reports() const { return reports_; }
    // The taps a player makes, reachable without a touch (the record's place in the sorted list).
    void tapReplay(std::size_t index) { useArenaReport(index, false); }
    void tapData(std::size_t index) { useArenaReport(index, true); }

private:
    void cancelArenaRedMark();
    void updateRecordList();
    engine::NodePtr makeCell(const nlohmann::json& record, std::size_t index);
    void useArenaReport(std::size_t index, bool statisticsOnly);
    void replayRecord(const nlohmann::json& report, bool statisticsOnly);
    void outOfDate();
    bool isArena() const;

    int type_ = 0;
    nlohmann::json records_ = nlohmann::json::array();
    std::map<long long, nlohmann::json> reports_;
    UIListViewPtr list_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
