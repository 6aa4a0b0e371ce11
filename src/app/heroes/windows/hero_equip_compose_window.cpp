/*
 * Shows one piece of equipment and leads from it to wearing it, composing it or finding the stages
 * that drop it. The item view stays on screen, and a side view with either the recipe or the
 * sources opens beside it. A stack of item ids, starting with the piece itself, drives the recipe
 * side: tapping a part pushes it, the breadcrumb cuts back, and the drawing code reads the current
 * id from the stack. Composing goes through one routine that a single make and a chain of makes
 * share, so the stack must stay still while a chain runs. Opening builds the stack, the stage
 * entry and the chain before the first view is set, because the views read them.
 */
#include "app/heroes/windows/hero_equip_compose_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/sounds.h"
#include "app/helpers/window_openers.h"
#include "app/heroes/nodes/source_list.h"
#include "app/heroes/windows/hero_advance_need_window.h"
#include "app/heroes/windows/hero_advance_window.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/item_table.h"
#include "app/tables/rank_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/backpack_host.h"
#include "app/ui/campaign_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr engine::Color4B GREEN_TXT{100, 225, 100, 255};
constexpr engine::Color4B RED_TXT{230, 70, 60, 255};
constexpr engine::Color4B DIM_RED{230, 70, 60, 150};
constexpr engine::Color4B YELLOW_TXT{250, 210, 90, 255};
constexpr engine::Color4B BLUE_TXT{90, 160, 250, 255};
constexpr engine::Color4B ORANGE_TXT{250, 150, 50, 255};
constexpr engine::Color4B PLAIN{235, 230, 215, 255};
constexpr float PART_ICON = 80;
constexpr float CRUMB = 56;
// A move of more than 5 points cancels a tap on the breadcrumb or a part; a source row's tap goes
// at 20 points either way.
constexpr SourceTapRule CRUMB_TAP{.slop = 5, .reach = false, .pressedScale = 0.9f};
// The copy of a part waits 0.1 s and then travels for 0.7 s, so a successful make reports back
// about 0.8 s after the reply.
constexpr float FLY_DELAY = 0.1f;
constexpr float FLY_TIME = 0.7f;

// The default anchor is the middle of the left edge, so text grows to the right of the given
// point; {1, 0.5f} makes it end there instead.
engine::LabelPtr composeLabel(const std::string& text, float size, engine::Color4B color, engine::Vec2 at,
                              engine::Vec2 anchor = {0, 0.5f}) {
    auto label = engine::Label::createWithTTF(text, {}, size);
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

// True when the running guide stands at step b, or at step a when one is given. The two enums
// number their steps separately, so a caller that serves both guides passes both.
bool isStep(GuideVersionB b, std::optional<GuideID> a = std::nullopt) {
    return nowGuideEqualTo(wire(b)) || (a && nowGuideEqualTo(wire(*a)));
}

}  // namespace

// Reads the count from the backpack on each call, so the figures follow a make at once. Without a
// player or a backpack it answers 0, which the callers treat as owning none.
long long HeroEquipComposeWindow::held(long long id) const {
    return self_ && self_->getBackpack() ? self_->getBackpack()->getItemNumByID(id) : 0;
}

