/*
 * Builds hero power tables by scoring made-up hero records with the battle library and writing one
 * part of each score per table. The base and equipment tables go through forceOf, which builds a
 * pawn from a record and weighs its attributes by attr_params; the enchant and skill tables are
 * worked out straight from the game tables. save runs the four writers in turn and then adds the
 * sample hero's figures to the log. The exporter keeps a reference to the tables, so they must
 * outlive it.
 */
#include "export/force_exporter.h"

#include <cmath>
#include <map>

#include "export/tsv_file.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu {

namespace {

namespace fs = std::filesystem;
using battle::enums::attr_params;
constexpr int TOTAL_ATTR = battle::enums::attr::TOTAL_ATTR_NUM;

// Everything not passed in is zero: no enchants, no skill levels and, by default, no equipment
// worn.
nlohmann::json heroRecord(int id, int level, int star, int color,
                          nlohmann::json equips = {0, 0, 0, 0, 0, 0}) {
    return {{"table_id", id},
            {"lev", level},
            {"star", star},
            {"color", color},
            {"equips", std::move(equips)},
            {"fumo_levels", {0, 0, 0, 0, 0, 0}},
            {"skills", {0, 0, 0, 0}}};
}

std::string idText(int id) {
    return std::to_string(id);
}

}  // namespace

ForceExporter::ForceExporter(const battle::battle_tables& tables, std::vector<int> heroIds)
    : tables_(tables) {
    // Unknown ids are dropped without an error; the order given is kept, and so are duplicates.
    for (int id : heroIds)
        if (tables_.partner.hasID(id)) heroIds_.push_back(id);
}

std::vector<int> ForceExporter::defaultHeroIds(const battle::battle_tables& tables) {
    std::vector<int> ids;
    for (int id = 10001001; id <= 10001136; ++id)
        if (tables.partner.hasID(id)) ids.push_back(id);
    return ids;
}

// Each part is a sum of attribute value times weight, except skills, which use level times the
// slot's power. Attribute and slot numbers start at 1 and index the arrays directly.
ForceExporter::Parts ForceExporter::forceOf(const nlohmann::json& record) const {
    Parts parts;
    try {
        battle::pawn_model pawn(tables_, record);
        // Level growth is summed over attributes 1 to 3 only; colour, equipment and enchants below
        // run over all of them.
        for (int a = 1; a <= 3; ++a)
            parts.basic += pawn.attr_level[static_cast<std::size_t>(a)] * attr_params[a];
        for (int i = 1; i <= TOTAL_ATTR; ++i) {
            const auto k = static_cast<std::size_t>(i);
            parts.basic += pawn.attr_color[k] * attr_params[k];
            parts.equip += pawn.attr_equip[k] * attr_params[k];
            parts.fumo += pawn.attr_fumo[k] * attr_params[k];
        }
        for (int slot = 1; slot <= SKILL_SLOTS; ++slot)
            parts.skill += pawn.skill_level[static_cast<std::size_t>(slot)] *
                           tables_.hero.skillPower(pawn.table_id, slot).value_or(0);
        // Taken from the pawn itself and not from the sums above, so the two can be compared.
        parts.total = pawn.getAttrScore();
    } catch (const battle::battle_error&) {
        // A fresh Parts, so sums gathered before the error are not returned half done.
        return Parts{};
    }
    return parts;
}

double ForceExporter::fumoForce(int itemId, int level) const {
    const std::vector<int>& ids = tables_.item.attrIds(itemId);
    const std::vector<double>& values = tables_.item.fumoValues(itemId, level);
    double force = 0;
    // Ids and values are matched by position, so the shorter list sets the end. Ids outside 1 to
    // TOTAL_ATTR are skipped, which also keeps the weight lookup in range.
    for (std::size_t k = 0; k < ids.size() && k < values.size(); ++k)
        if (ids[k] >= 1 && ids[k] <= TOTAL_ATTR)
            force += values[k] * attr_params[static_cast<std::size_t>(ids[k])];
    return force;
}

// One file of 100 * 5 * 16 = 8000 rows per hero, with a pawn built for each row. The first failed
// write stops the run and leaves the files of earlier heroes in place.
bool ForceExporter::saveBaseForce(const fs::path& folder) const {
    for (int id : heroIds_) {
        std::vector<TsvRow> rows;
        for (int level = 1; level <= LEVELS; ++level)
            for (int star = 1; star <= STARS; ++star)
                for (int color = 1; color <= COLORS; ++color)
                    rows.push_back({idText(id), std::to_string(level), std::to_string(star),
                                    std::to_string(color),
                                    forceText(forceOf(heroRecord(id, level, star, color)).basic)});
        if (!writeTsv(folder / ("force_base_" + idText(id) + ".csv"),
                      {"英雄ID", "等級", "星級", "顏色", "基本戰力"},
                      {"table_id", "level", "star", "color", "force"}, rows))
            return false;
    }
    return true;
}

