/*
 * Picks the tip's text from the parameters, wraps it at a fixed width and sizes the panel to the
 * height that results.
 */
#include "app/activities/windows/normal_click_tips_window.h"

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void NormalClickTipsWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    std::string text;
    if (params.is_object()) {
        if (params.contains("text") && params["text"].is_string())
            text = params["text"].get<std::string>();
        else if (params.contains("key") && params["key"].is_string())
            text = manager().hooks().translate(params["key"].get<std::string>());
    }
    auto label = require<engine::Label>("text");
    // The width is fixed at 320 - 32 = 288 and height 0 leaves the text free to grow, so the size
    // is read after the text is set. Text 40 high gives a panel of 72.
    label->setDimensions(WIDTH - 2 * PADDING, 0);
    setStringByType(*label, text, wire(fontType::WHITE_TEXT));
    const engine::Size size = label->getContentSize();
    height_ = size.height + 2 * PADDING;
    engine::NodePtr panel = require("panel");
    panel->setContentSize({WIDTH, height_});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({WIDTH / 2, height_ / 2});
}

}  // namespace ozu
