/*
 * Loads the shop rows once, in the constructor, and answers lookups from memory afterwards. One
 * pass fills two containers under the same shop id: display and refresh fields go into `rows_`,
 * the guild chapter into `chapters_`. Chapter queries therefore never touch `rows_`.
 */
#include "app/tables/shop_table.h"

#include "engine/base/log.h"

namespace ozu {

ShopTable::ShopTable(const TableParser& parser, const TranslationTable& translation)
    : translation_(translation) {
    parser.parse("shop_config", [this](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.icon = row.text("shop_icon");
        r.image = row.text("shop_image");
        r.isTeamShop = row.number("is_team_shop");
        r.refreshType = row.number("refresh_type");
        r.times = row.numbers("refresh_time");
        chapters_[id] = row.number("team_dungeon_homologous_id").value_or(0);
    });
}

const std::string& ShopTable::name(int64_t shop) const {
    return translation_.translation(rows_.text(shop, &Row::name));
}

std::optional<double> ShopTable::teamDungeonHomologousIds(int64_t shop) const {
    auto it = chapters_.find(shop);
    return it == chapters_.end() ? std::nullopt : std::optional<double>(it->second);
}

double ShopTable::nextRefreshTime(int64_t shop, double secondOfDay) const {
    const Row* r = rows_.find(shop);
    if (!r) {
        engine::log("ShopTable: next refresh of shop " + std::to_string(shop) + ", which has no row");
        return -1;
    }
    // The first match is the earliest one only because the times ascend: with 32400, 43200 and
    // 75600, second 43200 gives 75600, and 75600 gives -1.
    for (double t : r->times) {
        if (t > secondOfDay) return t;
    }
    return -1;
}

}  // namespace ozu
