/*
 * Reads the rank lists and the ways of obtaining items into rows by id, with names and texts
 * translated once while loading. Rank cells stay optional in the row, and each getter applies its
 * own default. The record list is derived from those getters on first use and then kept, so index
 * lookups and id lookups agree.
 */
#include "app/tables/rank_table.h"

namespace ozu {

RankTable::RankTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("rank", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = translation.translation(row.text("name"));
        r.isRealtime = row.number("is_realtime");
        r.type = row.number("type");
        r.isShow = row.number("is_show");
    });
}

const std::string* RankTable::name(int64_t id) const {
    const Row* r = rows_.find(id);
    return r ? &r->name : nullptr;
}

std::optional<double> RankTable::rankType(int64_t id) const {
    const Row* r = rows_.find(id);
    if (!r) return std::nullopt;
    return r->type.value_or(1);
}

// A missing row is hidden, while a row with an empty cell is shown.
bool RankTable::isShow(int64_t id) const {
    const Row* r = rows_.find(id);
    return r && r->isShow.value_or(1) == 1;
}

const std::vector<RankTable::Info>& RankTable::getInfos() const {
    if (infos_.empty()) {
        // A repeated id is listed again here, so both of its records carry the values of the later
        // row.
        for (int64_t id : rows_.ids()) {
            const std::string* n = name(id);
            infos_.push_back(Info{id, n ? *n : std::string(), rankType(id).value_or(1), isRealtime(id)});
        }
    }
    return infos_;
}

const RankTable::Info* RankTable::getInfoByIndex(size_t n) const {
    const std::vector<Info>& infos = getInfos();
    // Positions start at 1: n = 1 gives infos[0], and 0 is refused before the subtraction could
    // wrap.
    return n >= 1 && n <= infos.size() ? &infos[n - 1] : nullptr;
}

HeroGetWayTable::HeroGetWayTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("hero_get_way", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.icon = row.text("icon");
        r.text = translation.translation(row.text("translation"));
    });
}

}  // namespace ozu
