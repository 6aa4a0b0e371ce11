#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "peak_arena_report": the battles of one peak arena fight, a row each, the attacker always on the
// left: who won it and both sides' heroes. Each battle can be watched again or opened as damage
// statistics. Opened from a fight record and by team selection right after a challenge.
class PeakArenaReportWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "item_container", "close"};
    static constexpr const char* LEFT_WIN = "windows/main_margin/peak/result/result_item_left_win.json";
    static constexpr const char* RIGHT_WIN = "windows/main_margin/peak/result/result_item_right_win.json";
    static constexpr int REPLAY_BATTLE = 30005;
    static constexpr float FIRST_ROW = 340;
    static constexpr float ROW_GAP = 20;
    static constexpr float AVATAR_SCALE = 0.5f;
    static constexpr float SLOT_W = 53;
    static constexpr float SLOT_STEP = 55;
    static constexpr float RIGHT_START = 230;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // The rows in battle order.
    const std::vector<engine::NodePtr>& rows() const { return rows_; }
    // The taps a player makes, reachable without a touch (the battle's place from 0).
    void tapWatch(std::size_t index) { replayRecord(index, false); }
    void tapData(std::size_t index) { replayRecord(index, true); }

private:
    engine::NodePtr makeRow(const nlohmann::json& report, std::size_t index);
    void replayRecord(std::size_t index, bool statisticsOnly);
    void outOfDate();

    nlohmann::json reports_ = nlohmann::json::array();
    std::vector<engine::NodePtr> rows_;
};

}  // namespace ozu
