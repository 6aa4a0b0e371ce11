// Start-up parses every shipped table; this measures the whole data set into its readers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/common/tables/atlas_table.h"
#include "app/common/tables/bmfont_table.h"
#include "app/common/tables/mail_table.h"
#include "app/common/tables/map_effect_sound_table.h"
#include "app/common/tables/message_push_table.h"
#include "app/common/tables/message_table.h"
#include "app/common/tables/misc_table.h"
#include "app/common/tables/sound_table.h"
#include "app/common/tables/translation_table.h"

namespace {

// The checkout's script folder; OZU_SOURCE_DIR in the environment measures another checkout.
std::filesystem::path scriptRoot() {
    const char* env = std::getenv("OZU_SOURCE_DIR");
    return std::filesystem::path(env ? env : OZU_SOURCE_DIR) / "src";
}

std::vector<std::string> shippedTables() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scriptRoot() / "data" / "tables")) {
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    return names;
}

void BM_AllTablesIntoReaders(benchmark::State& state) {
    ozu::TableParser parser(ozu::TableSource::fromDirectories({scriptRoot()}));
    const std::set<std::string> withReader = {
        "translation_zh_tw", "misc", "message", "message_push", "mail", "sound", "atlas", "bmfont",
        "map_effect_sound"};
    std::vector<std::string> others;
    for (const auto& n : shippedTables()) {
        if (!withReader.count(n)) others.push_back(n);
    }
    size_t cells = 0;
    for (auto _ : state) {
        ozu::TranslationTable translation(parser);
        ozu::MiscTable misc(parser);
        ozu::MessageTable message(parser, translation);
        ozu::MessagePushTable push(parser, translation);
        ozu::MailTable mail(parser, translation, misc);
        ozu::SoundTable sound(parser);
        ozu::AtlasTable atlas(parser);
        ozu::BMFontTable fonts(parser);
        ozu::MapEffectSoundTable effects(parser);
        // Tables whose readers live elsewhere still cost a full pass over their cells.
        for (const auto& name : others) {
            parser.parse(name, [&](const ozu::TableRow& row) { cells += row.text("id").size() + 1; });
        }
        benchmark::DoNotOptimize(translation.size());
        benchmark::DoNotOptimize(cells);
    }
    state.counters["tables"] = double(others.size() + withReader.size());
}
BENCHMARK(BM_AllTablesIntoReaders)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
