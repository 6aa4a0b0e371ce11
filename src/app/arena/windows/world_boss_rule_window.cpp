/*
 * Fills a scrolling list with rule texts, one row for each label. willOpen first gathers the
 * labels, either from the opening parameters or from two built-in texts, then rebuilds the list
 * and sizes each row by its finished label. The text must therefore be set before a row is made.
 */
#include "app/arena/windows/world_boss_rule_window.h"

#include "app/arena/nodes/arena_text.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/translate.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"

namespace ozu {

engine::LabelPtr WorldBossRuleWindow::makeLabel(const std::string& text, int fontType) {
    // The height of 0 leaves the label free to grow with its wrapped lines; willOpen reads that
    // height back to size the row.
    auto label = engine::Label::createWithTTF("", {}, TEXT_SIZE, {ROW_WIDTH, 0});
    label->setHorizontalAlignment(engine::TextHAlign::LEFT);
    setStringByType(*label, text, fontType);
    label->setTextColor({color::WHITE_2.r, color::WHITE_2.g, color::WHITE_2.b, color::WHITE_2.a});
    return label;
}

void WorldBossRuleWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const auto& t = manager().hooks().translate;
    setArenaText(require("title"), t("QSZL_RULE_TEXT_1"), fontType::YELLOW_LIGHT);
    // Start empty, so that opening again does not add to the labels of the last time.
    labels_.clear();
    const nlohmann::json& given = jsonField(openParams(), "labels");
    // Labels that are missing, not a list or an empty list all lead to the two built-in texts. An
    // entry whose text is no string still gets a row, with an empty label, and a missing font type
    // becomes TEXT.
    if (given.is_array() && !given.empty()) {
        for (const nlohmann::json& entry : given) {
            const nlohmann::json& text = jsonField(entry, "text");
            labels_.push_back(makeLabel(
                text.is_string() ? text.get<std::string>() : std::string(),
                static_cast<int>(readWholeField(entry, "font_type").value_or(wire(fontType::TEXT)))));
        }
    } else {
        labels_.push_back(makeLabel(t("WORLD_BOSS_RULE_TITLE"), wire(fontType::YELLOW_LIGHT)));
        labels_.push_back(makeLabel(t("WORLD_BOSS_RULE_TEXT"), wire(fontType::TEXT)));
    }
    engine::NodePtr area = require("rule_area");
    // Drops the list of an earlier opening, which would otherwise stay beneath the new one.
    area->removeAllChildren();
    const engine::Size size = area->getContentSize();
    ListViewParams view;
    view.viewRect = engine::Rect{0, 0, size.width, size.height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    view.alignment = UIListView::ALIGNMENT_LEFT;
    list_ = UIListView::create(view);
    list_->setName("rule_list");
    list_->setBounceable(true);
    area->addChild(list_);
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        const engine::LabelPtr& label = labels_[k];
        auto row = engine::Node::create();
        row->setName("rule_" + std::to_string(k + 1));
        // A label 48 high gives a row 68 high. The label sits at the row's origin, so the extra 20
        // forms the gap to the neighbouring row.
        const float height = label->getContentSize().height + ROW_EXTRA;
        row->setContentSize({ROW_WIDTH, height});
        label->setAnchorPoint({0, 0});
        label->setPosition({0, 0});
        row->addChild(label);
        UIListViewItemPtr item = list_->newItem(row);
        item->setItemSize({ROW_WIDTH, height});
        list_->addItem(item);
    }
    // Called once, after the last item is in, so the list is laid out with all rows and their
    // sizes known.
    list_->reload();
}

void WorldBossRuleWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
