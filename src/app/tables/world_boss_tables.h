#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The world boss's weekly schedule, keyed by order_num (the id of the server's boss records).
// Times are seconds of the server's day.
class WorldBossTable {
public:
    explicit WorldBossTable(const TableParser& parser);

    double week(int64_t id) const { return rows_.number(id, &Row::week, 1); }
    double dayNum(int64_t id) const { return rows_.number(id, &Row::dayNum, 1); }
    std::optional<double> campaignId(int64_t id) const { return rows_.maybe(id, &Row::campaign); }
    std::optional<double> monsterId(int64_t id) const { return rows_.maybe(id, &Row::monster); }
    std::optional<double> showTimeStart(int64_t id) const { return rows_.maybe(id, &Row::showStart); }
    std::optional<double> showTimeEnd(int64_t id) const { return rows_.maybe(id, &Row::showEnd); }
    std::optional<double> openTimeStart(int64_t id) const { return rows_.maybe(id, &Row::openStart); }
    std::optional<double> openTimeEnd(int64_t id) const { return rows_.maybe(id, &Row::openEnd); }
    const std::vector<double>& showSkill(int64_t id) const { return rows_.list(id, &Row::skills); }
    const std::string* picPath(int64_t id) const { return rows_.ptr(id, &Row::picture); }

private:
    struct Row {
        std::optional<double> week, dayNum, campaign, monster, showStart, showEnd, openStart, openEnd;
        std::vector<double> skills;
        std::string picture;
    };
    RowsById<Row> rows_;
};

// The daily rewards of the world boss by damage-rank band; `range` is a band's last rank.
class WorldBossAwardTable {
public:
    explicit WorldBossAwardTable(const TableParser& parser);

    // The bands in file order (the argument is not used).
    const std::vector<int64_t>& getIds(int = 0) const { return rows_.ids(); }
    std::optional<double> range(int64_t id) const { return rows_.maybe(id, &Row::range); }
    double dailyDiamond(int64_t id) const { return rows_.number(id, &Row::diamond, 0); }
    double dailyMana(int64_t id) const { return rows_.number(id, &Row::mana, 0); }
    double dailyCoin(int64_t id) const { return rows_.number(id, &Row::coin, 0); }
    double dailyItem(int64_t id) const { return rows_.number(id, &Row::item, 0); }
    double dailyItemNum(int64_t id) const { return rows_.number(id, &Row::itemNum, 0); }

private:
    struct Row {
        std::optional<double> range, diamond, mana, coin, item, itemNum;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
