/*
 * Keeps shipped JSON tables in memory, lets a test edit them, and loads the result through a
 * temporary folder. A table has a "keys" array naming the columns and a "rows" array of cell
 * arrays, so a cell is found by its row's first cell and its column's position in the keys. The
 * fault check at the end runs a rule on the tables before and after an edit, so a failure can be
 * put down to that edit.
 */
#include "support/planted_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ozu::test {

namespace fs = std::filesystem;

PlantedTables::PlantedTables() {
    for (const auto& entry : fs::directory_iterator(LoadedTables::shippedDir())) {
        const auto name = entry.path().stem().string();
        // Finding the word at position 0 makes this a prefix test, so a name such as
        // "translation_x" is skipped too.
        if (entry.path().extension() != ".json" || name.rfind("translation", 0) == 0) continue;
        load(name);
    }
}

PlantedTables::PlantedTables(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        // A name without a shipped file is passed over here; using that table later throws from
        // at().
        if (fs::exists(LoadedTables::shippedDir() / (name + ".json"))) load(name);
    }
}

void PlantedTables::load(const std::string& name) {
    std::ifstream in(LoadedTables::shippedDir() / (name + ".json"), std::ios::binary);
    docs_[name] = nlohmann::json::parse(in);
}

// The reference leads into the stored document, so adding or erasing rows of the same table can
// invalidate it. With duplicate ids the first row is returned.
nlohmann::json& PlantedTables::row(const std::string& table, const std::string& id) {
    for (auto& r : docs_.at(table)["rows"]) {
        if (r[0] == id) return r;
    }
    throw std::runtime_error("no row " + id + " in " + table);
}

size_t PlantedTables::column(const std::string& table, const std::string& name) {
    const auto& keys = docs_.at(table)["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == name) return i;
    }
    throw std::runtime_error("no column " + name + " in " + table);
}

void PlantedTables::set(const std::string& table, const std::string& id, const std::string& name,
                        const std::string& value) {
    row(table, id)[column(table, name)] = value;
}

void PlantedTables::erase(const std::string& table, const std::string& id) {
    auto& rows = docs_.at(table)["rows"];
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0] == id) {
            rows.erase(i);
            return;
        }
    }
    throw std::runtime_error("no row " + id + " in " + table);
}

// Unlike erase(), this accepts that no row matches, though an unknown column still throws.
void PlantedTables::eraseWhere(const std::string& table, const std::string& name, const std::string& value) {
    auto& rows = docs_.at(table)["rows"];
    const size_t c = column(table, name);
    nlohmann::json kept = nlohmann::json::array();
    for (auto& r : rows) {
        if (r[c] != value) kept.push_back(r);
    }
    rows = kept;
}

// The copy goes to the end, so row(), set() and erase() still reach the original first.
void PlantedTables::duplicate(const std::string& table, const std::string& id) {
    docs_.at(table)["rows"].push_back(row(table, id));
}

void PlantedTables::dropTable(const std::string& table) {
    docs_.erase(table);
}

LoadedTables PlantedTables::write() const {
    // Other checkouts on this machine run the same tests: the folder carries the process id.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : test) {
        // Parameterized test names contain slashes, which would split the folder name: "Case/3"
        // becomes "Case_3".
        if (ch == '/') ch = '_';
    }
    const fs::path dir = fs::temp_directory_path() / ("planted_" + std::to_string(::getpid()) + "_" + test);
    // A leftover file would bring back a table that dropTable() removed.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, doc] : docs_) {
        std::ofstream out(dir / (name + ".json"), std::ios::binary);
        out << doc.dump();
    }
    LoadedTables tables(dir);
    // The folder is gone before the caller gets the tables, so their constructor must have read
    // everything it needs.
    fs::remove_all(dir);
    return tables;
}

::testing::AssertionResult reportsPlantedFault(PlantedTables& tables,
                                               const std::function<void(PlantedTables&)>& plant,
                                               const TableRule& rule, const std::string& expected) {
    CheckReport before;
    rule(tables.write(), before);
    if (!before.ok())
        return ::testing::AssertionFailure() << "fails before the fault is planted:\n" << before.text();
    plant(tables);
    CheckReport after;
    rule(tables.write(), after);
    for (const auto& f : after.failures()) {
        if (f.find(expected) != std::string::npos) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected \"" << expected << "\" in:\n" << after.text();
}

// GoogleTest finds this overload by argument lookup and prints the case's name for a parameter.
void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace ozu::test
