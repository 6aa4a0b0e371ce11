#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The shipped data holds none of the tables below: each reads its table when one is installed and
// is empty otherwise.

// The pet campaign's floors: one row per floor, with the floor type it belongs to.
class PetCampaignTable {
public:
    explicit PetCampaignTable(const TableParser& parser);

    // The top floor of a floor type; 0 when the table has none of that type.
    long long getMaxLimitFloor(int floorType) const;

private:
    std::map<int, long long> topFloor_;
};

// The school conquest's stages: whether each is open and its team slots.
class ConquestStageTable {
public:
    explicit ConquestStageTable(const TableParser& parser);

    // False only for a stage whose row says 0.
    bool isOpen(int64_t stageID) const { return rows_.number(stageID, &Row::isOpen, 1) != 0; }
    // One list of values per team slot; the cell separates slots by "|" and values by ",".
    const std::vector<std::vector<double>>& teams(int64_t stageID) const {
        return rows_.list(stageID, &Row::teams);
    }

private:
    struct Row {
        std::optional<double> isOpen;
        std::vector<std::vector<double>> teams;
    };
    RowsById<Row> rows_;
};

// The dungeon stages: their map, the stage after each and their difficulty.
class StageTable {
public:
    explicit StageTable(const TableParser& parser);

    long long mapID(int64_t stageID) const {
        return static_cast<long long>(rows_.number(stageID, &Row::map, 0));
    }
    long long nextStageID(int64_t stageID) const {
        return static_cast<long long>(rows_.number(stageID, &Row::next, 0));
    }
    // The map's stage ids at a difficulty, in file order.
    std::vector<long long> stages(long long mapID, int level) const;
    // The last of those; 0 when the map has none.
    long long lastStageAtLevel(long long mapID, int level) const;

private:
    struct Row {
        std::optional<double> map, next, level;
    };
    RowsById<Row> rows_;
};

// The dungeon maps.
class DungeonMapTable {
public:
    explicit DungeonMapTable(const TableParser& parser);

    long long dungeonType(int64_t mapID) const {
        return static_cast<long long>(rows_.number(mapID, &Row::type, 0));
    }
    const std::vector<double>& dropInfo(int64_t mapID) const { return rows_.list(mapID, &Row::drops); }

private:
    struct Row {
        std::optional<double> type;
        std::vector<double> drops;
    };
    RowsById<Row> rows_;
};

// The illusion's chain of bosses.
class IllusionCampaignTable {
public:
    explicit IllusionCampaignTable(const TableParser& parser);

    // The boss after this one; 0 at the end of the chain.
    long long nextBoss(int64_t bossID) const {
        return static_cast<long long>(rows_.number(bossID, &Row::next, 0));
    }

private:
    struct Row {
        std::optional<double> next;
    };
    RowsById<Row> rows_;
};

// The recycle building's levels: the items each level makes recyclable and the share of the fire
// cost it saves.
class RecycleTable {
public:
    explicit RecycleTable(const TableParser& parser);

    const std::vector<double>& recountItem(int64_t level) const { return rows_.list(level, &Row::items); }
    double cutCostEnergy(int64_t level) const { return rows_.number(level, &Row::cut, 0); }

private:
    struct Row {
        std::vector<double> items;
        std::optional<double> cut;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
