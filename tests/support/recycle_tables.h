// The shipped tables with recycle rows of a test's own (the shipped data has no recycle table and
// no item recycle columns), written to a folder a development server can read.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "support/dev_client.h"

namespace ozu::test {

inline constexpr long long RECYCLABLE_ITEM = 40001002;  // 7 fire; 2 magic dust and 3 magic liquid each
inline constexpr long long UNLISTED_ITEM = 40001003;    // has recycle columns, but no level lists it

// The shipped tables with the recycle rows: level 1 lists RECYCLABLE_ITEM and saves half the fire.
inline std::filesystem::path recycleTables() {
    std::random_device device;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ozu-recycle-tables-" + std::to_string(device()));
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(shippedTableDir()))
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    nlohmann::json items;
    std::ifstream(shippedTableDir() / "item.json") >> items;
    for (const char* key : {"resolve_energy", "resolve_res_type", "resolve_res_num"})
        items["keys"].push_back(key);
    for (auto& row : items["rows"]) {
        const bool ours =
            row[0] == std::to_string(RECYCLABLE_ITEM) || row[0] == std::to_string(UNLISTED_ITEM);
        // Cells beyond the keys would be read as the new columns.
        while (row.size() + 3 > items["keys"].size()) row.erase(row.end() - 1);
        while (row.size() + 3 < items["keys"].size()) row.push_back("");
        row.push_back(ours ? "7" : "");
        row.push_back(ours ? "11|12" : "");
        row.push_back(ours ? "2|3" : "");
    }
    std::ofstream(dir / "item.json") << items.dump();
    std::ofstream(dir / "event_centre_recycle.json")
        << nlohmann::json{{"keys", {"level", "recount_item", "cut_cost_energy"}},
                          {"rows", {{"1", std::to_string(RECYCLABLE_ITEM), "0.5"}, {"2", "40001004", "0.6"}}}}
               .dump();
    return dir;
}

}  // namespace ozu::test
