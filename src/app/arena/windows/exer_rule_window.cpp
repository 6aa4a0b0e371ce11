/*
 * Lays out the arena's rules as one column of sections inside a vertical scroll view. willOpen
 * reads the rank and best rank from the open parameters, collects the sections in reading order,
 * then stacks them from the top down once their heights are known. Section builders return a node
 * whose content size is already final, since the stacking relies on nothing else. The reward table
 * decides both the band texts and the reward rows; bands are numbered from 1, and 0 stands for a
 * rank in no band.
 */
#include "app/arena/windows/exer_rule_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app_context.h"
#include "app/arena/nodes/arena_text.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/arena_reward_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

namespace {

// A band's first rank: one above the band before it.
long long firstOf(const ArenaRewardTable& table, std::int64_t band) {
    // The bounds are inclusive, so a band starts right after the bound before it: with band 2
    // ending at 2 and band 3 ending at 5, band 3 starts at 3. Band 1 asks the table for range(0).
    return static_cast<long long>(table.range(band - 1)) + 1;
}

long long boundOf(const ArenaRewardTable& table, std::int64_t band) {
    return static_cast<long long>(table.range(band));
}

}  // namespace

// Finds the rank's band and fills one of two texts: three numbers (the rank, the band's first and
// last rank) or the rank twice. Rank 12 in a band from 11 to 20 gives 12, 11 and 20.
std::string ExerRuleWindow::rankText(const ArenaRewardTable& table, long long rank,
                                     const std::function<std::string(std::string_view)>& translate) {
    // The number of rows doubles as the last band's number, which holds as long as the bands run
    // from 1 without gaps.
    const std::int64_t last = static_cast<std::int64_t>(table.ids().size());
    std::int64_t band = table.getID(static_cast<double>(rank));
    // Past the last band the rank is shown with the last band's bounds.
    if (band == 0) band = last;
    // Still 0 here means the table is empty, so there are no bounds to read and the rank stands
    // alone.
    if (band == 0) return formatText(translate("TX_RULE_RANK_TEXT2"), rank, rank);
    // The last band is kept out of the one-rank form because ranks beyond its bound are shown with
    // it too.
    if (band != last && boundOf(table, band) == firstOf(table, band))
        return formatText(translate("TX_RULE_RANK_TEXT2"), rank, rank);
    return formatText(translate("TX_RULE_RANK_TEXT"), rank, firstOf(table, band), boundOf(table, band));
}

// Picks the heading with two ranks when the band spans several, otherwise the one with a single
// rank. With row 3 ending at 3 and row 4 ending at 10, row 4 is headed by 4 and 10; if row 4 ended
// at 4, by 4 alone.
std::string ExerRuleWindow::rowHeading(const ArenaRewardTable& table, std::int64_t row,
                                       const std::function<std::string(std::string_view)>& translate) {
    // Testing the row first means row 1 is headed by its bound alone and does not ask for the
    // bound of a row 0.
    if (row > 1 && boundOf(table, row) > firstOf(table, row))
        return formatText(translate("TX_ARENA_RULE_ITEM_TITLE_2"), firstOf(table, row), boundOf(table, row));
    return formatText(translate("TX_ARENA_RULE_ITEM_TITLE_1"), boundOf(table, row));
}

