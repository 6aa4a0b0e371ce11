/*
 * Mirrors the season ladder the server sends and wraps the requests around it. State arrives by
 * two paths: the GET_REARENA_INFO event, registered in onRegister, updates the ladder fields,
 * while the success steps of saving a defence and of claiming an exchange award change their own
 * fields directly. The other requests only hand their answer to the caller. Callbacks also run on
 * failure, so they have to look at the error and the answer themselves.
 */
#include "app/arena/models/region_arena.h"

#include <algorithm>
#include <cmath>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/base/log.h"

namespace ozu {

void RegionArena::onRegister() {
    engine::log("on registering RegionArena");
    registerEvent(event::GET_REARENA_INFO, &RegionArena::onGetRegionArenaInfo_);
}

void RegionArena::onGetRegionArenaInfo_(Event& event) {
    const nlohmann::json& a = event.params;
    // A refusal leaves the last known ladder as it was.
    if (!a.is_object() || isRefusal(a)) return;
    // A number that is missing or not whole keeps its old value, so a partial answer updates just
    // what it names.
    auto whole = [&a](const char* key, long long& into) {
        if (auto v = readWholeField(a, key)) into = *v;
    };
    whole("daily_fight", dailyFightTimes);
    // The check keeps the old value when the key is absent, and it is required: operator[] on a
    // const object must not be given a missing key. A null that is sent does overwrite.
    if (a.contains("defence_formation")) defenceFormation = a["defence_formation"];
    whole("index", arenaSection);
    whole("win_times", winTimes);
    whole("total_fight", totalFightTimes);
    whole("keep_win_times", comboWinTimes);
    whole("point", kingPoint);
    whole("star", arenaStar);
    whole("total", total);
    whole("my_rank", myRank);
    whole("count", seasonCount);
    whole("day_count", dayCount);
    if (a.contains("missions")) missions = a["missions"];
    if (a.contains("mission_time")) missionTime = a["mission_time"];
    if (a.contains("awards")) awards = a["awards"];
    if (a.contains("pet_id")) pet_id = a["pet_id"];
    // Types count from 1 and the array from 0: "exchange_times_1" fills exchangeTimes[0],
    // "exchange_times_3" fills exchangeTimes[2].
    for (int type = 1; type <= EXCHANGE_TYPES; ++type)
        whole(("exchange_times_" + std::to_string(type)).c_str(), exchangeTimes[type - 1]);
}

long long RegionArena::getRankPercent() const {
    // Also keeps the division below from a zero total.
    if (total <= 0) return 100;
    // Rank 1 of 300 is 0.33 and becomes 1; rank 50 of 200 is 25 and stays 25. The small
    // subtraction stops a quotient that floating point left a hair above a whole number from being
    // raised to the next one.
    return static_cast<long long>(
        std::ceil(static_cast<double>(myRank) * 100.0 / static_cast<double>(total) - 1e-9));
}

void RegionArena::send(int mid, nlohmann::json fields, Callback callback,
                       std::function<void(const nlohmann::json&)> onSuccess) {
    // Params that are null or otherwise no object go out as an empty object.
    if (!fields.is_object()) fields = nlohmann::json::object();
    request(mid, std::move(fields),
            [callback, onSuccess](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The model is updated first, so the callback already sees the new state.
                if (onSuccess && succeeded(err, answer)) onSuccess(answer);
                if (callback) callback(err, answer);
            });
}

void RegionArena::getRegionArenaInfo(Callback callback) {
    // No success step is passed, because the answer's event handler does the storing.
    send(mid::GET_REARENA_INFO, nlohmann::json::object(), std::move(callback));
}

void RegionArena::saveArenaDefendceFormation(const nlohmann::json& params, Callback callback) {
    send(mid::REARENA_MODIFY_DEFENCE, params, std::move(callback), [this](const nlohmann::json& answer) {
        // What is kept comes from the answer, not from the params sent.
        defenceFormation = jsonField(answer, "defence_formation");
        pet_id = jsonField(answer, "pet_id");
    });
}

void RegionArena::matchEnemy(Callback callback) {
    send(mid::REARENA_MATCH_ENEMY, nlohmann::json::object(), std::move(callback));
}

void RegionArena::startFight(Callback callback) {
    send(mid::REARENA_START_FIGHT, nlohmann::json::object(), std::move(callback));
}

void RegionArena::fight(const nlohmann::json& params, Callback callback) {
    send(mid::REARENA_FIGHT, params, std::move(callback));
}

void RegionArena::getRankInfo(const nlohmann::json& params, Callback callback) {
    nlohmann::json fields = params.is_object() ? params : nlohmann::json::object();
    // Overwrites any index the caller supplied with the player's own section, which is 0 until an
    // info answer has set it.
    fields["index"] = arenaSection;
    send(mid::REARENA_LOAD_RANKS, std::move(fields), std::move(callback));
}

void RegionArena::fightResult(const nlohmann::json& params, Callback callback) {
    // The connection sends this one deflated, as every fight result.
    send(mid::REARENA_END_FIGHT, params, std::move(callback));
}

void RegionArena::getBattleScoresInfo(Callback callback) {
    send(mid::GET_REARENA_PARTNERS, nlohmann::json::object(), std::move(callback));
}

void RegionArena::getFightReports(Callback callback) {
    send(mid::REARENA_FIGHT_RECORDS, nlohmann::json::object(), std::move(callback));
}

void RegionArena::getFightReport(const nlohmann::json& params, Callback callback) {
    send(mid::REARENA_FIGHT_REPORT, params, std::move(callback));
}

void RegionArena::getMissionAwards(const nlohmann::json& params, Callback callback) {
    send(mid::GET_MISSION_AWARD, params, std::move(callback));
}

void RegionArena::getExchangeAwards(const nlohmann::json& params, Callback callback) {
    // Remembered from the request, since the answer is not asked for it. A missing type becomes 0,
    // which fails the range test below and moves no counter.
    const long long type = readWholeField(params, "exchange_type").value_or(0);
    send(mid::GET_EXCHANGE_AWARD, params, std::move(callback), [this, type](const nlohmann::json& answer) {
        const nlohmann::json& award = jsonField(answer, "award");
        if (award.is_object()) {
            // An info answer may have stored something other than an array here, and push_back
            // would throw on an object, for instance.
            if (!awards.is_array()) awards = nlohmann::json::array();
            const nlohmann::json& id = jsonField(award, "table_id");
            // Keeps one entry per table_id: with 3 and 5 kept, a new 5 replaces the old one and an
            // 8 is appended. Two entries without a readable id count as the same.
            auto same = std::find_if(awards.begin(), awards.end(), [&id](const nlohmann::json& a) {
                return wholeNumber(jsonField(a, "table_id")) == wholeNumber(id);
            });
            if (same != awards.end())
                *same = award;
            else
                awards.push_back(award);
        }
        // Counts the exchange even when the answer carried no award object.
        if (type >= 1 && type <= EXCHANGE_TYPES) ++exchangeTimes[static_cast<std::size_t>(type - 1)];
    });
}

}  // namespace ozu
