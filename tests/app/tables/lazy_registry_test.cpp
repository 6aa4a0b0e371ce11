// The reader registry reads each table the first time something asks for its reader.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/script_error.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/sound_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_source.h"
#include "app/tables/translation_table.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

const std::string SOUND_TABLE = "data/tables/sound.json";

std::string soundTable(const std::string& music) {
    return R"({"keys": ["key", "sound", "desc"], "rows": [["home_bg_music", ")" + music + R"(", ""]]})";
}

class LazyRegistry : public testing::Test {
protected:
    // An update folder before the package, as the start-up orders the script folders.
    void build(AppTables& tables) const {
        buildAppTables(tables, TableParser(TableSource::fromDirectories({update(), test::shippedScripts()})),
                       test::shippedScripts() / "data" / "tables");
    }
    std::filesystem::path update() const { return box.dir() / "update"; }

    test::StartupSandbox box;
};

bool has(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(LazyRegistry, AReaderIsReadWhenFirstAskedForWithWhatItNeedsAndNothingElse) {
    AppTables tables;
    build(tables);
    EXPECT_TRUE(tables.readNames().empty());
    EXPECT_FALSE(tables.names().empty());

    // The building reader translates its names: the translation comes with it.
    EXPECT_FALSE(tables.buildFunc->name(1).empty());
    EXPECT_EQ(tables.readNames(), (std::vector<std::string_view>{"translation", "buildFunc"}));
    const BuildFuncTable* first = tables.buildFunc.get();
    EXPECT_EQ(tables.buildFunc.get(), first);  // read once

    EXPECT_NE(tables.find("campaign"), nullptr);
    EXPECT_TRUE(has(tables.readNames(), "campaign"));
    EXPECT_FALSE(has(tables.readNames(), "item"));

    tables.readAll();
    EXPECT_EQ(tables.readNames(), tables.names());
}

// The update folder wins over the package for a table read late, even one installed after the
// registry was made.
TEST_F(LazyRegistry, ATableReadLateComesFromTheUpdateFolderFirst) {
    AppTables tables;
    build(tables);
    box.write("update/" + SOUND_TABLE, soundTable("sound/updated.mp3"));
    EXPECT_EQ(tables.sound->getSound("home_bg_music"), "sound/updated.mp3");

    AppTables packaged;
    buildAppTables(packaged, TableParser(TableSource::fromDirectories({test::shippedScripts()})),
                   test::shippedScripts() / "data" / "tables");
    EXPECT_EQ(packaged.sound->getSound("home_bg_music"), "sound/battle_sound/zhujiemian.mp3");
}

// The hero reader takes battle rows handed over (the fill's check has read them) instead of
// reading them again, once; without any it reads its own.
TEST_F(LazyRegistry, TheHeroReaderTakesBattleRowsHandedOver) {
    const std::filesystem::path packaged = test::shippedScripts() / "data" / "tables";
    // Rows read with an update that keeps two monsters: only handed-over rows have so few.
    nlohmann::json monsters = nlohmann::json::parse(*TableSource::readFile(packaged / "monster.json"));
    monsters["rows"].erase(monsters["rows"].begin() + 2, monsters["rows"].end());
    box.write("update/data/tables/monster.json", monsters.dump());
    const battle::table_hero fewMonsters(
        battle::table_source(std::vector<std::filesystem::path>{update() / "data" / "tables", packaged}));
    const size_t shipped = battle::table_hero(battle::table_source(packaged)).rows().size();
    ASSERT_LT(fewMonsters.rows().size(), shipped);

    int handedOver = 0;
    AppTables tables;
    buildAppTables(tables, TableParser(TableSource::fromDirectories({test::shippedScripts()})),
                   battle::table_source(packaged), [&]() -> std::optional<battle::table_hero> {
                       ++handedOver;
                       return std::optional<battle::table_hero>(std::in_place, fewMonsters.rows(),
                                                                battle::monster_rows{});
                   });
    EXPECT_EQ(tables.hero->rows().size(), fewMonsters.rows().size());
    // The display columns are the reader's own.
    EXPECT_FALSE(tables.hero->getAllHeros().empty());
    EXPECT_FALSE(tables.hero->name(tables.hero->getAllHeros().front()).empty());
    EXPECT_EQ(handedOver, 1);

    AppTables own;
    buildAppTables(own, TableParser(TableSource::fromDirectories({test::shippedScripts()})),
                   battle::table_source(packaged), [] { return std::optional<battle::table_hero>(); });
    EXPECT_EQ(own.hero->rows().size(), shipped);
}

// Readers not yet read belong to the registry wherever it moves: they read into it and reach the
// readers they need there.
TEST_F(LazyRegistry, ARegistryMovedBeforeItsReadersAreReadReadsThemIntoItsNewPlace) {
    AppTables made;
    build(made);
    AppTables moved(std::move(made));
    AppTables assigned;
    assigned = std::move(moved);
    ASSERT_TRUE(assigned.buildFunc);
    EXPECT_FALSE(assigned.buildFunc->name(1).empty());
    EXPECT_TRUE(has(assigned.readNames(), "translation"));
    EXPECT_TRUE(moved.readNames().empty());
    EXPECT_TRUE(made.readNames().empty());
}

// A table that fails to read gives its error where it is asked for, each time; it never turns
// into an empty reader.
TEST_F(LazyRegistry, ATableThatFailsToReadGivesItsErrorEachTimeItIsAskedFor) {
    box.write("update/" + SOUND_TABLE, "{\"keys\": [\"key\"]}");
    AppTables tables;
    build(tables);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            tables.sound->getSound("home_bg_music");
            ADD_FAILURE() << "a broken table read as a reader";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("sound"), std::string::npos) << e.what();
        }
    }
    // The rest of the registry reads on.
    EXPECT_FALSE(tables.translation->translation("COLON").empty());
}

}  // namespace
}  // namespace ozu
