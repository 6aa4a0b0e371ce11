/*
 * Shows a panel with a title and description for the menu item under the finger. The menu's touch
 * hooks all go through showTips and hideTips, which select or unselect the item and fill or empty
 * the shared panel. The panel grows with each text added and returns to the heights measured at
 * creation when cleared, so texts must be cleared before a new item's are added.
 */
#include "app/ui/widgets/tips_menu.h"

#include "app/ui/asset_loader.h"
#include "engine/layout/layout_loader.h"
#include "framework/node_helpers.h"

namespace ozu {

std::shared_ptr<TipsLayer> TipsLayer::create(AssetLoader& assets) {
    engine::NodePtr layout = assets.loadNodeFromJson(std::string(LAYOUT));
    if (!layout) return nullptr;
    auto panel = std::make_shared<TipsLayer>();
    // Kept as a plain pointer and used for each description label, so the loader must outlive the
    // panel.
    panel->assets_ = &assets;
    panel->background_ = engine::findNodeByName(layout, "background");
    panel->title_ = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(layout, "Label_name"));
    panel->descLayer_ = engine::findNodeByName(layout, "desc_layer");
    // The other methods use these three nodes unchecked, so a layout lacking one yields no panel.
    if (!panel->background_ || !panel->title_ || !panel->descLayer_) return nullptr;
    formatAllLabels(*layout);
    panel->addChild(layout);
    // Measured before any text is added; clearing returns to these heights.
    panel->defaultBgHeight_ = panel->background_->getContentSize().height;
    panel->defaultDescHeight_ = panel->descLayer_->getContentSize().height;
    panel->titleDefaultY_ = panel->title_->getPositionY();
    panel->setContentSize(panel->background_->getContentSize());
    return panel;
}

void TipsLayer::setTitle(const std::string& text) {
    title_->setString(text);
}

// Raises the description area, the background and the title by the same amount, which keeps the
// margins between them.
void TipsLayer::grow(float by) {
    engine::Size d = descLayer_->getContentSize();
    engine::Size b = background_->getContentSize();
    descLayer_->setContentSize({d.width, d.height + by});
    background_->setContentSize({b.width, b.height + by});
    // The title stays at the top of the growing panel.
    title_->setPositionY(title_->getPositionY() + by);
    setContentSize(background_->getContentSize());
}

void TipsLayer::addDescText(const std::string& text) {
    const float width = descLayer_->getContentSize().width;
    LabelOptions options;
    options.text = text;
    options.size = DESC_FONT_SIZE;
    // The width makes the text wrap to the description area; height 0 leaves the height to the
    // text.
    options.dimensions = engine::Size{width, 0};
    engine::LabelPtr label = assets_->loadLabel(options);
    label->enableShadow();
    label->setAnchorPoint({0, 0});
    // Must read the height before grow() changes it. With an area 20 high, a label of 30 sits at y
    // 20 and the area becomes 50, so the next label starts at 50, above the first.
    label->setPosition(0, descLayer_->getContentSize().height);
    descLayer_->addChild(label);
    grow(label->getContentSize().height);
}

void TipsLayer::clearAllDescText() {
    descLayer_->removeAllChildren();
    // Taken before the background is reset. A background grown from 100 to 130 gives -30, which
    // brings the title back down by what grow() added.
    const float by = defaultBgHeight_ - background_->getContentSize().height;
    descLayer_->setContentSize({descLayer_->getContentSize().width, defaultDescHeight_});
    background_->setContentSize({background_->getContentSize().width, defaultBgHeight_});
    title_->setPositionY(title_->getPositionY() + by);
    setContentSize(background_->getContentSize());
}

void TipsLayer::setWidth(float width) {
    background_->setContentSize({width, background_->getContentSize().height});
    // Labels already added keep their wrapping width, so set the panel's width before adding text.
    descLayer_->setContentSize({width - 2 * SIDE_PADDING, descLayer_->getContentSize().height});
    setContentSize(background_->getContentSize());
}

std::shared_ptr<TipsMenuItem> TipsMenuItem::create(engine::NodePtr image, std::string title,
                                                   std::string desc) {
    auto item = std::make_shared<TipsMenuItem>();
    item->title_ = std::move(title);
    item->desc_ = std::move(desc);
    // An item without an image gets no child and no size set here.
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        item->setContentSize(image->getContentSize());
        item->addChild(image);
    }
    return item;
}

std::shared_ptr<TipsMenu> TipsMenu::create() {
    return std::make_shared<TipsMenu>();
}

void TipsMenu::setTipsLayer(const std::shared_ptr<TipsLayer>& panel) {
    // The old panel is detached first, so the menu shows one panel at a time; passing null just
    // removes it.
    if (panel_) panel_->removeFromParent();
    panel_ = panel;
    if (!panel_) return;
    panel_->setVisible(false);
    // The high order draws the panel above the menu's items.
    addChild(panel_, 1000);
}

void TipsMenu::addItem(const std::shared_ptr<TipsMenuItem>& item) {
    appendItem(item);
}

void TipsMenu::clear(bool cleanup) {
    dropAll(cleanup);
    panel_.reset();
}

void TipsMenu::showTips(const engine::MenuItemPtr& item) {
    if (!item) return;
    // Comes before the panel checks, so an item is highlighted even when there is no panel or it
    // carries no tip.
    item->selected();
    auto* tips = dynamic_cast<TipsMenuItem*>(item.get());
    if (!panel_ || !tips) return;
    // addDescText appends, so without this the previous item's text would remain.
    panel_->clearAllDescText();
    panel_->setTitle(tips->getTitle());
    panel_->addDescText(tips->getDesc());
    panel_->setVisible(true);
}

void TipsMenu::hideTips(const engine::MenuItemPtr& item) {
    if (item) item->unselected();
    if (!panel_) return;
    panel_->clearAllDescText();
    panel_->setVisible(false);
}

void TipsMenu::onItemDown(const engine::MenuItemPtr& item) {
    showTips(item);
}

void TipsMenu::onItemChange(const engine::MenuItemPtr& from, const engine::MenuItemPtr& to) {
    // Hiding comes first because both items share one panel; the other order would hide the tip
    // just shown.
    hideTips(from);
    showTips(to);
}

// Only the highlighted item matters here; the second argument is ignored.
void TipsMenu::onItemUp(const engine::MenuItemPtr& highlighted, const engine::MenuItemPtr&) {
    hideTips(highlighted);
}

void TipsMenu::onItemCancel(const engine::MenuItemPtr& highlighted) {
    hideTips(highlighted);
}

}  // namespace ozu
