/*
 * Reads a JSON list of steps into summaries with closures and runs them in order against a
 * ScreenDriver. parse() hands each list entry to step(), which finds the one action, rejects keys
 * that action does not take, and converts the arguments with the small readers above it. These
 * throw BadStep, which parse() turns into a numbered message, so a script with a malformed step is
 * refused before its first step runs. The closures hold copies, since the JSON document is gone by
 * the time run() calls them. run() stops at the first failed step.
 */
#include "app/driver/driver_script.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/script_error.h"
#include "app/driver/battle_mode_step.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/native/platform_info.h"

namespace ozu {

namespace {

using nlohmann::json;

// Thrown while reading; the message goes out with the step's number.
struct BadStep {
    std::string message;
};

// How many taps a tap-until step makes at most when it names no limit.
constexpr int DEFAULT_TAPS_UNTIL = 30;

// The keys that can name a step's action. Modifiers such as "by", "until" or "limit" are left out,
// so they can't be taken for one; "frames" and "screenshot" can be either, which step() sorts out.
const std::set<std::string, std::less<>> ACTIONS = {"wait",   "expect",     "tap",    "drag", "pinch",
                                                    "frames", "screenshot", "battle", "hold", "type"};

// JSON form of a value for messages and summaries; strings keep their quotes, so "5" and 5 can be
// told apart.
std::string shown(const json& value) {
    return value.dump();
}

// Accepts integers from `least` to 1000000, which keeps the final conversion to int in range. A
// value such as 2.0 is refused because JSON reads it as a floating-point number. The type is
// tested first, so the reads after it cannot throw.
int wholeStepNumber(const json& value, const char* what, int least) {
    if (!value.is_number_integer() || value.get<long long>() < least || value.get<long long>() > 1000000)
        throw BadStep{std::string(what) + " must be a whole number from " + std::to_string(least) + ", not " +
                      shown(value)};
    return value.get<int>();
}

float number(const json& value, const char* what) {
    if (!value.is_number()) throw BadStep{std::string(what) + " must be a number, not " + shown(value)};
    return value.get<float>();
}

// An empty string is refused as well, so a path or name that came through here has at least one
// character.
std::string text(const json& value, const char* what) {
    if (!value.is_string() || value.get<std::string>().empty())
        throw BadStep{std::string(what) + " must be a text, not " + shown(value)};
    return value.get<std::string>();
}

// Builds a condition from its JSON form, calling itself for "not": {"not": {"window": "Shop"}}
// gives the negated window condition, and nested negations work the same way.
Condition condition(const json& given) {
    if (!given.is_object()) throw BadStep{"a condition is an object, not " + shown(given)};
    // The size test keeps "not" alone in its object; with a second key beside it the object falls
    // through to the errors below.
    if (given.size() == 1 && given.contains("not")) return !condition(given["not"]);
    // Handled before the one-key rule below, because a text condition has two keys: the node's
    // path and the text wanted.
    if (given.contains("text")) {
        for (const auto& [key, value] : given.items())
            if (key != "text" && key != "equals" && key != "contains")
                throw BadStep{"unknown key \"" + key + "\" in a text condition"};
        const std::string path = text(given["text"], "\"text\"");
        // The two flags are equal when both keys are there or neither is, so this one test refuses
        // both cases.
        if (given.contains("equals") == given.contains("contains"))
            throw BadStep{"a text condition needs one of \"equals\" and \"contains\""};
        const bool contains = given.contains("contains");
        const json& wanted = contains ? given["contains"] : given["equals"];
        // Only the type is checked, unlike in text(), so an empty string can be asked for, for
        // instance to expect an emptied field.
        if (!wanted.is_string()) throw BadStep{"the text wanted must be a text, not " + shown(wanted)};
        return Condition::textOf(path, wanted.get<std::string>(), contains);
    }
    if (given.size() != 1)
        throw BadStep{
            "a condition has one of \"scene\", \"window\", \"node\", \"visible\", \"network\", \"text\" "
            "or \"not\": " +
            shown(given)};
    const std::string key = given.begin().key();
    const json& value = given.begin().value();
    if (key == "scene") return Condition::scene(text(value, "\"scene\""));
    if (key == "window") return Condition::window(text(value, "\"window\""));
    if (key == "node") return Condition::node(text(value, "\"node\""));
    if (key == "visible") return Condition::visible(text(value, "\"visible\""));
    if (key == "network") {
        // A value of another type also compares unequal to "idle" and gets this message instead of
        // a conversion error.
        if (value != "idle") throw BadStep{"\"network\" can only be \"idle\""};
        return Condition::networkIdle();
    }
    throw BadStep{"unknown condition \"" + key + "\""};
}

// A non-empty string is a node path and a pair of numbers is a point: "list/item" names a node,
// [480, 320] a place on the screen. Callers tell them apart by `node`, which the type step expects
// to be empty for a point.
Target target(const json& given) {
    if (given.is_string() && !given.get<std::string>().empty())
        return Target::named(given.get<std::string>());
    if (given.is_array() && given.size() == 2 && given[0].is_number() && given[1].is_number())
        return Target::at({given[0].get<float>(), given[1].get<float>()});
    throw BadStep{"a target is a node path or [x, y] in design coordinates, not " + shown(given)};
}

// Negative numbers are fine, as this is a movement and not a position: [0, -200] is a drag along y
// alone.
engine::Vec2 offset(const json& given) {
    if (!given.is_array() || given.size() != 2 || !given[0].is_number() || !given[1].is_number())
        throw BadStep{"\"by\" must be [dx, dy], not " + shown(given)};
    return {given[0].get<float>(), given[1].get<float>()};
}

// Borrows the target's own wording, so offsets and points look alike in the log.
std::string point(engine::Vec2 p) {
    return Target::at(p).describe();
}

// Reads one step in three passes: find the action, check every key against what that action
// allows, then build the summary and closure for it. Problems in the step's form surface here,
// while those that depend on the running client surface when the closure runs.
DriverScript::Step step(const json& given) {
    if (!given.is_object()) throw BadStep{"a step is an object, not " + shown(given)};
    // "frames" is also how long a drag or a pinch takes.
    std::string action;
    // "frames" is skipped on this pass, so {"drag": ..., "frames": 20} is a drag, while two real
    // actions in one step, such as "tap" and "wait", are refused.
    for (const auto& [key, value] : given.items()) {
        if (!ACTIONS.count(key) || key == "frames") continue;
        // A hold names the picture it takes while held, a drag the one at the end of its move.
        if (key == "screenshot" && (given.contains("hold") || given.contains("drag"))) continue;
        if (!action.empty())
            throw BadStep{"one step does one thing, not \"" + action + "\" and \"" + key + "\""};
        action = key;
    }
    // With no other action found, "frames" is the action itself: {"frames": 10} runs ten frames.
    if (action.empty() && given.contains("frames")) action = "frames";
    if (action.empty())
        throw BadStep{
            "a step needs one of wait, expect, tap, type, drag, hold, pinch, frames, screenshot, battle"};
    // A key outside this set is an error, so a misspelled modifier such as "limt" stops the script
    // instead of being ignored. A new modifier has to be added here as well as read below.
    std::set<std::string> allowed = {action, "note"};
    if (action == "wait") allowed.insert({"limit", "paced"});
    if (action == "frames") allowed.insert("paced");
    if (action == "drag") allowed.insert({"by", "to", "frames", "screenshot"});
    if (action == "pinch") allowed.insert({"scale", "frames"});
    if (action == "hold") allowed.insert({"frames", "screenshot"});
    // Only a repeated tap takes these; a plain tap with "limit" or "frames" is refused.
    if (action == "tap" && given.contains("until")) allowed.insert({"until", "limit", "frames"});
    if (action == "type") allowed.insert("text");
    for (const auto& [key, value] : given.items())
        if (!allowed.count(key)) throw BadStep{"unknown key \"" + key + "\" in a " + action + " step"};
    const json& arg = given[action];
    const json& pacedValue = given.contains("paced") ? given["paced"] : json(false);
    if (!pacedValue.is_boolean()) throw BadStep{"\"paced\" must be true or false, not " + shown(pacedValue)};
    const bool paced = pacedValue.get<bool>();
    // As a modifier the length is at least 1; when "frames" is the action its count is read
    // further down, where 0 is allowed.
    const int frames = given.contains("frames") && action != "frames"
                           ? wholeStepNumber(given["frames"], "\"frames\"", 1)
                           : ScreenDriver::DEFAULT_GESTURE_FRAMES;

    if (action == "wait") {
        const Condition c = condition(arg);
        // A limit of 0 is accepted here, while the repeated tap below needs at least 1.
        const int limit = given.contains("limit") ? wholeStepNumber(given["limit"], "\"limit\"", 0)
                                                  : ScreenDriver::DEFAULT_WAIT_FRAMES;
        return {std::string(paced ? "paced " : "") + "wait for " + c.describe(),
                [c, limit, paced](ScreenDriver& d) { return d.waitFor(c, limit, paced); }};
    }
    if (action == "expect") {
        const Condition c = condition(arg);
        return {"expect " + c.describe(), [c](ScreenDriver& d) { return d.expect(c); }};
    }
    if (action == "tap") {
        const Target t = target(arg);
        if (given.contains("until")) {
            const Condition c = condition(given["until"]);
            const int limit = given.contains("limit") ? wholeStepNumber(given["limit"], "\"limit\"", 1)
                                                      : DEFAULT_TAPS_UNTIL;
            return {"tap " + t.describe() + " until " + c.describe(),
                    [t, c, frames, limit](ScreenDriver& d) { return d.tapUntil(t, c, frames, limit); }};
        }
        return {"tap " + t.describe(), [t](ScreenDriver& d) { return d.tap(t); }};
    }
    if (action == "type") {
        const Target t = target(arg);
        // An empty `node` means the target was given as [x, y], which the type step does not
        // accept.
        if (t.node.empty()) throw BadStep{"a type step names its text field by path, not a point"};
        if (!given.contains("text")) throw BadStep{"a type step needs \"text\""};
        const json& typed = given["text"];
        if (!typed.is_string()) throw BadStep{"the \"text\" to type must be a text, not " + shown(typed)};
        const std::string line = typed.get<std::string>();
        // The return key ends the edit; a line break inside would end it early.
        if (line.find_first_of("\r\n") != std::string::npos)
            throw BadStep{"the \"text\" to type is one line, without a line break"};
        return {"type " + shown(typed) + " into " + t.describe(),
                [path = t.node, line](ScreenDriver& d) { return d.type(path, line); }};
    }
    if (action == "drag") {
        const Target t = target(arg);
        // The order of the checks matters: "to" with "by" is refused first, then "to" is handled
        // and returns, so the lines after it deal only with a drag by an offset.
        if (given.contains("to") && given.contains("by"))
            throw BadStep{"a drag step goes \"by\" an offset or \"to\" a target, not both"};
        if (given.contains("to")) {
            const Target end = target(given["to"]);
            // An empty path stands for no picture; text() refuses an empty "screenshot", so a
            // script can't give one by mistake.
            const std::string path =
                given.contains("screenshot") ? text(given["screenshot"], "\"screenshot\"") : "";
            return {"drag " + t.describe() + " to " + end.describe(),
                    [t, end, frames, path](ScreenDriver& d) { return d.dragTo(t, end, frames, path); }};
        }
        if (given.contains("screenshot")) throw BadStep{"a drag takes a screenshot only with \"to\""};
        if (!given.contains("by")) throw BadStep{"a drag step needs \"by\": [dx, dy] or \"to\": TARGET"};
        const engine::Vec2 by = offset(given["by"]);
        return {"drag " + t.describe() + " by " + point(by),
                [t, by, frames](ScreenDriver& d) { return d.drag(t, by, frames); }};
    }
    if (action == "hold") {
        const Target t = target(arg);
        const std::string path =
            given.contains("screenshot") ? text(given["screenshot"], "\"screenshot\"") : "";
        // Without "frames" in the step the hold lasts the default gesture length.
        return {"hold " + t.describe() + " for " + std::to_string(frames) + " frames",
                [t, frames, path](ScreenDriver& d) { return d.hold(t, frames, path); }};
    }
    if (action == "pinch") {
        const Target t = target(arg);
        if (!given.contains("scale")) throw BadStep{"a pinch step needs \"scale\""};
        const float scale = number(given["scale"], "\"scale\"");
        // Tested after the conversion to float, so a tiny value such as 1e-60, which becomes 0
        // there, is refused along with 0 and negative numbers.
        if (!(scale > 0)) throw BadStep{"\"scale\" must be above 0"};
        // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
        std::ostringstream summary;
        summary << "pinch " << t.describe() << " to " << scale << " times";
        return {summary.str(), [t, scale, frames](ScreenDriver& d) { return d.pinch(t, scale, frames); }};
    }
    if (action == "frames") {
        const int count = wholeStepNumber(arg, "\"frames\"", 0);
        return {std::string(paced ? "run paced " : "run ") + std::to_string(count) + " frames",
                [count, paced](ScreenDriver& d) { return d.frames(count, paced); }};
    }
    if (action == "screenshot") {
        const std::string path = text(arg, "\"screenshot\"");
        return {"screenshot \"" + path + "\"", [path](ScreenDriver& d) { return d.screenshot(path); }};
    }
    // battle: starts a fight by id, team and seed on debug builds.
    if (!engine::isDebug()) throw BadStep{"the battle step needs a debug build"};
    // Comes before the checks below, because steps with a "mode" have their own required fields; a
    // replay, for example, has no team.
    if (arg.is_object() && arg.contains("mode")) {
        try {
            return battleModeStep(arg);
        } catch (const std::invalid_argument& e) {
            // Rethrown as BadStep, the type parse() catches to add the step's number.
            throw BadStep{e.what()};
        }
    }
    if (!arg.is_object() || !arg.contains("id") || !arg.contains("team") || !arg.contains("seed"))
        throw BadStep{"a battle step is {\"id\": ..., \"team\": [...], \"seed\": ...}"};
    if (!arg["id"].is_number_integer()) throw BadStep{"the battle \"id\" is a whole number"};
    if (!arg["team"].is_array()) throw BadStep{"the battle \"team\" is a list of hero records"};
    if (!arg["seed"].is_number_integer()) throw BadStep{"the battle \"seed\" is a whole number"};
    const int id = arg["id"].get<int>();
    const json team = arg["team"];
    const int64_t seed = arg["seed"].get<int64_t>();
    const bool autoPlay = arg.value("auto", false);
    if (!arg.contains("campaign")) {
        const std::string summary = "start battle " + shown(arg["id"]) + " at seed " + std::to_string(seed);
        return {summary, [id, team, seed, autoPlay](ScreenDriver&) {
                    try {
                        auto admin = WorldAdmin::create(id, team, nullptr, nullptr, seed);
                        // Set between creating the battle and starting it, so the flag is in place
                        // when the run begins.
                        if (autoPlay) admin->world().auto_mp = 1;
                        admin->startRun();
                    } catch (const std::exception& e) {
                        return StepResult::failure(std::string("the battle did not start: ") + e.what());
                    }
                    return StepResult::success();
                }};
    }
    // A stage: the fight is opened on the server first, as the team selection does, and the battle
    // starts with the answer's items.
    if (!arg["campaign"].is_number_integer()) throw BadStep{"the battle \"campaign\" is a stage id"};
    const long long stage = arg["campaign"].get<long long>();
    std::string formation;
    // Here a bar follows each id, the last one too: partner ids 12 and 7 give "12|7|".
    for (const auto& hero : team) formation += std::to_string(hero.value("partner_id", 0LL)) + "|";
    const std::string summary = "start stage " + std::to_string(stage) + " (battle " + shown(arg["id"]) +
                                ") at seed " + std::to_string(seed);
    return {summary, [id, team, seed, autoPlay, stage, formation](ScreenDriver&) {
                app().backend().request(
                    mid::FIGHT, {{"campaign_id", stage}, {"formation", formation}},
                    [id, team, seed, autoPlay, stage](error err, const json& answer, const json&) {
                        // If the server refuses the stage, no battle starts, although the step
                        // itself has already succeeded.
                        if (!succeeded(err, answer)) return;
                        const json params = {{"items", answer.value("items", json::array())},
                                             {"campaign_id", stage},
                                             {"campaign_type", 1}};
                        // The step's result was returned long before this callback runs, so a
                        // failure can only be printed; catching it here keeps the exception from
                        // passing into the network code.
                        try {
                            auto admin = WorldAdmin::create(id, team, nullptr, params, seed);
                            if (autoPlay) admin->world().auto_mp = 1;
                            admin->startRun();
                        } catch (const std::exception& e) {
                            std::cerr << "ozu: the battle did not start: " << e.what() << std::endl;
                        }
                    });
                // Success means only that the request was handed over. A script that needs the
                // battle should follow with a wait for it.
                return StepResult::success();
            }};
}

}  // namespace

// All steps are read before the script is returned, and the first bad one discards it. Steps are
// counted from 1 in messages, so a fault in doc[0] reads "step 1: ...". `error` is written only on
// failure, and an empty list is a valid script that does nothing.
std::optional<DriverScript> DriverScript::parse(std::string_view text, std::string& error) {
    // The last argument turns off exceptions, so malformed text comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = "a script is a JSON list of steps";
        return std::nullopt;
    }
    DriverScript script;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        try {
            script.steps_.push_back(step(doc[i]));
        } catch (const BadStep& bad) {
            error = "step " + std::to_string(i + 1) + ": " + bad.message;
            return std::nullopt;
        }
    }
    return script;
}

// Puts the path before any error from parse(), as in "a.json: step 2: ...", so the message tells
// which script it belongs to.
std::optional<DriverScript> DriverScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = parse(text.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

// Runs the steps in order and returns at the first failure, leaving the rest undone; the message
// carries the step's number, its summary and the reason. `log` may be null for a silent run. Each
// step is logged before it runs, so a step that hangs or crashes is the last one in the log.
StepResult DriverScript::run(ScreenDriver& driver, std::FILE* log) const {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        if (log) std::fprintf(log, "ozu: step %zu: %s\n", i + 1, s.summary.c_str());
        StepResult r = s.run(driver);
        if (!r)
            return StepResult::failure("step " + std::to_string(i + 1) + " (" + s.summary +
                                       "): " + r.message);
    }
    return StepResult::success();
}

}  // namespace ozu
