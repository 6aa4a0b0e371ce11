/*
 * Shows the player's heroes in a scrolling grid under tabs and hands the chosen one to the
 * enchanting window. willOpen sorts the heroes, splits them by distance type and builds the tabs
 * and the list; didOpen then shows the first tab. showTab sets shown_, from which the list's
 * callbacks count and build rows, so shown_ has to change before a reload. A tapped cell goes
 * through choose, which closes this window.
 */
#include "app/enchant/windows/fumo_hero_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/distance_type.h"
#include "app/core/enums/model_type.h"
#include "app/core/font_type.h"
#include "app/enchant/models/enchant_rules.h"
#include "app/enchant/windows/fumo_window.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/label_options.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

void FumoHeroWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const AppTables& tables = app().tables();
    std::vector<HeroPtr>* mine = self_ ? self_->getHeros() : nullptr;
    // A copy, because the flags in full go by its index while the player's own list is overwritten
    // below.
    std::vector<HeroPtr> heroes = mine ? *mine : std::vector<HeroPtr>{};
    std::vector<bool> full;
    for (const HeroPtr& h : heroes)
        full.push_back(h && checkHeroCanFumo(*h, *tables.hero, *tables.item, self_->getBackpack()));
    // Kept as ids, since sorting breaks the match between index and flag; isFull looks them up for
    // each cell.
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i] && full[i]) full_.push_back(heroes[i]->getHeroID());
    // chooserOrder drops null heroes. The size test keeps a shorter result from replacing the
    // player's list.
    sorted_ = chooserOrder(heroes, full);
    // The player's own list takes the chooser's order, and keeps it after the window closes.
    if (mine && sorted_.size() == mine->size()) *mine = sorted_;
    for (const HeroPtr& h : sorted_) {
        const auto type = tables.hero->distanceType(static_cast<int>(h->getTableID()));
        // 0 stands for no distance type. Heroes outside the range below appear under the first tab
        // alone; rows_ is indexed by row less one, so the range must start at 1.
        const int row = type ? static_cast<int>(*type) : 0;
        if (row >= wire(DistanceType::QIANPAI) && row <= wire(DistanceType::HOUPAI))
            rows_[static_cast<std::size_t>(row - 1)].push_back(h);
    }
    const char* labels[] = {"ALL_TEXT", "FRONT_TEXT", "MID_TEXT", "BACK_TEXT"};
    for (std::size_t t = 0; t < TABS.size(); ++t) {
        auto button = require<engine::Button>(TABS[t]);
        button->setTitleText(ozu::tr(labels[t]));
        const int tab = static_cast<int>(t);
        // A press lights its button; a press given up leaves only the chosen tab lit.
        button->addTouchEventListener([this, tab](engine::Button& b, engine::Button::TouchEventType type) {
            using T = engine::Button::TouchEventType;
            if (type == T::BEGAN) b.setBright(true);
            if (type == T::CANCELED) lightTabs();
        });
        onRelease(button, [this, tab] {
            manager().hooks().playButtonSound();
            showTab(tab);
        });
    }
    // The row count rounds up so that a short last row is built: at 4 a row, 9 heroes would give
    // (9 + 3) / 4 = 3.
    list_ = makeLazyList(
        require("list_container"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>((shown_.size() + PER_ROW - 1) / PER_ROW); },
        [this](UIListView& l, int row) { return buildRow(l, row); });
    list_->setName("fumo_hero_list");
    // The list and the cells feed the same drag_, which a cell consults on release to tell a tap
    // from a scroll.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.y);
        if (e.name == "moved") drag_.moved(e.y);
    });
}

void FumoHeroWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(std::nullopt, [this] { manager().closeWindow(*name()); });
    tab_ = -1;
    showTab(0);
}

void FumoHeroWindow::lightTabs() {
    for (std::size_t t = 0; t < TABS.size(); ++t)
        require<engine::Button>(TABS[t])->setBright(static_cast<int>(t) == tab_);
}

bool FumoHeroWindow::isFull(long long heroID) const {
    return std::find(full_.begin(), full_.end(), heroID) != full_.end();
}

void FumoHeroWindow::showTab(int tab) {
    if (!list_ || tab < 0 || tab > 3) return;
    tab_ = tab;
    // Tab 0 takes all the heroes; tab 2, for instance, takes rows_[1].
    shown_ = tab == 0 ? sorted_ : rows_[static_cast<std::size_t>(tab - 1)];
    lightTabs();
    list_->removeAllItems();
    list_->reload();
}