// Without an app this returns after the base call and leaves the item, stack, entry and chain
// unset; the later steps that need them rely on the app being there.
void HeroEquipComposeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const AppTables& tables = app().tables();
    root_ = std::make_unique<Item>(*tables.item, self_ ? self_->getBackpack() : nullptr);
    root_->populate(params.value("item", nlohmann::json::object()));
    // The hero is looked up by id only when the parameter is a readable whole number and a player
    // is loaded; otherwise hero_ keeps no hero and the window falls back to display only.
    if (auto id = readWholeField(params, "hero"); id && self_) hero_ = self_->getHeroByID(*id);
    equipIndex_ = static_cast<int>(readWholeField(params, "equipIndex").value_or(0));
    collected_ = params.value("collected", false);
    showWay_ = params.value("showWay", false);
    // With no hero there is nobody to wear the piece, so the window counts as display only even
    // when the caller did not ask for that. This also rules out WEAR, through wearable().
    onlyShow_ = params.value("onlyShowItem", false) || !hero_;
    forceGo_ = params.value("force_go", false);
    // The first entry is the piece itself, so current() has an id to give before the player has
    // tapped a part.
    stack_ = std::make_unique<ComposeStack>(root_->getTableID());

    // The replies below can arrive after the window has closed. Those callbacks test this weak
    // pointer first and drop the reply once the node is gone.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    StageEntry::Hooks hooks;
    // With no player it answers false straight away, so the caller is not left waiting; otherwise
    // the answer comes with the reply and is true only for error::OK.
    hooks.loadWorldMap = [this, alive](std::function<void(bool)> done) {
        if (!self_) return done(false);
        self_->loadWorldMap([alive, done](error err) {
            if (!alive.expired()) done(err == error::OK);
        });
    };
    hooks.progress = [this] { return self_ ? StageProgress::of(*self_) : StageProgress{}; };
    hooks.toast = [this](std::string_view key) { ToastWindow::open(manager(), tr(key)); };
    hooks.openMap = [alive](int kind, std::function<void()> opened) {
        openChapterWindowAsync({{"campaign_type", kind}}, [alive, opened] {
            if (!alive.expired()) opened();
        });
    };
    // The stage is passed on only if a campaign_map window is found and supports the interface.
    // With forceGo_ this window then closes, after the map has been told, since the hook still
    // reads its own members up to that point.
    hooks.goToStage = [this](long long stage) {
        if (auto* map = dynamic_cast<CampaignStageHost*>(manager().getWindow("campaign_map").get()))
            map->goToCampaign(stage, !forceGo_);
        if (forceGo_) manager().closeWindow(this);
    };
    // Seconds from a steady clock: differences between two readings are unaffected when the
    // device's time is changed.
    hooks.now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    entry_ = std::make_unique<StageEntry>(*tables.campaign, std::move(hooks), forceGo_);
    // Progress is taken before any view is drawn, because stage rows print the tries left from it
    // and a force_go opening fills them further down.
    entry_->takeProgress();

    const ItemTable* itemTable = tables.item.get();
    // The chain gets the recipe, the held count and the make step as functions, and works on the
    // same stack the breadcrumb shows. The make step ignores the id it is handed and makes
    // stack_->current(), so the two must agree at each step.
    chain_ = std::make_unique<ComposeChain>(
        [itemTable](long long id) { return recipeOf(*itemTable, id); },
        [this](long long id) { return held(id); },
        [this](long long, std::function<void(bool)> done) { makeOne(std::move(done)); }, *stack_);
    chain_->onStep = [this] { drawCompose(); };
    // Runs for a finished and a failed chain alike: the make button is released either way, then
    // the recipe, the owned count and the advance windows catch up with what was made so far.
    chain_->onEnd = [this](bool) {
        makeEnabled_ = true;
        drawCompose();
        refreshHeld();
        refreshAdvanceWindows();
    };

    // Taken before the first setView, which may shift the item view. Later positions are computed
    // from this one, so switching views repeatedly does not make it drift.
    itemViewHome_ = require("item_view")->getPosition();
    if (auto label = nodeAs<engine::Label>("make_txt")) label->setString(tr("MAKE"));
    if (auto label = nodeAs<engine::Label>("way_back_txt")) label->setString(tr("BACK_BTN_TEXT"));
    if (auto label = nodeAs<engine::Label>("part_back_txt")) label->setString(tr("BACK_BTN_TEXT"));
    if (auto label = nodeAs<engine::Label>("way_title")) label->setString(tr("GET_WAY", true));
    require<engine::Label>("no_way_txt")->setString(tr("NO_WAY_TEXT"));
    drawItemView();
    onRelease(require("main_btn"), [this] {
        manager().hooks().playButtonSound();
        tapMain();
    });
    onRelease(require("make_btn"), [this] {
        manager().hooks().playButtonSound();
        tapMake();
    });
    onRelease(require("way_back_btn"), [this] {
        manager().hooks().playButtonSound();
        tapWayBack();
    });
    if (engine::NodePtr back = require("part_back_btn"))
        onRelease(back, [this] {
            manager().hooks().playButtonSound();
            tapPartBack();
        });
    // A forced visit starts at the sources, skipping the item view's button. The calls after it
    // fill the compose side, even while hidden, and the owned count.
    setView(forceGo_ ? View::WAYS : View::ITEM);
    drawCompose();
    refreshHeld();
}

