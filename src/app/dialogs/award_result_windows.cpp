/*
 * Turns what an opener hands over into the records and the caption of four award pop-ups.
 * AwardWindow drives them: its init asks recordsOf for the list, its willOpen asks caption for the
 * line of text, and its paging calls buildItem for each record. RecycleAwardWindow draws its own
 * cells, because its records hold a kind and a multiplier; the other three leave the cells to the
 * base class and so need records that readAward understands.
 */
#include "app/dialogs/award_result_windows.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/model/json_fields.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// The part of the cell's picture box an icon may fill; the rest stays as a margin.
constexpr float MAGIC_ICON_SHARE = 0.8f;

std::optional<std::string> titled(const char* key) {
    return tr(key);
}

// A list of award records as handed over, or nothing.
nlohmann::json awardList(const nlohmann::json& params, std::initializer_list<const char*> keys) {
    // The first key that holds an array wins even if that array is empty, so an empty "awards"
    // hides a filled "items".
    for (const char* key : keys) {
        const nlohmann::json& list = jsonField(params, key);
        if (list.is_array()) return list;
    }
    return nlohmann::json::array();
}

}  // namespace

// --- recycle ---------------------------------------------------------------------------------------

nlohmann::json RecycleAwardWindow::yields(const nlohmann::json& params) {
    nlohmann::json out = nlohmann::json::array();
    const nlohmann::json& kinds = jsonField(params, "resolve_types");
    const nlohmann::json& nums = jsonField(params, "resolve_nums");
    const nlohmann::json& crits = jsonField(params, "resolve_crits");
    if (!kinds.is_array() || !nums.is_array()) return out;
    // The lists are paired by index and the shorter of the first two ends the loop. Kinds [11, 12,
    // 13], nums [30, 0, 5] and crits [2] give two records: kind 11 with 30 and multiplier 2, and
    // kind 13 with 5 and multiplier 1.
    for (std::size_t i = 0; i < kinds.size() && i < nums.size(); ++i) {
        const auto kind = wholeNumber(kinds[i]);
        const auto num = wholeNumber(nums[i]);
        if (!kind || !num || *kind <= 0 || *num <= 0) continue;
        long long crit = crits.is_array() && i < crits.size() ? wholeNumber(crits[i]).value_or(1) : 1;
        if (crit < 1) crit = 1;
        out.push_back({{"kind", *kind}, {"num", *num}, {"crit", crit}});
    }
    return out;
}

// Points to string literals, which live as long as the program; callers must test for null.
const char* RecycleAwardWindow::kindIcon(long long kind) {
    switch (kind) {
        case 11:
            return "images/icon/eco/magic_dust_small.png";
        case 12:
            return "images/icon/eco/magic_liquid_small.png";
        case 13:
            return "images/icon/eco/magic_energy_small.png";
        default:
            return nullptr;
    }
}

// Gives a translation key, not a text to show. A new kind needs a case here and in kindIcon, or
// its cell lacks a name or a picture.
const char* RecycleAwardWindow::kindName(long long kind) {
    switch (kind) {
        case 11:
            return "MAGIC_DUST";
        case 12:
            return "MAGIC_LIQUID";
        case 13:
            return "MAGIC_ENERGY";
        default:
            return nullptr;
    }
}

nlohmann::json RecycleAwardWindow::recordsOf(const nlohmann::json& params) const {
    return yields(params);
}

std::optional<std::string> RecycleAwardWindow::caption(const nlohmann::json&) const {
    return titled("TITLE_RECYCLE_AWARD");
}

