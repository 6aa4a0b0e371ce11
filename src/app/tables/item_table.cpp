/*
 * Builds the item rows on top of the battle reader's and derives the lookup lists from them. For
 * each row, parse() first hands the attribute and enchant cells to the base, then copies the other
 * columns and turns the base's lists into maps by attribute id. The index by type grows during
 * that pass; the pet drink order and the reverse recipes are made once the rows are in. List and
 * map lookups answer an unknown id with a shared empty object, so callers can hold the returned
 * reference.
 */
#include "app/tables/item_table.h"

#include <algorithm>
#include <array>

#include "app/core/cell_functions.h"
#include "app/core/enums/consume_item_type.h"
#include "app/core/script_error.h"
#include "engine/base/log.h"

namespace ozu {

const std::vector<double> ItemTable::NONE;

namespace {

// Keeps an absent cell apart from an empty one: the first becomes nullopt, the second a present
// but empty text.
battle::cell_text cellOf(const TableRow& row, std::string_view column) {
    const std::string* c = row.find(column);
    return c ? battle::cell_text(*c) : std::nullopt;
}

std::string idText(int64_t id) {
    return std::to_string(id);
}

}  // namespace

ItemTable::ItemTable(const TableParser& parser, const TranslationTable& translation) {
    std::vector<std::pair<double, int64_t>> drinks;
    parser.parse("item", [&](const TableRow& row) {
        parse(row, translation);
        // Relies on parse() having just appended this row's id; a repeated id throws there and
        // never gets this far.
        const int64_t id = rows_.ids().back();
        const Row& r = *rows_.find(id);
        if (r.subType == static_cast<double>(ConsumeItemType::PET_DRINK_ITEM)) {
            // The table has no fatigue column, so every drink counts by its experience.
            drinks.emplace_back(r.exp.value_or(0), id);
        }
    });
    // Equal experience keeps file order: items 7, 8, 9 with 50, 10, 50 come out as 8, 7, 9.
    std::stable_sort(drinks.begin(), drinks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& d : drinks) petUseItems_.push_back(d.second);

    // Reverse recipes: each composed item once under each of its materials, in file order.
    for (int64_t id : rows_.ids()) {
        // Materials already seen in this recipe. Item 20 made from 5, 5 and 6 is listed once under
        // 5 and once under 6; ids of 0 or less are skipped.
        std::vector<int64_t> named;
        for (double material : rows_.find(id)->compose) {
            const auto m = static_cast<int64_t>(material);
            if (m <= 0 || std::find(named.begin(), named.end(), m) != named.end()) continue;
            named.push_back(m);
            canComposes_[m].push_back(id);
        }
    }
}

void ItemTable::parse(const TableRow& row, const TranslationTable& translation) {
    const int64_t id = row.key("id");
    std::array<battle::cell_text, 5> fumoCells;
    for (int l = 1; l <= 5; ++l) fumoCells[l - 1] = cellOf(row, "fumo_value" + std::to_string(l));
    // Must run before the attrIds, attrValues and fumoValues reads below, which fetch what the
    // base took from these cells.
    parse_row(static_cast<int>(id), cellOf(row, "attr_ids"), cellOf(row, "attr_values"), fumoCells);

    // Tested before replace(), which would hand back the earlier row to be overwritten.
    if (rows_.find(id)) throw ScriptError("item id is duplicated " + idText(id));
    Row& r = rows_.replace(id);
    r.name = translation.translation(row.text("name"));
    r.desc1 = translation.translation(row.text("desc1"));
    r.desc2 = translation.translation(row.text("desc2"));
    r.type = row.number("type");
    r.subType = row.number("sub_type");
    r.level = row.number("level");
    r.levelVisible = row.number("level_visible");
    r.useType = row.number("use_type");
    r.composeItem = row.number("compose_item");
    r.itemNum = row.number("item_num");
    r.composeMana = row.number("compose_mana");
    r.mana = row.number("mana");
    r.priceMana = row.number("price_mana");
    r.energy = row.number("energy");
    r.moneng = row.number("moneng");
    r.exp = row.number("exp");
    r.stack = row.number("stack");
    r.quality = row.number("quality");
    r.resolveEnergy = row.number("resolve_energy");
    r.isAwakenItem = row.number("is_awaken_item");
    r.resolveResType = row.numbers("resolve_res_type");
    r.resolveResNum = row.numbers("resolve_res_num");
    r.heroId = row.number("partner_id");
    // Stays text here; fumoMana() parses it at each call and gives 0 when it is no number.
    r.fumoMana = row.text("fumo_mana");
    r.icon = row.text("icon");
    r.transparentIcon = row.text("transparent_icon");
    r.smallIcon = row.text("small_icon");
    r.compose = row.numbers("compose");
    r.composeNum = row.numbers("compose_num");
    r.map = row.numbers("map");
    r.specialDrops = row.numbers("special_drops");
    r.fumo = row.numbers("fumo");

    const std::vector<int>& attrIds = table_item::attrIds(static_cast<int>(id));
    const std::vector<double>& attrValues = table_item::attrValues(static_cast<int>(id));
    // Ids and values pair by position. Two ids with one value throw at the second id, while
    // surplus values are ignored.
    for (size_t i = 0; i < attrIds.size(); ++i) {
        if (i >= attrValues.size()) throw ScriptError("item attr id does not match attr " + idText(id));
        r.attrs[attrIds[i]] = attrValues[i];
    }
    if (const auto* levels = table_item::fumoValues(static_cast<int>(id))) {
        // The base counts levels from 1, `r.levels` from 0. Stopping at the first empty level
        // keeps the two in step: with levels 1, 2 and 4 filled, only 1 and 2 are kept.
        for (int level = 1; level <= 5 && !(*levels)[level].empty(); ++level) {
            LevelMap m;
            const std::vector<double>& values = (*levels)[level];
            // A short value list is tolerated here, unlike above: the attributes without a value
            // are left out of that level's map.
            for (size_t i = 0; i < attrIds.size() && i < values.size(); ++i) m[attrIds[i]] = values[i];
            r.levels.push_back(std::move(m));
        }
    }
    // A kind that is no number gives nothing, like any number cell: the item is of no kind.
    if (r.type) typeItems_[static_cast<int>(*r.type)].push_back(id);

    // "0" is no box; an empty cell splits into nothing as well.
    const std::string& gifts = row.text("gifts");
    if (gifts != "0") {
        r.gifts = row.numbers("gifts");
        // Read only for items that have gifts, so a choice list beside gifts of "0" is ignored.
        if (row.text("one_in_more") != "0") r.chooseGift = row.numbers("one_in_more");
    }
}

const ItemTable::LevelMap& ItemTable::attrs(int64_t id) const {
    static const LevelMap none;
    const Row* r = rows_.find(id);
    return r ? r->attrs : none;
}

const std::vector<ItemTable::LevelMap>& ItemTable::fumoValuesByKey(int64_t id) const {
    static const std::vector<LevelMap> none;
    const Row* r = rows_.find(id);
    if (!r) {
        engine::log("ItemTable: enchant values asked for item " + idText(id) + ", which the table lacks");
        return none;
    }
    return r->levels;
}

// Level 1 is element 0. The lower bound is tested before the cast, as a negative level would
// become a huge size_t. An unknown id is logged by fumoValuesByKey and gives null.
const ItemTable::LevelMap* ItemTable::fumoValuesByLevel(int64_t id, int level) const {
    const std::vector<LevelMap>& levels = fumoValuesByKey(id);
    return level >= 1 && static_cast<size_t>(level) <= levels.size() ? &levels[level - 1] : nullptr;
}

// The index counts from 0, and one past the end gives nothing instead of reading outside the list.
std::optional<double> ItemTable::compose(int64_t id, size_t index) const {
    const std::vector<double>& list = compose(id);
    return index < list.size() ? std::optional<double>(list[index]) : std::nullopt;
}

std::optional<double> ItemTable::composeNum(int64_t id, size_t index) const {
    const std::vector<double>& list = composeNum(id);
    return index < list.size() ? std::optional<double>(list[index]) : std::nullopt;
}

const std::vector<int64_t>& ItemTable::canCompose(int64_t id) const {
    static const std::vector<int64_t> none;
    auto it = canComposes_.find(id);
    return it == canComposes_.end() ? none : it->second;
}

double ItemTable::fumoMana(int64_t id) const {
    const Row* r = rows_.find(id);
    return r ? parseNumber(r->fumoMana).value_or(0) : 0;
}

const std::vector<int64_t>& ItemTable::getItemsByTypes(int type) const {
    static const std::vector<int64_t> none;
    auto it = typeItems_.find(type);
    return it == typeItems_.end() ? none : it->second;
}

// One lookup serves the three icon getters, the member pointer choosing the field. Null means the
// item is unknown; an item with an empty icon text gives a pointer to that empty text.
const std::string* ItemTable::path(int64_t id, std::string Row::*field) const {
    const Row* r = rows_.find(id);
    return r ? &(r->*field) : nullptr;
}

}  // namespace ozu
