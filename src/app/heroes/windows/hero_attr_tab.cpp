/*
 * Draws the attribute tab: a scrolling list of text rows and a six-cornered role chart. Showing a
 * hero first builds a flat list of entries, then reloads the list widget, which asks back for each
 * row by number. The rows take their figures from the hero kept here, so its panel attributes must
 * be up to date before the call. The chart is thrown away and rebuilt at each showing of a hero.
 * The tab holds a reference to its window and must not outlive it.
 */
#include "app/heroes/windows/hero_attr_tab.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/number_helpers.h"
#include "app/heroes/models/attr_entries.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/hero_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_window.h"
#include "app/ui/label_options.h"
#include "app/ui/widgets/scroll_lists.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {

namespace {

constexpr engine::Color4B STRIPE{255, 255, 255, 24};
constexpr engine::Color4B TITLE_TEXT{250, 220, 140, 255};
constexpr engine::Color4B PLAIN_TEXT{230, 230, 230, 255};
constexpr engine::Color4B BONUS_TEXT{90, 230, 90, 255};
constexpr float LIST_WIDTH = 400;

// Anchored at the left edge and half height, so x is where the text starts and y is the middle of
// the row. The value positions in buildRow rely on this.
engine::LabelPtr label(const std::string& text, float size, engine::Color4B color, float x, float y) {
    engine::LabelPtr l = app().assets().loadLabel(labelOptions(text, size, color));
    l->setAnchorPoint({0, 0.5f});
    l->setPosition({x, y});
    return l;
}

}  // namespace

