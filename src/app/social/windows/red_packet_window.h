#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/social/models/red_envelope.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// "red_packet": the latest packets on the left, newest at the bottom, each to grab or to look
// up; on the right one row per kind with the player's sending rights.
class RedPacketWindow : public BaseWindow, public RedPacketWindowHost {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"background", "left_list", "right_list",
                                                                    "detail_text", "call_text"};
    static constexpr const char* CELL_LAYOUT = "windows/red_packet/red_packet/red_packet_item.csb";
    static constexpr const char* ROW_LAYOUT = "windows/red_packet/red_packet/packet_item.csb";
    static constexpr const char* GRAB_FX = "skeletons/common/fx_ui_qianghongbao_donghua001";
    static constexpr float AVATAR_SCALE = 0.8f;
    // How far a touch moves before it scrolls instead of tapping.
    static constexpr float TAP_DISTANCE = 10;
    // The packet and avatar sit this much lower until the packet is grabbed out.
    static constexpr float LOWERED = 12;
    static constexpr float FINISH_LINE_SIZE = 18;

    // Touches on a panel stay on it, so only a tap beside the panel reaches the dimming layer.
    static void keepTouches(const engine::NodePtr& panel);

    using BaseWindow::BaseWindow;
    ~RedPacketWindow() override;
    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void updateEnvelopeList(const nlohmann::json& packet) override;
    void envelopeFinishRefresh(const nlohmann::json& finish) override;
    void updateRightList() override;
    // Marks the cell at a position opened; nothing when there is none.
    void updateLeftRedEnvelope(std::size_t idx);
    std::optional<std::size_t> cellOf(const nlohmann::json& packetId) const;

    std::size_t cellCount() const { return cells_.size(); }
    const nlohmann::json& cellPacket(std::size_t idx) const { return cells_[idx].packet; }
    int openedFlag(std::size_t idx) const { return cells_[idx].opened; }
    const engine::NodePtr& cellNode(std::size_t idx) const { return cells_[idx].node; }

private:
    struct Cell {
        nlohmann::json packet;
        engine::NodePtr node;
        int opened = 0;
    };
    enum class Look { CLOSED, OPENED };

    void addCell(const nlohmann::json& packet);
    engine::NodePtr buildCell(const nlohmann::json& packet);
    void setLook(Cell& cell, Look look);
    void setFinishedLook(Cell& cell);
    bool countsOpened(const Cell& cell) const;
    void onCellTap(const nlohmann::json& packetId);
    void openRecord(const nlohmann::json& packet);
    void scrollLeftToEnd();
    engine::NodePtr buildRow(long long kind);
    long long selfId() const;

    RedEnvelope* model_ = nullptr;
    SelfPlayer* player_ = nullptr;
    std::vector<Cell> cells_;
    std::vector<std::int64_t> openedIds_;
    UIListViewPtr left_;
    UIListViewPtr right_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
