/*
 * Runs the enchanting window from hero to slot to materials to payment. willOpen has to come
 * first, because setHero returns early without the player loaded there. setHero builds the slot
 * cells and chooseSlot seeds selection_ from the stored piece. addMaterial and removeMaterial then
 * change only selection_, and drawProgress shows its points on the chosen cell. tapEnchant and
 * tapQuickEnchant hand the work to workshop_, whose successful reply goes through afterEnchant to
 * reseed selection_ and redraw. slot_ at 0 means no choice, and most actions stop there.
 */
#include "app/enchant/windows/fumo_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/daily_consume_type.h"
#include "app/core/enums/model_type.h"
#include "app/core/font_type.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/sounds.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/build_func_table.h"
#include "app/tables/dropbox_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/label_options.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// The timer names belong to the window, not to a cell, so a touch that ends on one cell stops the
// timer whichever cell started it. A new name must also be added to stopTimers.
constexpr const char* FUMO_LONG_PRESS_TIMER = "fumo_long_press";
constexpr const char* FUMO_MINUS_START_TIMER = "fumo_minus_start";
constexpr const char* FUMO_MINUS_REPEAT_TIMER = "fumo_minus_repeat";
constexpr const char* FUMO_SPEECH_TIMER = "fumo_speech";
constexpr float FUMO_SLOT_SCALE = 0.8f;
constexpr float FUMO_SLOT_COLUMN = 120;
constexpr float FUMO_SLOT_ROW = 110;
constexpr float FUMO_ATTR_ROW = 33;
constexpr engine::Color4B FUMO_ATTR_TEXT{235, 225, 200, 255};
constexpr engine::Color4B FUMO_ATTR_BONUS{110, 230, 110, 255};

// Groups digits in threes from the right. The sign is put on last so that it is not counted as a
// digit.
std::string fumoCommas(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // For 1234567 the commas go in at 4 and then at 1, giving 1,234,567. Going right to left keeps
    // the positions still to come valid, and the test at > 0 keeps 123 from becoming ",123".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

// llround rounds halves away from zero, so 2.5 shows as 3 and -2.5 as -3.
std::string fumoWhole(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

// Searches depth first and starts with the root itself, so with duplicate names the first one in
// child order wins. A null root gives null, which lets callers pass on a failed lookup.
engine::NodePtr fumoChild(const engine::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& c : root->getChildren())
        if (engine::NodePtr found = fumoChild(c, name)) return found;
    return nullptr;
}

// Compares in the node's own coordinates, with the edges counted as inside. The node must not be
// null, so callers lock their handle first.
bool fumoInside(const engine::NodePtr& node, const engine::Touch& touch) {
    const engine::Vec2 p = node->convertToNodeSpace(touch.location);
    const engine::Size s = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// Lines listed here vanish after SPEECH_TIME. Others, such as ENCHANT_ADD_MATERIAL, stay until
// another line replaces them or the bubble is hidden by resetLayout or addMaterial.
bool fumoSpeechHides(const std::string& key) {
    return key == "ENCHANT_UNQUALIFIED" || key == "ENCHANT_MAX" || key == "ENCHANT_SUCCESS" ||
           key == "ENCHANT_OUT_OF_MATERIAL";
}

void fumoClick(SelfPlayer* self, ButtonFunctionId id) {
    if (self) self->saveClickButtonInfo(wire(id));
}

}  // namespace

// Without an app this stops after the base call and leaves self_, workshop_ and list_ null.
// setHero then refuses every hero, so the later steps that use them are not reached.
void FumoWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    workshop_ = std::make_unique<EnchantWorkshop>(app().backend(), app().models(), app().tables(),
                                                  &app().battleTables());
    const AppTables& tables = app().tables();
    const auto magicka = static_cast<int64_t>(wire(DailyConsumeType::Magicka));
    // A missing table entry gives a limit of 0, and since 0 used is already >= 0, tapQuickEnchant
    // then answers DAILY_TIMES_OVER.
    quickLimit_ = static_cast<long long>(tables.dailyConsume->getNum(magicka).value_or(0));
    quickCost_ = static_cast<long long>(tables.dailyConsume->getCost(magicka).value_or(0));
    require<engine::Label>("crystal_price")->setString(std::to_string(quickCost_));
    require<engine::Label>("title")->setString(tables.buildFunc->name(wire(BuildingType::FUMO)));
    require<engine::Button>("quick_btn")->setTitleText(ozu::tr("QUICK_FUMO"));
    require<engine::Button>("fumo_btn")->setTitleText(ozu::tr("FUMO"));
    require<engine::Button>("hero_btn")->setTitleText(ozu::tr("SELECT_FUMO_HERO"));
    require<engine::Label>("max_label")->setString(ozu::tr("ENCHANT_MAX_ALREADY_LABEL"));
    onRelease(require("hero_btn"), [this] {
        manager().hooks().playButtonSound();
        fumoClick(self_, ButtonFunctionId::FUMO_1);
        manager().openWindow("fumo_hero", nlohmann::json::object());
    });
    onRelease(require("fumo_btn"), [this] { tapEnchant(); });
    onRelease(require("quick_btn"), [this] { tapQuickEnchant(); });
    // The row count is rounded up: 13 materials give (13 + 5) / 6 = 3 rows, 6 give 1 and none give
    // 0. It is worked out from materials_ at each call, so a reload sees the new length.
    list_ = makeLazyList(
        require("material_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>((materials_.size() + CELLS_PER_ROW - 1) / CELLS_PER_ROW); },
        [this](UIListView& l, int row) { return buildRow(l, row); });
    list_->setName("material_scroll");
    // The list reports the drag here and the material cells read it from drag_, which is how they
    // tell a scroll from a tap.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.y);
        if (e.name == "moved") drag_.moved(e.y);
    });
    resetLayout();
    // The count may arrive after the window has gone, so the callback tests this weak pointer
    // before it touches any member. Until then quickCount_ keeps its starting 0.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    workshop_->loadQuickCount([this, alive](int n) {
        if (!alive.expired()) quickCount_ = n;
    });
}

void FumoWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    npcSpeak("ENCHANT_SELECT_PARTNER");
}

// The timer callbacks use this window and its nodes, so they are stopped before the popup is taken
// down and the base class closes.
void FumoWindow::willClose(const nlohmann::json& params) {
    stopTimers();
    closePopup();
    BaseWindow::willClose(params);
}

void FumoWindow::stopTimers() {
    for (const char* timer :
         {FUMO_LONG_PRESS_TIMER, FUMO_MINUS_START_TIMER, FUMO_MINUS_REPEAT_TIMER, FUMO_SPEECH_TIMER})
        unschedule(timer);
}

// Goes back to the state before a hero is chosen. The parts reappear in steps: setHero shows the
// slots and name plate, chooseSlot the panels, drawAttrs the attribute list and npcSpeak the
// bubble. Only visibility changes here; the selection is cleared by the caller.
void FumoWindow::resetLayout() {
    for (const char* node : {"slot_panel", "attr_panel", "progress_panel", "enchant_panel", "material_list",
                             "grey_backing", "bubble", "name_plate", "attr_list"})
        require(node)->setVisible(false);
    require("placeholder")->setVisible(true);
}

// Drops the countdown of the line before first. Otherwise a leftover timer from ENCHANT_SUCCESS
// could hide an ENCHANT_ADD_MATERIAL line that is meant to stay.
void FumoWindow::npcSpeak(const std::string& key) {
    unschedule(FUMO_SPEECH_TIMER);
    lastSpeech_ = key;
    setBlackLineString(*require<engine::Label>("bubble_txt"), ozu::tr(key));
    require("bubble")->setVisible(true);
    if (fumoSpeechHides(key))
        createScheduler(FUMO_SPEECH_TIMER, SPEECH_TIME, [this](BaseWindow&) {
            // The timer removes itself on its first tick, which makes it a one-shot.
            unschedule(FUMO_SPEECH_TIMER);
            require("bubble")->setVisible(false);
        });
}

