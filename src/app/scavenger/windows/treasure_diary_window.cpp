/*
 * Shows the scavenging diary as a scrolling list of title bars and event rows. The constructor
 * turns the opening parameters into rows, and willOpen draws them once from top to bottom.
 * diaryRowHeight is used both for the total height and for placing each row, so the two always
 * agree.
 */
#include "app/scavenger/windows/treasure_diary_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/time_helpers.h"
#include "app/helpers/prompts.h"
#include "app/tables/app_tables.h"
#include "app/tables/treasure_tables.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

namespace {

constexpr float DIARY_TITLE_H = 44, DIARY_ROW_H = 100, DIARY_LINE_H = 50, DIARY_GAP = 6, DIARY_ICON = 50;

// Null for a title and for kinds without a text of their own; drawRows then leaves out the time,
// description and action lines.
const char* diaryDescribe(DiaryRowKind kind) {
    switch (kind) {
        case DiaryRowKind::NORMAL:
            return "TREASURE_FINISH";
        case DiaryRowKind::CHEST:
            return "TREASURE_GET_CHEST";
        case DiaryRowKind::BATTLE_WIN:
            return "TREASURE_WIN";
        case DiaryRowKind::BATTLE_LOSE:
            return "TREASURE_LOSE";
        default:
            return nullptr;
    }
}

// Must cover the same kinds as diaryDescribe: drawRows tests only that one for null before it uses
// this result.
const char* diaryAction(DiaryRowKind kind) {
    switch (kind) {
        case DiaryRowKind::NORMAL:
            return "TREASURE_NORMAL_ACT";
        case DiaryRowKind::CHEST:
            return "TREASURE_CHEST_ACT";
        case DiaryRowKind::BATTLE_WIN:
            return "TREASURE_WIN_ACT";
        case DiaryRowKind::BATTLE_LOSE:
            return "TREASURE_LOSE_ACT";
        default:
            return nullptr;
    }
}

// Anchored at the left edge and vertical middle, so texts of different length start at the same x.
engine::LabelPtr diaryText(const engine::NodePtr& parent, const std::string& name, const std::string& value,
                           float size, engine::Vec2 at, fontType type) {
    auto l = engine::Label::createWithTTF("", "", size);
    l->setName(name);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(at);
    setStringByType(*l, value, wire(type));
    parent->addChild(l);
    return l;
}

// Up to two awards fit the basic row of 100. Three need two lines, 100 + 50 = 150, and five need
// three, 200. The line count is at least 1, which keeps the unsigned subtraction from wrapping.
float diaryRowHeight(const DiaryRow& row) {
    if (row.kind == DiaryRowKind::TITLE) return DIARY_TITLE_H;
    const std::size_t lines = row.awards.size() > 2 ? (row.awards.size() + 1) / 2 : 1;
    return DIARY_ROW_H + (lines - 1) * DIARY_LINE_H;
}

}  // namespace

// The parameters go to the base as they are, not moved, because diaryRows still reads them
// afterwards.
TreasureDiaryWindow::TreasureDiaryWindow(WindowManager& manager, std::optional<std::string> name,
                                         nlohmann::json params)
    : BaseWindow(manager, std::move(name), params), rows_(diaryRows(params)) {}

void TreasureDiaryWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    setStringByType(*require<engine::Label>("title"), manager().hooks().translate("TRASH_DIALOG"),
                    wire(fontType::WHITE_TITLE));
    onRelease(require("close_btn"), [this] { manager().closeWindow(this); });
    drawRows();
}

void TreasureDiaryWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void TreasureDiaryWindow::drawRows() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    auto list = require<engine::ScrollView>("list");
    list->getInnerContainer()->removeAllChildren();
    const engine::Size view = list->getContentSize();
    float total = 0;
    for (const DiaryRow& row : rows_) total += diaryRowHeight(row) + DIARY_GAP;
    // Never less than the view, so that a short diary starts at the top and not at the bottom.
    const float height = std::max(view.height, total);
    list->setInnerContainerSize({view.width, height});
    const TreasureLocationTable& places = *app().tables().treasureLocation;
    const TreasureTypeTable& kinds = *app().tables().treasureType;
    // Positions count up from the bottom, so y starts at the full height and drops before each
    // row. In a view of 400, a title gets 400 - 50 = 350 and a plain row after it 350 - 106 = 244.
    float y = height;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const DiaryRow& row = rows_[i];
        const float h = diaryRowHeight(row);
        y -= h + DIARY_GAP;
        auto cell =
            engine::LayerColor::create(row.kind == DiaryRowKind::TITLE ? engine::Color4B{120, 90, 60, 255}
                                                                       : engine::Color4B{222, 206, 172, 255},
                                       view.width, h);
        cell->setName("diary_row_" + std::to_string(i + 1));
        cell->setPosition({0, y});
        list->getInnerContainer()->addChild(cell);
        if (row.kind == DiaryRowKind::TITLE) {
            diaryText(cell, "title_text", places.name(row.location) + " " + kinds.name(row.treasureType), 24,
                      {16, h / 2}, fontType::YELLOW_LIGHT);
            // A title has no texts or awards beyond its place and type names.
            continue;
        }
        if (const char* d = diaryDescribe(row.kind)) {
            diaryText(cell, "time_text", getDateInWords(static_cast<double>(row.time)), 20, {16, h - 20},
                      fontType::BROWN_DESC);
            diaryText(cell, "desc_text", tr(d), 22, {200, h - 20}, fontType::BLACK_TEXT);
            const bool colon = row.kind != DiaryRowKind::BATTLE_LOSE;
            diaryText(cell, "act_text", tr(diaryAction(row.kind)) + (colon ? ":" : ""), 22, {16, h - 50},
                      fontType::BROWN_DESC);
        }
        // Two awards a line, odd ones left; the row grows a line per pair past the first.
        for (std::size_t a = 0; a < row.awards.size(); ++a) {
            const std::size_t line = a / 2;
            auto slot = engine::Node::create();
            slot->setName("award_" + std::to_string(a + 1));
            slot->setContentSize({DIARY_ICON, DIARY_ICON});
            // Columns start at 200 and 420. With three awards the row is 150 high: the first two
            // sit at y = 54 and the third at 4, left. The last line ends up at 4 whatever the
            // row's height, so a change to DIARY_ROW_H moves it.
            slot->setPosition({200 + (a % 2) * 220.0f, h - 96 - line * DIARY_LINE_H});
            cell->addChild(slot);
            setItemAndAddTips(slot, row.awards[a].itemId);
            diaryText(slot, "num", "x" + std::to_string(row.awards[a].num), 20,
                      {DIARY_ICON + 8, DIARY_ICON / 2}, fontType::BLACK_TEXT);
        }
    }
}

}  // namespace ozu
