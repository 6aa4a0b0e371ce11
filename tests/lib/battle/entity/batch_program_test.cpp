// The ozu-battle program itself, as the game server starts it: a batch read from standard input
// writes what the same batch read from a file writes, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

TEST(BatchProgram, StandardInputGivesTheBytesAFileGives) {
    const fs::path source = OZU_SOURCE_DIR;
    const fs::path dir = fs::temp_directory_path() / ("ozu-batch-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // The recorded requests ten times over: enough lines in flight for the reader and the
    // writer to meet.
    const std::string requests = slurp(source / "tests/lib/battle/golden/requests.jsonl");
    ASSERT_FALSE(requests.empty());
    {
        std::ofstream out(dir / "requests.jsonl", std::ios::binary);
        for (int k = 0; k < 10; ++k) out << requests;
    }
    const std::string program =
        std::string(OZU_BATTLE_BIN) + " --tables " + quoted(source / "src/data/tables");
    for (int threads : {1, 8}) {
        const std::string run = program + " --batch --threads " + std::to_string(threads);
        ASSERT_EQ(std::system((run + " " + quoted(dir / "requests.jsonl") + " > " + quoted(dir / "file.out") +
                               " 2> /dev/null")
                                  .c_str()),
                  0);
        const std::string fromFile = slurp(dir / "file.out");
        ASSERT_FALSE(fromFile.empty());
        for (int attempt = 0; attempt < 3; ++attempt) {
            ASSERT_EQ(std::system((run + " < " + quoted(dir / "requests.jsonl") + " > " +
                                   quoted(dir / "stdin.out") + " 2> /dev/null")
                                      .c_str()),
                      0);
            EXPECT_EQ(slurp(dir / "stdin.out"), fromFile) << threads << " threads, run " << attempt + 1;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
