// The translation table is merged from every engineer's .tsv file; a key in two files must stop the
// merge and name both places, or one text would silently win.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the Python translations module in a child python3 and judges it from outside, by exit
// status and printed text. A test writes .tsv files into the fixture's scratch directory, hands
// that directory to merge and compares what comes back. The merge also gets one row made in code,
// GEN_KEY from gen.py, so a clash with a generated key can be tried too.
struct MergeResult {
    int status;
    std::string output;
};

// Merges the .tsv files of `dir` with the generator's own module and prints the rows or the error.
MergeResult merge(const fs::path& dir) {
    const char* root = std::getenv("OZU_SOURCE_DIR");
    std::string tools = std::string(root ? root : ".") + "/tools/tables";
    // The line break before try is needed, since Python takes no compound statement after a
    // semicolon. 2>&1 puts tracebacks of other failures into the same output.
    std::string cmd = "python3 -c \"import sys; sys.path.insert(0, '" + tools +
                      "'); import translations as t\n"
                      "try:\n"
                      "    [print(k + '=' + v) for k, v in t.merge('" +
                      dir.string() +
                      "', [('gen.py', [('GEN_KEY', 'from code')])])]\n"
                      "except t.DuplicateKey as e:\n"
                      "    print(e); sys.exit(3)\" 2>&1";
    MergeResult run{0, ""};
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 256> buf;
    while (fgets(buf.data(), buf.size(), pipe)) run.output += buf.data();
    // pclose gives a wait status, not the bare exit code: on Linux sys.exit(3) arrives as 768, so
    // the tests only compare with 0.
    run.status = pclose(pipe);
    return run;
}

class TranslationMerge : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("python3 --version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "python3 is not installed";
        dir_ = fs::temp_directory_path() / ("ozu_tsv_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the child process reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    fs::path dir_;
};

TEST_F(TranslationMerge, KeepsFileAndLineOrderAndTextsExactly) {
    write("app.tsv", "# comment\nOK\t確定\n\nTWO\ta|b  \n");
    // Only the first tab parts key from text: the value of TABS keeps its second one.
    write("battle.tsv", "108a10001001\t莉莉\nTABS\tx\ty\n");
    MergeResult run = merge(dir_);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "OK=確定\nTWO=a|b  \n108a10001001=莉莉\nTABS=x\ty\nGEN_KEY=from code\n");
}

TEST_F(TranslationMerge, KeyInTwoFilesStopsNamingBothPlaces) {
    write("app.tsv", "OK\t確定\nCANCEL\t取消\n");
    write("battle.tsv", "HP\t生命\nOK\t好\n");
    MergeResult run = merge(dir_);
    EXPECT_NE(run.status, 0);
    // A failed import would give a nonzero status as well; the key and the two places show that
    // the duplicate was the cause.
    EXPECT_THAT(run.output, HasSubstr("'OK'"));
    EXPECT_THAT(run.output, HasSubstr("app.tsv:1"));
    EXPECT_THAT(run.output, HasSubstr("battle.tsv:2"));
}

TEST_F(TranslationMerge, KeyRepeatingAGeneratedOneStops) {
    write("app.tsv", "GEN_KEY\thand written\n");
    MergeResult run = merge(dir_);
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.output, HasSubstr("gen.py"));
}

}  // namespace
