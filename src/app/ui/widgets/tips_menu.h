#pragma once

#include <memory>
#include <string>

#include "engine/nodes/label.h"
#include "engine/nodes/menu_item.h"
#include "framework/touch_menu.h"

namespace ozu {

class AssetLoader;

// The tip panel: a title over a column of texts on a background that grows with them.
class TipsLayer : public engine::Node {
public:
    static constexpr std::string_view LAYOUT = "windows/tips.json";
    static constexpr float DESC_FONT_SIZE = 20;
    static constexpr float SIDE_PADDING = 18;

    // Nothing when the layout lacks one of its nodes.
    static std::shared_ptr<TipsLayer> create(AssetLoader& assets);

    void setTitle(const std::string& text);
    void addDescText(const std::string& text);
    void clearAllDescText();
    void setWidth(float width);

    const engine::NodePtr& background() const { return background_; }
    const engine::NodePtr& descLayer() const { return descLayer_; }

private:
    void grow(float by);

    AssetLoader* assets_ = nullptr;
    engine::NodePtr background_;
    engine::LabelPtr title_;
    engine::NodePtr descLayer_;
    float defaultBgHeight_ = 0;
    float defaultDescHeight_ = 0;
    float titleDefaultY_ = 0;
};

// A menu item that carries the title and description its tip shows.
class TipsMenuItem : public engine::MenuItem {
public:
    static std::shared_ptr<TipsMenuItem> create(engine::NodePtr image, std::string title, std::string desc);
    virtual std::string getTitle() const { return title_; }
    virtual std::string getDesc() const { return desc_; }

private:
    std::string title_;
    std::string desc_;
};

// Items that show the tip panel while the finger rests on them; nothing stays chosen.
class TipsMenu : public TouchMenu {
public:
    static std::shared_ptr<TipsMenu> create();

    void setTipsLayer(const std::shared_ptr<TipsLayer>& panel);
    void addItem(const std::shared_ptr<TipsMenuItem>& item);
    void clear(bool cleanup = true);
    const std::shared_ptr<TipsLayer>& tipsLayer() const { return panel_; }

protected:
    void onItemDown(const engine::MenuItemPtr& item) override;
    void onItemChange(const engine::MenuItemPtr& from, const engine::MenuItemPtr& to) override;
    void onItemUp(const engine::MenuItemPtr& highlighted, const engine::MenuItemPtr& under) override;
    void onItemCancel(const engine::MenuItemPtr& highlighted) override;

private:
    void showTips(const engine::MenuItemPtr& item);
    void hideTips(const engine::MenuItemPtr& item);

    std::shared_ptr<TipsLayer> panel_;
};

}  // namespace ozu
