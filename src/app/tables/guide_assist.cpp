/*
 * Loads the assistant heroes by assist_id. The single numbers are converted while loading, but the
 * three list cells stay text and are parsed by digits whenever a getter asks for them.
 */
#include "app/tables/guide_assist.h"

#include "app/core/cell_functions.h"

namespace ozu {

GuideAssist::GuideAssist(const TableParser& parser) {
    parser.parse("guide_assist", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("assist_id"));
        // Missing numbers become 0 here, so a row with an empty cell and an id without a row read
        // alike.
        r.partnerId = row.number("partner_id").value_or(0);
        r.level = row.number("level").value_or(0);
        r.star = row.number("star").value_or(0);
        r.quality = row.number("quality").value_or(0);
        r.equips = row.text("equips");
        r.fumoLevel = row.text("fumo_level");
        r.skillLevel = row.text("skill_level");
    });
}

double GuideAssist::getPartnerID(int64_t id) const {
    return rows_.value(id, &Row::partnerId, 0);
}
double GuideAssist::getLevle(int64_t id) const {
    return rows_.value(id, &Row::level, 0);
}
double GuideAssist::getStar(int64_t id) const {
    return rows_.value(id, &Row::star, 0);
}
double GuideAssist::getQuality(int64_t id) const {
    return rows_.value(id, &Row::quality, 0);
}

// Shared by the three list getters, which pass the Row field to read as a member pointer. The
// result is a new vector on each call, so a caller that loops over it should keep it instead of
// calling again.
std::vector<int64_t> GuideAssist::digits(int64_t id, std::string Row::*cell) const {
    const std::string* text = rows_.ptr(id, cell);
    return text ? parseNumberArray(*text) : std::vector<int64_t>{};
}
std::vector<int64_t> GuideAssist::getEquips(int64_t id) const {
    return digits(id, &Row::equips);
}
std::vector<int64_t> GuideAssist::getFumoLev(int64_t id) const {
    return digits(id, &Row::fumoLevel);
}
std::vector<int64_t> GuideAssist::getSkillLev(int64_t id) const {
    return digits(id, &Row::skillLevel);
}

}  // namespace ozu