// The guide check waits until here because it places the hand on nodes that willOpen has filled,
// such as the first source row.
void HeroEquipComposeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    addBlockLayerWithTouchEvent(engine::Color4B{0, 0, 0, 200}, [this, alive] {
        if (!alive.expired()) manager().closeWindow(this);
    });
    checkGuide();
}

// The hero window gets its guide check and its equipment slots redrawn here, so wearing a piece
// shows up there without tapMain having to know that window.
void HeroEquipComposeWindow::willClose(const nlohmann::json& params) {
    if (hasApp()) {
        if (auto main = std::dynamic_pointer_cast<HeroMainWindow>(manager().getWindow("hero_main"))) {
            main->checkGuide();
            main->setEquipNode();
        }
        // The bag, when open, lists what is left and keeps its place.
        if (onlyShow_)
            if (auto* bag = dynamic_cast<BackpackHost*>(manager().getWindow("backpack").get()))
                bag->refreshDisplayOptionAfterSell(root_->getTableID());
    }
    BaseWindow::willClose(params);
}

// All conditions must hold: a hero is present, the level is reached, at least one piece is owned
// and the caller did not ask for the sources. A level equal to the piece's is enough: hero 20 may
// wear a level 20 piece, hero 19 may not.
bool HeroEquipComposeWindow::wearable() const {
    return !onlyShow_ && hero_ && hero_->getLevel() >= root_->getLevel() && held(root_->getTableID()) > 0 &&
           !showWay_;
}

void HeroEquipComposeWindow::drawItemView() {
    const AppTables& tables = app().tables();
    const long long id = root_->getTableID();
    engine::NodePtr icon = require("root_icon");
    // Emptied first, because the border is added to the same node and a second draw would
    // otherwise stack on the first.
    icon->removeAllChildren();
    setItemBorder(icon, id, installedPictureSources(),
                  {.fumoLev = root_->isCollected() ? std::optional<int>(root_->getFumoLev()) : std::nullopt});
    require<engine::Label>("root_name")->setString(root_->getName());
    auto lev = require<engine::Label>("lev_txt");
    lev->setString(tr("HERO_LEV", true) + std::to_string(root_->getLevel()));
    // Green also covers display only, where there is no level to compare with; red means that the
    // hero is still below the required level.
    lev->setTextColor(onlyShow_ || (hero_ && hero_->getLevel() >= root_->getLevel()) ? GREEN_TXT : RED_TXT);
    // Attributes, with the enchant bonus of a worn piece behind them.
    engine::NodePtr list = require("attr_list");
    list->removeAllChildren();
    const Item::AttrMap bonus = root_->isCollected() ? root_->getFumoAttr() : Item::AttrMap{};
    // Lines run down from the top edge, 37 points apart: a list 200 high puts them at 182, 145 and
    // 108. The enchant bonus shares its attribute's line, at x 220.
    float y = list->getContentSize().height - 18;
    for (const auto& [attr, value] : root_->getAttr()) {
        const std::string* name = tables.attr ? tables.attr->name(attr) : nullptr;
        const std::string number = (value < 0 ? "" : "+") + getDisplayNumber(value);
        list->addChild(composeLabel((name ? *name : std::string()) + ":" + number, 18, PLAIN, {0, y}));
        if (auto it = bonus.find(attr); it != bonus.end() && it->second > 0)
            list->addChild(composeLabel("+" + getDisplayNumber(it->second), 18, GREEN_TXT, {220, y}));
        y -= 37;
    }
    const std::string& desc2 = root_->getSubDesc();
    require<engine::Label>("desc")->setString(tr(desc2.empty() ? root_->getDesc() : desc2));
    // The first match wins: a collected piece reads OK even if it could be worn, and an item
    // without a recipe offers its sources instead of composing.
    const char* label = collected_                           ? "OK"
                        : wearable()                         ? "WEAR"
                        : recipeOf(*tables.item, id).empty() ? "GET_WAY"
                                                             : "COMPOSE_WAY";
    require<engine::Label>("main_txt")->setString(tr(label));
}