// Replaces the base class's cell without calling it, so these cells get no touch listener and open
// no tip.
engine::NodePtr RecycleAwardWindow::buildItem(const nlohmann::json& record, std::size_t) {
    const long long kind = record.value("kind", 0LL);
    const long long num = record.value("num", 0LL);
    const long long crit = record.value("crit", 1LL);
    AssetLoader& assets = app().assets();
    engine::NodePtr item = assets.loadNodeFromJson(ITEM_LAYOUT);
    // Without the layout an empty node takes the cell's place in the row, and the lookups below
    // find nothing to fill.
    if (!item) item = engine::Node::create();
    item->setAnchorPoint({0.5f, 0.5f});
    if (auto name = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(item, "name"))) {
        const char* key = kindName(kind);
        // A kind without a name shows its number instead.
        std::string text = key ? tr(key) : std::to_string(kind);
        if (crit > 1) text += " " + formatText(tr("RECYCLE_CRIT"), crit);
        setStringByType(*name, text, wire(crit > 1 ? fontType::YELLOW_LIGHT : fontType::BROWN_DESC));
    }
    if (engine::NodePtr img = engine::findNodeByName(item, "img")) {
        const engine::Size box = img->getContentSize();
        if (const char* icon = kindIcon(kind)) {
            engine::SpritePtr pic = assets.loadSprite(std::string(icon));
            // The smaller ratio keeps the whole icon inside the box: a 200 by 50 picture in a 100
            // by 100 box gets 0.8 * min(0.5, 2) = 0.4 and is drawn 80 by 20. A picture without a
            // size keeps its scale, which avoids a division by zero.
            const engine::Size ps = pic->getContentSize();
            if (ps.width > 0 && ps.height > 0)
                pic->setScale(MAGIC_ICON_SHARE * std::min(box.width / ps.width, box.height / ps.height));
            pic->setPosition(box.width / 2, box.height / 2);
            pic->setName("icon");
            img->addChild(pic);
        }
        LabelOptions o;
        o.size = 20;
        engine::LabelPtr count = assets.loadLabel(o);
        setStringByType(*count, getRoughDisplayNumber(static_cast<double>(num)), wire(fontType::TEXT));
        // Anchored at its bottom right corner, so longer numbers grow to the left and the right
        // edge stays at nine tenths of the box.
        count->setAnchorPoint({1, 0});
        count->setPosition(box.width * 9 / 10, 1);
        count->setName("count");
        img->addChild(count, 1);
    }
    return item;
}

// --- alert -----------------------------------------------------------------------------------------

std::optional<std::string> AlertAwardWindow::caption(const nlohmann::json& params) const {
    const nlohmann::json& name = jsonField(params, "name");
    // A missing, empty or non-text name falls through to the translated title.
    if (name.is_string() && !name.get<std::string>().empty()) return name.get<std::string>();
    return titled("TITLE_ALERT_AWARD");
}

// --- materials -------------------------------------------------------------------------------------

nlohmann::json ExchangeMaterialWindow::currencyAwards(const nlohmann::json& change) {
    // A list is taken as finished award records and passed on as it is, without the checks made
    // below.
    if (change.is_array()) return change;
    nlohmann::json out = nlohmann::json::array();
    if (!change.is_object()) return out;
    for (auto it = change.begin(); it != change.end(); ++it) {
        const auto amount = wholeNumber(it.value());
        if (!isAwardCurrency(it.key()) || !amount || *amount <= 0) continue;
        // The -1 makes readAward look for a currency key, and item_num is the count it shows, so
        // the amount stands under both. {"mana": 500} becomes table_id -1, mana 500, item_num 500.
        out.push_back({{"table_id", -1}, {it.key(), *amount}, {"item_num", *amount}});
    }
    return out;
}

nlohmann::json ExchangeMaterialWindow::recordsOf(const nlohmann::json& params) const {
    return currencyAwards(jsonField(params, "currency_change"));
}

std::optional<std::string> ExchangeMaterialWindow::caption(const nlohmann::json&) const {
    return titled("TITLE_EXCHANGE_MATERIAL");
}

// --- fireworks -------------------------------------------------------------------------------------

nlohmann::json HalloweenAwardItemsWindow::recordsOf(const nlohmann::json& params) const {
    return awardList(params, {"awards", "items"});
}

std::optional<std::string> HalloweenAwardItemsWindow::caption(const nlohmann::json&) const {
    return titled("TITLE_HALLOWEEN_AWARD_ITEMS");
}

}  // namespace ozu
