#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The scavenger camp's locations, in file order.
class TreasureLocationTable {
public:
    TreasureLocationTable(const TableParser& parser, const TranslationTable& translation);

    const std::vector<int64_t>& getAll() const { return rows_.ids(); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    // The kinds of scavenging offered there, in the order the window cycles through them.
    const std::vector<double>& treasureType(int64_t id) const { return rows_.list(id, &Row::kinds); }
    double maxMember(int64_t id) const { return rows_.number(id, &Row::maxMember, 0); }
    const std::string& icon(int64_t id) const { return rows_.text(id, &Row::icon); }
    // Ice it costs to send a team.
    double baseIce(int64_t id) const { return rows_.number(id, &Row::baseIce, 0); }
    double baseTime(int64_t id) const { return rows_.number(id, &Row::baseTime, 0); }
    double scale(int64_t id) const { return rows_.number(id, &Row::scale, 1); }
    double offset(int64_t id) const { return rows_.number(id, &Row::offset, 0); }

private:
    struct Row {
        std::string name, icon;
        std::vector<double> kinds;
        std::optional<double> maxMember, baseIce, baseTime, scale, offset;
    };
    RowsById<Row> rows_;
};

// The kinds of scavenging: fixed and chance rewards and what opens them.
class TreasureTypeTable {
public:
    TreasureTypeTable(const TableParser& parser, const TranslationTable& translation);

    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double productType(int64_t id) const { return rows_.number(id, &Row::productType, 0); }
    // The chance rewards; a list starting with 0 is none.
    const std::vector<double>& chest(int64_t id) const;
    const std::vector<double>& chestNum(int64_t id) const { return rows_.list(id, &Row::chestNum); }
    double reqType(int64_t id) const { return rows_.number(id, &Row::reqType, 1); }
    double req(int64_t id) const { return rows_.number(id, &Row::req, 0); }

private:
    struct Row {
        std::string name;
        std::optional<double> productType, reqType, req;
        std::vector<double> chest, chestNum;
    };
    RowsById<Row> rows_;
};

// The bonuses heroes bring to a scavenging team.
class TreasureSkillTable {
public:
    TreasureSkillTable(const TableParser& parser, const TranslationTable& translation);

    // A format text with one number.
    const std::string& desc(int64_t id) const { return rows_.text(id, &Row::desc); }
    double num(int64_t id) const { return rows_.number(id, &Row::num, 0); }

private:
    struct Row {
        std::string desc;
        std::optional<double> num;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