// Called whenever the count may have changed. Making the first piece turns wearable() true, so the
// button changes to WEAR here without redrawing the whole item view.
void HeroEquipComposeWindow::refreshHeld() {
    require<engine::Label>("own_txt")->setString(tr("OWN") + " " + std::to_string(held(root_->getTableID())));
    if (wearable() && !collected_) require<engine::Label>("main_txt")->setString(tr("WEAR"));
}

// Shows one side view at most and shifts the item view left to make room for it. The side views
// are refilled on each entry, so they do not show counts or tries from an earlier visit.
void HeroEquipComposeWindow::setView(View v) {
    view_ = v;
    engine::NodePtr item = require("item_view");
    item->setPosition(v == View::ITEM ? itemViewHome_
                                      : engine::Vec2{itemViewHome_.x - ITEM_VIEW_SHIFT, itemViewHome_.y});
    require("compose_view")->setVisible(v == View::COMPOSE);
    require("way_view")->setVisible(v == View::WAYS);
    if (v == View::WAYS) {
        if (engine::NodePtr icon = require("way_icon")) {
            icon->removeAllChildren();
            setItemBorder(icon, root_->getTableID(), installedPictureSources());
        }
        if (auto name = nodeAs<engine::Label>("way_name")) name->setString(root_->getName());
        fillSources(require("way_list"), root_->getTableID(), true);
    }
    if (v == View::COMPOSE) drawCompose();
}

// The cases are tried in order: close for a collected piece, wear it if allowed, else open a side
// view. The last one works only from the item view, so a tap while a side view is open changes
// nothing.
void HeroEquipComposeWindow::tapMain() {
    if (collected_ && !showWay_) {
        manager().closeWindow(this);
        return;
    }
    if (wearable()) {
        app().dispatcher().dispatchEvent(Event(event::EQUIP_HERO, {{"equipIndex", equipIndex_}}));
        playSound("ui_zhuangbei");
        // The guide moves on before the window closes, so the check that willClose runs in the
        // hero window already sees the next step.
        if (isStep(GuideVersionB::GET_LAST_EQUIP))
            if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                progress->setNextGuideID();
        manager().closeWindow(this);
        return;
    }
    if (view_ != View::ITEM) return;
    const ItemTable& items = *app().tables().item;
    const bool guided = isStep(GuideVersionB::CLICK_GET_WAY, GuideID::CLICK_GET_WAY);
    // The guide's step is about where the missing piece drops: it opens the piece's stages even
    // when the piece can also be composed.
    const bool drops = std::ranges::any_of(items.map(root_->getTableID()), [](double s) { return s != 0; });
    // No recipe leads to the sources, a recipe leads to composing, and a guided player with a real
    // stage in the list gets the sources even for an item with a recipe. Zero entries do not count
    // as stages.
    setView(recipeOf(items, root_->getTableID()).empty() || (guided && drops) ? View::WAYS : View::COMPOSE);
    // The sources now stand: the hand moves on to the first of them.
    if (guided) checkGuide();
}

// Redraws the whole compose side from the top of the stack, so the callers change the stack and
// then call this.
void HeroEquipComposeWindow::drawCompose() {
    const ItemTable& items = *app().tables().item;
    const long long id = stack_->current();
    drawCrumbs();
    require<engine::Label>("compose_title")->setString(items.name(id));
    const auto mana = static_cast<long long>(items.composeMana(id).value_or(0));
    auto cost = require<engine::Label>("cost_txt");
    cost->setString(tr("FRAGMENT_MAKE_COST", true) + getDisplayNumber(static_cast<double>(mana)));
    // Mana equal to the cost is enough: with 500 in hand a cost of 500 stays yellow and 501 turns
    // red. The same test refuses the make in makeOne.
    cost->setTextColor(self_ && mana > self_->mana ? DIM_RED : YELLOW_TXT);
    engine::NodePtr product = require("product_icon");
    product->removeAllChildren();
    setItemBorder(product, id, installedPictureSources());
    // An item that cannot be composed has no parts to draw, so its sources take their place and
    // the make button is hidden. Returning here keeps partWays_ true for the guide and for the
    // refresh after a battle.
    if (recipeOf(items, id).empty()) {
        showPartWays(id);
        return;
    }
    partWays_ = false;
    require("part_ways")->setVisible(false);
    if (engine::NodePtr back = require("part_back_btn")) back->setVisible(false);
    require("parts")->setVisible(true);
    require("make_btn")->setVisible(true);
    drawParts();
}

