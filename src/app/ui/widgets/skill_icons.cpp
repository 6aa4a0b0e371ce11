/*
 * Builds one cell per skill, with the icon under its border, and gives each cell a touch listener.
 * Pressing a cell opens the detail window through the window manager, and release or cancel closes
 * it. The listeners can outlive the call, so they carry copies of what they need and check `alive`
 * before touching the manager.
 */
#include "app/ui/widgets/skill_icons.h"

#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

void laySkillIcons(const engine::NodePtr& area, const std::vector<SkillIconRow::Skill>& skills,
                   const SkillIconRow& row, AssetLoader& assets, WindowManager& windows,
                   std::weak_ptr<bool> alive) {
    for (std::size_t k = 0; k < skills.size(); ++k) {
        const int skill = skills[k].id;
        auto cell = engine::Node::create();
        cell->setName("skill_" + std::to_string(k + 1));
        const engine::Size size{row.cell, row.cell};
        cell->setContentSize(size);
        if (row.centred) cell->setAnchorPoint({0.5f, 0.5f});
        // With a step of 95 the cells stand at x 0, 95 and 190.
        cell->setPosition({static_cast<float>(k) * row.step, 0});
        engine::SpritePtr icon = assets.loadSprite(skills[k].picture);
        // The width test avoids dividing by zero; a picture 120 wide drawn at 84 gets scale 0.7.
        if (const engine::Size s = icon->getContentSize(); s.width > 0) icon->setScale(row.icon / s.width);
        icon->setPosition({size.width / 2, size.height / 2});
        cell->addChild(icon);
        engine::SpritePtr border = assets.loadSprite(std::string("images/quality/border-white.png"));
        if (const engine::Size s = border->getContentSize(); s.width > 0)
            border->setScale(row.border / s.width);
        border->setPosition({size.width / 2, size.height / 2});
        cell->addChild(border);
        area->addChild(cell);

        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        engine::NodeHandle handle = cell;
        WindowManager* manager = &windows;
        // Copied because `row` is a reference that may be gone when a touch arrives.
        auto active = row.active;
        listener->onBegan = [manager, alive, handle, skill, active](const engine::Touch& touch) {
            engine::NodePtr n = handle.lock();
            // `alive` must expire before the window manager goes away, since the manager is held
            // as a plain pointer.
            if (!n || alive.expired() || !n->isVisible() || (active && !active())) return false;
            const engine::Vec2 at = n->convertToNodeSpace(touch.location);
            const engine::Size s = n->getContentSize();
            if (at.x < 0 || at.y < 0 || at.x > s.width || at.y > s.height) return false;
            // While a detail window is open, a second press is still claimed but opens nothing.
            if (!manager->getWindow("skill_detail"))
                manager->openWindow("skill_detail", {{"skillId", skill}});
            return true;
        };
        listener->onEnded = [manager, alive](const engine::Touch&) {
            if (alive.expired()) return;
            // The window is looked up by name again, so one that has already closed is simply
            // skipped.
            if (WindowPtr tip = manager->getWindow("skill_detail")) manager->closeWindow(tip.get());
        };
        listener->onCancelled = listener->onEnded;
        engine::Director::getInstance().getTouchDispatcher().addListener(cell, listener);
    }
}

}  // namespace ozu