// Replaces everything that depended on the previous hero, including picked materials, and builds a
// fresh row of cells. A null hero, or a call before the player is loaded, changes nothing.
void FumoWindow::setHero(const HeroPtr& hero) {
    if (!hero || !self_) return;
    resetLayout();
    hero_ = hero;
    // With slot_ at 0 chosenCell returns null, so adding, removing and enchanting all return early
    // until a slot is chosen.
    slot_ = 0;
    selection_.reset(0, 0);
    materials_.clear();
    const AppTables& tables = app().tables();
    const PictureSources sources = installedPictureSources();
    engine::NodePtr plate = require("name_plate");
    plate->removeAllChildren();
    setNameLabel(plate, hero.get(), true, sources);
    engine::NodePtr avatar = require("avatar");
    avatar->removeAllChildren();
    AvatarBorderParams p;
    p.container = avatar;
    p.hero = hero.get();
    setAvatarBorder(p, sources);
    require("avatar_bg")->setVisible(false);
    engine::NodePtr panel = require("slot_panel");
    panel->removeAllChildren();
    // The mark may still hang on one of the cell nodes just taken off the panel. Dropping it makes
    // the next touch load a new one.
    selectedMark_.reset();
    cells_.clear();
    // Every slot gets a cell, even an empty one, because slot n is looked up as cells_[n - 1].
    // Skipping empty slots would shift all the later ones.
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        auto cell = std::make_unique<EquipItem>(*tables.item, self_->getBackpack());
        cell->equipIndex = slot;
        // An empty slot gives null: the cell then gets no item and its cover stays visible.
        Item* piece = hero->getEquipByIndex(slot, *tables.hero, *tables.item, self_->getBackpack());
        if (piece) cell->setParams(*piece);
        engine::NodePtr node = cell->node();
        node->setName("slot_" + std::to_string(slot));
        if (engine::NodePtr cover = fumoChild(node, "cover")) cover->setVisible(!piece);
        node->setScale(FUMO_SLOT_SCALE);
        // Slots fill columns of two, odd above even. Slot 1 is at (0, 110), slot 2 at (0, 0), slot
        // 3 at (120, 110) and slot 6 at (240, 0).
        const int column = (slot - 1) / 2;
        const bool upper = slot % 2 == 1;
        node->setPosition({static_cast<float>(column) * FUMO_SLOT_COLUMN, upper ? FUMO_SLOT_ROW : 0});
        panel->addChild(node);
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        // The raw pointer survives growth of cells_, since the vector moves the unique_ptr and not
        // the cell. It is valid only while the cell stays in cells_.
        EquipItem* raw = cell.get();
        engine::NodeHandle handle = node;
        listener->onBegan = [this, raw, handle](const engine::Touch&) {
            // Empty slots and pieces not yet collected refuse the touch. chooseSlot repeats the
            // test because it is public and can be called without a touch.
            if (!raw->hasItem() || !raw->getEquipItem().isCollected()) return false;
            engine::NodePtr n = handle.lock();
            if (!n) return false;
            // One mark serves all the slots: it is loaded at the first touch and then moved about.
            // Loading may give null, so the mark is tested again before use.
            if (!selectedMark_) {
                selectedMark_ = app().assets().loadSprite(SELECTED_MARK);
                if (selectedMark_) {
                    selectedMark_->setScale(0.92f);
                    selectedMark_->setName("selected_mark");
                }
            }
            if (selectedMark_) {
                // The mark has to leave its old cell before it can be added to another, as a node
                // has one parent at a time.
                if (selectedMark_->getParent()) selectedMark_->removeFromParent();
                const engine::Size s = n->getContentSize();
                selectedMark_->setPosition({s.width / 2, s.height / 2});
                n->addChild(selectedMark_);
            }
            return true;
        };
        // Choosing waits for the release, and only a release inside the cell counts, so sliding
        // off the slot leaves the choice as it was.
        listener->onEnded = [this, slot, handle](const engine::Touch& touch) {
            if (engine::NodePtr n = handle.lock(); n && fumoInside(n, touch)) chooseSlot(slot);
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
        cells_.push_back(std::move(cell));
    }
    panel->setVisible(true);
    plate->setVisible(true);
}

// Turns the 1-based slot_ into an index, so slot 3 gives cells_[2]. Null means no slot is chosen,
// and callers use it as that test.
EquipItem* FumoWindow::chosenCell() {
    return slot_ >= 1 && slot_ <= static_cast<int>(cells_.size())
               ? cells_[static_cast<std::size_t>(slot_ - 1)].get()
               : nullptr;
}

