#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/table_check.h"

namespace ozu::test {

// Shipped tables copied into memory so that a test can plant one fault and run a data rule on the
// result. Cells are addressed by the row's first cell and the column's name.
class EditedTables {
public:
    // Every shipped table but the translation tables, or exactly the named ones.
    explicit EditedTables(const std::set<std::string>& only = {});

    nlohmann::json& row(const std::string& table, const std::string& id);
    size_t column(const std::string& table, const std::string& name);
    void set(const std::string& table, const std::string& id, const std::string& name,
             const std::string& value);
    void erase(const std::string& table, const std::string& id);
    void eraseWhere(const std::string& table, const std::string& name, const std::string& value);
    void duplicate(const std::string& table, const std::string& id);
    void drop(const std::string& table) { docs_.erase(table); }
    nlohmann::json& doc(const std::string& table) { return docs_.at(table); }

    // The tables as files in a folder of this test (and process), loaded back.
    LoadedTables write() const;

private:
    std::map<std::string, nlohmann::json> docs_;
};

// One planted fault for one data rule: the rule passes on the shipped tables, and after `plant`
// it reports a failure holding `expected` (which names the table, row and column).
struct PlantedCase {
    const char* name;
    std::function<void(EditedTables&)> plant;
    std::function<void(const LoadedTables&, CheckReport&)> rule;
    const char* expected;
    std::set<std::string> tables = {};  // the tables the rule reads; empty: all but translations
};
void PrintTo(const PlantedCase& c, std::ostream* os);

// Runs the case with GoogleTest assertions.
void expectPlantedFaultReported(const PlantedCase& c);

}  // namespace ozu::test
