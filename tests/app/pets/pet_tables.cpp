/*
 * Builds the table data that the pet tests run against. petTableFixture writes a small pet table
 * out as JSON, and petAppTables puts it in place of the shipped one and adds a row to the shipped
 * settings. The result is built at the first call and then shared by reference, so a test must not
 * count on a set of its own. Tests work out bag counts, levels and hatching times from these
 * numbers, so changing one here moves their expected results.
 */
#include "pet_tables.h"

#include <fstream>
#include <sstream>

#include "app/tables/misc_table.h"
#include "app/tables/pet_table.h"
#include "support/dev_client.h"
#include "support/table_fixture.h"

namespace ozu::test {

nlohmann::json petTableFixture() {
    nlohmann::json exp = nlohmann::json::object();
    // Level 3, for example, has a total of 300, of which 100 belongs to the level itself.
    for (int level = 1; level <= 100; ++level)
        exp[std::to_string(level)] = {{"total", 100 * level}, {"exp", 100}};
    nlohmann::json books = nlohmann::json::object();
    // A level costs as many books as its number, so a test can read the levels paid for straight
    // from the sum.
    for (int level = 1; level <= 120; ++level) books[std::to_string(level)] = level;
    // In these nested braces a list made up wholly of pairs that begin with a string becomes a
    // JSON object, and any other list an array. One entry of another shape would turn a whole
    // object into an array.
    return {
        {"pets",
         {{{"id", 10010001},
           {"name", "pet one"},
           {"model_ids", {501, 502, 503, 504}},
           {"grow",
            {{"1", {2, 3, 4}}, {"2", {5, 6, 7}}, {"3", {5, 6, 7}}, {"4", {5, 6, 7}}, {"5", {5, 6, 7}}}},
           {"initial", {{"1", 10}, {"4", 100}, {"5", 5}}},
           // 20001004 gives strength 4, 20001006 strength, wisdom and agility 2 each.
           {"equips",
            {{"1", {20001004, 20001006, 0}}, {"2", {20001004, 20001006, 20001001}}, {"3", {20001006, 0, 0}}}},
           {"skills", {0, 7001, 7002, 7003, 7004}},
           {"circle", {1, 2}},
           {"start_circle", {2}},
           {"stone_id", 60001002},
           {"egg", 60001001},
           {"hatch_time", 30},
           {"pugong", 7000},
           {"practices",
            {{{"need", 10}, {"type", 5}, {"value", 50}},
             {{"need", 20}, {"type", 6}, {"value", 60}},
             {{"need", 30}, {"type", 5}, {"value", 70}}}}},
          // Worn pieces that take enchants: 20001058 (strength 16) and 20001060 (strength, wisdom and
          // agility 8 each), one point of each at every enchant level.
          {{"id", 10030001},
           {"name", "pet three"},
           {"model_ids", {701}},
           {"grow", {{"1", {1, 1, 1}}}},
           {"equips", {{"1", {20001058, 20001060, 20001006}}}}},
          {{"id", 10020001},
           {"name", "pet two"},
           {"model_ids", {601}},
           {"grow", {{"1", {1, 1, 1}}}},
           {"stone_id", 60002002},
           {"before_awaken", 10020000},
           {"hatch_time", 3},
           {"practices", {{{"need", 1}, {"type", 5}, {"value", 9}}}}}}},
        {"skills",
         {{"7002", {{"pet_star_type", 1}, {"desc4_num_step", {0, 5}}, {"init_power", 10}, {"step_power", 2}}},
          {"7001", {{"init_power", 100}, {"step_power", 1}}}}},
        {"exp", exp},
        {"skill_books", books},
        {"max_pet_color", 3},
        {"skill_book_item", 60009001},
    };
}

const AppTables& petAppTables() {
    static const AppTables tables = [] {
        AppTables t;
        // The full set is built first, because the steps below replace two of its tables.
        buildAppTables(t, shippedTables(), shippedTableDir());
        t.pet = std::make_unique<PetTable>(petTableFixture());
        // The shipped settings with the inscription exchange's materials, which none ships.
        std::ifstream in(shippedTableDir() / "misc.json");
        std::stringstream text;
        text << in.rdbuf();
        // A settings file that cannot be opened leaves the text empty, and parse then throws
        // instead of going on without settings.
        nlohmann::json misc = nlohmann::json::parse(text.str());
        // Rows are positional, so the cells must stand in the order of the file's columns.
        misc["rows"].push_back({"exchangeMaterials", "60003001|60003002|60003003", "", "3"});
        FixtureTables fixture;
        fixture.add("misc", misc.dump());
        t.misc = std::make_unique<MiscTable>(fixture.parser());
        return t;
    }();
    return tables;
}

}  // namespace ozu::test