// Within a colour the sixth flag changes fastest.
bool ForceExporter::saveEquipForce(const fs::path& folder) const {
    // Each hero gets 16 colours times 64 combinations, 1024 rows, one for every way of wearing or
    // leaving off six pieces.
    for (int id : heroIds_) {
        std::vector<TsvRow> rows;
        for (int color = 1; color <= COLORS; ++color)
            for (int bits = 0; bits < (1 << EQUIP_SLOTS); ++bits) {
                nlohmann::json flags = nlohmann::json::array();
                std::string joined;
                for (int slot = 0; slot < EQUIP_SLOTS; ++slot) {
                    // The highest bit is the first slot: bits 5 is 000101 and gives "0|0|0|1|0|1".
                    // The same flags go into the record and the text column, so a row's label fits
                    // its score.
                    const int flag = (bits >> (EQUIP_SLOTS - 1 - slot)) & 1;
                    flags.push_back(flag);
                    joined += (slot ? "|" : "") + std::to_string(flag);
                }
                rows.push_back({idText(id), std::to_string(color), joined,
                                forceText(forceOf(heroRecord(id, 1, 1, color, flags)).equip)});
            }
        if (!writeTsv(folder / ("force_equip_" + idText(id) + ".csv"), {"英雄ID", "顏色", "裝備", "基本戰力"},
                      {"table_id", "color", "equip", "force"}, rows))
            return false;
    }
    return true;
}

// Every piece any hero wears at any colour, once, ascending.
bool ForceExporter::saveEquipFumoForce(const fs::path& folder) const {
    // Used as a sorted set: the map drops pieces shared between heroes or colours and yields ids
    // in ascending order. The value is not read.
    std::map<int, bool> pieces;
    for (int id : heroIds_)
        for (int color = 1; color <= COLORS; ++color)
            if (const std::vector<int>* list = tables_.partner.equipList(id, color))
                for (int piece : *list)
                    if (piece != 0) pieces[piece] = true;
    std::vector<TsvRow> rows;
    for (const auto& [piece, used] : pieces)
        for (int level = 1; level <= FUMO_LEVELS; ++level)
            rows.push_back({idText(piece), std::to_string(level), forceText(fumoForce(piece, level))});
    return writeTsv(folder / "force_fumo.csv", {"裝備ID", "附魔等級", "戰力"},
                    {"table_id", "fumo_level", "force"}, rows);
}

// A slot without a skill has no rows.
bool ForceExporter::saveSkillForce(const fs::path& folder) const {
    std::vector<TsvRow> rows;
    for (int id : heroIds_)
        for (int slot = 1; slot <= SKILL_SLOTS; ++slot) {
            // A missing skill counts as 0 and is skipped along with ids of 0 or below.
            if (tables_.partner.getSkill(id, slot).value_or(0) <= 0) continue;
            // Read once per slot, since power grows in a straight line with level: 2.5 a level
            // gives 25 at level 10. A slot with a skill but no listed power still gets its rows,
            // all zero.
            const double power = tables_.hero.skillPower(id, slot).value_or(0);
            for (int level = 1; level <= SKILL_LEVELS; ++level)
                rows.push_back(
                    {idText(id), std::to_string(slot), std::to_string(level), forceText(power * level)});
        }
    return writeTsv(folder / "force_skill.csv", {"英雄ID", "技能索引", "等級", "戰力"},
                    {"table_id", "skill_index", "level", "force"}, rows);
}

// Stops at the first writer that fails. The log then ends with the line of the failed step, and
// the sample figures are added only after all four succeed.
bool ForceExporter::save(const fs::path& folder, std::vector<std::string>& log) const {
    log.push_back("save base force");
    if (!saveBaseForce(folder)) return false;
    log.push_back("save equip force");
    if (!saveEquipForce(folder)) return false;
    log.push_back("save equip fumo force");
    if (!saveEquipFumoForce(folder)) return false;
    log.push_back("save skill force");
    if (!saveSkillForce(folder)) return false;
    for (std::string& line : verify()) log.push_back(std::move(line));
    return true;
}

// Table id 10001001 at level 60, star 3, colour 8, all six pieces worn, enchant levels 2, 0, 1, 0, 2, 1
// and skill levels 12, 21, 0, 0.
std::vector<std::string> ForceExporter::verify() const {
    const nlohmann::json sample = {{"table_id", 10001001},
                                   {"lev", 60},
                                   {"star", 3},
                                   {"color", 8},
                                   {"equips", {1, 1, 1, 1, 1, 1}},
                                   {"fumo_levels", {2, 0, 1, 0, 2, 1}},
                                   {"skills", {12, 21, 0, 0}}};
    const Parts p = forceOf(sample);
    // The first line is the pawn's own score; the last is the four parts' sum rounded up, so 100.2
    // shows as 101. If the sample cannot be built, forceOf returns zeros and every figure here is
    // zero.
    return {
        "hero power " + std::to_string(p.total),
        "basic force " + forceText(p.basic),
        "equip force " + forceText(p.equip),
        "fumo force " + forceText(p.fumo),
        "equip and fumo force " + forceText(p.equip + p.fumo),
        "skill force " + forceText(p.skill),
        "total " + std::to_string(static_cast<long long>(std::ceil(p.basic + p.equip + p.fumo + p.skill)))};
}

}  // namespace ozu
