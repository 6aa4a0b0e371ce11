/*
 * Fills six tables, one constructor per table, and answers the queries too long for the header.
 * Each constructor hands the parser a callback that files a row's cells under its key; the pet
 * campaign instead folds its rows into one highest floor per type. Empty number cells stay empty
 * in the stored rows, and the getters choose the default.
 */
#include "app/tables/side_mode_model_tables.h"

#include <algorithm>

#include "app/core/cell_functions.h"

namespace ozu {

PetCampaignTable::PetCampaignTable(const TableParser& parser) {
    parser.parseIfPresent("pet_campaign", [this](const TableRow& row) {
        const auto type = row.number("floor_type");
        const auto floor = row.number("floor");
        if (!type || !floor) return;
        // A new type starts at 0 through operator[], so floors 3, 7 and 5 of one type leave 3,
        // then 7, then 7.
        long long& top = topFloor_[static_cast<int>(*type)];
        top = std::max(top, static_cast<long long>(*floor));
    });
}

long long PetCampaignTable::getMaxLimitFloor(int floorType) const {
    auto it = topFloor_.find(floorType);
    return it == topFloor_.end() ? 0 : it->second;
}

ConquestStageTable::ConquestStageTable(const TableParser& parser) {
    parser.parseIfPresent("conquer_school_campaign", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.isOpen = row.number("is_open");
        // A cell of "1,2|3,4" becomes the slots {1, 2} and {3, 4}, kept in cell order.
        for (const std::string& slot : split(row.text("teams"), "|"))
            r.teams.push_back(splitToNumber(slot, ","));
    });
}

StageTable::StageTable(const TableParser& parser) {
    parser.parseIfPresent("stage", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.map = row.number("map_id");
        r.next = row.number("next_stage_id");
        r.level = row.number("level");
    });
}

std::vector<long long> StageTable::stages(long long mapID, int level) const {
    std::vector<long long> out;
    for (int64_t id : rows_.distinctIds()) {
        const Row* r = rows_.find(id);
        // An empty optional equals no number, so a stage without a map or level is in no list, not
        // even for map 0, although `mapID` reads it as 0.
        if (r->map == static_cast<double>(mapID) && r->level == static_cast<double>(level)) out.push_back(id);
    }
    return out;
}

// Last means file order, not the highest id: matches 101, 103, 102 give 102.
long long StageTable::lastStageAtLevel(long long mapID, int level) const {
    const std::vector<long long> all = stages(mapID, level);
    return all.empty() ? 0 : all.back();
}

DungeonMapTable::DungeonMapTable(const TableParser& parser) {
    parser.parseIfPresent("dungeon_map", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.type = row.number("dungeon_type");
        r.drops = row.numbers("drop_info");
    });
}

IllusionCampaignTable::IllusionCampaignTable(const TableParser& parser) {
    parser.parseIfPresent("illusion_campaign", [this](const TableRow& row) {
        rows_.replace(row.key("id")).next = row.number("next_boss");
    });
}

RecycleTable::RecycleTable(const TableParser& parser) {
    parser.parseIfPresent("event_centre_recycle", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("level"));
        r.items = row.numbers("recount_item");
        r.cut = row.number("cut_cost_energy");
    });
}

}  // namespace ozu
