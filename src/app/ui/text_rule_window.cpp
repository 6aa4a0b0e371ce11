/*
 * Opens a rules dialog and fills it with text translated from keys. The static open() packs the
 * keys into the open parameters, and willOpen() reads them back, cuts the translated rule into
 * pieces and adds one list item per piece. The nodes found in init() must be there before
 * willOpen() uses them. A callback is kept aside and fired at closing.
 */
#include "app/ui/text_rule_window.h"

#include "app/core/cell_functions.h"
#include "app/core/color.h"
#include "app/core/font_type.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"

namespace ozu {

TextRuleWindow::TextRuleWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {}

WindowPtr TextRuleWindow::open(WindowManager& manager, const std::string& titleKey,
                               const std::string& ruleKey, std::function<void()> callback,
                               const std::string& split) {
    nlohmann::json params{{"title_name", titleKey}, {"rule", ruleKey}};
    if (!split.empty()) params["split"] = split;
    WindowPtr window = manager.openWindow(std::string(WINDOW_NAME), std::move(params));
    // The callback is no JSON value, so it is handed over after the opening. If no window comes
    // back, or one of another class, the cast gives null and the callback is dropped without
    // running.
    if (auto* rules = dynamic_cast<TextRuleWindow*>(window.get())) rules->setCallback(std::move(callback));
    return window;
}

void TextRuleWindow::init() {
    BaseWindow::init();
    title_ = require<engine::Label>("title_text");
    detail_ = require("detail_container");
}

void TextRuleWindow::willOpen(const nlohmann::json& params) {
    const engine::Size area = detail_->getContentSize();
    ListViewParams list;
    list.viewRect = engine::Rect{0, 0, area.width, area.height};
    list.direction = UIScrollView::DIRECTION_VERTICAL;
    list.alignment = UIListView::ALIGNMENT_VCENTER;
    list_ = UIListView::create(list);
    detail_->addChild(list_);

    const auto& translate = manager().hooks().translate;
    setStringByType(*title_, translate(params.value("title_name", std::string())),
                    static_cast<int>(fontType::WHITE_TITLE));

    const std::string rule = translate(params.value("rule", std::string()));
    std::string split = params.value("split", std::string());
    // A missing and an empty separator mean the same: one item per line of the rule.
    if (split.empty()) split = "\n";
    const float width = area.width - TEXT_MARGIN;
    for (const std::string& piece : ozu::split(rule, split)) {
        // The width is fixed and the height left at 0, so the height read below comes from the
        // wrapped text. An area 700 wide wraps at 640.
        auto label = engine::Label::createWithTTF(piece, {}, FONT_SIZE, {width, 0});
        label->setTextColor({color::BROWN.r, color::BROWN.g, color::BROWN.b, 255});
        label->setAnchorPoint({0.5f, 0});
        // The label stands at the bottom of its item, so the items stand ITEM_GAP apart.
        auto holder = engine::Node::create();
        // A label 30 high gives an item 50 high, with the 20 spare above the text.
        holder->setContentSize({width, label->getContentSize().height + ITEM_GAP});
        label->setPosition(width / 2, 0);
        holder->addChild(label);
        auto item = list_->newItem(holder);
        item->setItemSize(holder->getContentSize());
        list_->addItem(item);
    }
    list_->reload();
}

void TextRuleWindow::didOpen(const nlohmann::json&) {
    addBlockLayer();
}

void TextRuleWindow::willClose(const nlohmann::json& params) {
    // The member is emptied before the call, so a second close, even one made from inside the
    // callback, does not run it again.
    if (std::function<void()> callback = std::exchange(callback_, nullptr)) callback();
    BaseWindow::willClose(params);
}

void NotEnoughMoneyDialog::willOpen(const nlohmann::json&) {
    addBlockLayer();
}

}  // namespace ozu
