/*
 * Turns a battle step that names a "mode" into a summary and a closure that starts the fight. The
 * fields are checked while the script is read; the closure copies what it needs and runs later.
 * Each accepted mode ends in startMode: replays and the test duel call it directly, while the
 * world boss and new-year fights call it from the server's answer. Those two steps therefore
 * succeed once their request is on its way, and a fight that cannot start afterwards is only
 * printed to stderr.
 */
#include "app/driver/battle_mode_step.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/activities/models/new_year_rules.h"
#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/new_year_monster_tables.h"

namespace ozu {
namespace {

using nlohmann::json;

// Exceptions from building or starting the battle become a failed result, which the script run
// reports with the step's number. The json arguments may be null: replays and the duel have no
// team.
StepResult startMode(int id, const json& team, const json& params, int64_t seed) {
    try {
        WorldAdmin::create(id, team, nullptr, params, seed)->startRun();
    } catch (const std::exception& e) {
        return StepResult::failure(std::string("the battle did not start: ") + e.what());
    }
    return StepResult::success();
}

// The team's hero ids as the team window sends them.
std::string formationOf(const json& team) {
    // Bars stand between the ids: partner ids 12 and 7 give "12|7". An empty team gives an empty
    // string, and a hero without `partner_id` counts as 0.
    std::string formation;
    for (const auto& hero : team) {
        if (!formation.empty()) formation += "|";
        formation += std::to_string(hero.value("partner_id", 0LL));
    }
    return formation;
}

}  // namespace

DriverScript::Step battleModeStep(const json& arg) {
    // The lookup needs the key to exist, as `arg` is const; the script reader calls this only for
    // an object that contains "mode".
    if (!arg["mode"].is_number_integer())
        throw std::invalid_argument("the battle \"mode\" is a whole number");
    const int mode = arg["mode"].get<int>();
    // A step without a seed gets 1, so repeated runs start from the same seed.
    const int64_t seed = arg.value("seed", int64_t{1});
    if (mode == 3 || mode == 5) {
        if (!arg.contains("report") || !arg["report"].is_string())
            throw std::invalid_argument("a replay needs \"report\", a file the battle runner wrote");
        const std::string path = arg["report"].get<std::string>();
        // Both replay modes run the same code; the mode only picks the default battle id, which an
        // "id" in the step overrides.
        const int id = arg.value("id", mode == 5 ? 30005 : 30001);
        const bool record = arg.value("view_record", false);
        return {"replay " + path + " as mode " + std::to_string(mode),
                [path, id, record, seed](ScreenDriver&) {
                    // The report is opened when the step runs, not when the script is read, so a
                    // missing file fails this step and the earlier steps still run.
                    std::ifstream in(path, std::ios::binary);
                    if (!in) return StepResult::failure("no report at " + path);
                    std::stringstream text;
                    text << in.rdbuf();
                    json params = {{"report", text.str()}};
                    if (record) params["view_record"] = true;
                    return startMode(id, nullptr, params, seed);
                }};
    }
    if (mode == -2) {
        // Here the params are the bare number -2, not an object.
        return {"start the test duel", [seed](ScreenDriver&) { return startMode(30003, nullptr, -2, seed); }};
    }
    if (mode == 6) {
        if (!arg.contains("id") || !arg["id"].is_number_integer() || !arg.contains("team") ||
            !arg["team"].is_array())
            throw std::invalid_argument("a world boss fight needs \"id\" and \"team\"");
        const int id = arg["id"].get<int>();
        const json team = arg["team"];
        const long long index = arg.value("boss_index", 1LL);
        const std::string formation = formationOf(team);
        // Sent as the team window sends it; the battle starts with the boss's HP of the answer.
        return {"start world boss " + std::to_string(index),
                [id, team, index, formation, seed](ScreenDriver&) {
                    app().backend().request(
                        mid::WORLD_BOSS_START_FIGHT, {{"boss_index", index}, {"formation", formation}},
                        [id, team, index, seed](error err, const json& answer, const json&) {
                            // A refused request starts no fight, and the step has already
                            // succeeded by then; only a later wait or expect can notice it.
                            if (!succeeded(err, answer)) return;
                            const json boss = answer.value("boss_info", json::object());
                            // With a `boss_info` of {"hp": 5000} the status becomes health 1, mp
                            // 0, hp 5000; an answer without the boss's HP gives hp 0.
                            const json params = {
                                {"boss_index", index},
                                {"hero_status", {{"health", 1}, {"mp", 0}, {"hp", boss.value("hp", 0.0)}}}};
                            const StepResult started = startMode(id, team, params, seed);
                            if (!started) std::cerr << "ozu: " << started.message << std::endl;
                        });
                    return StepResult::success();
                }};
    }
    if (mode == 9 || mode == 10) {
        if (!arg.contains("id") || !arg["id"].is_number_integer() || !arg.contains("team") ||
            !arg["team"].is_array())
            throw std::invalid_argument("a new-year fight needs \"id\" and \"team\"");
        const int id = arg["id"].get<int>();
        const json team = arg["team"];
        // The festival's record first, whose day and story flag the scene reads at the end; then
        // the start as the team window sends it, with no fields: the server knows the day's boss.
        return {"start new-year fight " + std::to_string(id), [id, team, seed](ScreenDriver&) {
                    // Checked before anything is sent, so a script that runs this step without a
                    // login fails here with a clear reason.
                    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
                    if (!self) return StepResult::failure("no player is logged in");
                    self->getNewYearMonsterInfo([id, team, seed] {
                        app().backend().request(
                            mid::NEW_YEAR_START_FIGHT, json::object(),
                            [id, team, seed](error err, const json& answer, const json&) {
                                // The player is looked up again instead of captured, because this
                                // runs when the answer arrives and the earlier pointer may no
                                // longer hold.
                                SelfPlayer* me = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
                                if (!succeeded(err, answer) || !me) return;
                                // As the team window does: the owned levels of the kept record.
                                const auto* buffs = app().tables().newYearMonsterBuff.get();
                                // Without the buff table the list is empty and the fight still
                                // starts.
                                const json params = {
                                    {"auros", buffs ? new_year::aurasOf(me->newYearMonsterInfos_, *buffs)
                                                    : json::array()}};
                                const StepResult started = startMode(id, team, params, seed);
                                if (!started) std::cerr << "ozu: " << started.message << std::endl;
                            });
                    });
                    return StepResult::success();
                }};
    }
    // Any other whole number, such as 4, ends here; the script reader catches the exception and
    // puts the step's number before the message.
    throw std::invalid_argument("the battle \"mode\" is 3, 5, 6, 9, 10 or -2");
}

}  // namespace ozu
