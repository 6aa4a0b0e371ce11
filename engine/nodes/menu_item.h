#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class MenuItem;
using MenuItemPtr = std::shared_ptr<MenuItem>;

// An item of a menu: the menu finds the item under the finger and highlights it (selected),
// takes the highlight away (unselected) and activates it when the finger lifts on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem&)>;

    MenuItem();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item that shows one node in its normal state and another while highlighted or disabled.
class MenuItemSprite : public MenuItem {
public:
    static std::shared_ptr<MenuItemSprite> create(NodePtr normal, NodePtr selected = nullptr,
                                                  NodePtr disabled = nullptr, Callback callback = {});
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const NodePtr& getNormalImage() const { return normal_; }
    const NodePtr& getSelectedImage() const { return selectedImage_; }

private:
    void showImages();
    NodePtr normal_, selectedImage_, disabled_;
};

// An item of several sub-items, one shown at a time; activating it steps to the next one.
class MenuItemToggle : public MenuItem {
public:
    static std::shared_ptr<MenuItemToggle> create(std::vector<MenuItemPtr> items, Callback callback = {});
    void addSubItem(const MenuItemPtr& item);
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return index_; }
    MenuItemPtr getSelectedItem() const { return index_ < items_.size() ? items_[index_] : nullptr; }
    const std::vector<MenuItemPtr>& getSubItems() const { return items_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItemPtr> items_;
    std::size_t index_ = 0;
};

}  // namespace engine
