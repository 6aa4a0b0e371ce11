// The developer exports: the partner attribute table computed from the shipped tables, the heroes'
// power tables and the models' points, and the skeleton file check against a resource folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/model/attr_model.h"
#include "export/force_exporter.h"
#include "export/point_exporter.h"
#include "lib/battle/tables/battle_tables.h"
#include "lib/battle/tables/table.h"
#include "lib/battle/tables/table_item.h"
#include "lib/battle/tables/table_partner.h"
#include "lib/export/spine_check.h"

namespace ozu {
namespace {

namespace fs = std::filesystem;

// The source folder is fixed by the build through a macro, so it is not searched for from the
// working directory.
fs::path sourceDir() {
    return fs::path(OZU_SOURCE_DIR);
}

fs::path shippedTables() {
    return sourceDir() / "src" / "data" / "tables";
}

// A file that cannot be opened reads as an empty string, so callers that care must check for that.
// Binary mode keeps the line endings exactly as they were written.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, by)) out.push_back(piece);
    // getline gives no piece after a final separator, so it is added here: "a|b|" becomes "a", "b"
    // and "". Column counts and the check for a final line feed depend on it. An empty text still
    // gives no pieces at all.
    if (!text.empty() && text.back() == by) out.emplace_back();
    return out;
}

// A folder of its own under the system's temporary folder, removed at the end.
struct TempDir {
    TempDir() {
        std::random_device device;
        path = fs::temp_directory_path() / ("ozu-export-" + std::to_string(device()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code the removal does not throw, which matters inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Writes one table in the form of the shipped ones, with the column names under "keys" and the
    // cells under "rows". Take care with rows of exactly two cells: the JSON library turns a
    // braced list of pairs that start with a string into an object, not into an array of rows.
    void table(const std::string& name, const nlohmann::json& keys, const nlohmann::json& rows) const {
        std::ofstream(path / (name + ".json")) << nlohmann::json{{"keys", keys}, {"rows", rows}}.dump();
    }
    // Only the presence of the file counts, so its content is a single letter.
    void file(const std::string& name) const {
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name) << "x";
    }
    fs::path path;
};

// Runs the export program; its exit code, and what it printed in `out`.
int runExport(const std::string& args, std::string* out = nullptr) {
    TempDir dir;
    const fs::path printed = dir.path / "out.txt";
    // Error output goes to the same file as normal output. The arguments reach the shell unquoted,
    // so a path with a space in it would be split in two.
    const std::string command = std::string(OZU_EXPORT_BIN) + " " + args + " > " + printed.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // Has to be read before the function returns, since the file goes away with `dir`.
    if (out) *out = readFile(printed);
    // Exit codes are 0 to 255, so -1 cannot be mistaken for one when the command did not exit
    // normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shipped tables are loaded once for the whole suite and shared by its tests, which only read
// them.
class AttrExportTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        src = std::make_unique<battle::table_source>(shippedTables());
        heroes = std::make_unique<battle::table_partner>(*src);
        items = std::make_unique<battle::table_item>(*src);
    }
    static void TearDownTestSuite() {
        // Released in the reverse of the order of creation, so the source outlives the two tables
        // built from it.
        items.reset();
        heroes.reset();
        src.reset();
    }
    static inline std::unique_ptr<battle::table_source> src;
    static inline std::unique_ptr<battle::table_partner> heroes;
    static inline std::unique_ptr<battle::table_item> items;
};

TEST_F(AttrExportTest, TheExportOfTheShippedTablesEqualsTheShippedPartnerAttributes) {
    const attr_model model(*src, *heroes, *items);
    std::map<std::string, std::vector<std::string>> exported;
    const std::vector<std::string> lines = split(model.text(), '\n');
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("id,attr_color_1,", 0), 0u) << lines[1];
    // The first two lines are headings. The text has no final line break, so no empty piece
    // follows the last hero.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> fields = split(lines[i], ',');
        // The id and ten colours. With the id taken off, colour c stands at index c - 1 in
        // `exported`, but at index c in a shipped row, which still has its id in front.
        ASSERT_EQ(fields.size(), 11u) << lines[i];
        exported[fields[0]] = std::vector<std::string>(fields.begin() + 1, fields.end());
    }
    const nlohmann::json shipped = nlohmann::json::parse(readFile(shippedTables() / "partner_attr.json"));
    int pairs = 0;
    for (const auto& row : shipped["rows"]) {
        const std::string id = row[0].get<std::string>();
        ASSERT_TRUE(exported.count(id)) << id;
        for (int c = 2; c <= 10; ++c) {
            const std::vector<std::string> want =
                split(row[static_cast<std::size_t>(c)].get<std::string>(), '|');
            const std::vector<std::string> got = split(exported[id][static_cast<std::size_t>(c - 1)], '|');
            // The exported side must have all 45 slots; the loop below compares as many as both
            // sides have.
            ASSERT_EQ(got.size(), 45u) << id << " colour " << c;
            for (std::size_t k = 0; k < want.size() && k < got.size(); ++k)
                EXPECT_DOUBLE_EQ(std::stod(got[k]), std::stod(want[k]))
                    << id << " colour " << c << " slot " << k + 1;
            ++pairs;
        }
    }
    // 855 is 95 heroes times the 9 colours from 2 to 10. The count keeps the test from passing on
    // a table that has lost rows.
    EXPECT_EQ(pairs, 855) << "every shipped hero at colours 2 to 10";
}

