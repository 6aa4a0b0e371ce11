#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The teacher's experience bonus: from an intimacy of `relation` on, a student's experience is
// multiplied by `exp`. Rows in table order, lowest relation first.
class TeacherExpTable {
public:
    struct Row {
        double relation = 0;
        double exp = 1;
    };
    explicit TeacherExpTable(const TableParser& parser);
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

// The class missions of the two lists (type 1 the teacher's, 2 the student's).
class TeacherMissionTable {
public:
    explicit TeacherMissionTable(const TableParser& parser);
    const std::vector<int64_t>& ids() const { return rows_.ids(); }
    double type(int64_t id) const { return rows_.number(id, &Row::type, 0); }
    double condition(int64_t id) const { return rows_.number(id, &Row::condition, 0); }
    const std::string* name(int64_t id) const { return rows_.ptr(id, &Row::name); }
    // 1 for a mission withdrawn from the lists, 0 for a shown one and an unknown id.
    double isHide(int64_t id) const { return rows_.number(id, &Row::isHide, 0); }

private:
    struct Row {
        std::string name;
        std::optional<double> type, condition, isHide;
    };
    RowsById<Row> rows_;
};

// The recall missions: by type (1 recalls completed, 2 a recalled friend's level, 3 partners
// gained, 4 charge gained) the value each asks for.
class FriendRecallTable {
public:
    explicit FriendRecallTable(const TableParser& parser);
    // The ids of the type in table order.
    std::vector<int64_t> getIdsByType(int type) const;
    double condition(int64_t id) const { return rows_.number(id, &Row::condition, 0); }

private:
    struct Row {
        std::optional<double> type, condition;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
