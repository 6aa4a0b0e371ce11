#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/component/row_check.h"
#include "lib/battle/tables/battle_tables.h"

namespace battle::test {

// Tiny data tables written to a scratch folder: every battle table exists (empty
// unless a test fills it), so the readers load exactly what a test shows.
class table_fixture {
public:
    table_fixture() {
        static std::atomic<int> n{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("battle_tables_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
        for (const char* name : {"battle_partner", "partner_attr", "monster", "model", "item", "skill",
                                 "skill_model", "skill_state", "buff", "buff_attr", "buff_state", "buff_view",
                                 "buff_hp_mp", "buff_shield", "auro", "prologue_battle"})
            set(name, {"id"}, {});
    }
    ~table_fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    table_fixture(const table_fixture&) = delete;
    table_fixture& operator=(const table_fixture&) = delete;

    using rows_t = std::vector<std::vector<std::string>>;

    // Replaces a table with these keys and rows (every cell a string).
    void set(const std::string& name, const std::vector<std::string>& keys, const rows_t& rows) {
        nlohmann::json doc;
        doc["keys"] = keys;
        doc["rows"] = rows;
        write(name, doc.dump());
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / (name + ".json")) << text;
    }
    // Adds rows given as column -> cell maps; keys are the union in first-seen order.
    void rows(const std::string& name, const std::vector<std::map<std::string, std::string>>& rows) {
        std::vector<std::string> keys{"id"};
        for (const auto& r : rows)
            for (const auto& [k, v] : r)
                if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
        rows_t out;
        for (const auto& r : rows) {
            std::vector<std::string> cells;
            for (const auto& k : keys) {
                auto it = r.find(k);
                cells.push_back(it == r.end() ? "" : it->second);
            }
            out.push_back(cells);
        }
        set(name, keys, out);
    }

    const std::filesystem::path& dir() const { return dir_; }
    table_source source() const { return table_source(dir_); }
    // Loads as every host does, so a fixture row the fight could not use is refused here.
    tables_ptr load() const { return load_checked_battle_tables(dir_); }
    // The bare readers, for tests of what a reader tolerates on its own.
    tables_ptr load_unchecked() const { return load_battle_tables(dir_); }

private:
    std::filesystem::path dir_;
};

}  // namespace battle::test
