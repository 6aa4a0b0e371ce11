#pragma once

#include <string>

#include "app/ui/widgets/ui_list_view.h"
#include "engine/scene/node.h"

namespace ozu {

// One notice of the board, shown into the board's detail area: its title, its picture (when it
// has one, fetched each time it is shown) and its text, a line of the board's markup per "|".
class ActivityBoardDetail {
public:
    static constexpr const char* LAYOUT = "windows/activities/board/board_detail.csb";
    static constexpr const char* DEFAULT_PICTURE = "images/default_board.png";
    static constexpr engine::Color4B TEXT_COLOR{180, 109, 46, 255};
    static constexpr float TEXT_SIZE = 22;
    static constexpr float PICTURE_MARGIN = 20;

    struct Params {
        engine::NodePtr parent;
        std::string title;
        std::string content;
        std::string url;
    };
    explicit ActivityBoardDetail(Params params) : params_(std::move(params)) {}

    void show();
    void release() {}

    const Params& params() const { return params_; }
    const UIListViewPtr& list() const { return list_; }

private:
    Params params_;
    UIListViewPtr list_;
};

}  // namespace ozu
