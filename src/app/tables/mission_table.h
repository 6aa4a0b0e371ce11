#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// One shown reward of a mission: an item id (currencies below zero) and a count.
struct MissionAward {
    double id = 0;
    double num = 0;
    bool operator==(const MissionAward&) const = default;
};

// What a mission counts towards: a count, or for a time-span mission its opening and closing
// seconds of the day. Both empty for an id without a row.
struct MissionTarget {
    std::optional<double> count;
    std::vector<double> span;
};

// The window of the day in which a coming meal mission is on show: from the opening of the meal
// before it (midnight for the first) to its own opening.
struct MealTime {
    double startTime = 0;
    double endTime = 0;
    bool operator==(const MealTime&) const = default;
};

// The daily and main missions by mission id.
class MissionTable {
public:
    MissionTable(const TableParser& parser, const TranslationTable& translation);

    const std::string* name(int64_t id) const;
    const std::string* des(int64_t id) const;
    const std::string& icon(int64_t id) const;
    std::optional<double> type(int64_t id) const;
    // The opening requirement as written ("1|12"); "0" for an id without a row.
    const std::string& open_req(int64_t id) const;
    double display(int64_t id) const;
    double medal(int64_t id) const;
    double task_req(int64_t id) const;
    MissionTarget task_num(int64_t id) const;
    double gold(int64_t id) const;
    std::optional<double> exp(int64_t id) const;
    double crystal(int64_t id) const;
    double spiritStone(int64_t id) const;
    double guildCoin(int64_t id) const;
    // The item reward as written: an item id, "0", or "1|n" for n energy.
    const std::string& award(int64_t id) const;
    double award_num(int64_t id) const;
    double vip(int64_t id) const;
    double exCoin(int64_t id) const;
    // The energy of an award of the form "1|n"; 0 otherwise.
    double power(int64_t id) const;

    // Need a row; for another id they answer 0 (an empty list) and log.
    double goto_type(int64_t id) const;
    double goto_value(int64_t id) const;
    // Every go-to value after the kind: one stage, or the stages a mission may lead to in turn.
    std::vector<double> goto_values(int64_t id) const;
    // The shown rewards in order: crystals, the item or energy, mana; only when none of these,
    // the activity points.
    std::vector<MissionAward> getAward(int64_t id) const;

    const std::map<int64_t, MealTime>& getMealTimeTable() const { return meals_; }

private:
    struct Row {
        std::string name, desc, icon, req, award;
        std::optional<double> type, display, medal, taskReq, money, exp, diamond, soul, badge, num, vip,
            exBadge;
        std::optional<double> target;
        std::vector<double> targetList;
        bool listTarget = false;
        std::vector<double> go;
    };
    RowsById<Row> rows_;
    std::map<int64_t, MealTime> meals_;
};

}  // namespace ozu
