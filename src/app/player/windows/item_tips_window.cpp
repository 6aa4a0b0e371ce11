/*
 * Fills the card for an item or a hero from the open params, then sizes and places it. willOpen
 * chooses between showHero and showItem; both write the labels and the icon straight into the
 * layout but leave the description in lines_. layLines turns lines_ into wrapped labels and may
 * grow the card, so it has to come after either of them. getTipHeight reads the background, which
 * includes that growth.
 */
#include "app/player/windows/item_tips_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enums/item_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/pictures/currency_icons.h"
#include "app/player/models/bag_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// Inset of the text from the left and top edges of its area. The 20 that layLines adds to the text
// height is this margin twice, above and below.
constexpr float MARGIN = 10;
// The card stands this far above the point its opener gives.
constexpr float LIFT = 10;

// A missing key and params that are no object both give nothing, so each caller picks its own
// default: 1 for level, star and color, 0 for the id.
std::optional<long long> number(const nlohmann::json& params, const char* key) {
    return params.is_object() && params.contains(key) ? wholeNumber(params[key]) : std::nullopt;
}

// The picture stretched over the node's area.
void stretchInto(const engine::NodePtr& node, const std::string& path) {
    // Cleared first, so that filling the same node again does not stack pictures.
    node->removeAllChildren();
    engine::SpritePtr picture = app().assets().loadSprite(path);
    const engine::Size box = node->getContentSize();
    const engine::Size own = picture->getContentSize();
    // A picture without a size keeps its own scale, since dividing by zero would give no usable
    // one.
    if (own.width > 0 && own.height > 0) {
        // The two axes are scaled apart, so proportions are not kept: a 40 by 20 picture in an 80
        // by 80 box gets scales 2 and 4.
        picture->setScaleX(box.width / own.width);
        picture->setScaleY(box.height / own.height);
    }
    picture->setPosition(box.width / 2, box.height / 2);
    node->addChild(picture);
}

}  // namespace

void ItemTipsWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Everything below reads the tables and assets of the app, so without one the card stays as
    // its layout made it.
    if (!hasApp()) return;
    const nlohmann::json& p = openParams();
    // The flag may come as a boolean or as a number, where anything but 0 means a hero. A value
    // that cannot be read as either counts as an item.
    const nlohmann::json partner = p.value("is_partner", nlohmann::json(false));
    const bool isPartner = partner.is_boolean() ? partner.get<bool>() : wholeNumber(partner).value_or(0) != 0;
    const std::int64_t id = number(p, "table_id").value_or(0);
    if (isPartner)
        showHero(static_cast<int>(id));
    else
        showItem(id);
    layLines();
    // The opener gives the middle of the icon's top edge; the card stands centred above it.
    if (engine::NodePtr content = contentView()) {
        content->setPosition(-content->getContentSize().width / 2, LIFT);
    }
    // Both coordinates are needed; with only one given the window stays where it is.
    if (auto x = number(p, "x"), y = number(p, "y"); x && y)
        setPosition(static_cast<float>(*x), static_cast<float>(*y));
}

void ItemTipsWindow::showHero(int tableID) {
    const nlohmann::json& p = openParams();
    const AppTables& tables = app().tables();
    AvatarBorderParams border;
    border.container = require("icon_area");
    border.container->removeAllChildren();
    border.hero = tableID;
    border.color = static_cast<double>(number(p, "color").value_or(1));
    border.star = static_cast<int>(number(p, "star").value_or(1));
    // The border draws neither level nor stars here; the level is written in second_text instead.
    border.showLevel = false;
    border.showStar = false;
    setAvatarBorder(border, installedPictureSources());
    // The hero table gives no level: a hero shown without one is at level 1.
    const long long level = number(p, "level").value_or(1);
    require<engine::Label>("name_text")->setString(tables.hero->name(tableID));
    require<engine::Label>("second_text")
        ->setString(manager().hooks().translate("LV") + std::to_string(level));
    lines_ = {tables.hero->heroDes(tableID)};
    // Only showItem writes the count held and the mana value, so a hero card hides this part.
    require("extra_part")->setVisible(false);
}

