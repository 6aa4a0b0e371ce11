#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/color.h"
#include "app/ui/base_scene.h"
#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

// "broadcast_window": one server broadcast under the top bars. A short text stands centred, a
// longer one runs from the right edge leftwards, again and again; a congratulation is built from
// its kind's pieces, each in its own colour. A tap closes it and still reaches what lies below.
class BroadCastWindow : public BaseWindow, public BroadcastBannerHost {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"top_word_bg", "container", "text_node"};
    static constexpr float FONT_SIZE = 22;
    // Display units (a CJK character 1, any other a half) up to which a text stands still.
    static constexpr double SCROLL_LIMIT = 20;
    static constexpr float SCROLL_SECONDS = 16;
    static constexpr const char* CLOSE_TIMER = "broadcast_after_battle_close";
    // The consulate points of a type 2 congratulation by level 1 to 5.
    static constexpr std::array<int, 5> CONSULATE_POINTS{2000, 2500, 3000, 3200, 3500};

    struct Piece {
        std::string text;
        Rgba color;
    };
    // The pieces shown for these parameters: the text in yellow, or the congratulation's form. A
    // kind, level or hero the forms do not know shows the text as it stands.
    static std::vector<Piece> pieces(const nlohmann::json& params,
                                     const std::function<std::string(std::string_view)>& tr,
                                     const std::function<std::optional<std::string>(int)>& heroName);

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void onRestorShow() override;
    void willClose(const nlohmann::json& params) override;
    // Shows these parameters {text, type, params} in place of what was shown.
    void updateText(const nlohmann::json& params) override;

    std::string text() const;
    bool scrolling() const { return scrolling_; }
    engine::LabelPtr label() const { return label_; }

private:
    engine::LabelPtr label_;
    bool scrolling_ = false;
    engine::Vec2 textPlace_;
};

}  // namespace ozu