void HeroEquipComposeWindow::drawCrumbs() {
    engine::NodePtr holder = require("crumbs");
    holder->removeAllChildren();
    const auto& items = stack_->items();
    const float width = holder->getContentSize().width;
    const float step = CRUMB + 28;
    // Each crumb takes 56 points plus a 28 point gap, except that no gap follows the last. In a
    // holder 400 wide, three crumbs start at (400 - 252 + 28) / 2 = 88, then 172 and 256, leaving
    // 88 free on the right too.
    float x = (width - step * static_cast<float>(items.size()) + 28) / 2;
    const PictureSources sources = installedPictureSources();
    for (std::size_t k = 0; k < items.size(); ++k) {
        auto icon = engine::Node::create();
        icon->setName("crumb_" + std::to_string(k + 1));
        icon->setContentSize({CRUMB, CRUMB});
        icon->setPosition(x, 0);
        // Only the last crumb, the item now shown, keeps its colours; the ones leading to it are
        // grey.
        setItemBorder(icon, items[k], sources, {.isGray = k + 1 != items.size()});
        holder->addChild(icon);
        if (k + 1 < items.size())
            holder->addChild(composeLabel(">", 26, YELLOW_TXT, {x + CRUMB + 14, CRUMB / 2}, {0.5f, 0.5f}));
        onSourceTap(icon, CRUMB_TAP, [this, k] { tapCrumb(k); });
        x += step;
    }
}

// Names the slots part_1, part_2 and so on in recipe order; makeOne finds them by these names to
// start the flights.
void HeroEquipComposeWindow::drawParts() {
    const ItemTable& items = *app().tables().item;
    const long long id = stack_->current();
    engine::NodePtr holder = require("parts");
    holder->removeAllChildren();
    const auto recipe = recipeOf(items, id);
    const auto counts = slotCounts(recipe, [this](long long part) { return held(part); });
    const float width = holder->getContentSize().width;
    // The holder is split into equal columns with the icon centred in each: 400 wide with four
    // parts gives columns of 100 and icons at 10, 110, 210 and 310. The minimum of 1 avoids
    // dividing by zero for an empty recipe.
    const float gap = width / static_cast<float>(std::max<std::size_t>(1, recipe.size()));
    const PictureSources sources = installedPictureSources();
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        auto slot = engine::Node::create();
        slot->setName("part_" + std::to_string(i + 1));
        slot->setContentSize({PART_ICON, PART_ICON});
        slot->setPosition(gap * static_cast<float>(i) + (gap - PART_ICON) / 2, 30);
        setItemBorder(slot, recipe[i].first, sources);
        holder->addChild(slot);
        const float mid = slot->getPosition().x + PART_ICON / 2;
        // The held count ends at the icon's middle and the needed count starts there, so the two
        // read as one figure, such as 2/5. The held part is red while it is too small.
        auto have = composeLabel(std::to_string(counts[i]), 18,
                                 counts[i] < recipe[i].second ? RED_TXT : PLAIN, {mid, 12}, {1, 0.5f});
        have->setName("part_held_" + std::to_string(i + 1));
        holder->addChild(have);
        holder->addChild(composeLabel("/" + std::to_string(recipe[i].second), 18, PLAIN, {mid, 12}));
        onSourceTap(slot, CRUMB_TAP, [this, i] { tapPart(i); });
    }
}

void HeroEquipComposeWindow::tapPart(std::size_t slot) {
    if (chainRunning()) return;
    const ItemTable& items = *app().tables().item;
    // The recipe is read again at the tap, since the handler keeps only the slot number, and a
    // number beyond the recipe is ignored.
    const auto recipe = recipeOf(items, stack_->current());
    if (slot >= recipe.size()) return;
    stack_->push(recipe[slot].first);
    drawCompose();
}

