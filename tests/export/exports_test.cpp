// The developer exports: the partner attribute table computed from the shipped tables, and the
// skeleton file check against a resource folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lib/battle/tables/table.h"
#include "lib/battle/tables/table_item.h"
#include "lib/battle/tables/table_partner.h"
#include "export/attr_model.h"
#include "lib/export/spine_check.h"

namespace ozu {
namespace {

namespace fs = std::filesystem;

fs::path sourceDir() {
    return fs::path(OZU_SOURCE_DIR);
}

fs::path shippedTables() {
    return sourceDir() / "src" / "data" / "tables";
}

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
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void table(const std::string& name, const nlohmann::json& keys, const nlohmann::json& rows) const {
        std::ofstream(path / (name + ".json")) << nlohmann::json{{"keys", keys}, {"rows", rows}}.dump();
    }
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
    const std::string command = std::string(OZU_EXPORT_BIN) + " " + args + " > " + printed.string() + " 2>&1";
    const int status = std::system(command.c_str());
    if (out) *out = readFile(printed);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AttrExportTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        src = std::make_unique<battle::table_source>(shippedTables());
        heroes = std::make_unique<battle::table_partner>(*src);
        items = std::make_unique<battle::table_item>(*src);
    }
    static void TearDownTestSuite() {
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
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> fields = split(lines[i], ',');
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
            ASSERT_EQ(got.size(), 45u) << id << " colour " << c;
            for (std::size_t k = 0; k < want.size() && k < got.size(); ++k)
                EXPECT_DOUBLE_EQ(std::stod(got[k]), std::stod(want[k]))
                    << id << " colour " << c << " slot " << k + 1;
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 855) << "every shipped hero at colours 2 to 10";
}

TEST_F(AttrExportTest, TwoPartnersGiveFourLinesWithoutAFinalLineBreak) {
    TempDir dir;
    dir.table("battle_partner", {"id"}, {{"10001001"}, {"10001002"}});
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
    EXPECT_THROW(attr_model(battle::table_source(dir.path), *heroes, *items), std::runtime_error);
    const attr_model model(battle::table_source(shippedTables()), *heroes, *items);
    EXPECT_FALSE(model.write(dir.path / "missing" / attr_model::FILE_NAME));

    // The program: done, a folder it cannot write into, and a repeated partner (no file).
    TempDir out;
    EXPECT_EQ(runExport("attr --out " + out.path.string() + " --tables " + shippedTables().string()), 0);
    EXPECT_EQ(readFile(out.path / attr_model::FILE_NAME), model.text());
    EXPECT_EQ(runExport("attr --out " + (out.path / "no" / "such").string() + " --tables " +
                        shippedTables().string()),
              1);
    TempDir repeated;
    fs::copy(shippedTables(), repeated.path, fs::copy_options::recursive);
    repeated.table("battle_partner", {"id"}, {{"10001001"}, {"10001001"}});
    TempDir none;
    EXPECT_NE(runExport("attr --out " + none.path.string() + " --tables " + repeated.path.string()), 0);
    EXPECT_FALSE(fs::exists(none.path / attr_model::FILE_NAME));
}

TEST(SpineCheckTest, NamesExactlyTheFilesTheResourceFolderLacks) {
    TempDir tables;
    tables.table("model", {"id", "json", "atlas"},
                 {{"1", "character/a/a.json", "character/a/a.atlas"},
                  {"2", "character/b/b.json", "character/b/b.atlas"},
                  {"3", "", ""}});
    tables.table(
        "skill_model", {"skill_id", "model_id", "json_shifa", "atlas_shifa", "json_shouji", "atlas_shouji"},
        {{"70", "1", "skill/s1.json|skill/s2.json", "skill/s1.atlas|skill/s2.atlas", "skill/h.json", ""}});
    TempDir res;
    for (const char* f : {"character/a/a.json", "character/a/a.atlas", "character/b/b.atlas", "skill/s1.json",
                          "skill/s1.atlas", "skill/s2.atlas"})
        res.file(f);

    const spine_check check(battle::table_source(tables.path), res.path);
    const std::string root = res.path.generic_string() + "/";
    EXPECT_EQ(check.missing(), (std::vector<std::string>{root + "character/b/b.json", root + "skill/s2.json",
                                                         root + "skill/h.json"}));
    const std::vector<std::string>& lines = check.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "json data doesn't exist: " + root + "character/b/b.json    modelID:2"),
              lines.end());
    EXPECT_EQ(lines.front(), "start check model resource");
    EXPECT_EQ(lines.back(), "check finished");

    std::string printed;
    EXPECT_EQ(
        runExport("spine-check --tables " + tables.path.string() + " --res " + res.path.string(), &printed),
        1);
    EXPECT_NE(printed.find("skill/h.json    skillID:70"), std::string::npos) << printed;
    res.file("character/b/b.json");
    res.file("skill/s2.json");
    res.file("skill/h.json");
    EXPECT_EQ(runExport("spine-check --tables " + tables.path.string() + " --res " + res.path.string()), 0);
}

}  // namespace
}  // namespace ozu