// A null hero empties the list and leaves the chart as it was.
void HeroAttrTab::show(const HeroPtr& hero) {
    hero_ = hero;
    entries_.clear();
    if (hero) {
        const AppTables& tables = app().tables();
        const int id = static_cast<int>(hero->getTableID());
        std::array<double, 3> growth{};
        const std::array<int, 3> growAttrs{battle::enums::attr::STRENGTH, battle::enums::attr::AGILE,
                                           battle::enums::attr::INTELLECT};
        // The growth values follow the order strength, agility, intellect and depend on the hero's
        // stars, so they are looked up again at each showing.
        for (std::size_t g = 0; g < growth.size(); ++g)
            growth[g] = tables.hero->getHeroAttrGrow(id, growAttrs[g], hero->getStar());
        entries_ = makeAttrEntries(hero->panelPrefixAttr(), hero->panelSuffixAttr(), growth,
                                   [&](int a) { return static_cast<int>(tables.attr->attrType(a)); });
    }
    // Made once. Its callbacks read the entries through this tab, so later calls need no more than
    // a reload, and the tab must stay at the same address while the list lives.
    if (!list_) {
        // The description and three sections outgrow the panel: the list scrolls.
        list_ = makeLazyList(
            window_.require("attr_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
            [this] { return static_cast<int>(entries_.size()); },
            [this](UIListView& l, int index) { return buildRow(l, index); });
        list_->setName("attr_rows");
    }
    // Comes after the entries are replaced, since the list asks for their count and rows from here
    // on.
    list_->reload();
    if (hero) makeChart(*hero);
}

UIListViewItemPtr HeroAttrTab::buildRow(UIListView& list, int index) {
    // A row item given back by the list is used again when there is one; the content put in it is
    // built anew.
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    engine::NodePtr row = engine::Node::create();
    row->setName("attr_row_" + std::to_string(index));
    float height = ROW_HEIGHT;
    // Rows are numbered from 1, so row 1 is entry 0. Without a hero, or with a number out of
    // range, the result is an empty row of the usual height.
    if (hero_ && index >= 1 && index <= static_cast<int>(entries_.size())) {
        const AttrEntry& e = entries_[static_cast<std::size_t>(index - 1)];
        const AppTables& tables = app().tables();
        const int id = static_cast<int>(hero_->getTableID());
        switch (e.kind) {
            case AttrEntry::Kind::DESCRIPTION: {
                engine::LabelPtr text =
                    app().assets().loadLabel(labelOptions(tables.hero->heroDes(id), 22, PLAIN_TEXT, 380));
                text->setAnchorPoint({0, 0});
                text->setPosition({25, 4});
                // The description alone sets its own row height: a text 80 high gets 4 points
                // below and 4 above, which makes 88.
                height = text->getContentSize().height + 8;
                row->addChild(text);
                break;
            }
            case AttrEntry::Kind::TITLE:
                row->addChild(label(tr(e.key), 22, TITLE_TEXT, 10, ROW_HEIGHT / 2));
                break;
            case AttrEntry::Kind::GROWTH:
            case AttrEntry::Kind::ATTRIBUTE: {
                // Added before the labels so that they are drawn over it.
                if (e.stripe) {
                    auto stripe = engine::LayerColor::create(STRIPE, LIST_WIDTH, ROW_HEIGHT);
                    row->addChild(stripe);
                }
                // For an attribute the id is also the index into the hero's two panel arrays.
                // Growth rows carry their number in the entry and do not use it.
                const auto i = static_cast<std::size_t>(e.id);
                const std::string* name =
                    e.kind == AttrEntry::Kind::ATTRIBUTE ? tables.attr->name(e.id) : nullptr;
                // A growth caption is the translated text as it stands. An attribute gets a colon
                // after its name, and an id with no name leaves the colon alone.
                engine::LabelPtr caption = label(
                    e.kind == AttrEntry::Kind::GROWTH ? tr(e.key) : (name ? *name : std::string()) + ":", 20,
                    PLAIN_TEXT, 20, ROW_HEIGHT / 2);
                row->addChild(caption);
                // Each part starts 10 points after the one before: a caption 60 wide puts the
                // value at 90, and a value 40 wide puts the bonus at 140.
                const float valueX = 20 + caption->getContentSize().width + 10;
                const std::string value = e.kind == AttrEntry::Kind::GROWTH
                                              ? getDisplayNumber(e.num)
                                              : std::to_string(shownBase(hero_->panelPrefixAttr()[i]));
                engine::LabelPtr number = label(value, 20, PLAIN_TEXT, valueX, ROW_HEIGHT / 2);
                row->addChild(number);
                // The bonus is rounded down before the test, so 0.8 shows nothing and 12.7 shows
                // "+12". Negative bonuses are not shown.
                if (e.kind == AttrEntry::Kind::ATTRIBUTE && std::floor(hero_->panelSuffixAttr()[i]) > 0)
                    row->addChild(label(
                        "+" + std::to_string(static_cast<long long>(std::floor(hero_->panelSuffixAttr()[i]))),
                        20, BONUS_TEXT, valueX + number->getContentSize().width + 10, ROW_HEIGHT / 2));
                break;
            }
        }
    }
    // Set once the height is known. The item must take the same size, or the list would space a
    // tall description like an ordinary row.
    row->setContentSize({LIST_WIDTH, height});
    item->addContent(row);
    item->setItemSize(row->getContentSize());
    return item;
}

// The old chart is removed before the layout is loaded, so a layout that fails to load leaves the
// holder empty.
void HeroAttrTab::makeChart(const Hero& hero) {
    engine::NodePtr holder = window_.require("attr_chart");
    holder->removeAllChildren();
    engine::NodePtr chart = app().assets().loadNodeFromJson(CHART_LAYOUT);
    if (!chart) return;
    chart->setName("attr_chart_item");
    holder->addChild(chart);
    const std::array<std::pair<const char*, const char*>, 6> axes{{{"attack_text", "ATTACK_TEXT"},
                                                                   {"defence_text", "DEFENCE_TEXT"},
                                                                   {"control_text", "CONTROL_TEXT"},
                                                                   {"range_text", "RANGE_TEXT"},
                                                                   {"push_text", "PUSH_MAP_TEXT"},
                                                                   {"support_text", "SUPPORT_TEXT"}}};
    // A caption that the layout lacks is skipped.
    for (const auto& [node, key] : axes)
        if (auto text = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(chart, node)))
            text->setString(tr(key));
    const AppTables& tables = app().tables();
    const std::array<double, 6>& rates = tables.hero->attrRates(static_cast<int>(hero.getTableID()));
    const auto corners = chartCorners(rates);
    // The slices in the lower layer, the markers in the upper one.
    engine::NodePtr lowerLayer = engine::findNodeByName(chart, "six_bg_blow");
    engine::NodePtr upperLayer = engine::findNodeByName(chart, "six_bg_up");
    // Both layers are needed for the drawing; without them the chart keeps its captions and has no
    // shape.
    if (!lowerLayer || !upperLayer) return;
    auto lower = engine::DrawNode::create();
    lower->setName("slices");
    lowerLayer->addChild(lower);
    const engine::Vec2 centre{85, 74};
    // Each slice is a triangle from the centre to two neighbouring corners. The modulo closes the
    // shape: with six corners, the slice at index 5 joins corner 5 to corner 0.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        // Colours alternate by index. With an even number of corners the last slice also differs
        // from the first.
        const engine::Color4B color =
            i % 2 == 0 ? engine::Color4B{102, 30, 30, 178} : engine::Color4B{185, 185, 185, 178};
        lower->drawTriangle(centre, {static_cast<float>(a[0]), static_cast<float>(a[1])},
                            {static_cast<float>(b[0]), static_cast<float>(b[1])}, color);
    }
    // The same coordinates serve both layers, so the markers meet the slice tips as long as the
    // layers share origin and scale. A picture that cannot be loaded leaves its marker out.
    for (const auto& c : corners)
        if (engine::SpritePtr point = app().assets().loadSprite(POINT_PICTURE)) {
            point->setPosition({static_cast<float>(c[0]), static_cast<float>(c[1])});
            upperLayer->addChild(point);
        }
}

}  // namespace ozu
