#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/touch.h"
#include "engine/nodes/menu_item.h"

namespace ozu {

// A touchable layer of menu items the caller places: finds the item under the finger and
// follows it through a touch. ExclusiveMenu and TipsMenu say what a touch does.
class TouchMenu : public engine::Node {
public:
    TouchMenu();
    ~TouchMenu() override;

    // Position from 1; nothing beyond the list.
    engine::MenuItemPtr getItemAtIndex(std::size_t position) const;
    std::size_t itemCount() const { return items_.size(); }
    // The first visible item whose own rectangle holds the world point.
    engine::MenuItemPtr itemAt(engine::Vec2 world) const;
    std::optional<std::size_t> positionOf(const engine::MenuItem* item) const;

    void onEnter() override;
    void onExit() override;

protected:
    void appendItem(const engine::MenuItemPtr& item);
    void dropItem(std::size_t position);
    void dropAll(bool cleanup);
    const std::vector<engine::MenuItemPtr>& list() const { return items_; }

    // The item under the finger changed (either may be none).
    virtual void onItemDown(const engine::MenuItemPtr& item) = 0;
    virtual void onItemChange(const engine::MenuItemPtr& from, const engine::MenuItemPtr& to) = 0;
    virtual void onItemUp(const engine::MenuItemPtr& highlighted, const engine::MenuItemPtr& under) = 0;
    virtual void onItemCancel(const engine::MenuItemPtr& highlighted) = 0;

private:
    std::vector<engine::MenuItemPtr> items_;
    engine::MenuItemPtr highlighted_;
    std::shared_ptr<engine::TouchListener> listener_;
};

// Toggle items of which one at a time is chosen.
class ExclusiveMenu : public TouchMenu {
public:
    static std::shared_ptr<ExclusiveMenu> create();

    void addItem(const std::shared_ptr<engine::MenuItemToggle>& item);
    void removeItems(std::size_t position);
    engine::MenuItemPtr getSelectedItem() const;
    std::optional<std::size_t> getSelectedIndex() const;
    void setSelectedIndex(std::optional<std::size_t> position);
    void unselectAll();
    void clear(bool cleanup = true);

protected:
    void onItemDown(const engine::MenuItemPtr& item) override;
    void onItemChange(const engine::MenuItemPtr& from, const engine::MenuItemPtr& to) override;
    void onItemUp(const engine::MenuItemPtr& highlighted, const engine::MenuItemPtr& under) override;
    void onItemCancel(const engine::MenuItemPtr& highlighted) override;

private:
    // Kept by item, so dropping an earlier entry does not move the choice.
    std::weak_ptr<engine::MenuItem> chosen_;
};

}  // namespace ozu
