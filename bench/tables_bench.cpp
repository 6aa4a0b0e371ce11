// The whole data set into its readers (every reader of the registry, each read now, and one pass
// over the cells of each table no reader takes); the registry's readers alone; and the readers a
// client reads from its start to the city, which is what start-up reads of the tables.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "app/tables/app_tables.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_row.h"
#include "app/tables/table_source.h"
#include "app/tables/translation_table.h"

namespace {

// The checkout's script folder; OZU_SOURCE_DIR in the environment measures another checkout.
std::filesystem::path scriptRoot() {
    const char* env = std::getenv("OZU_SOURCE_DIR");
    return std::filesystem::path(env ? env : OZU_SOURCE_DIR) / "src";
}

std::filesystem::path tableFolder() {
    return scriptRoot() / "data" / "tables";
}

std::vector<std::string> shippedTables() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tableFolder())) {
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    return names;
}

// Reads tables from the script folder and notes which ones were asked for.
ozu::TableParser recordingParser(std::shared_ptr<std::set<std::string>> asked) {
    const std::filesystem::path root = scriptRoot();
    return ozu::TableParser(
        ozu::TableSource([root, asked](const std::string& path) -> std::optional<std::string> {
            std::optional<std::string> text = ozu::TableSource::readFile(root / path);
            if (text) asked->insert(std::filesystem::path(path).stem().string());
            return text;
        }));
}

void BM_AllTablesIntoReaders(benchmark::State& state) {
    auto asked = std::make_shared<std::set<std::string>>();
    ozu::TableParser parser = recordingParser(asked);
    {
        ozu::AppTables once;
        ozu::buildAppTables(once, parser, tableFolder());
        once.readAll();
    }
    // The hero, model and skill readers go through the battle library's reader.
    std::set<std::string> read = *asked;
    read.insert({"battle_partner", "partner_attr", "monster", "partner", "skill", "model"});
    std::vector<std::string> others;
    for (const auto& n : shippedTables()) {
        if (!read.count(n)) others.push_back(n);
    }
    size_t cells = 0;
    for (auto _ : state) {
        ozu::AppTables tables;
        ozu::buildAppTables(tables, parser, tableFolder());
        tables.readAll();
        for (const auto& name : others) {
            parser.parse(name, [&](const ozu::TableRow& row) { cells += row.text("id").size() + 1; });
        }
        benchmark::DoNotOptimize(tables.translation->size());
        benchmark::DoNotOptimize(cells);
    }
    state.counters["tables"] = double(shippedTables().size());
    state.counters["without_reader"] = double(others.size());
}
BENCHMARK(BM_AllTablesIntoReaders)->Unit(benchmark::kMillisecond);

// Every reader of the registry.
void BM_ReaderRegistry(benchmark::State& state) {
    ozu::TableParser parser = recordingParser(std::make_shared<std::set<std::string>>());
    size_t readers = 0;
    for (auto _ : state) {
        ozu::AppTables tables;
        ozu::buildAppTables(tables, parser, tableFolder());
        tables.readAll();
        readers = tables.names().size();
        benchmark::DoNotOptimize(tables.translation->size());
    }
    state.counters["readers"] = double(readers);
}
BENCHMARK(BM_ReaderRegistry)->Unit(benchmark::kMillisecond);

// The readers a client logged in as dev has read once its city has settled, as
// `ozu --trace-startup --login dev` lists them ("tables read"); the rest wait until asked for.
void BM_TablesToTheCity(benchmark::State& state) {
    static const char* const READ[] = {
        "translation",    "misc",
        "windows",        "hero",
        "avatar",         "avatarFrame",
        "player",         "item",
        "sound",          "mission",
        "buildFunc",      "treasureLocation",
        "treasureType",   "campaign",
        "activities",     "messagePush",
        "shop",           "buildingNamePos",
        "buildingNpc",    "trialConfig",
        "functionOpen",   "activityNewLevUp",
        "WorldBossTable", "newGuide",
    };
    ozu::TableParser parser = recordingParser(std::make_shared<std::set<std::string>>());
    for (auto _ : state) {
        ozu::AppTables tables;
        ozu::buildAppTables(tables, parser, tableFolder());
        for (const char* name : READ) benchmark::DoNotOptimize(tables.find(name));
    }
    state.counters["readers"] = double(std::size(READ));
}
BENCHMARK(BM_TablesToTheCity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