void HeroEquipComposeWindow::tapCrumb(std::size_t k) {
    // The chain works on the stack; a cut under it would send it astray.
    if (chainRunning()) return;
    stack_->cutTo(k);
    drawCompose();
}

void HeroEquipComposeWindow::tapPartBack() {
    // As with the other stack changes, nothing happens during a chain, which is working on that
    // stack.
    if (chainRunning()) return;
    stack_->pop();
    drawCompose();
}

void HeroEquipComposeWindow::tapWayBack() {
    setView(View::ITEM);
}

void HeroEquipComposeWindow::showPartWays(long long id) {
    partWays_ = true;
    require("parts")->setVisible(false);
    require("make_btn")->setVisible(false);
    engine::NodePtr holder = require("part_ways");
    holder->setVisible(true);
    // Going back needs a parent on the stack; when the piece itself is the only entry the button
    // stays hidden.
    if (engine::NodePtr back = require("part_back_btn")) back->setVisible(stack_->items().size() > 1);
    fillSources(holder, id, false);
}

// Fills a list with the stages that drop the item. For the piece itself a zero entry becomes an
// empty row and turns on the no-way text; for a part zeros are skipped and the special drops
// follow the stages.
void HeroEquipComposeWindow::fillSources(const engine::NodePtr& holder, long long id, bool root) {
    const ItemTable& items = *app().tables().item;
    const engine::Size box = holder->getContentSize();
    std::vector<engine::NodePtr> rows;
    bool emptyEntry = false;
    for (double raw : items.map(id)) {
        const auto stage = static_cast<long long>(raw);
        if (stage == 0) {
            emptyEntry = true;
            if (root) rows.push_back(engine::Node::create());
            continue;
        }
        rows.push_back(stageRow(stage, box.width));
    }
    if (!root)
        for (double raw : items.specialDrops(id))
            if (const auto way = static_cast<long long>(raw); way != 0)
                rows.push_back(wayRow(way, box.width));
    if (root) require("no_way_txt")->setVisible(emptyEntry);
    fillSourceList(holder, rows, ROW_HEIGHT, 6);
}

engine::NodePtr HeroEquipComposeWindow::stageRow(long long stage, float width) {
    const CampaignTable& stages = *app().tables().campaign;
    auto row = engine::Node::create();
    const float mid = (ROW_HEIGHT - 6) / 2;
    const auto chapter = static_cast<long long>(stages.chapter(stage));
    const auto type = static_cast<long long>(stages.campaignType(stage));
    // The tries end 20 points from the right edge, or 70 for a stage without a chapter: in a row
    // 500 wide that is x 480 or 430.
    float triesX = width - 20;
    if (chapter > 0) {
        row->addChild(composeLabel(formatText(tr("CHAPTER_NUMBER"), chapter), 20, PLAIN, {16, mid + 16}));
        const engine::Color4B kind = type == 1 ? GREEN_TXT : type == 2 ? BLUE_TXT : RED_TXT;
        row->addChild(composeLabel(tr("CAM_LEV" + std::to_string(type)), 18, kind, {150, mid + 16}));
    } else {
        row->addChild(composeLabel(tr("MAIN_ROAD_MAP"), 20, ORANGE_TXT, {16, mid + 16}));
        triesX -= 50;
    }
    row->addChild(composeLabel(tr("CHAPTER") + " " + stages.campaignName(stage), 18, PLAIN, {16, mid - 16}));
    // Stages of type 2 get no tries label; the others show what is left of 3.
    if (type != 2) {
        auto tries = composeLabel(formatText(tr("TIMES_AND_TIMES"), entry_->progress().dailyLeft(stage), 3),
                                  18, PLAIN, {triesX, mid}, {1, 0.5f});
        tries->setName("tries");
        row->addChild(tries);
    }
    onSourceTap(row, {}, [this, stage] { tapStage(stage); });
    return row;
}