// Fills the fixed captions, replaces the placeholder of the best rank with a number label, then
// builds the sections and hands them to a scroll view the size of rule_area.
void ExerRuleWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    setArenaText(require("title"), tr("RULES_DES"), fontType::YELLOW_LIGHT);
    setArenaText(require("best_caption"), tr("HISTORY_RULE_TEXT", true), fontType::YELLOW_LIGHT);
    // A missing rank counts as 0, and a missing best rank falls back to the rank just read, so the
    // page opens without either parameter.
    const long long rank = readWholeField(p, "rank").value_or(0);
    const long long best = readWholeField(p, "bestRank").value_or(rank);

    // best_rank_node only marks a place. The label goes under the same parent, so the copied
    // position means the same spot, and its left-middle anchor lets longer numbers grow to the
    // right. The marker is hidden afterwards so the two do not overlap.
    engine::NodePtr bestSpot = require("best_rank_node");
    engine::LabelPtr number = manager().assets().loadLabel({}, std::string("rank_num"));
    number->setName("best_rank_label");
    number->setString(std::to_string(best));
    number->setAnchorPoint({0, 0.5f});
    number->setPosition(bestSpot->getPosition());
    bestSpot->getParent()->addChild(number);
    bestSpot->setVisible(false);

    std::vector<engine::NodePtr> sections{rankSection(rank)};
    const std::int64_t band = app().tables().arenaReward->getID(static_cast<double>(rank));
    // A rank past every band has no reward to show.
    if (band > 0) sections.push_back(rewardRow(band, false));
    engine::NodePtr bestSection = require("best_section");
    // Taken out of the layout because it becomes a child of the scroll content below; bestSection
    // keeps the node alive while it has no parent.
    bestSection->removeFromParent(false);
    bestSection->setPosition({0, 0});
    sections.push_back(bestSection);
    sections.push_back(details());

    engine::NodePtr area = require("rule_area");
    const engine::Size box = area->getContentSize();
    // The total is needed before anything is placed, since positions are counted down from the
    // content's top edge. A section that changed its height after this loop would overlap its
    // neighbour or leave a gap.
    float height = 0;
    for (const engine::NodePtr& s : sections) height += s->getContentSize().height;
    auto content = engine::Node::create();
    content->setName("rule_content");
    // The content is at least as tall as the view, so a short page hangs from the top. With a view
    // of 400 and sections of 300 in all, the content is 400 high and a first section of 60 sits at
    // y 340.
    content->setContentSize({box.width, std::max(height, box.height)});
    float top = std::max(height, box.height);
    for (const engine::NodePtr& s : sections) {
        // The height comes off first because y grows upwards and a section is placed by its lower
        // edge.
        top -= s->getContentSize().height;
        s->setPosition({0, top});
        content->addChild(s);
    }
    ScrollViewParams view;
    view.viewRect = engine::Rect{0, 0, box.width, box.height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    UIScrollViewPtr scroll = UIScrollView::create(view);
    scroll->setName("rule_scroll");
    scroll->setBounceable(true);
    scroll->addScrollNode(content);
    // Brings the top of the page into view: a view of 400 over content of 1000 scrolls to -600,
    // and content no taller than the view gives 0.
    scroll->scrollTo(0, box.height - content->getContentSize().height);
    area->addChild(scroll);
}

void ExerRuleWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Wraps a text in a holder that reports its full height to the stacking loops. The label has a
// fixed width and no fixed height, so the height is read only after the text is set; the 8 added
// leave 4 below the text and 4 above.
engine::NodePtr ExerRuleWindow::textBlock(const std::string& text, float indent, int type, float width) {
    auto label = engine::Label::createWithTTF("", {}, TEXT_SIZE, {width, 0});
    label->setHorizontalAlignment(engine::TextHAlign::LEFT);
    setStringByType(*label, text, type);
    label->setAnchorPoint({0, 0});
    label->setPosition({indent, 4});
    auto holder = engine::Node::create();
    holder->setContentSize({indent + width, label->getContentSize().height + 8});
    holder->addChild(label);
    return holder;
}

engine::NodePtr ExerRuleWindow::rankSection(long long rank) {
    engine::NodePtr section =
        textBlock(rankText(*app().tables().arenaReward, rank, manager().hooks().translate), INDENT,
                  wire(fontType::BROWN_DESC), TEXT_WIDTH);
    section->setName("rank_section");
    return section;
}

