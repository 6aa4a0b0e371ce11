/*
 * Keeps shipped tables as JSON documents that a test can alter, then turns them back into
 * LoadedTables for the data rules. Edits change only the copies in memory, and write() passes them
 * through real files so that they are decoded the same way as the shipped ones.
 * expectPlantedFaultReported runs a rule before and after the edit.
 */
#include "support/table_edit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace ozu::test {

namespace fs = std::filesystem;

EditedTables::EditedTables(const std::set<std::string>& only) {
    for (const auto& entry : fs::directory_iterator(LoadedTables::shippedDir())) {
        const auto name = entry.path().stem().string();
        if (entry.path().extension() != ".json") continue;
        // With no names given, tables starting with "translation" are skipped; otherwise
        // everything not named is.
        if (only.empty() ? name.rfind("translation", 0) == 0 : !only.count(name)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        docs_[name] = nlohmann::json::parse(in);
    }
}

nlohmann::json& EditedTables::row(const std::string& table, const std::string& id) {
    for (auto& r : docs_.at(table)["rows"]) {
        // A JSON number never equals a string, so ids match only where the first cell is stored as
        // a string.
        if (r[0] == id) return r;
    }
    throw std::runtime_error("no row " + id + " in " + table);
}

size_t EditedTables::column(const std::string& table, const std::string& name) {
    const auto& keys = docs_.at(table)["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == name) return i;
    }
    throw std::runtime_error("no column " + name + " in " + table);
}

void EditedTables::set(const std::string& table, const std::string& id, const std::string& name,
                       const std::string& value) {
    row(table, id)[column(table, name)] = value;
}

void EditedTables::erase(const std::string& table, const std::string& id) {
    auto& rows = docs_.at(table)["rows"];
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0] == id) {
            rows.erase(i);
            return;
        }
    }
    throw std::runtime_error("no row " + id + " in " + table);
}

void EditedTables::eraseWhere(const std::string& table, const std::string& name, const std::string& value) {
    auto& rows = docs_.at(table)["rows"];
    const size_t c = column(table, name);
    // Matching rows are left out of a new array, which avoids erasing while iterating. No match is
    // not an error here, unlike in erase().
    nlohmann::json kept = nlohmann::json::array();
    for (auto& r : rows) {
        if (r[c] != value) kept.push_back(r);
    }
    rows = kept;
}

void EditedTables::duplicate(const std::string& table, const std::string& id) {
    docs_.at(table)["rows"].push_back(row(table, id));
}

LoadedTables EditedTables::write() const {
    // Other checkouts on this machine run the same tests: the folder carries the process id.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain slashes, which would otherwise split the folder name into
    // nested folders.
    for (char& ch : test) {
        if (ch == '/') ch = '_';
    }
    const fs::path dir =
        fs::temp_directory_path() / ("edited_tables_" + std::to_string(::getpid()) + "_" + test);
    // Clears files left by an interrupted run, which would otherwise be loaded along with these.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, doc] : docs_) {
        std::ofstream out(dir / (name + ".json"), std::ios::binary);
        out << doc.dump();
    }
    LoadedTables tables(dir);
    // The constructor has already read every file, so the folder can go before the result is
    // returned.
    fs::remove_all(dir);
    return tables;
}

void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.name;
}

void expectPlantedFaultReported(const PlantedCase& c) {
    EditedTables tables(c.tables);
    CheckReport before;
    c.rule(tables.write(), before);
    // The rule must pass on the unedited tables first, or a later failure would not prove that the
    // planted fault caused it.
    ASSERT_TRUE(before.ok()) << before.text();

    c.plant(tables);
    CheckReport report;
    c.rule(tables.write(), report);
    ASSERT_FALSE(report.ok()) << "the planted fault was not reported";
    bool found = false;
    for (const auto& f : report.failures()) found = found || f.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" in:\n" << report.text();
}

}  // namespace ozu::test
