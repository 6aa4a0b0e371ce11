/*
 * Shows the trials' opening days as a sideways row of cards. The list asks buildCard for its
 * cells, which take picture, name and weekdays from the trial table. Scroll events feed a drag
 * mark that the cards' tap handlers ask, so that dragging the row can be told from tapping a card.
 * A tap opens the trial's description window.
 */
#include "app/practice/windows/daily_opendate_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/practice/practice_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

constexpr const char* OPEN_DATE_CARD_LAYOUT = "windows/main_margin/daily_practise/date_item.csb";

}  // namespace

void DailyOpendateWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    setStringByType(*require<engine::Label>("title"), manager().hooks().translate("OPEN_DATE_TITLE"),
                    wire(fontType::YELLOW_LIGHT));
    // The count is fixed by TRIALS and not read from the table, so without a table the row still
    // has five cards, showing just what their layout holds.
    list_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_HORIZONTAL, UIListView::ALIGNMENT_LEFT,
        [] { return TRIALS; }, [this](UIListView& list, int idx) { return buildCard(list, idx); });
    list_->setName("date_list");
    // Only x is passed on, as the row moves sideways.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.x);
        if (e.name == "moved") drag_.moved(e.x);
    });
    list_->reload();
}

void DailyOpendateWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Rebuilds the whole card on each call, because an item handed back by the list may have shown
// another trial.
UIListViewItemPtr DailyOpendateWindow::buildCard(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    item->removeAllChildren();
    AssetLoader& assets = manager().assets();
    engine::NodePtr card = assets.loadNodeFromJson(OPEN_DATE_CARD_LAYOUT);
    if (!card) card = engine::Node::create();
    card->setName("date_" + std::to_string(idx));
    const long long id = TRIAL_ID_BASE + idx;
    const TrialConfigTable* config = hasApp() ? app().tables().trialConfig.get() : nullptr;
    if (config) {
        if (engine::NodePtr bg = engine::findNodeByName(card, "bg")) {
            engine::SpritePtr picture = assets.loadSprite(config->cardIcon(id));
            const engine::Size box = bg->getContentSize(), own = picture->getContentSize();
            if (own.width > 0 && own.height > 0) {
                // The two scales are separate so that the picture fills the box exactly: 100 by 50
                // in a box of 200 by 200 gets 2 and 4. The size check above avoids a division by
                // zero.
                picture->setScaleX(box.width / own.width);
                picture->setScaleY(box.height / own.height);
            }
            picture->setPosition(box.width / 2, box.height / 2);
            bg->addChild(picture);
        }
        if (engine::NodePtr mark = engine::findNodeByName(card, "name_icon")) {
            engine::SpritePtr text = assets.loadSprite(config->textIcon(id));
            text->setPosition(mark->getPosition());
            // The name picture becomes a sibling of its mark, since the copied position counts in
            // the parent's space.
            if (mark->getParent()) mark->getParent()->addChild(text);
        }
        if (auto label =
                std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(card, "open_date_text"))) {
            std::vector<long long> days;
            for (double d : config->openDates(id)) days.push_back(static_cast<long long>(d));
            setStringByType(
                *label,
                openDateSentence(days, [this](std::string_view k) { return manager().hooks().translate(k); }),
                wire(fontType::BROWN_DESC));
        }
    }
    // The tap sends idx and not the table id, because the description window adds TRIAL_ID_BASE
    // itself.
    addListTap(
        card, [this] { return drag_.isMoved(); },
        [this, idx] {
            manager().hooks().playButtonSound();
            manager().openWindow("daily_dia", {{"id", idx}});
        });
    item->addContent(card);
    item->setItemSize(card->getContentSize());
    return item;
}

}  // namespace ozu
