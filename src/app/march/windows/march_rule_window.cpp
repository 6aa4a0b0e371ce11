/*
 * Fills the rules window as it opens: text 1 becomes the title, and texts 2 to 5 go into a
 * vertical list as large as the `rule_desc` area. Each text gets a label of fixed width, whose
 * height then decides the size of its list item.
 */
#include "app/march/windows/march_rule_window.h"

#include <string>

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void MarchRuleWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const auto& tr = manager().hooks().translate;
    setStringByType(*require<engine::Label>("title"), tr("QSZL_RULE_TEXT_1"), wire(fontType::YELLOW_LIGHT));
    engine::NodePtr area = require("rule_desc");
    area->removeAllChildren();
    const engine::Size size = area->getContentSize();
    ListViewParams list;
    list.viewRect = engine::Rect{0, 0, size.width, size.height};
    list.direction = UIScrollView::DIRECTION_VERTICAL;
    list_ = UIListView::create(list);
    list_->setBounceable(true);
    area->addChild(list_);
    for (int k = 2; k <= 5; ++k) {
        auto label = engine::Label::createWithTTF("", {}, DESC_SIZE, {MAX_LINE, 0});
        // Headings and bodies alternate.
        setStringByType(*label, tr("QSZL_RULE_TEXT_" + std::to_string(k)),
                        wire(k % 2 == 0 ? fontType::YELLOW_LIGHT : fontType::BROWN_DESC));
        label->setAnchorPoint({0, 0});
        auto holder = engine::Node::create();
        // The height is known only once the text is set, so the holder is sized after it. A label
        // 60 high gives an item of 80; the extra 20 lie above the text as a gap.
        holder->setContentSize({MAX_LINE, label->getContentSize().height + 20});
        holder->addChild(label);
        auto item = list_->newItem(holder);
        item->setItemSize(holder->getContentSize());
        list_->addItem(item);
    }
    list_->reload();
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
