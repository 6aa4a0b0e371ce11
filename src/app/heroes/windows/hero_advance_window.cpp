/*
 * Asks the player to confirm a one-key advance or a one-key wear, listing what it will spend. The
 * "is_equip" parameter picks the mode at opening, and that choice decides both the texts and the
 * action that follows. Confirming closes this window and calls the hero detail window, which must
 * still be open and does the actual work. Tapping an entry opens its sources instead.
 */
#include "app/heroes/windows/hero_advance_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/helpers/guide_functions.h"
#include "app/heroes/nodes/item_grid.h"
#include "app/heroes/windows/advance_entry_sources.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/translate.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// The one-key wear step of the first guide version, which names no other step of this window.
constexpr std::int64_t GUIDE_A_ONE_KEY_EQUIP = 200148;

// Keeps the order of the parameters and does not merge equal ids. Anything but an array gives an
// empty list, and an element lacking either whole number is skipped.
std::vector<AdvanceEntry> entriesOf(const nlohmann::json& params) {
    std::vector<AdvanceEntry> out;
    const auto it = params.find("items");
    if (it == params.end() || !it->is_array()) return out;
    for (const auto& e : *it) {
        const auto id = readWholeField(e, "table_id");
        const auto num = readWholeField(e, "item_num");
        if (id && num) out.push_back({*id, *num});
    }
    return out;
}

}  // namespace

void HeroAdvanceWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    entries_ = entriesOf(params);
    heroID_ = readWholeField(params, "hero").value_or(0);
    // Absent means an advance. When present it must be a boolean, since the JSON library's value()
    // throws on another type.
    equip_ = params.value("is_equip", false);
    std::string name;
    // The parameter is the hero's own id, and the name needs its table id, hence the way through
    // the player's heroes. If the hero is not found the name stays empty and the text is formatted
    // with that.
    if (auto id = readWholeField(params, "hero")) {
        auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        if (HeroPtr h = self ? self->getHeroByID(*id) : nullptr)
            name = app().tables().hero->name(static_cast<int>(h->getTableID()));
    }
    require<engine::Label>("des1")->setString(tr(equip_ ? "RQUIP_DESC1" : "ADVANCE_DES1"));
    require<engine::Label>("des2")->setString(formatText(tr(equip_ ? "RQUIP_DESC2" : "ADVANCE_DES2"), name));
    require<engine::Label>("des3")->setString(tr(equip_ ? "RQUIP_DESC3" : "ADVANCE_DES3"));
    // The button captions may be missing from a layout, unlike the nodes taken with require.
    if (auto label = nodeAs<engine::Label>("confirm_txt")) label->setString(tr(equip_ ? "WEAR" : "ADVANCE"));
    if (auto label = nodeAs<engine::Label>("cancel_txt")) label->setString(tr("CANCEL"));
    updateItemNums();
    onRelease(require("confirm_btn"), [this] {
        manager().hooks().playButtonSound();
        confirm();
    });
    onRelease(require("cancel_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().closeWindow(this);
    });
}

void HeroAdvanceWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    // The step has a different id in each guide version, and either one puts the hand on the
    // confirm button.
    if (nowGuideEqualTo(GUIDE_A_ONE_KEY_EQUIP) || nowGuideEqualTo(wire(GuideVersionB::ONE_KEY_EQUIP))) {
        GuideWindowOptions options;
        options.hand = GuideHand::LEFT;
        showGuideWnd(require("confirm_btn"), options);
    }
}

void HeroAdvanceWindow::updateItemNums() {
    ItemGridOptions options;
    options.perRow = PER_ROW;
    // Shows the amount to be spent, not the amount held, and uses nothing of the window, so it
    // captures nothing.
    options.caption = [](engine::Node& cell, const AdvanceEntry& e) {
        auto label = engine::Label::createWithTTF("x" + getDisplayNumber(static_cast<double>(e.num)), {}, 18);
        label->setName("num");
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(cell.getContentSize().width / 2, 12);
        cell.addChild(label);
    };
    options.tapped = [this](std::size_t index) { openEntry(index); };
    // The grid empties its holder first, so this can be called again to redraw the list.
    fillItemGrid(require("item_list"), entries_, options);
}

void HeroAdvanceWindow::openEntry(std::size_t index) {
    if (index < entries_.size()) openAdvanceEntrySources(*this, heroID_, entries_[index].id);
}

// Without an open hero detail window nothing happens and this window stays open.
void HeroAdvanceWindow::confirm() {
    auto main = std::dynamic_pointer_cast<HeroMainWindow>(manager().getWindow("hero_main"));
    if (!main) return;
    // Copied before closing, because this object may not outlive closeWindow. The shared pointer
    // to the hero window keeps that one alive for the call below.
    const bool equip = equip_;
    manager().closeWindow(this);
    if (equip)
        main->oneKeyEquip();
    else
        main->jinjie();
}

}  // namespace ozu
