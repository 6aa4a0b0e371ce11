#pragma once

// Consistency rules of the battle tables (heroes, monsters, models, skills, buffs, auras,
// skill states, items), run over a folder of data table files. Every failure names the
// table, the row (counted from 1 as in the file, with its id) and the column.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ozu::battle_data {

struct Table {
    std::string name;
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> rows;

    bool has(std::string_view column) const;
    // The cell as stored; empty for a column the table lacks or a short row.
    const std::string& cell(size_t row, std::string_view column) const;
    const std::string& id(size_t row) const { return cell(row, keys.empty() ? "" : keys.front()); }
};

// The tables of one folder, decoded once; files that do not decode are listed with the reason.
class Tables {
public:
    explicit Tables(const std::filesystem::path& dir);
    const Table* find(std::string_view name) const;
    const std::map<std::string, std::string>& errors() const { return errors_; }

private:
    std::map<std::string, Table, std::less<>> tables_;
    std::map<std::string, std::string> errors_;
};

class Report {
public:
    void fail(const Table& table, size_t row, std::string_view column, const std::string& message);
    void fail(const std::string& message) { failures_.push_back(message); }
    bool ok() const { return failures_.empty(); }
    const std::vector<std::string>& failures() const { return failures_; }
    std::string text() const;

private:
    std::vector<std::string> failures_;
};

// Cells as the battle readers see them.
std::vector<std::string> splitBar(const std::string& cell);
std::optional<double> number(const std::string& cell);

// The tables every rule below reads; a missing one is reported once.
void requireBattleTables(const Tables& tables, Report& report);
// battle_partner, partner_attr and partner hold the same heroes, each with its item row of type -1.
void checkHeroTables(const Tables& tables, Report& report);
// No monster id is a hero id.
void checkMonsterIds(const Tables& tables, Report& report);
// Models, skills, buffs, states and summoned monsters named anywhere exist.
void checkReferences(const Tables& tables, Report& report);
// Every skill a pawn or a trigger can cast has at least one skill_model row.
void checkCastSkillsHaveLooks(const Tables& tables, Report& report);
// Lists that pair by position have equal lengths.
void checkParallelLists(const Tables& tables, Report& report);
// Attribute ids lie in 1 to 45 and value lists cover their ids.
void checkAttributes(const Tables& tables, Report& report);
// Shield types, buff states, state conditions and behaviours, and the skill codes are known.
void checkCodes(const Tables& tables, Report& report);
// Ids of the battle tables are numbers and never repeat (skill_model: the pair).
void checkUniqueIds(const Tables& tables, Report& report);
// Every translated cell of these tables is a key of the given translation rows.
void checkTranslated(const Tables& tables, const std::map<std::string, std::string>& translations,
                     Report& report);

}  // namespace ozu::battle_data
