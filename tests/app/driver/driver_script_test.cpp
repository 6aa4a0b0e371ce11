/*
 * Checks how DriverScript turns JSON text into steps, without starting a client or running a step.
 * parse() is given a string and an error to fill: on success the test reads the summary line of
 * each step, on failure it searches the error for a fragment. load() is tried with a path that
 * cannot be read. The battle step has its own test, as its result depends on the kind of build.
 */
#include "app/driver/driver_script.h"

#include <gtest/gtest.h>

#include "engine/native/platform_info.h"

namespace ozu {
namespace {

// Between them the steps use both kinds of target, a node path and a point, and conditions with
// and without "not". The empty text of the second type step is valid input, unlike an empty window
// name in a condition.
TEST(DriverScript, ReadsEveryKindOfStep) {
    std::string error;
    const auto script = DriverScript::parse(R"([
        {"wait": {"scene": "LoadingScene"}, "limit": 30, "note": "start-up"},
        {"wait": {"not": {"window": "loading"}}},
        {"wait": {"network": "idle"}},
        {"wait": {"text": "vip/level", "equals": "5"}, "limit": 900, "paced": true},
        {"expect": {"text": "alert/txt_yes", "contains": "Y"}},
        {"expect": {"visible": "alert/yes"}},
        {"tap": "alert/yes"},
        {"tap": [640, 360]},
        {"tap": "story/new_text", "until": {"not": {"window": "story"}}, "limit": 40, "frames": 12},
        {"type": "guild_create/name_field", "text": "公會 ab"},
        {"type": "search/id_field", "text": ""},
        {"drag": "map", "by": [-200, 0], "frames": 8},
        {"pinch": "map", "scale": 0.5},
        {"frames": 12},
        {"screenshot": "out/main.png"}
    ])",
                                            error);
    // Must stop the test here, because the loop below goes through the script that parse returned.
    ASSERT_TRUE(script) << error;
    std::vector<std::string> summaries;
    for (const auto& s : script->steps()) summaries.push_back(s.summary);
    // Summaries are matched word for word. They leave out "limit", "note" and the "frames" of a
    // tap or drag: the tap with limit 40 and frames 12 shows only its target and condition.
    // "paced" does appear, as the first word of its wait.
    const std::vector<std::string> expected = {
        "wait for scene \"LoadingScene\" running",
        "wait for not window \"loading\" open",
        "wait for no request in flight",
        "paced wait for text of \"vip/level\" being \"5\"",
        "expect text of \"alert/txt_yes\" containing \"Y\"",
        "expect node \"alert/yes\" shown",
        "tap \"alert/yes\"",
        "tap (640, 360)",
        "tap \"story/new_text\" until not window \"story\" open",
        "type \"公會 ab\" into \"guild_create/name_field\"",
        "type \"\" into \"search/id_field\"",
        "drag \"map\" by (-200, 0)",
        "pinch \"map\" to 0.5 times",
        "run 12 frames",
        "screenshot \"out/main.png\"",
    };
    // Comparing whole lists also fixes the number and order of the steps, so a new step above
    // needs its summary at the same place.
    EXPECT_EQ(summaries, expected);
}

