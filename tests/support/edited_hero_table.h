#pragma once

// A hero table read from the shipped battle tables and a copy of the shipped partner table that
// the test edits: for columns the shipped data does not carry.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/tables/hero_table.h"
#include "support/dev_client.h"

namespace ozu::test {

inline std::unique_ptr<HeroTable> editedHeroTable(const std::string& tag, const TranslationTable& translation,
                                                  const std::function<void(nlohmann::json& partner)>& edit) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ozu-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* name : {"battle_partner", "partner_attr", "monster"})
        std::filesystem::copy_file(shippedTableDir() / (std::string(name) + ".json"),
                                   dir / (std::string(name) + ".json"));
    nlohmann::json partner = nlohmann::json::parse(std::ifstream(shippedTableDir() / "partner.json"));
    edit(partner);
    std::ofstream(dir / "partner.json") << partner.dump();
    auto table = std::make_unique<HeroTable>(battle::table_source(dir), translation);
    std::filesystem::remove_all(dir);
    return table;
}

}  // namespace ozu::test
