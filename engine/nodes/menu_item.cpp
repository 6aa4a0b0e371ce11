/*
 * Runs a callback when an item is activated and keeps what it shows in step with its highlighted
 * and enabled flags. The flags live in the base class, so the overrides update it first and then
 * the images. A sprite item holds all its images as children and switches their visibility, while
 * a toggle parents just the current sub-item and swaps it.
 */
#include "engine/nodes/menu_item.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this item, for example by closing its
    // menu. Holding one here keeps the item, and the callback stored in it, alive until the call
    // returns.
    auto keep = shared_from_this();
    callback_(*this);
}

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(NodePtr normal, NodePtr selected, NodePtr disabled,
                                                       Callback callback) {
    auto item = std::make_shared<MenuItemSprite>();
    item->normal_ = std::move(normal);
    item->selectedImage_ = std::move(selected);
    item->disabled_ = std::move(disabled);
    for (const NodePtr* n : {&item->normal_, &item->selectedImage_, &item->disabled_}) {
        if (!*n) continue;
        (*n)->setAnchorPoint({0, 0});
        (*n)->setPosition(0, 0);
        item->addChild(*n);
    }
    // The normal image alone sets the size, so the item's rectangle stays the same when a larger
    // highlighted image is shown.
    if (item->normal_) item->setContentSize(item->normal_->getContentSize());
    item->setCallback(std::move(callback));
    item->showImages();
    return item;
}

void MenuItemSprite::showImages() {
    const bool hi = isSelected() && selectedImage_;
    const bool off = !isEnabled() && disabled_;
    // The disabled image wins over the highlighted one. A state that has no image of its own falls
    // back, so a disabled item without a disabled image still shows its normal or highlighted one.
    if (normal_) normal_->setVisible(!hi && !off);
    if (selectedImage_) selectedImage_->setVisible(hi && !off);
    if (disabled_) disabled_->setVisible(off);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

std::shared_ptr<MenuItemToggle> MenuItemToggle::create(std::vector<MenuItemPtr> items, Callback callback) {
    auto toggle = std::make_shared<MenuItemToggle>();
    for (auto& item : items) toggle->addSubItem(item);
    toggle->setCallback(std::move(callback));
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::addSubItem(const MenuItemPtr& item) {
    if (item) items_.push_back(item);
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    // An empty toggle also ends here when create selects index 0, and is left with no selected
    // item.
    if (index >= items_.size()) return;
    // On the first call the item at index_ is not a child yet, so the parent check skips the
    // removal.
    if (MenuItemPtr old = getSelectedItem(); old && old->getParent() == this) removeChild(old, false);
    index_ = index;
    const MenuItemPtr& shown = items_[index_];
    shown->setAnchorPoint({0, 0});
    shown->setPosition(0, 0);
    addChild(shown);
    setContentSize(shown->getContentSize());
}

// The step wraps round: with three sub-items, index 2 goes to (2 + 1) % 3 = 0. The callback that
// runs is the toggle's own, not that of the sub-item.
void MenuItemToggle::activate() {
    // The state steps first, so the callback sees the new one.
    if (isEnabled() && !items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItemPtr item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItemPtr item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Goes to the hidden sub-items as well, so that one stepped to later already has the right
    // state.
    for (auto& item : items_) item->setEnabled(enabled);
}

}  // namespace engine