// Makes a slot the current one and starts a new selection from its stored points. slot_ keeps the
// old number until the old cell has been restored, since both chosenCell and the stored lookup
// depend on it. Choosing the same slot again also drops its picked materials.
void FumoWindow::chooseSlot(int slot) {
    if (!hero_ || slot < 1 || slot > static_cast<int>(cells_.size())) return;
    EquipItem& cell = *cells_[static_cast<std::size_t>(slot - 1)];
    if (!cell.hasItem() || !cell.getEquipItem().isCollected()) return;
    manager().hooks().playButtonSound();
    const AppTables& tables = app().tables();
    const Backpack* bag = self_->getBackpack();
    // What was picked for the slot before is dropped; its cell shows the stored points again.
    if (EquipItem* before = chosenCell())
        if (Item* stored = hero_->getEquipByIndex(slot_, *tables.hero, *tables.item, bag))
            before->setParams(*stored);
    closePopup();
    Item* stored = hero_->getEquipByIndex(slot, *tables.hero, *tables.item, bag);
    if (!stored) return;
    cell.setParams(*stored);
    // A maximum of 0 stars means the piece cannot be enchanted. slot_ and the selection go back to
    // empty, so the buttons do nothing even if an enchantable slot was chosen before.
    if (cell.getEquipItem().getMaxFumoStar() == 0) {
        npcSpeak("ENCHANT_UNQUALIFIED");
        for (const char* node :
             {"enchant_panel", "attr_panel", "progress_panel", "material_list", "grey_backing"})
            require(node)->setVisible(false);
        require("placeholder")->setVisible(true);
        slot_ = 0;
        selection_.reset(0, 0);
        return;
    }
    slot_ = slot;
    // The selection starts at the points the piece already has, with the total as its ceiling. No
    // materials are picked yet.
    selection_.reset(stored->moneng_, stored->getTotalFumo());
    for (const char* node : {"progress_panel", "enchant_panel", "attr_panel", "grey_backing"})
        require(node)->setVisible(true);
    require("placeholder")->setVisible(false);
    // A piece with 300 of 300 points counts as finished, one with 299 does not. A finished piece
    // shows max_label in place of the prices and gets no material list.
    const bool top = selection_.working() >= selection_.total();
    npcSpeak(top ? "ENCHANT_MAX_ALREADY" : "ENCHANT_ADD_MATERIAL");
    require("material_list")->setVisible(!top);
    for (const char* node : {"mana_price", "mana_icon", "crystal_price", "crystal_icon", "progress_num"})
        require(node)->setVisible(!top);
    require("max_label")->setVisible(top);
    if (!top) {
        buildMaterials();
        reloadMaterials(false);
    }
    drawProgress();
    drawAttrs();
}

// Writes the selection's points into the cell's item, so stars, level and progress are all worked
// out as if the picks were already spent. The hero's stored piece is not written to here.
void FumoWindow::drawProgress() {
    EquipItem* cell = chosenCell();
    if (!cell) return;
    Item& copy = cell->getEquipItem();
    copy.moneng_ = selection_.working();
    cell->drawStars();
    const int top = copy.getMaxFumoStar();
    const int reached = copy.getFumoLev();
    // The bar aims at the star after the one reached, and at the last star once that is reached.
    // With 2 of 5 reached, next is 3 and the need is entry 2; with 5 of 5 it stays 5 and uses
    // entry 4. A next of 0 skips the lookup, which would otherwise be at index -1.
    const int next = reached >= top ? top : reached + 1;
    const double need = next >= 1 ? copy.getFumoNeed()[static_cast<std::size_t>(next - 1)] : 0;
    const double progress = copy.getCurrentLevelMoneng();
    // Progress 30 of a need of 120 gives 25 percent. The cap holds the bar at 100, and a need of 0
    // gives an empty bar instead of a division by zero.
    require<engine::LoadingBar>("progress_bar")
        ->setPercent(need > 0 ? static_cast<float>(std::min(progress / need * 100, 100.0)) : 0);
    require<engine::Label>("progress_num")->setString(fumoWhole(progress) + "/" + fumoWhole(need));
    require<engine::Label>("progress_title")
        ->setString(formatText(ozu::tr("FUMO_TO"), static_cast<long long>(next)));
    const double applied = selection_.applied();
    auto price = require<engine::Label>("mana_price");
    if (applied > 0) {
        // Must round in the same way as tapEnchant, or the price shown and the price checked could
        // differ. With 12.5 points at a rate of 3, 37.5 becomes 38.
        const auto mana =
            static_cast<long long>(std::llround(applied * app().tables().item->fumoMana(copy.getTableID())));
        // Red means the price is above the player's mana. An exact match stays yellow, which
        // agrees with tapEnchant letting it through.
        setStringByType(*price, fumoCommas(mana),
                        wire(mana > self_->mana ? fontType::RED : fontType::YELLOW_LIGHT));
        // The icon follows the label, so a hidden price does not leave an icon standing alone.
        require("mana_icon")->setVisible(price->isVisible());
    } else {
        setStringByType(*price, ozu::tr("NO_MATERIAL"), wire(fontType::GRAY_SYSTEM));
        require("mana_icon")->setVisible(false);
    }
}