TEST_F(AttrExportTest, TwoPartnersGiveFourLinesWithoutAFinalLineBreak) {
    TempDir dir;
    // Only the list of partners comes from this folder; the heroes and items are still the shipped
    // ones. Two headings and two partners make the four lines.
    dir.table("battle_partner", {"id"}, {{"10001001"}, {"10001002"}});
    // The table source is a temporary that ends with this statement, so text() and write() below
    // rest on what the constructor worked out.
    const attr_model model(battle::table_source(dir.path), *heroes, *items);
    EXPECT_EQ(split(model.text(), '\n').size(), 4u);
    EXPECT_NE(model.text().back(), '\n');
    ASSERT_TRUE(model.write(dir.path / attr_model::FILE_NAME));
    EXPECT_EQ(readFile(dir.path / attr_model::FILE_NAME), model.text());
    // Whole numbers are written without a point.
    EXPECT_NE(model.text().find("\n10001001,13|"), std::string::npos);
}

TEST_F(AttrExportTest, ARepeatedPartnerStopsTheExportAndAFailedWriteIsAnError) {
    TempDir dir;
    dir.table("battle_partner", {"id"}, {{"10001001"}, {"10001001"}});
    // The repeated id is found while the model is being built, so there is never a text to write.
    EXPECT_THROW(attr_model(battle::table_source(dir.path), *heroes, *items), std::runtime_error);
    const attr_model model(battle::table_source(shippedTables()), *heroes, *items);
    // write() does not create the folder it is given, and it reports failure by its result.
    EXPECT_FALSE(model.write(dir.path / "missing" / attr_model::FILE_NAME));

    // The program: done, a folder it cannot write into, and a repeated partner (no file).
    TempDir out;
    EXPECT_EQ(runExport("attr --out " + out.path.string() + " --tables " + shippedTables().string()), 0);
    EXPECT_EQ(readFile(out.path / attr_model::FILE_NAME), model.text());
    EXPECT_EQ(runExport("attr --out " + (out.path / "no" / "such").string() + " --tables " +
                        shippedTables().string()),
              1);
    TempDir repeated;
    // The program reads all its tables from one folder, so the shipped set is copied and one table
    // replaced. The copy has to come first, because by default it throws on a file that already
    // exists.
    fs::copy(shippedTables(), repeated.path, fs::copy_options::recursive);
    repeated.table("battle_partner", {"id"}, {{"10001001"}, {"10001001"}});
    TempDir none;
    EXPECT_NE(runExport("attr --out " + none.path.string() + " --tables " + repeated.path.string()), 0);
    EXPECT_FALSE(fs::exists(none.path / attr_model::FILE_NAME));
}

TEST(SpineCheckTest, NamesExactlyTheFilesTheResourceFolderLacks) {
    TempDir tables;
    // Model 3 has empty names and must not be reported. In the skill table one cell can hold
    // several files separated by "|", and each is checked by itself.
    tables.table("model", {"id", "json", "atlas"},
                 {{"1", "character/a/a.json", "character/a/a.atlas"},
                  {"2", "character/b/b.json", "character/b/b.atlas"},
                  {"3", "", ""}});
    tables.table(
        "skill_model", {"skill_id", "model_id", "json_shifa", "atlas_shifa", "json_shouji", "atlas_shouji"},
        {{"70", "1", "skill/s1.json|skill/s2.json", "skill/s1.atlas|skill/s2.atlas", "skill/h.json", ""}});
    TempDir res;
    // Everything named above except b.json, s2.json and h.json.
    for (const char* f : {"character/a/a.json", "character/a/a.atlas", "character/b/b.atlas", "skill/s1.json",
                          "skill/s1.atlas", "skill/s2.atlas"})
        res.file(f);

    const spine_check check(battle::table_source(tables.path), res.path);
    // Messages use forward slashes and the full path, so the expected names are built the same
    // way.
    const std::string root = res.path.generic_string() + "/";
    // The order counts: gaps from the model table come before those from the skill table.
    EXPECT_EQ(check.missing(), (std::vector<std::string>{root + "character/b/b.json", root + "skill/s2.json",
                                                         root + "skill/h.json"}));
    const std::vector<std::string>& lines = check.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "json data doesn't exist: " + root + "character/b/b.json    modelID:2"),
              lines.end());
    EXPECT_EQ(lines.front(), "start check model resource");
    EXPECT_EQ(lines.back(), "check finished");

    std::string printed;
    // The exit code is 1 while a file is missing and turns to 0 once the three are added below.
    EXPECT_EQ(
        runExport("spine-check --tables " + tables.path.string() + " --res " + res.path.string(), &printed),
        1);
    EXPECT_NE(printed.find("skill/h.json    skillID:70"), std::string::npos) << printed;
    res.file("character/b/b.json");
    res.file("skill/s2.json");
    res.file("skill/h.json");
    EXPECT_EQ(runExport("spine-check --tables " + tables.path.string() + " --res " + res.path.string()), 0);
}

