/*
 * Builds a scrolling rules page from translated texts and the blocks already in the layout.
 * willOpen works from the bottom up: the height of the wrapped body places the title and sizes the
 * detail block, and that block's height places the others. The finished page then goes into a
 * vertical scroll view, which starts at the top of the page.
 */
#include "app/arena/windows/peak_arena_rule_window.h"

#include <algorithm>
#include <string>

#include "app/app_context.h"
#include "app/arena/nodes/arena_text.h"
#include "app/translate.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace peak_rule {
namespace {

// The rule texts part their lines with "|".
std::string lines(std::string text) {
    // The text was taken by value, so the caller's string stays as it was; "a|b" comes back as two
    // lines.
    std::replace(text.begin(), text.end(), '|', '\n');
    return text;
}

}  // namespace
}  // namespace peak_rule

void PeakArenaRuleWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const auto& t = manager().hooks().translate;
    setArenaText(require("title"), t("RULES_DES"), fontType::YELLOW_LIGHT);
    setArenaText(require("rank_caption"), tr("HISTORY_RULE_TEXT", true), fontType::YELLOW_LIGHT);
    require("close")->setLocalZOrder(10);

    engine::NodePtr container = require("rule_container");
    const engine::Size box = container->getContentSize();
    std::array<engine::NodePtr, 4> blocks{require("rank_block"), require("award_block"),
                                          require("high_rank_block"), require("detail_block")};
    // The hidden block stays in the array, so it is still moved and placed with the others.
    blocks[2]->setVisible(false);
    engine::NodePtr title = require("rule_title");

    // The detail block holds the rules body with the title above it.
    engine::NodePtr detail = blocks[3];
    // The title is detached before the detail block is cleared, and the pointer held here keeps
    // the node until it is added again above the body.
    title->removeFromParent(false);
    detail->removeAllChildren();
    auto body = engine::Label::createWithTTF("", {}, TEXT_SIZE, {TEXT_WIDTH, 0});
    body->setName("rule_body");
    body->setHorizontalAlignment(engine::TextHAlign::LEFT);
    body->setVerticalAlignment(engine::TextVAlign::BOTTOM);
    setStringByType(*body, peak_rule::lines(t("PEAK_ARENA_RULE_TEXT_4")), wire(fontType::BROWN_DESC));
    body->setAnchorPoint({0, 0});
    body->setPosition({INDENT, 0});
    detail->addChild(body);
    // Measured after the text is set, since the label was created empty and its height depends on
    // how the text wraps at TEXT_WIDTH.
    const float bodyHeight = body->getContentSize().height;
    setArenaText(title, t("PEAK_ARENA_RULE_TEXT_3"), fontType::YELLOW_LIGHT);
    title->setPosition({INDENT, bodyHeight + TITLE_GAP});
    detail->addChild(title);
    detail->setContentSize({box.width, bodyHeight + TITLE_GAP});

    // The detail block at the bottom, the other blocks standing on its top; the page scrolls
    // over the detail block, and the view measures it with the blocks above.
    const float detailHeight = detail->getContentSize().height;
    auto content = engine::Node::create();
    content->setName("rule_content");
    content->setContentSize({box.width, detailHeight});
    for (const engine::NodePtr& block : blocks) {
        block->removeFromParent(false);
        content->addChild(block);
    }
    detail->setPosition({0, 0});
    for (std::size_t k = 0; k < 3; ++k) blocks[k]->setPosition({0, detailHeight});
    // Taken once the blocks are placed, because they rise above the content's own size, which
    // covers only the detail block.
    const float pageTop = content->getBoundingBoxWithChildren().getMaxY();

    ScrollViewParams view;
    view.viewRect = engine::Rect{0, 0, box.width, box.height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    scroll_ = UIScrollView::create(view);
    scroll_->setName("rule_scroll");
    scroll_->setBounceable(true);
    scroll_->addScrollNode(content);
    // Puts the top of the page TOP_GAP below the top of the view. With a view 500 high, a page top
    // at 900 and a gap of 20, the offset is 500 - 20 - 900 = -420, which brings the page top to
    // 480.
    scroll_->scrollTo(0, box.height - TOP_GAP - pageTop);
    container->addChild(scroll_);
}

void PeakArenaRuleWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

}  // namespace ozu
