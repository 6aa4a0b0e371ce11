// A window names the layout nodes it needs and requires them; a lookup by a fixed name that quietly
// does nothing when the node is missing hides a broken layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(LayoutLookups, NoWindowLooksUpAFixedNodeNameWithoutRequiringIt) {
    const fs::path root = fs::path(OZU_SOURCE_DIR) / "src" / "app";
    // A window's own lookup by a literal name; computed names (rows of a list) are the window's to check.
    static const std::regex silent(R"((^|[^:.>\w])nodeByName\(\s*")");
    std::string found;
    int windows = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        if (entry.path().parent_path().filename() != "windows") continue;
        ++windows;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, silent))
                found += fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(n) + ": " +
                         line + "\n";
    }
    ASSERT_GT(windows, 0);
    EXPECT_EQ(found, "");
}

}  // namespace