engine::NodePtr HeroEquipComposeWindow::wayRow(long long way, float width) {
    const HeroGetWayTable* ways = app().tables().heroGetWay.get();
    auto row = engine::Node::create();
    const float mid = (ROW_HEIGHT - 6) / 2;
    if (ways) {
        if (const std::string& icon = ways->getIcon(way); !icon.empty()) {
            engine::SpritePtr picture = app().assets().loadSprite(icon);
            const engine::Size s = picture->getContentSize();
            // The longer side becomes 64 points and the shape is kept: a 128 by 96 picture is
            // scaled by 0.5 to 64 by 48. An empty picture is left alone, as the division needs a
            // size above zero.
            if (s.width > 0 && s.height > 0) picture->setScale(64 / std::max(s.width, s.height));
            picture->setPosition(48, mid);
            row->addChild(picture);
        }
        row->addChild(composeLabel(ways->getTranslation(way), 20, PLAIN, {96, mid}));
    }
    (void)width;
    onSourceTap(row, {}, [way] { navigateToHeroGetWay(static_cast<int>(way)); });
    return row;
}

void HeroEquipComposeWindow::tapStage(long long stage) {
    if (entry_) entry_->enter(stage);
}

// Tries the cheapest way first: one make if the direct parts are held, else a chain if
// isHasMaterial() agrees, else a toast. The button does nothing while a chain runs.
void HeroEquipComposeWindow::tapMake() {
    if (!makeEnabled_ || !self_) return;
    const ItemTable& items = *app().tables().item;
    const long long id = stack_->current();
    auto count = [this](long long part) { return held(part); };
    if (partsHeld(recipeOf(items, id), count)) {
        makeOne([this](bool made) {
            if (made) afterMade();
        });
        return;
    }
    Item current(items, self_->getBackpack());
    current.populate({{"table_id", id}});
    if (current.isHasMaterial()) {
        // Locked before the start, because makeOne can report a failure within the same call.
        // Locking afterwards could undo the release in onEnd and leave the button dead.
        makeEnabled_ = false;
        chain_->start();
        return;
    }
    ToastWindow::open(manager(), tr("COMPOSE_ABSENCE"));
}

void HeroEquipComposeWindow::afterMade() {
    drawCompose();
    refreshHeld();
    refreshAdvanceWindows();
}

