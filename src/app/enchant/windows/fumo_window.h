/*
 * Declares the enchanting window, which keeps one choice at a time: a hero, a slot and the
 * materials picked for it. The public actions can be called directly as well as from touches, so
 * they check their own preconditions. The picks live in selection_ apart from the stored piece,
 * and the private draw and build methods turn that state into what is on screen.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/enchant/models/enchant_rules.h"
#include "app/enchant/models/enchant_workshop.h"
#include "app/enchant/nodes/enchant_cells.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// "fumo": the enchanting workshop. A hero is chosen, then one of its six slots, and materials
// from the bag are fed into the slot's piece for mana; once a day a quick enchant for crystals.
class FumoWindow : public BaseWindow {
public:
    // Lists the layout nodes that the code looks up by name. The array size is written out, so it
    // has to change along with the list.
    static constexpr std::array<std::string_view, 26> REQUIRED_NODES{
        "title",        "placeholder",  "hero_btn",      "name_plate",   "avatar",         "avatar_bg",
        "slot_panel",   "attr_panel",   "equip_name",    "attr_list",    "progress_panel", "progress_title",
        "progress_bar", "progress_num", "enchant_panel", "mana_icon",    "mana_price",     "fumo_btn",
        "quick_btn",    "crystal_icon", "crystal_price", "grey_backing", "material_list",  "bubble",
        "bubble_txt",   "max_label"};
    static constexpr const char* POPUP_LAYOUT = "windows/main_building/fumo_window/fumo_add_item.csb";
    static constexpr const char* SELECTED_MARK = "images/quality/icon_selected.png";
    static constexpr int CELLS_PER_ROW = 6;
    static constexpr float ROW_HEIGHT = 130;
    // Far enough that a slightly unsteady finger still counts as a tap on a material.
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float LONG_PRESS = 1;
    // A twentieth of LONG_PRESS, so a held minus ticks twenty times in the span of the first wait.
    static constexpr float MINUS_REPEAT = 0.05f;
    static constexpr float SPEECH_TIME = 3;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // Needs willOpen to have run; drops any slot and picks.
    void setHero(const HeroPtr& hero);
    void npcSpeak(const std::string& key);

    // What the player does, as the controls call it.
    void chooseSlot(int slot);
    // Has an effect only with a slot chosen; n is the number of units asked for.
    void addMaterial(long long itemID, long long n);
    void removeMaterial(long long itemID);
    void tapEnchant();
    void tapQuickEnchant();

    const HeroPtr& hero() const { return hero_; }
    int chosenSlot() const { return slot_; }
    const EnchantSelection& selection() const { return selection_; }
    const std::vector<BagEntryPtr>& materials() const { return materials_; }
    int quickCount() const { return quickCount_; }
    const std::string& lastSpeech() const { return lastSpeech_; }

private:
    void resetLayout();
    void drawProgress();
    void drawAttrs();
    void buildMaterials();
    void reloadMaterials(bool keepScroll);
    UIListViewItemPtr buildRow(UIListView& list, int row);
    void bindMaterialCell(const std::shared_ptr<FumoItem>& cell);
    void bindMinus(const std::shared_ptr<FumoItem>& cell);
    void openPopup(const std::shared_ptr<FumoItem>& cell);
    void closePopup();
    void afterEnchant(double points, bool quick);
    void stopTimers();
    double pointsOf(long long itemID) const;
    long long heldOf(long long itemID) const;
    EquipItem* chosenCell();

    // Not owned; null until willOpen has loaded the player.
    SelfPlayer* self_ = nullptr;
    std::unique_ptr<EnchantWorkshop> workshop_;
    HeroPtr hero_;
    // Slot n is at index n - 1, and the touch listeners point into these cells.
    std::vector<std::unique_ptr<EquipItem>> cells_;
    // 0 for none, otherwise counted from 1.
    int slot_ = 0;
    EnchantSelection selection_;
    std::vector<BagEntryPtr> materials_;
    // Finds the cell to refresh when an item's count changes. The pointers are weak, so an entry
    // may outlast its cell.
    std::map<long long, std::weak_ptr<FumoItem>> materialCells_;
    // Owns the material cells; the map and the listeners hold them only weakly, so without this
    // they would end with buildRow.
    std::vector<std::shared_ptr<FumoItem>> liveCells_;
    int quickCount_ = 0;
    long long quickLimit_ = 0;
    long long quickCost_ = 0;
    std::string lastSpeech_;
    UIListViewPtr list_;
    DragMark drag_{DRAG_DISTANCE};
    engine::NodePtr selectedMark_;
    engine::NodePtr popup_;
    engine::NodePtr popupCatcher_;
    std::weak_ptr<FumoItem> popupCell_;
    // True from sending an enchant until its reply, to keep a second one from starting.
    bool pending_ = false;
    // State of the held minus, set back to 0 at each touch.
    double minusCounter_ = 0;
};

}  // namespace ozu