// Loaded on the first call and kept until the program ends, so the power tests share one copy.
const battle::battle_tables& shippedBattleTables() {
    static const battle::battle_tables tables{battle::table_source(shippedTables())};
    return tables;
}

// Checks the final line feed and drops the empty piece that split() leaves behind it, so the size
// of the result is the true number of lines. The checks are EXPECT because ASSERT cannot be used
// in a function that returns a value.
std::vector<std::string> linesOf(const fs::path& file) {
    const std::string text = readFile(file);
    EXPECT_FALSE(text.empty()) << file;
    EXPECT_EQ(text.back(), '\n') << "every line ends with a line feed: " << file;
    std::vector<std::string> lines = split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The parts of a hero's power add up to its own score, which takes them down to a whole number.
TEST(ForceExportTest, APowersPartsAddUpToTheHerosOwnScore) {
    const ForceExporter force(shippedBattleTables(), {10001001});
    // One hero with all four sources of power and one with nothing but its base. The second leaves
    // out "equips" and "fumo_levels", which has to count as having none.
    const nlohmann::json records[] = {
        {{"table_id", 10001001},
         {"lev", 60},
         {"star", 3},
         {"color", 8},
         {"equips", {1, 1, 1, 1, 1, 1}},
         {"fumo_levels", {2, 0, 1, 0, 2, 1}},
         {"skills", {12, 21, 0, 0}}},
        {{"table_id", 10001001}, {"lev", 1}, {"star", 1}, {"color", 1}, {"skills", {0, 0, 0, 0}}},
    };
    for (const nlohmann::json& r : records) {
        const ForceExporter::Parts p = force.forceOf(r);
        EXPECT_GT(p.total, 0) << r.dump();
        // The sum is rounded down once, not part by part: 1.6 and 1.6 give 3, where rounding each
        // first would give 2.
        EXPECT_EQ(static_cast<long long>(std::floor(p.basic + p.equip + p.fumo + p.skill)), p.total)
            << r.dump();
    }
    const ForceExporter::Parts bare = force.forceOf(records[1]);
    EXPECT_EQ(bare.equip, 0);
    EXPECT_EQ(bare.fumo, 0);
    EXPECT_EQ(bare.skill, 0);
    // A record the battle cannot build is worth nothing.
    EXPECT_EQ(force.forceOf({{"table_id", 99}, {"star", 1}, {"color", 1}}).total, 0);
}

TEST(ForceExportTest, TheFilesHoldEveryRowInTheirLoopOrder) {
    TempDir out;
    const ForceExporter force(shippedBattleTables(), {10001001, 10001002});
    ASSERT_TRUE(force.saveBaseForce(out.path));
    std::vector<std::string> base = linesOf(out.path / "force_base_10001001.csv");
    // Two headings, then 100 levels times 5 stars times 16 colours, 8000 rows in all.
    ASSERT_EQ(base.size(), 2u + 100 * 5 * 16);
    EXPECT_EQ(base[1], "table_id\tlevel\tstar\tcolor\tforce");
    EXPECT_EQ(base[2].rfind("10001001\t1\t1\t1\t", 0), 0u) << base[2];
    EXPECT_EQ(base.back().rfind("10001001\t100\t5\t16\t", 0), 0u) << base.back();
    EXPECT_TRUE(fs::exists(out.path / "force_base_10001002.csv"));

    ASSERT_TRUE(force.saveEquipForce(out.path));
    std::vector<std::string> equip = linesOf(out.path / "force_equip_10001001.csv");
    // Six pieces worn or not worn give 2^6 = 64 combinations for each of the 16 colours.
    ASSERT_EQ(equip.size(), 2u + 16 * 64);
    // The sixth flag changes fastest; no piece worn is worth nothing.
    EXPECT_EQ(equip[2], "10001001\t1\t0|0|0|0|0|0\t0.000000");
    EXPECT_EQ(equip[3].rfind("10001001\t1\t0|0|0|0|0|1\t", 0), 0u);
    EXPECT_EQ(equip[4].rfind("10001001\t1\t0|0|0|0|1|0\t", 0), 0u);

    // A piece worn by either hero at any colour stands once, with its five levels.
    ASSERT_TRUE(force.saveEquipFumoForce(out.path));
    std::map<std::string, int> levels;
    std::string last;
    for (const std::string& line : linesOf(out.path / "force_fumo.csv")) {
        const std::vector<std::string> fields = split(line, '\t');
        // Skips both heading lines, whose first fields are not numbers and would make stoll throw.
        if (fields[0] == "table_id" || fields[0] == "裝備ID") continue;
        EXPECT_GE(std::stoll(fields[0]), last.empty() ? 0 : std::stoll(last)) << "ascending";
        last = fields[0];
        // Counting rows per id would also show a piece listed twice, as it would reach 10.
        ++levels[fields[0]];
    }
    ASSERT_FALSE(levels.empty());
    for (const auto& [piece, n] : levels) EXPECT_EQ(n, 5) << piece;

    ASSERT_TRUE(force.saveSkillForce(out.path));
    const std::vector<std::string> skills = linesOf(out.path / "force_skill.csv");
    std::size_t slots = 0;
    for (int id : {10001001, 10001002})
        for (int slot = 1; slot <= 4; ++slot)
            slots += shippedBattleTables().partner.getSkill(id, slot).value_or(0) > 0;
    // 110 rows for each filled slot after the two headings; the slots are counted from the tables,
    // so new skills do not break the test.
    EXPECT_EQ(skills.size(), 2 + slots * 110) << "a slot without a skill has no rows";
}

// The target folder does not exist and is not created. The methods answer with false, and the
// program turns that into exit code 1.
TEST(ForceExportTest, AFolderThatCannotBeWrittenFailsTheExport) {
    TempDir out;
    const ForceExporter force(shippedBattleTables(), {10001001});
    EXPECT_FALSE(force.saveSkillForce(out.path / "no" / "such"));
    EXPECT_FALSE(force.saveBaseForce(out.path / "no" / "such"));
    EXPECT_EQ(
        runExport("force --out " + (out.path / "no").string() + " --tables " + shippedTables().string()), 1);
}

// A model's points at scale 1 from its skeleton: the six named bones and the attack points, taken
// down to whole numbers; a model without its file has the generic skeleton's.
TEST(PointExportTest, EachModelsRowHoldsItsBonesAndAttackPoints) {
    TempDir res;
    std::ofstream(res.path / "a.json") << R"({"animations": {"stand": {"duration": 1, "loop": true}},
        "bones": {"Pleft": [-40.5, 2], "Pright": [41.9, 2], "Phead": [0, 150], "Pchest": [1, 90],
                  "Phurt": [0, 70], "Pfoot": [0, -1.5]},
        "attackPoints": [[60.7, 90.2], [-12.5, 30]]})";
    TempDir tables;
    tables.table("model", {"id", "json", "atlas"},
                 {{"7", (res.path / "a.json").string(), ""}, {"8", (res.path / "none.json").string(), ""}});
    // The columns are the id, x and y of the six bones, the number of attack points, then all
    // their x values and all their y values joined by "|". Rounding goes down and not towards
    // zero: -40.5 becomes -41 and -1.5 becomes -2, while 41.9 becomes 41.
    EXPECT_EQ(PointExporter::generateRow(7, (res.path / "a.json").string()),
              (std::vector<std::string>{"7", "-41", "2", "41", "2", "0", "150", "1", "90", "0", "70", "0",
                                        "-2", "2", "60|-13", "90|30"}));
    TempDir out;
    EXPECT_EQ(runExport("points --out " + out.path.string() + " --tables " + tables.path.string() +
                        " --res " + res.path.string()),
              0);
    const std::vector<std::string> lines = linesOf(out.path / PointExporter::FILE_NAME);
    // Two headings and two models; the one without a skeleton file still gets its row.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].rfind("ID\tPleftX\t", 0), 0u);
    EXPECT_EQ(lines[2], "7\t-41\t2\t41\t2\t0\t150\t1\t90\t0\t70\t0\t-2\t2\t60|-13\t90|30");
    EXPECT_EQ(lines[3].rfind("8\t", 0), 0u);
}

}  // namespace
}  // namespace ozu