void ItemTipsWindow::showItem(std::int64_t id) {
    const AppTables& tables = app().tables();
    const ItemTable& items = *tables.item;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("name_text")->setString(items.name(id));
    require<engine::Label>("second_text")
        ->setString(tr("NEED_LEV") + tr("COLON") + getDisplayNumber(items.level(id).value_or(0)));
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Without a player or a backpack the card still opens and shows a count of 0.
    const long long held = self && self->getBackpack() ? self->getBackpack()->getItemNumByID(id) : 0;
    require<engine::Label>("own_text")->setString(tr("OWN") + std::to_string(held) + tr("PIECE"));
    require<engine::Label>("mana_text")->setString(getDisplayNumber(items.mana(id).value_or(0)));
    stretchInto(require("mana_icon"), MANA_ICON);
    engine::NodePtr icon = require("icon_area");
    icon->removeAllChildren();
    // This one item shows its bare picture stretched over the icon area, without an item border.
    // If the table has no picture for it, it falls back to the bordered icon like the rest.
    if (id == HEAD_FRAME_ITEM && items.icon(id)) {
        stretchInto(icon, *items.icon(id));
    } else {
        setItemBorder(icon, id, installedPictureSources());
    }
    // A missing type is read as 0 before it is compared with the two equipment types.
    const long long type = static_cast<long long>(items.type(id).value_or(0));
    if (type == static_cast<int>(ItemType::EQUIPMENT) || type == static_cast<int>(ItemType::PET_EQUIP)) {
        lines_ = equipmentTipLines(items, id, [&](int attr) {
            // An attribute without a table or a name yields an empty string, so the null pointer
            // is not followed.
            const std::string* name = tables.attr ? tables.attr->name(attr) : nullptr;
            return name ? *name : std::string();
        });
    } else {
        // The second description stands in only when the first is empty. If both are empty, lines_
        // still holds one empty line.
        lines_ = {items.desc1(id).empty() ? items.desc2(id) : items.desc1(id)};
    }
}

// Works in two passes: the first makes the labels and adds up their heights, the second places
// them. They cannot be merged, because the first line hangs from the top of the area, and that is
// known only after the area has grown.
void ItemTipsWindow::layLines() {
    engine::NodePtr area = require("desc_area");
    area->removeAllChildren();
    std::vector<engine::LabelPtr> labels;
    float total = 0;
    for (const std::string& line : lines_) {
        auto label = engine::Label::createWithTTF(line, {}, FONT_SIZE, {WRAP, 0});
        // Anchored at the top left, so the y given in the second pass is the top edge of the line.
        label->setAnchorPoint({0, 1});
        total += label->getContentSize().height;
        labels.push_back(label);
    }
    // Lines taller than the area grow the card; the parts above move up with it.
    const float excess = std::max(0.0f, total + 20 - area->getContentSize().height);
    // With an area 100 high and lines adding up to 130, the excess is 130 + 20 - 100 = 50:
    // background, area and content grow by 50, and the name and extra parts rise by 50.
    if (excess > 0) {
        for (const char* name : {"tip_bg"}) {
            engine::NodePtr bg = require(name);
            bg->setContentSize({bg->getContentSize().width, bg->getContentSize().height + excess});
        }
        area->setContentSize({area->getContentSize().width, area->getContentSize().height + excess});
        for (const char* name : {"name_part", "extra_part"}) {
            engine::NodePtr part = require(name);
            part->setPosition(part->getPosition().x, part->getPosition().y + excess);
        }
        if (engine::NodePtr content = contentView())
            content->setContentSize(
                {content->getContentSize().width, content->getContentSize().height + excess});
    }
    // Reads the area's height after any growth. In the example above it is 150, so the first line
    // starts at 140 and the last ends at 10, which leaves the same margin below.
    float y = area->getContentSize().height - MARGIN;
    for (const auto& label : labels) {
        label->setPosition(MARGIN, y);
        y -= label->getContentSize().height;
        area->addChild(label);
    }
}

// Gives the height of the background alone, without LIFT. Before layLines has run it is still the
// height from the layout.
float ItemTipsWindow::getTipHeight() const {
    engine::NodePtr bg = require("tip_bg");
    return bg->getContentSize().height;
}

}  // namespace ozu