// Makes one of the stack's current item and reports through done. A refusal for mana or a full
// stack reports at once, a failed request when its reply comes, and a success only after the parts
// have flown. A window closed in the meantime gets no report.
void HeroEquipComposeWindow::makeOne(std::function<void(bool made)> done) {
    const ItemTable& items = *app().tables().item;
    const long long id = stack_->current();
    // Redrawn first so that the slots belong to the item being made; the flights look them up by
    // name later.
    drawParts();
    const auto mana = static_cast<long long>(items.composeMana(id).value_or(0));
    const auto most = static_cast<long long>(items.stack(id).value_or(0));
    if (!self_ || self_->mana < mana) {
        ToastWindow::open(manager(), tr("CANT_COMPOSE_TOAST"));
        done(false);
        return;
    }
    // A stack limit of 0, or none in the table, means no limit here. With a limit of 99, holding
    // 98 still allows a make and holding 99 refuses it.
    if (most > 0 && held(id) >= most) {
        ToastWindow::open(manager(), tr("CANT_COMPOSE_FULL"));
        done(false);
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->makeItem(
        {{"item_id", id}},
        [this, alive, done, id] {
            if (alive.expired()) return;
            events().dispatchEvent(Event(event::ITEM_CHANGED));
            // Each part flies to the product; the next step waits for the last one.
            engine::NodePtr parts = require("parts");
            // The copies are children of the parts holder, so the product's middle is turned into
            // world space and then into the holder's own space to give the flights a target.
            const engine::Vec2 target = parts->convertToNodeSpace(
                require("product_icon")->convertToWorldSpace({PART_ICON / 2, PART_ICON / 2}));
            const auto recipe = recipeOf(*app().tables().item, id);
            // Shared by the flights: each one started adds 1, each one landed takes 1 away, and
            // the one that reaches zero reports. With three parts done runs once, on the third
            // landing.
            auto left = std::make_shared<std::size_t>(0);
            const PictureSources sources = installedPictureSources();
            for (std::size_t i = 0; i < recipe.size(); ++i) {
                engine::NodePtr slot = parts->getChildByName("part_" + std::to_string(i + 1));
                if (!slot) continue;
                ++*left;
                auto copy = engine::Node::create();
                copy->setContentSize(slot->getContentSize());
                copy->setPosition(slot->getPosition());
                setItemBorder(copy, recipe[i].first, sources);
                parts->addChild(copy);
                copy->runAction(engine::Sequence::create({engine::DelayTime::create(FLY_DELAY),
                                                          engine::MoveTo::create(FLY_TIME, target),
                                                          engine::CallFunc::create([alive, copy, left, done] {
                                                              copy->removeFromParent();
                                                              if (--*left == 0 && !alive.expired())
                                                                  done(true);
                                                          })}));
            }
            // With no slot to fly from, no landing would ever report, so the make is reported here
            // and a chain can go on.
            if (*left == 0) done(true);
        },
        [alive, done] {
            if (!alive.expired()) done(false);
        });
}

void HeroEquipComposeWindow::refreshAdvanceWindows() {
    if (auto w = std::dynamic_pointer_cast<HeroAdvanceWindow>(manager().getWindow("hero_advance")))
        w->updateItemNums();
    if (auto w = std::dynamic_pointer_cast<HeroAdvanceNeedWindow>(manager().getWindow("hero_advance_need")))
        w->updateItemNums();
}

// The new progress is taken before the lists are refilled, so their rows print the tries left
// after the battle. Only the source list now on view is rebuilt.
void HeroEquipComposeWindow::afterBattleUpdate() {
    refreshHeld();
    entry_->takeProgress();
    if (view_ == View::COMPOSE && partWays_) fillSources(require("part_ways"), stack_->current(), false);
    if (view_ == View::WAYS) fillSources(require("way_list"), root_->getTableID(), true);
    drawParts();
}

// Gives null when no source list is showing or when the first row is an empty placeholder without
// children, so the guide falls back to the main button.
engine::NodePtr HeroEquipComposeWindow::firstSourceRow() const {
    engine::NodePtr holder;
    if (view_ == View::WAYS)
        holder = nodeAs<engine::Node>("way_list");
    else if (view_ == View::COMPOSE && partWays_)
        holder = nodeAs<engine::Node>("part_ways");
    if (!holder) return nullptr;
    engine::NodePtr row = engine::findNodeByName(holder, "way_row_1");
    return row && row->getChildrenCount() > 0 ? row : nullptr;
}

// Does nothing outside a forced guide. Two steps move the progress on here, while the sources step
// only places the hand and the last equip step advances in tapMain, once the piece is worn.
void HeroEquipComposeWindow::checkGuide() {
    if (!hasApp() || !isDuringForceGuide()) return;
    auto progress = [] {
        if (auto* p = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER)) p->setNextGuideID();
    };
    engine::NodePtr main = require("main_btn");
    if (isStep(GuideVersionB::CLICK_ONE_EQUIP)) {
        // Moved on first: moving on closes the overlay, and the hand must stay on the button, with
        // its tip.
        progress();
        showGuideWnd(main, {});
    } else if (isStep(GuideVersionB::CLICK_GET_WAY, GuideID::CLICK_GET_WAY)) {
        // The button opens the sources; once they show, the hand is on the first stage that drops
        // the item, which leads to that stage's detail.
        engine::NodePtr row = firstSourceRow();
        GuideWindowOptions options;
        // The tip type is set only when the hand goes to the main button, not when it points at a
        // source row.
        if (!row) options.tipType = true;
        showGuideWnd(row ? row : main, options);
    } else if (isStep(GuideVersionB::GET_BACK)) {
        // Back from the stage with the piece: the button now wears it. Placed on the next frame,
        // after the move on, so the hand outlives the overlay that the move closes.
        progress();
        // The action may run after the window has closed, so it checks the weak pointer before it
        // opens a guide overlay on the button.
        std::weak_ptr<engine::Node> alive = shared_from_this();
        main->runAction(engine::CallFunc::create([alive, main] {
            if (alive.expired()) return;
            GuideWindowOptions options;
            options.tipType = true;
            showGuideWnd(main, options);
        }));
    } else if (isStep(GuideVersionB::GET_LAST_EQUIP)) {
        GuideWindowOptions options;
        options.tipType = true;
        showGuideWnd(main, options);
    }
}

}  // namespace ozu