UIListViewItemPtr FumoHeroWindow::buildRow(UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    const float width = list.getViewRect().size.width;
    holder->setContentSize({width, ROW_HEIGHT});
    const PictureSources sources = installedPictureSources();
    for (int k = 0; k < PER_ROW; ++k) {
        // Rows count from 1: at 4 a row, row 2 would cover indexes 4 to 7. The loop stops early
        // where shown_ ends.
        const auto at = static_cast<std::size_t>((row - 1) * PER_ROW + k);
        if (at >= shown_.size()) break;
        const HeroPtr& hero = shown_[at];
        auto cell = engine::Node::create();
        cell->setContentSize({CELL_SIZE, CELL_SIZE});
        cell->setAnchorPoint({0.5f, 0.5f});
        cell->setName("fumo_hero_" + std::to_string(hero->getTableID()));
        // The centre of column k: a width of 800 with 4 a row would give 100, 300, 500 and 700.
        cell->setPosition({width / PER_ROW * (static_cast<float>(k) + 0.5f), ROW_HEIGHT / 2});
        AvatarBorderParams p;
        p.container = cell;
        p.hero = hero.get();
        p.color = hero->getColor();
        p.star = hero->getStar();
        setAvatarBorder(p, sources);
        // The mark is only a picture: a full hero's cell gets the same listener below and can
        // still be chosen. If the mask does not load, the label is still drawn.
        if (isFull(hero->getHeroID())) {
            if (engine::SpritePtr mask = app().assets().loadSprite(MASK)) {
                mask->setScale(CELL_SIZE / std::max(1.0f, mask->getContentSize().width));
                mask->setPosition({CELL_SIZE / 2, CELL_SIZE / 2});
                mask->setName("full_mask");
                cell->addChild(mask);
            }
            engine::LabelPtr full =
                app().assets().loadLabel(labelOptions(ozu::tr("FULL_FUMO"), 24, engine::Color4B{}));
            setStringByType(*full, ozu::tr("FULL_FUMO"), wire(fontType::BROWN_DESC));
            full->setAnchorPoint({0.5f, 0.5f});
            full->setPosition({CELL_SIZE / 2, CELL_SIZE / 2});
            // Kept inside the cell whatever the translation's length.
            if (const float w = full->getContentSize().width; w > CELL_SIZE) full->setScale(CELL_SIZE / w);
            cell->addChild(full);
        }
        holder->addChild(cell);
        // The id is copied, as hero refers into shown_, which the next tab replaces.
        const long long id = hero->getHeroID();
        auto listener = std::make_shared<engine::TouchListener>();
        // Lets the touch go on to the list, so it can scroll from a finger that lands on a cell.
        listener->swallowTouches = false;
        // A weak handle: if the cell is gone before the touch ends, lock() gives null and the
        // release is ignored.
        engine::NodeHandle handle = cell;
        // The list reports a move only past its own slop: the cell watches the finger itself.
        listener->onBegan = [this, handle](const engine::Touch& touch) {
            drag_.began(touch.location.y);
            if (engine::NodePtr n = handle.lock()) n->setScale(0.9f);
            return true;
        };
        listener->onMoved = [this](const engine::Touch& touch) { drag_.moved(touch.location.y); };
        listener->onEnded = [this, handle, id](const engine::Touch& touch) {
            engine::NodePtr n = handle.lock();
            if (!n) return;
            // Restored before the bounds test, which would otherwise work at 0.9: on a cell 100
            // wide, a touch 48 from the centre would convert to about 53 and fall outside.
            n->setScale(1);
            if (drag_.isMoved()) return;
            const engine::Vec2 p = n->convertToNodeSpace(touch.location);
            const engine::Size s = n->getContentSize();
            if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return;
            manager().hooks().playButtonSound();
            choose(id);
        };
        listener->onCancelled = [handle](const engine::Touch&) {
            if (engine::NodePtr n = handle.lock()) n->setScale(1);
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(cell, listener);
    }
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

void FumoHeroWindow::choose(long long heroID) {
    // Looked up anew by id; when the player no longer has the hero, the window stays open.
    HeroPtr hero = self_ ? self_->getHero(heroID) : nullptr;
    if (!hero) return;
    if (auto fumo = std::dynamic_pointer_cast<FumoWindow>(manager().getWindow("fumo"))) {
        fumo->setHero(hero);
        fumo->npcSpeak("ENCHANT_SELECT_EQUIP");
    }
    manager().closeWindow(*name());
}

}  // namespace ozu