// Reads the stored piece and not the cell's working item, so picking materials does not alter
// these rows. They change after an enchant has succeeded, when afterEnchant calls this again.
void FumoWindow::drawAttrs() {
    if (!hero_ || !slot_) return;
    const AppTables& tables = app().tables();
    Item* stored = hero_->getEquipByIndex(slot_, *tables.hero, *tables.item, self_->getBackpack());
    if (!stored) return;
    require<engine::Label>("equip_name")->setString(stored->getName());
    engine::NodePtr list = require("attr_list");
    list->removeAllChildren();
    const Item::AttrMap bonus = stored->getFumoAttr();
    // Rows are placed by their middle, so the first sits half a row below the top. In a list 200
    // high the first two are at 183.5 and 150.5.
    float y = list->getContentSize().height - FUMO_ATTR_ROW / 2;
    for (const auto& [id, value] : stored->getAttr()) {
        const std::string* name = tables.attr->name(id);
        std::string text = (name ? *name : std::string()) + ":" + fumoWhole(value);
        engine::LabelPtr row = app().assets().loadLabel(labelOptions(text, 20, FUMO_ATTR_TEXT));
        row->setAnchorPoint({0, 0.5f});
        row->setPosition({10, y});
        list->addChild(row);
        // A bonus is shown beside an attribute the piece itself has; a bonus id absent from
        // getAttr gets no row.
        if (auto b = bonus.find(id); b != bonus.end()) {
            engine::LabelPtr plus =
                app().assets().loadLabel(labelOptions("+" + fumoWhole(b->second), 20, FUMO_ATTR_BONUS));
            plus->setAnchorPoint({0, 0.5f});
            // The attribute text starts at 10 and ends at 10 plus its width, so this leaves a gap
            // of 10 before the bonus.
            plus->setPosition({20 + row->getContentSize().width, y});
            list->addChild(plus);
        }
        y -= FUMO_ATTR_ROW;
    }
    list->setVisible(true);
}

// An item the table gives no points for counts as 0.
double FumoWindow::pointsOf(long long itemID) const {
    return app().tables().item->moneng(itemID).value_or(0);
}

// With no player or no bag the answer is 0 held, which is the supply that addMaterial passes to
// the selection.
long long FumoWindow::heldOf(long long itemID) const {
    const Backpack* bag = self_ ? self_->getBackpack() : nullptr;
    return bag ? bag->getItemNumByID(itemID) : 0;
}

// buildRow indexes materials_, so each rebuild has to be followed by reloadMaterials, or the rows
// on screen belong to the old list.
void FumoWindow::buildMaterials() {
    const Backpack* bag = self_ ? self_->getBackpack() : nullptr;
    materials_ = bag ? enchantMaterials(*bag, *app().tables().item) : std::vector<BagEntryPtr>{};
}

// Throws away all the cells and rows and builds them again from materials_. The scroll position is
// read first because the reload may replace or move the scroll node.
void FumoWindow::reloadMaterials(bool keepScroll) {
    const engine::NodePtr& scroll = list_->getScrollNode();
    const std::optional<engine::Vec2> at =
        keepScroll && scroll ? std::optional(scroll->getPosition()) : std::nullopt;
    // Both holders are emptied before the reload, since buildRow fills them again with the new
    // cells.
    materialCells_.clear();
    liveCells_.clear();
    list_->removeAllItems();
    list_->reload();
    if (at && list_->getScrollNode()) {
        // A list that has become shorter than the place it stood at shows its end.
        const float lowest =
            list_->getViewRect().size.height - list_->getScrollNode()->getContentSize().height;
        // With a view 260 high and content of 390, lowest is -130, so a saved -200 becomes -130.
        // If the content is only 130 high, lowest is +130, min turns it into 0, and the list rests
        // at 0.
        list_->scrollTo(at->x, std::max(at->y, std::min(0.0f, lowest)));
    }
}

