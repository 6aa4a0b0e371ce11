#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/table_check.h"

namespace ozu::test {

// A copy of the shipped tables in which a test plants one fault, then loads the result as the
// data check does. Rows are found by their first cell.
class PlantedTables {
public:
    // Every shipped table but the translations, or only the named ones.
    PlantedTables();
    explicit PlantedTables(const std::vector<std::string>& names);

    nlohmann::json& row(const std::string& table, const std::string& id);
    size_t column(const std::string& table, const std::string& name);
    void set(const std::string& table, const std::string& id, const std::string& name,
             const std::string& value);
    void erase(const std::string& table, const std::string& id);
    // Drops every row whose cell in the column holds the value.
    void eraseWhere(const std::string& table, const std::string& name, const std::string& value);
    void duplicate(const std::string& table, const std::string& id);
    void dropTable(const std::string& table);

    // Writes the copy to a folder of its own and loads it.
    LoadedTables write() const;

private:
    void load(const std::string& name);

    std::map<std::string, nlohmann::json> docs_;
};

using TableRule = std::function<void(const LoadedTables&, CheckReport&)>;

// The rule passes on the unchanged copy and, once `plant` has planted its fault, reports a
// failure that holds `expected` (the table, row and column of the fault).
::testing::AssertionResult reportsPlantedFault(PlantedTables& tables,
                                               const std::function<void(PlantedTables&)>& plant,
                                               const TableRule& rule, const std::string& expected);

// One planted-fault case of a table of cases: its name, the fault, the rule and what it reports.
struct PlantedCase {
    const char* name;
    std::function<void(PlantedTables&)> plant;
    TableRule rule;
    const char* expected;
};
void PrintTo(const PlantedCase& c, std::ostream* os);

}  // namespace ozu::test
