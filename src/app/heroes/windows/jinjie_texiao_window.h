#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/heroes/models/advance_rows.h"
#include "app/model/hero.h"
#include "app/ui/base_window.h"

namespace ozu {

// "jinjie_texiao": the hero before and after an advance or a star evolution, with what grew and
// which skills opened, revealed row by row. A touch completes the reveal; the next one closes.
class JinjieTexiaoWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "panel_bg", "old_avatar", "new_avatar", "row_holder", "divider", "close_tip", "title_effect"};
    static constexpr float ROW_HEIGHT = 53;
    // How far above its place an attribute row starts its drop.
    static constexpr float ROW_DROP = 20;
    static constexpr float ROWS_AT = 0.367f;
    static constexpr float ROW_GAP = 0.1f;
    static constexpr float DONE_AFTER = 1.0f;
    static constexpr float TICK = 1.0f / 60;
    static constexpr const char* TIMER = "texiao";
    static constexpr const char* TITLE_FX = "skeletons/effect/fx_ui_upgrade00";
    static constexpr const char* STAR_FX_IN = "skeletons/common/fx_ui_levelupstar_001";
    static constexpr const char* STAR_FX_LOOP = "skeletons/common/fx_ui_levelupstar_002";
    static constexpr float TITLE_AT = 0.1f;
    static constexpr float TITLE_LOOP_AFTER = 2.0f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void touched();
    const std::vector<GrowthRow>& rows() const { return rows_; }
    bool rowsBuilt() const { return built_; }
    bool finished() const { return finished_; }

private:
    void tick();
    void buildRows();
    void showRow(std::size_t index);
    engine::Vec2 rowHome(std::size_t index);
    void fitBackground();
    void playTitle();
    void playStar();
    engine::NodePtr makeRow(const GrowthRow& row, std::size_t index);

    Hero old_;
    Hero new_;
    bool advance_ = false;
    std::vector<GrowthRow> rows_;
    std::vector<engine::NodePtr> rowNodes_;
    float elapsed_ = 0;
    std::size_t shown_ = 0;
    bool built_ = false;
    bool finished_ = false;
    bool fitted_ = false;
    bool titled_ = false;
    float panelStart_ = 0;
};

}  // namespace ozu
