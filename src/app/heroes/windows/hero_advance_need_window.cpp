/*
 * Works out what an advance still lacks and shows it as a grid of held and needed counts. Opening
 * reads the items, experience and gold from the parameters, has the model code build the shortage
 * list, and then draws it. A tap on an entry leads to its sources, while the advance button merely
 * reports the shortage and closes the window.
 */
#include "app/heroes/windows/hero_advance_need_window.h"

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/heroes/nodes/item_grid.h"
#include "app/heroes/windows/advance_entry_sources.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/translate.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr engine::Color4B SHORT_RED{230, 70, 60, 255};
constexpr engine::Color4B COUNT_WHITE{235, 235, 235, 255};

}  // namespace

// Gold is kept as the player's mana and everything else is counted in the backpack. A missing
// player or backpack counts as 0. The app must exist here, which holds because willOpen returns
// before filling the list when it does not.
long long HeroAdvanceNeedWindow::held(long long id) const {
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return 0;
    if (id == GOLD_ENTRY) return self->mana;
    return self->getBackpack() ? self->getBackpack()->getItemNumByID(id) : 0;
}

void HeroAdvanceNeedWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    heroID_ = readWholeField(params, "hero").value_or(0);
    std::vector<AdvanceEntry> items;
    if (const auto it = params.find("items"); it != params.end() && it->is_array())
        for (const auto& e : *it) {
            const auto id = readWholeField(e, "table_id");
            const auto num = readWholeField(e, "item_num");
            // An item without both whole numbers is left out; the others keep their order.
            if (id && num) items.push_back({*id, *num});
        }
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The list gets a way to ask for held counts as well as the mana, since it subtracts what the
    // player has.
    entries_ = advanceNeedList(
        items, readWholeField(params, "needExp").value_or(0), readWholeField(params, "needGold").value_or(0),
        expItemsOf(app().tables(), self ? self->getBackpack() : nullptr),
        [this](long long id) { return held(id); }, self ? self->mana : 0);
    require<engine::Label>("des")->setString(tr("ADVANCE_DES4"));
    if (auto label = nodeAs<engine::Label>("advance_txt")) label->setString(tr("ADVANCE"));
    updateItemNums();
    onRelease(require("advance_btn"), [this] {
        manager().hooks().playButtonSound();
        ToastWindow::open(manager(), tr("JINJIE_ITEM_NOT_ENOUGH"));
        // Closing comes last, because the toast still needs this window's manager.
        manager().closeWindow(this);
    });
}

void HeroAdvanceNeedWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void HeroAdvanceNeedWindow::updateItemNums() {
    ItemGridOptions options;
    options.perRow = PER_ROW;
    // The two labels meet at the middle of the cell: the held count ends there and the total
    // begins there, so they read as one text whatever their lengths.
    options.caption = [this](engine::Node& cell, const AdvanceEntry& e) {
        const long long have = held(e.id);
        const float mid = cell.getContentSize().width / 2;
        auto owned = engine::Label::createWithTTF(std::to_string(have), {}, 18);
        owned->setName("held");
        owned->setTextColor(SHORT_RED);
        owned->setAnchorPoint({1, 0.5f});
        owned->setPosition(mid, 12);
        cell.addChild(owned);
        // An entry's number is what is missing, so the total is that plus what is held: 3 held and
        // 2 missing read "3/5".
        auto total = engine::Label::createWithTTF("/" + std::to_string(e.num + have), {}, 18);
        total->setName("needed");
        total->setTextColor(COUNT_WHITE);
        total->setAnchorPoint({0, 0.5f});
        total->setPosition(mid, 12);
        cell.addChild(total);
    };
    options.tapped = [this](std::size_t index) { openEntry(index); };
    // A scroll here still opens the entry it ends on.
    options.dragBlocks = false;
    fillItemGrid(require("item_list"), entries_, options);
}

void HeroAdvanceNeedWindow::openEntry(std::size_t index) {
    // An index past the end is ignored. The gold entry passes this test and is turned away by the
    // function called here.
    if (index < entries_.size()) openAdvanceEntrySources(*this, heroID_, entries_[index].id);
}

}  // namespace ozu