// Rows count from 1. With 8 materials row 1 takes entries 0 to 5, and row 2 takes 6 and 7 and then
// breaks off. A used row item is taken again if the list has one to spare.
UIListViewItemPtr FumoWindow::buildRow(UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    const float width = list.getViewRect().size.width;
    holder->setContentSize({width, ROW_HEIGHT});
    for (int k = 0; k < CELLS_PER_ROW; ++k) {
        const auto at = static_cast<std::size_t>((row - 1) * CELLS_PER_ROW + k);
        if (at >= materials_.size()) break;
        auto cell = std::make_shared<FumoItem>();
        cell->setParams(materials_[at]);
        // The count comes from the selection and not from an earlier cell, so a row built again
        // still shows what was picked.
        cell->updateNums(selection_.count(materials_[at]->itemID));
        const float slotWidth = width / CELLS_PER_ROW;
        // Each cell gets a sixth of the width, with the icon's middle on the middle of its share.
        // At a width of 720 the middles fall at 60, 180, 300 and so on.
        cell->node()->setPosition({slotWidth * (static_cast<float>(k) + 0.5f) - FumoItem::ICON_WIDTH / 2, 8});
        holder->addChild(cell->node());
        bindMaterialCell(cell);
        bindMinus(cell);
        materialCells_[materials_[at]->itemID] = cell;
        liveCells_.push_back(cell);
    }
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

// Gives a cell its three gestures: a tap adds one unit, a long press opens the popup, and a drag
// does neither. The listener holds the cell and node weakly, so it does not keep a discarded cell
// alive.
void FumoWindow::bindMaterialCell(const std::shared_ptr<FumoItem>& cell) {
    auto listener = std::make_shared<engine::TouchListener>();
    // The touch is left for the list as well, which needs it to scroll.
    listener->swallowTouches = false;
    std::weak_ptr<FumoItem> weak = cell;
    engine::NodeHandle handle = cell->node();
    auto icon = [handle] {
        engine::NodePtr n = handle.lock();
        return n ? fumoChild(n, "icon") : nullptr;
    };
    listener->onBegan = [this, weak, handle, icon](const engine::Touch& touch) {
        auto c = weak.lock();
        engine::NodePtr n = handle.lock();
        if (!c || !n) return false;
        // The minus control's corner is the minus control's.
        const engine::Vec2 p = n->convertToNodeSpace(touch.location);
        // A touch at (90, 90) is refused while the minus shows, so it does not add a unit as well
        // as remove one. With the minus hidden the same spot adds.
        if (c->minusShown() && p.x >= 67 && p.x <= 116 && p.y >= 65 && p.y <= 117) return false;
        if (engine::NodePtr i = icon()) i->setScale(0.9f);
        createScheduler(FUMO_LONG_PRESS_TIMER, LONG_PRESS, [this, weak](BaseWindow&) {
            unschedule(FUMO_LONG_PRESS_TIMER);
            if (auto held = weak.lock()) openPopup(held);
        });
        return true;
    };
    listener->onMoved = [this, icon](const engine::Touch&) {
        // The distance is judged by drag_, which the list feeds. Once it counts as a drag, the
        // icon returns to full size and the long press is called off.
        if (!drag_.isMoved()) return;
        if (engine::NodePtr i = icon()) i->setScale(1);
        unschedule(FUMO_LONG_PRESS_TIMER);
    };
    listener->onEnded = [this, weak, icon](const engine::Touch&) {
        unschedule(FUMO_LONG_PRESS_TIMER);
        if (engine::NodePtr i = icon()) i->setScale(1);
        auto c = weak.lock();
        // After a long press popup_ is set, so lifting the finger from that same press does not
        // add a unit.
        if (!c || drag_.isMoved() || popup_) return;
        manager().hooks().playButtonSound();
        addMaterial(c->getFumoItem()->itemID, 1);
    };
    listener->onCancelled = [this, icon](const engine::Touch&) {
        unschedule(FUMO_LONG_PRESS_TIMER);
        if (engine::NodePtr i = icon()) i->setScale(1);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(cell->node(), listener);
}

// A short tap takes one unit away, and holding takes units away repeatedly. The callbacks carry
// the item id by value and so do not need the cell to exist.
void FumoWindow::bindMinus(const std::shared_ptr<FumoItem>& cell) {
    engine::NodePtr minus = fumoChild(cell->node(), "minus");
    if (!minus) return;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    const long long id = cell->getFumoItem()->itemID;
    engine::NodeHandle handle = minus;
    listener->onBegan = [this, id, handle](const engine::Touch&) {
        engine::NodePtr m = handle.lock();
        if (!m || !m->isVisible()) return false;
        // Each touch starts the repeat from the beginning, so an earlier long hold has no effect
        // on this one.
        minusCounter_ = 0;
        // Works in two stages: this timer waits out the long press once, then starts the faster
        // one that does the removing.
        createScheduler(FUMO_MINUS_START_TIMER, LONG_PRESS, [this, id](BaseWindow&) {
            unschedule(FUMO_MINUS_START_TIMER);
            createScheduler(FUMO_MINUS_REPEAT_TIMER, MINUS_REPEAT, [this, id](BaseWindow&) {
                // minusRepeatUnits decides from the counter how many units this tick removes,
                // which may be none. removeMaterial changes nothing when the selection has no unit
                // to give back.
                for (int n = minusRepeatUnits(minusCounter_); n > 0; --n) removeMaterial(id);
            });
        });
        return true;
    };
    listener->onMoved = [this](const engine::Touch&) {
        // A drag calls off only the waiting stage. A repeat already running goes on until the
        // touch ends or is cancelled.
        if (drag_.isMoved()) unschedule(FUMO_MINUS_START_TIMER);
    };
    // Both timers are stopped wherever the finger lifts, as the hold may be in either stage. A
    // release on the control then removes one unit, also after a repeat.
    listener->onEnded = [this, id, handle](const engine::Touch& touch) {
        unschedule(FUMO_MINUS_START_TIMER);
        unschedule(FUMO_MINUS_REPEAT_TIMER);
        if (engine::NodePtr m = handle.lock(); m && fumoInside(m, touch)) removeMaterial(id);
    };
    listener->onCancelled = [this](const engine::Touch&) {
        unschedule(FUMO_MINUS_START_TIMER);
        unschedule(FUMO_MINUS_REPEAT_TIMER);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(minus, listener);
}

// Shows the bulk-add popup above a cell. An unseen full-size layer lies just below it at depth
// 100, takes the touches that miss the popup, and closes it when they end.
void FumoWindow::openPopup(const std::shared_ptr<FumoItem>& cell) {
    closePopup();
    popupCell_ = cell;
    auto catcher = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, 1280, 720);
    catcher->setName("fumo_popup_catcher");
    auto catching = std::make_shared<engine::TouchListener>();
    catching->swallowTouches = true;
    catching->onBegan = [](const engine::Touch&) { return true; };
    catching->onEnded = [this](const engine::Touch&) { closePopup(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(catcher, catching);
    addChild(catcher, 100);
    popupCatcher_ = catcher;
    popup_ = app().assets().loadNodeFromJson(POPUP_LAYOUT);
    if (!popup_) return;
    popup_->setName("fumo_add_item");
    // The cell sits inside the scrolled list while the popup is a child of the window, so the top
    // middle of the icon goes through world coordinates to the window's own.
    const engine::Vec2 world =
        cell->node()->convertToWorldSpace({FumoItem::ICON_WIDTH / 2, FumoItem::ICON_HEIGHT});
    popup_->setPosition(convertToNodeSpace(world));
    addChild(popup_, 101);
    const long long id = cell->getFumoItem()->itemID;
    const std::pair<const char*, long long> adds[] = {{"add_10_btn", 10}, {"add_100_btn", 100}};
    for (const auto& [name, n] : adds) {
        // n = n copies the number into the callback, as the adds array is gone by the time the
        // button is pressed. These two buttons leave the popup open for more presses.
        if (engine::NodePtr b = fumoChild(popup_, name))
            onRelease(b, [this, id, n = n] {
                manager().hooks().playButtonSound();
                addMaterial(id, n);
            });
    }
    if (engine::NodePtr b = fumoChild(popup_, "add_max_btn"))
        onRelease(b, [this, id] {
            manager().hooks().playButtonSound();
            closePopup();
            // The max button is a request for 1000 units, and the selection also gets the number
            // held.
            addMaterial(id, 1000);
        });
}

// May be called with nothing open. Clearing popup_ matters as much as removing the node, because
// material cells ignore taps while it is set.
void FumoWindow::closePopup() {
    if (popup_) popup_->removeFromParent();
    if (popupCatcher_) popupCatcher_->removeFromParent();
    popup_.reset();
    popupCatcher_.reset();
    popupCell_.reset();
}

// Asks the selection to take up to n units and shows the outcome. When the piece is already at the
// top, nothing is redrawn and the spoken line is all that happens.
void FumoWindow::addMaterial(long long itemID, long long n) {
    EquipItem* cell = chosenCell();
    if (!cell) return;
    const EnchantSelection::Added added = selection_.add(itemID, pointsOf(itemID), heldOf(itemID), n);
    if (added == EnchantSelection::Added::AT_TOP) {
        npcSpeak("ENCHANT_MAX");
        return;
    }
    // The old line goes before the next may be spoken; the other way round, the out-of-material
    // line would be hidden at once. That case does not return, so progress and count are redrawn
    // too.
    unschedule(FUMO_SPEECH_TIMER);
    require("bubble")->setVisible(false);
    if (added == EnchantSelection::Added::OUT_OF_MATERIAL) npcSpeak("ENCHANT_OUT_OF_MATERIAL");
    drawProgress();
    // An item with no live cell gives null here and is skipped; buildRow reads the count when its
    // row is made.
    if (auto c = materialCells_[itemID].lock()) c->updateNums(selection_.count(itemID));
}

void FumoWindow::removeMaterial(long long itemID) {
    if (!chosenCell() || !selection_.removeOne(itemID, pointsOf(itemID))) return;
    drawProgress();
    if (auto c = materialCells_[itemID].lock()) c->updateNums(selection_.count(itemID));
}

// Pays mana for the picked materials. It does nothing without a slot, without picks, or while an
// earlier request is unanswered.
void FumoWindow::tapEnchant() {
    fumoClick(self_, ButtonFunctionId::FUMO_2);
    EquipItem* cell = chosenCell();
    if (!cell || selection_.empty() || pending_ || !hero_) return;
    const double rate = app().tables().item->fumoMana(cell->getEquipItem().getTableID());
    const auto price = static_cast<long long>(std::llround(selection_.applied() * rate));
    // The price may use up the mana exactly: with a price of 38, 38 mana goes through and 37
    // brings up the alert.
    if (self_->mana < price) {
        AlertWindow::open(manager(), AlertType::YES_NO, {ozu::tr("JINBI_ABSENCE")},
                          [this](std::optional<bool> yes) {
                              if (yes.value_or(false))
                                  manager().openWindow("golden_hand", nlohmann::json::object());
                          });
        return;
    }
    // Set before the request goes out, so a reply that comes back within the call can clear it and
    // is not overwritten.
    pending_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    workshop_->enchant(hero_->getHeroID(), slot_, selection_,
                       [this, alive](const EnchantWorkshop::Result& r) {
                           if (alive.expired()) return;
                           // Cleared before the result is looked at, so a failed request can be
                           // tried again. The picks are still there in that case.
                           pending_ = false;
                           if (!r.ok) return;
                           playSound(r.newStar ? "ui_duanzao02" : "ui_duanzao01");
                           afterEnchant(r.points, false);
                       });
}

// Enchants for crystals without using the picked materials. The daily limit and the ceiling are
// tested before the player is asked; the crystals are tested after a yes.
void FumoWindow::tapQuickEnchant() {
    manager().hooks().playButtonSound();
    fumoClick(self_, ButtonFunctionId::FUMO_3);
    if (!chosenCell() || pending_ || !hero_) return;
    // With a limit of 1, a count of 0 goes on and a count of 1 is refused.
    if (quickCount_ >= quickLimit_) {
        ToastWindow::open(manager(), ozu::tr("DAILY_TIMES_OVER"));
        return;
    }
    if (selection_.working() >= selection_.total()) {
        npcSpeak("ENCHANT_MAX");
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {ozu::tr("DAILY_FUMO_INFO")},
                      [this, alive](std::optional<bool> yes) {
                          // The answer comes later, so the window, hero and slot are tested again
                          // and not taken over from the time of the tap.
                          if (alive.expired() || !yes.value_or(false) || !hero_ || !chosenCell()) return;
                          if (self_->crystal < quickCost_) {
                              AlertWindow::open(manager(), AlertType::YES_NO, {ozu::tr("ZUANSHI_ABSENCE")},
                                                [this](std::optional<bool> y) {
                                                    if (y.value_or(false))
                                                        manager().openWindow("vip", {{"windowState", true}});
                                                });
                              return;
                          }
                          pending_ = true;
                          // Only the hero and slot are sent, unlike tapEnchant, which passes the
                          // selection too.
                          workshop_->quickEnchant(hero_->getHeroID(), slot_,
                                                  [this, alive](const EnchantWorkshop::Result& r) {
                                                      if (alive.expired()) return;
                                                      pending_ = false;
                                                      if (!r.ok) return;
                                                      afterEnchant(r.points, true);
                                                  });
                      });
}

// Brings the window into line with a successful enchant. The selection is reseeded before
// drawProgress, which reads it, and the cell takes the stored piece before that function writes
// the new points into it.
void FumoWindow::afterEnchant(double points, bool quick) {
    EquipItem* cell = chosenCell();
    if (!cell || !hero_) return;
    const AppTables& tables = app().tables();
    // The daily count is raised here and not when the request is sent, so a failed quick enchant
    // does not use up a turn.
    if (quick) ++quickCount_;
    // Empties the picks and makes the returned points the new start; the ceiling stays the same
    // for the same piece.
    selection_.reset(points, selection_.total());
    if (Item* stored = hero_->getEquipByIndex(slot_, *tables.hero, *tables.item, self_->getBackpack()))
        cell->setParams(*stored);
    drawAttrs();
    drawProgress();
    buildMaterials();
    // An ordinary enchant keeps the list where the player had scrolled it, while a quick one does
    // not restore the position.
    reloadMaterials(!quick);
    npcSpeak("ENCHANT_SUCCESS");
}

}  // namespace ozu
