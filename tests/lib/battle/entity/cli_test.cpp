// The ozu-battle program as the game server runs it: arguments in, exit code and output out.
#include "lib/battle/entity/battle_cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "lib/battle/support/battle_fixture.h"

namespace {

using battle::test::battle_fixture;
using nlohmann::json;

struct run_result {
    int code = 0;
    std::string out, err;
};

// The program wrote through a duplicate of this file's descriptor, which shares its offset, so the
// offset stands at the end and reading needs the rewind first.
std::string slurp(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    return s;
}

// Runs the program in this process with standard output and error caught in files.
run_result run_cli(std::vector<std::string> args) {
    // The program name goes in before the pointers are taken: argv points into these strings, and
    // a later insert could move them.
    args.insert(args.begin(), "ozu-battle");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Empties the buffers before the switch; text still waiting from the test runner would
    // otherwise land in the captured output.
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // Keeps the real outputs so they can be put back. Switching descriptors, not stream buffers,
    // catches C++ streams and C stdio alike.
    const int saved_out = ::dup(1), saved_err = ::dup(2);
    ::dup2(::fileno(out), 1);
    ::dup2(::fileno(err), 2);
    run_result r;
    r.code = battle::battle_main(static_cast<int>(argv.size()), argv.data());
    // Flushed while 1 and 2 still lead to the files; whatever stayed buffered past the switch back
    // would appear on the real output and be missing from the result.
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(saved_out, 1);
    ::dup2(saved_err, 2);
    ::close(saved_out);
    ::close(saved_err);
    r.out = slurp(out);
    r.err = slurp(err);
    std::fclose(out);
    std::fclose(err);
    return r;
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override { fx.tables(); }
    // A file in the fixture's folder holding the text.
    std::string file(const std::string& name, const std::string& text) {
        const auto path = fx.f.dir() / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed out. Reusing a name replaces the old file.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Puts the tables folder ahead of the test's own arguments; run_cli() then puts the program
    // name before both.
    run_result run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--tables", fx.f.dir().string()});
        return run_cli(std::move(args));
    }
    battle_fixture fx;
};

TEST_F(Cli, AFailedSingleRequestStillAnswersWithJsonOnStandardOutput) {
    const json good = {{"battle_type", 1},
                       {"team_1", json::array({battle_fixture::hero(1001)})},
                       {"team_2", json::array({battle_fixture::hero(1002)})},
                       {"seed", 1}};
    auto r = run({file("good.json", good.dump())});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(json::parse(r.out).contains("battle_report"));

    struct c {
        std::vector<std::string> args;
        std::string error;  // part of the message
    };
    // Three stages of failure: a request that parses but has a bad value, text that breaks off,
    // and a file that was never created.
    const std::vector<c> cases = {
        {{file("bad.json", R"({"battle_type": 4, "team_1": [], "team_2": []})")}, "battle_type"},
        {{file("broken.json", "{\"battle_type\": 1,")}, "not valid JSON"},
        {{(fx.f.dir() / "missing.json").string()}, "cannot read"},
    };
    for (const auto& k : cases) {
        r = run(k.args);
        EXPECT_EQ(r.code, 1) << k.error;
        ASSERT_EQ(r.out.back(), '\n') << k.error;
        // Parsing without exceptions turns bad output into a discarded value, so the next check
        // fails and prints the text instead of the test ending in a throw.
        const json answer = json::parse(r.out, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << r.out;
        EXPECT_NE(answer.value("error", "").find(k.error), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(k.error), std::string::npos) << r.err;
    }
}

// A report a game server stored, as --replay reads it.
TEST_F(Cli, ReplayReadsAStoredReportAndRefusesWhatNoBattleWrites) {
    const json request = {{"battle_type", 1},
                          {"team_1", json::array({battle_fixture::hero(1001)})},
                          {"team_2", json::array({battle_fixture::hero(1002)})},
                          {"seed", 1}};
    auto r = run({file("request.json", request.dump())});
    ASSERT_EQ(r.code, 0) << r.err;
    const json answer = json::parse(r.out);
    // Here the whole answer is replayed, while the cases below pass the bare battle_report;
    // --replay takes both.
    r = run({"--replay", file("answer.json", r.out)});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["frames"], answer["frames"]);

    // A document nested far deeper than any report, inside a member nothing reads: the
    // reader works where the text lies and copies nothing on the way.
    const int depth = 3000000;
    std::string deep = answer["battle_report"].dump();
    // Drops the closing brace so another member can be appended as text; the last piece added
    // closes the object again. The brackets come to 6,000,000 bytes, so they alone stay under the
    // size limit and only the depth is tried.
    deep.pop_back();
    deep += ",\"notes\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    r = run({"--replay", file("deep.json", deep)});
    EXPECT_EQ(r.code, 0) << r.err;

    struct c {
        std::string path;
        std::string error;
    };
    std::string huge = answer["battle_report"].dump();
    huge.pop_back();
    // The filler alone is 16 × 1048576 = 16777216 bytes, the limit itself, so the report around it
    // takes the file over.
    huge += ",\"notes\":\"" + std::string(16u << 20, 'x') + "\"}";
    // The first frame's list starts with a command nested deep; the keys stay in order.
    std::string nested_command = answer["battle_report"].dump();
    // Finds the first key followed by a list after the start of "command"; the 3 steps over the
    // quote, colon and bracket, to just inside that list. The insert ends in a comma, so the list
    // must already hold a command.
    const size_t first_list = nested_command.find("\":[", nested_command.find("\"command\":{")) + 3;
    nested_command.replace(first_list, 0, "[1," + std::string(depth, '[') + std::string(depth, ']') + "],");
    // The runner writes frames in number order; a frame twice, or two frames' keys swapped, would
    // replay another battle.
    std::vector<std::pair<std::string, json>> frames;
    for (const auto& [key, list] : answer["battle_report"]["command"].items()) frames.emplace_back(key, list);
    // The json object hands out its keys in text order, where "10" comes before "2", so they are
    // sorted by number here.
    std::sort(frames.begin(), frames.end(),
              [](const auto& a, const auto& b) { return std::stoi(a.first) < std::stoi(b.first); });
    // With four frames or more the middle index is at least 2, so frame 1 lies between the two
    // swapped keys and is the first one out of order, as the expected message says.
    ASSERT_GE(frames.size(), 4u);
    // Writes the "command" object by hand, because a json object can neither hold a key twice nor
    // keep a chosen order. Everything else comes from the real report.
    auto with_frames = [&](const std::vector<std::pair<std::string, json>>& keys) {
        json rest = answer["battle_report"];
        rest.erase("command");
        std::string text = rest.dump();
        text.pop_back();
        text += ",\"command\":{";
        for (size_t k = 0; k < keys.size(); ++k)
            text += (k ? ",\"" : "\"") + keys[k].first + "\":" + keys[k].second.dump();
        return text + "}}";
    };
    // The control case: the same helper with untouched frames must replay like the original, so
    // the refusals below come from the order and not from the rewriting.
    r = run({"--replay", file("in_order.json", with_frames(frames))});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["frames"], answer["frames"]);
    auto swapped = frames;
    // Only the keys change places; the command lists stay where they were.
    std::swap(swapped[0].first, swapped[frames.size() / 2].first);
    auto repeated = frames;
    // Gives frames 0, 1, 1, 2 and so on by position, a repeat directly after its original.
    repeated.insert(repeated.begin() + 2, frames[1]);
    const std::vector<c> cases = {
        {file("huge.json", huge), "is longer than 16777216 bytes"},
        {file("nested.json", nested_command), "command[\"" + frames[0].first + "\"][0][1] is no number"},
        {file("swapped.json", with_frames(swapped)),
         "command frame " + frames[1].first + " comes after frame " + frames[frames.size() / 2].first},
        {file("repeated.json", with_frames(repeated)), "command frame " + frames[1].first + " appears twice"},
        {fx.f.dir().string(), "it is a folder"},
        {file("text.json", "not json"), "not valid JSON"},
    };
    for (const auto& k : cases) {
        r = run({"--replay", k.path});
        EXPECT_EQ(r.code, 1) << k.error;
        EXPECT_NE(r.err.find(k.error), std::string::npos) << r.err << "\n  wanted: " << k.error;
    }
}

// A batch reports the folder on standard error, while a single request also has to answer with a
// JSON error on standard output.
TEST_F(Cli, ABatchOfAFolderIsRefused) {
    auto r = run({"--batch", fx.f.dir().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("it is a folder"), std::string::npos) << r.err;
    r = run({fx.f.dir().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(json::parse(r.out).value("error", "").find("it is a folder"), std::string::npos) << r.out;
}

}  // namespace
