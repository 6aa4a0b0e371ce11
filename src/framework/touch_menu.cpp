/*
 * Routes a touch to menu items and turns it into a single choice. TouchMenu's listener hit-tests
 * the items, remembers the highlighted one from began to ended or cancelled, and passes changes to
 * the virtual hooks. ExclusiveMenu uses those hooks to show the highlight and, on release, to make
 * the item under the finger the chosen one. The highlight and the choice are separate: sliding
 * moves only the highlight.
 */
#include "framework/touch_menu.h"

#include <utility>

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

engine::TouchDispatcher& touches() {
    return engine::Director::getInstance().getTouchDispatcher();
}

void resetToggle(const engine::MenuItemPtr& item) {
    // A null or non-toggle item fails the cast and is left alone.
    if (auto toggle = std::dynamic_pointer_cast<engine::MenuItemToggle>(item)) toggle->setSelectedIndex(0);
}

}  // namespace

TouchMenu::TouchMenu() {
    listener_ = std::make_shared<engine::TouchListener>();
    listener_->swallowTouches = true;
    listener_->hitTestBounds = false;
    listener_->onBegan = [this](const engine::Touch& t) {
        engine::MenuItemPtr item = itemAt(t.location);
        // Declining here leaves a touch between items unclaimed by the menu.
        if (!item) return false;
        highlighted_ = item;
        onItemDown(item);
        return true;
    };
    listener_->onMoved = [this](const engine::Touch& t) {
        engine::MenuItemPtr item = itemAt(t.location);
        // Moves within one item raise nothing. Sliding off into empty space gives a null item, and
        // sliding back on gives a null from.
        if (item == highlighted_) return;
        engine::MenuItemPtr from = highlighted_;
        highlighted_ = item;
        onItemChange(from, item);
    };
    listener_->onEnded = [this](const engine::Touch& t) {
        // The highlight is cleared before the hook runs, so code reached from it finds no item
        // highlighted.
        engine::MenuItemPtr from = std::exchange(highlighted_, nullptr);
        onItemUp(from, itemAt(t.location));
    };
    listener_->onCancelled = [this](const engine::Touch&) {
        onItemCancel(std::exchange(highlighted_, nullptr));
    };
}

TouchMenu::~TouchMenu() {
    // The handlers capture this, so the listener must leave the dispatcher before the menu dies.
    touches().removeListener(listener_);
}

void TouchMenu::onEnter() {
    engine::Node::onEnter();
    // Removing first keeps the listener from being registered twice.
    touches().removeListener(listener_);
    touches().addListener(shared_from_this(), listener_);
}

void TouchMenu::onExit() {
    touches().removeListener(listener_);
    // With the listener gone no ended call will come, so the highlight is closed here.
    if (highlighted_) onItemCancel(std::exchange(highlighted_, nullptr));
    engine::Node::onExit();
}

engine::MenuItemPtr TouchMenu::getItemAtIndex(std::size_t position) const {
    // Positions start at 1: position 3 reads items_[2], and 0 gives null.
    return position >= 1 && position <= items_.size() ? items_[position - 1] : nullptr;
}

std::optional<std::size_t> TouchMenu::positionOf(const engine::MenuItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return i + 1;
    return std::nullopt;
}

engine::MenuItemPtr TouchMenu::itemAt(engine::Vec2 world) const {
    for (const auto& item : items_) {
        if (!item->isVisible()) continue;
        const engine::Vec2 p = item->convertToNodeSpace(world);
        const engine::Size s = item->getContentSize();
        if (engine::Rect{0, 0, s.width, s.height}.containsPoint(p)) return item;
    }
    return nullptr;
}

void TouchMenu::appendItem(const engine::MenuItemPtr& item) {
    if (!item) return;
    addChild(item, static_cast<int>(items_.size()));
    items_.push_back(item);
}

void TouchMenu::dropItem(std::size_t position) {
    if (position >= 1 && position <= items_.size())
        items_.erase(items_.begin() + static_cast<long>(position - 1));
}

void TouchMenu::dropAll(bool cleanup) {
    removeAllChildren(cleanup);
    items_.clear();
    highlighted_.reset();
}

// --- ExclusiveMenu ----------------------------------------------------------------------------

std::shared_ptr<ExclusiveMenu> ExclusiveMenu::create() {
    return std::make_shared<ExclusiveMenu>();
}

void ExclusiveMenu::addItem(const std::shared_ptr<engine::MenuItemToggle>& item) {
    appendItem(item);
}

void ExclusiveMenu::removeItems(std::size_t position) {
    engine::MenuItemPtr item = getItemAtIndex(position);
    if (!item) return;
    if (item == chosen_.lock()) chosen_.reset();
    dropItem(position);
}

engine::MenuItemPtr ExclusiveMenu::getSelectedItem() const {
    engine::MenuItemPtr item = chosen_.lock();
    // An item can outlive its place in the list, so it must still be found there.
    return item && positionOf(item.get()) ? item : nullptr;
}

std::optional<std::size_t> ExclusiveMenu::getSelectedIndex() const {
    engine::MenuItemPtr item = getSelectedItem();
    return item ? positionOf(item.get()) : std::nullopt;
}

void ExclusiveMenu::setSelectedIndex(std::optional<std::size_t> position) {
    // An absent or out-of-range position makes next null, which clears the choice.
    engine::MenuItemPtr next = position ? getItemAtIndex(*position) : nullptr;
    engine::MenuItemPtr current = getSelectedItem();
    if (next == current) return;
    resetToggle(current);
    // Stored before activate, so a callback that asks for the selection sees the new item.
    chosen_ = next;
    if (next) next->activate();
}

void ExclusiveMenu::unselectAll() {
    resetToggle(getSelectedItem());
    chosen_.reset();
}

void ExclusiveMenu::clear(bool cleanup) {
    dropAll(cleanup);
    chosen_.reset();
}

void ExclusiveMenu::onItemDown(const engine::MenuItemPtr& item) {
    item->selected();
}

void ExclusiveMenu::onItemChange(const engine::MenuItemPtr& from, const engine::MenuItemPtr& to) {
    if (from) from->unselected();
    if (to) to->selected();
}

void ExclusiveMenu::onItemUp(const engine::MenuItemPtr& highlighted, const engine::MenuItemPtr& under) {
    if (highlighted) highlighted->unselected();
    // The chosen item is left as it is when tapped again.
    if (under && under != getSelectedItem()) setSelectedIndex(positionOf(under.get()));
}

void ExclusiveMenu::onItemCancel(const engine::MenuItemPtr& highlighted) {
    if (highlighted) highlighted->unselected();
}

}  // namespace ozu