// Each row holds one mistake. Keys are checked per kind of step: "limit" is refused on a plain tap
// but read on a tap with "until", where it starts from 1, while a wait takes a limit from 0. Steps
// are counted from 1, so the bare 3 after a valid frames step is reported as step 2.
TEST(DriverScript, MistakesAreNamedWithTheirStep) {
    struct Case {
        const char* text;
        // A part the error must contain, not the whole message, so the wording around it may
        // change.
        const char* says;
    };
    const Case cases[] = {
        {"[{\"tap\": \"a\"}", "not JSON"},
        {"{\"tap\": \"a\"}", "a JSON list of steps"},
        {"[{\"frames\": 1}, 3]", "step 2: a step is an object"},
        {"[{\"click\": \"a\"}]", "step 1: a step needs one of"},
        {"[{\"tap\": \"a\", \"frames\": 3}]", "step 1: unknown key \"frames\" in a tap step"},
        {"[{\"wait\": {\"window\": \"a\"}, \"limt\": 3}]", "unknown key \"limt\""},
        {"[{\"tap\": \"a\", \"wait\": {\"window\": \"a\"}}]", "one step does one thing"},
        {"[{\"wait\": {\"window\": \"a\"}, \"limit\": -1}]", "\"limit\" must be a whole number from 0"},
        {"[{\"wait\": {\"window\": \"a\"}, \"paced\": 1}]", "\"paced\" must be true or false"},
        {"[{\"tap\": \"a\", \"paced\": true}]", "unknown key \"paced\" in a tap step"},
        {"[{\"tap\": \"a\", \"limit\": 3}]", "unknown key \"limit\" in a tap step"},
        {"[{\"tap\": \"a\", \"until\": {\"window\": \"b\"}, \"limit\": 0}]",
         "\"limit\" must be a whole number from 1"},
        {"[{\"tap\": \"a\", \"until\": {\"door\": \"b\"}}]", "unknown condition \"door\""},
        {"[{\"wait\": {\"window\": \"\"}}]", "\"window\" must be a text"},
        {"[{\"wait\": {\"door\": \"a\"}}]", "unknown condition \"door\""},
        {"[{\"wait\": {\"window\": \"a\", \"scene\": \"b\"}}]", "a condition has one of"},
        {"[{\"wait\": {\"network\": \"busy\"}}]", "\"network\" can only be \"idle\""},
        {"[{\"expect\": {\"text\": \"a\"}}]", "needs one of \"equals\" and \"contains\""},
        {"[{\"expect\": {\"text\": \"a\", \"equals\": 3}}]", "the text wanted must be a text"},
        {"[{\"tap\": [1]}]", "a target is a node path or [x, y]"},
        {"[{\"drag\": \"a\"}]", "needs \"by\""},
        {"[{\"drag\": \"a\", \"by\": [1, 1], \"to\": \"b\"}]", "not both"},
        {"[{\"drag\": \"a\", \"to\": [1]}]", "a target is a node path or [x, y]"},
        {"[{\"pinch\": \"a\", \"scale\": 0}]", "\"scale\" must be above 0"},
        {"[{\"frames\": 2.5}]", "\"frames\" must be a whole number"},
        {"[{\"screenshot\": 7}]", "\"screenshot\" must be a text"},
        {"[{\"type\": \"a\"}]", "a type step needs \"text\""},
        {"[{\"type\": [1, 2], \"text\": \"x\"}]", "names its text field by path"},
        {"[{\"type\": \"a\", \"text\": 12}]", "\"text\" to type must be a text"},
        {"[{\"type\": \"a\", \"text\": \"x\\ny\"}]", "without a line break"},
        {"[{\"type\": \"a\", \"text\": \"x\", \"frames\": 2}]", "unknown key \"frames\" in a type step"},
        {"[{\"tap\": \"a\", \"text\": \"x\"}]", "unknown key \"text\" in a tap step"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one row cannot satisfy the next.
        std::string error;
        // EXPECT and not ASSERT: a row that fails prints its JSON and the remaining rows still
        // run.
        EXPECT_FALSE(DriverScript::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    // A file that cannot be read is reported through the same error string, with its path, and not
    // by an exception.
    EXPECT_FALSE(DriverScript::load("/nonexistent/steps.json", error));
    EXPECT_NE(error.find("cannot read /nonexistent/steps.json"), std::string::npos) << error;
}

TEST(DriverScript, TheBattleStepIsKeptForDebugBuilds) {
    std::string error;
    const auto script = DriverScript::parse(R"([{"battle": {"id": 101, "team": [1, 2], "seed": 7}}])", error);
    // Other builds refuse the step already while parsing, so such a script fails before any of its
    // steps has run.
    if (engine::isDebug()) {
        EXPECT_TRUE(script) << error;
    } else {
        EXPECT_FALSE(script);
        EXPECT_NE(error.find("needs a debug build"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ozu