// Builds the daily reward of one band from a fresh copy of the item layout. The row of the
// player's own band comes without a heading; the rows of the details carry one, which moves the
// item to the right.
engine::NodePtr ExerRuleWindow::rewardRow(std::int64_t row, bool heading) {
    const ArenaRewardTable& table = *app().tables().arenaReward;
    engine::NodePtr item = manager().assets().loadNodeFromJson(REWARD_ITEM);
    if (!item) throw ScriptError("exer_rule_desc: no layout " + std::string(REWARD_ITEM));
    // A name the layout lacks raises an error that tells which one, instead of leaving a null
    // pointer to fail later.
    auto part = [&item](const char* name) {
        engine::NodePtr found = engine::findNodeByName(item, name);
        if (!found) throw ScriptError(std::string("rule reward item: layout has no node ") + name);
        return found;
    };
    // Icon and number are shown or hidden together, so a reward of 0 leaves neither. The value
    // loses any fraction before it is printed.
    auto amount = [&](const char* icon, const char* label, double value, const std::string& prefix) {
        const bool shown = value > 0;
        part(icon)->setVisible(shown);
        part(label)->setVisible(shown);
        setArenaText(part(label), prefix + std::to_string(static_cast<long long>(value)),
                     fontType::YELLOW_LIGHT);
    };
    amount("crystal_icon", "crystal_num", table.dailyCrystal(row), "");
    amount("mana_icon", "mana_num", table.dailyMana(row), "");
    amount("coin_icon", "coin_num", table.dailyArenaCoin(row), "x");
    // The items that stand up to the first empty id, as far as both lists go.
    std::vector<std::pair<std::int64_t, long long>> items;
    // Either list may be absent, which means no items. Reading stops at the shorter list or at the
    // first id that is not positive: ids 11, 0, 12 with counts 2, 5, 1 give a single item, 11 with
    // count 2.
    const std::vector<double>* ids = table.dailyItem(row);
    const std::vector<double>* counts = table.dailyItemNum(row);
    if (ids && counts)
        for (std::size_t k = 0; k < std::min(ids->size(), counts->size()) && (*ids)[k] > 0; ++k)
            items.emplace_back(static_cast<std::int64_t>((*ids)[k]), static_cast<long long>((*counts)[k]));
    // The layout has two slots. They are filled for one or two items; any other number hides both,
    // along with their counts.
    const bool slots = items.size() == 1 || items.size() == 2;
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string name = "item_" + std::to_string(k + 1);
        engine::NodePtr slot = part(name.c_str());
        engine::NodePtr count = part((name + "_num").c_str());
        const bool shown = slots && k < items.size();
        slot->setVisible(shown);
        count->setVisible(shown);
        if (!shown) continue;
        // Whatever the layout put into the slot is cleared before the item's border is drawn in
        // it.
        slot->removeAllChildren();
        setItemBorder(slot, items[k].first, installedPictureSources());
        setArenaText(count, "x" + std::to_string(items[k].second), fontType::YELLOW_LIGHT);
    }
    auto holder = engine::Node::create();
    holder->setName("reward_row_" + std::to_string(row));
    // The row is the item plus a drop above it. With a heading it is also at least ROW_STEP high:
    // an item of 40 gives 55, raised to 60.
    const float itemHeight = item->getContentSize().height;
    float height = itemHeight + REWARD_DROP;
    float x = 0;
    if (heading) {
        auto title = engine::Label::createWithTTF("", {}, TEXT_SIZE, {HEADING_WIDTH, 0});
        title->setName("row_heading");
        title->setHorizontalAlignment(engine::TextHAlign::LEFT);
        setStringByType(*title, rowHeading(table, row, manager().hooks().translate),
                        wire(fontType::BROWN_DESC));
        title->setAnchorPoint({0, 0});
        title->setPosition({INDENT, REWARD_DROP});
        holder->addChild(title);
        x = REWARD_INDENT;
        height = std::max(height, ROW_STEP);
    }
    item->setPosition({INDENT + x, 0});
    holder->addChild(item);
    holder->setContentSize({HEADING_WIDTH, height});
    return holder;
}

// Joins the rule texts, the headed reward rows and a closing line into one section, stacked the
// same way as the page itself. Its height is the plain sum of its parts, and willOpen treats it as
// a single block.
engine::NodePtr ExerRuleWindow::details() {
    const auto& t = manager().hooks().translate;
    std::vector<engine::NodePtr> parts{
        textBlock(t("TX_ARENA_RULE_TEXT_3"), INDENT, wire(fontType::YELLOW_LIGHT), TEXT_WIDTH),
        textBlock(t("TX_ARENA_RULE_TEXT_5"), INDENT, wire(fontType::YELLOW_LIGHT), TEXT_WIDTH),
        textBlock(t("TX_ARENA_RULE_TEXT_4"), INDENT, wire(fontType::BROWN_DESC), TEXT_WIDTH),
        textBlock(t("TX_ARENA_RULE_TEXT_7"), INDENT, wire(fontType::YELLOW_LIGHT), TEXT_WIDTH),
        textBlock(t("TX_ARENA_RULE_TEXT_8"), INDENT, wire(fontType::BROWN_DESC), TEXT_WIDTH)};
    // Limits the rows to the bands the table has, so a table of four bands yields four rows and
    // none is asked for beyond its end.
    const std::int64_t rows = std::min<std::int64_t>(
        DETAIL_ROWS, static_cast<std::int64_t>(app().tables().arenaReward->ids().size()));
    for (std::int64_t row = 1; row <= rows; ++row) parts.push_back(rewardRow(row, true));
    parts.push_back(textBlock(t("TX_ARENA_RULE_MORE"), MORE_INDENT, wire(fontType::BROWN_DESC), TEXT_WIDTH));
    float height = 0;
    for (const engine::NodePtr& part : parts) height += part->getContentSize().height;
    auto section = engine::Node::create();
    section->setName("details");
    section->setContentSize({HEADING_WIDTH, height});
    float top = height;
    for (const engine::NodePtr& part : parts) {
        top -= part->getContentSize().height;
        part->setPosition({0, top});
        section->addChild(part);
    }
    return section;
}

}  // namespace ozu
