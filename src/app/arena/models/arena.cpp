/*
 * Keeps the player's arena standing, meaning rank, challenges, cooldown, opponents and defence
 * team, and works out the reward for a better best rank. The public methods send requests, while
 * most fields are filled by the event handlers set up in onRegister, so the request callbacks
 * mostly just pass answers on. The handlers ignore refusals and announce a change only while the
 * arena screen is visible. The defence team comes from the first source that has one: the team
 * known in memory, the local database, then the player's own formation.
 */
#include "app/arena/models/arena.h"

#include <algorithm>
#include <cmath>

#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_helpers.h"
#include "app/helpers/window_openers.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/arena_defender.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/arena_reward_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// Reading and writing the stored team must use the same slot, or a saved team would not be found
// again.
constexpr int DEFENSE_SLOT = 1;
// Applied when a team is saved through saveArenaDefenderData. refreshDefenseTeam sends its list as
// it was given.
constexpr std::size_t MOST_DEFENDERS = 5;

// Anything but a list gives an empty result, and an entry that is not a whole number is dropped
// without losing the others.
std::vector<long long> idsOf(const nlohmann::json& list) {
    std::vector<long long> ids;
    if (!list.is_array()) return ids;
    for (const auto& id : list)
        if (auto whole = readWhole(id, "defence_formation")) ids.push_back(*whole);
    return ids;
}

// A missing or unreadable field leaves the old value standing, so an answer that carries just some
// of the fields does not wipe the rest.
void take(const nlohmann::json& record, const char* key, long long& into) {
    if (auto v = readWholeField(record, key)) into = *v;
}

}  // namespace

void Arena::onRegister() {
    registerEvent(event::LOAD_ARENA, &Arena::onLoadArena_);
    registerEvent(event::LOAD_ARENA_PLAYER_LIST, &Arena::onLoadArenaPlayerList_);
    registerEvent(event::ARENA_BUY_TICKET, &Arena::onBuyTicket_);
    registerEvent(event::ARENA_RESET_TIMER, &Arena::onResetTimer_);
}

long long Arena::getBestRank() const {
    // Zero or less counts as no best rank yet, and the current rank stands in for it.
    if (bestRank && *bestRank > 0) return *bestRank;
    return getRank();
}

long long Arena::clockNow() const {
    ServerTime* clock = context().serverTime();
    return clock ? clock->getServerTime().value_or(0) : 0;
}

long long Arena::getLeftTime() const {
    // The field is refreshed before the early return, so it holds the current time even when there
    // is no cooldown to count.
    serverTime = clockNow();
    if (lastBattleTime <= 0) return 0;
    const double cooldown = context().tables().misc->getNumber("arena_cooldown").value_or(0);
    // With a last battle at 1000, a cooldown of 600 and the clock at 1200, 400 seconds are left.
    // From 1600 on the result stays at 0 instead of going negative.
    return std::max<long long>(0, lastBattleTime + static_cast<long long>(cooldown) - serverTime);
}

bool Arena::screenVisible() const {
    WindowManager* windows = context().windows();
    return windows && windows->isWindowVisible(SCREEN);
}

void Arena::onLoadArena_(Event& event) {
    const nlohmann::json& info = jsonField(event.params, "base_info");
    if (!info.is_object() || isRefusal(event.params)) return;
    take(info, "rank", rank);
    if (auto best = readWholeField(info, "best_rank")) {
        bestRank = *best;
        // The old best rank is taken from the first load alone. Later loads move bestRank but
        // leave this starting point for comparison.
        if (isFirstTimeToSetOldBestRank) {
            oldBestRank = *best;
            isFirstTimeToSetOldBestRank = false;
        }
    }
    // The check is needed because indexing a const json object with a missing key is undefined. A
    // field that is present but empty still counts as known, and it then keeps getDefenseFormation
    // from asking the local database.
    if (info.contains("defence_formation")) {
        defense = idsOf(info["defence_formation"]);
        defenseKnown_ = true;
    }
    take(info, "left_times", leftTime);
    take(info, "win_times", winTime);
    take(info, "buy_num", buyNum);
    take(info, "last_battle_time", lastBattleTime);
    take(info, "rank_diff", rankDiff);
    take(info, "pet_id", petId);
    // The server's own stamp is preferred, and the client's server clock fills in when the answer
    // has none.
    serverTime = readWholeField(info, "server_time").value_or(clockNow());
}

void Arena::onLoadArenaPlayerList_(Event& event) {
    const nlohmann::json& list = jsonField(event.params, "enemies");
    if (!list.is_array() || isRefusal(event.params)) return;
    enemies = list;
    // The list is stored either way. A hidden screen gets no event and has to read the list when
    // it opens.
    if (screenVisible()) context().dispatcher().dispatchEvent(Event(event::ARENA_ENEMY_UPDATE));
}

void Arena::onBuyTicket_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || answer.empty() || isRefusal(answer)) return;
    take(answer, "left_times", leftTime);
    take(answer, "last_battle_time", lastBattleTime);
    take(answer, "buy_num", buyNum);
    // The fields are already updated here. The screen is told just when the count stands at the
    // full number of challenges.
    if (leftTime != FULL_CHALLENGES || !screenVisible()) return;
    // The answer belongs to the event and is const, so the marker goes into a copy. A purchase is
    // marked 1 and a timer reset 2, which lets listeners tell the two apart.
    nlohmann::json params = answer;
    params["refresh_type"] = 1;
    context().dispatcher().dispatchEvent(Event(event::ARENA_TICKET_UPDATE, params));
}

void Arena::onResetTimer_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || answer.empty() || isRefusal(answer)) return;
    take(answer, "last_battle_time", lastBattleTime);
    // A last battle time of 0 means that no cooldown is running, as in getLeftTime, so the reset
    // took hold.
    if (lastBattleTime != 0 || !screenVisible()) return;
    engine::log("update arena ticket");
    nlohmann::json params = answer;
    params["refresh_type"] = 2;
    context().dispatcher().dispatchEvent(Event(event::ARENA_TICKET_UPDATE, params));
}

void Arena::loadArenaInfo(LoadCallback callback) {
    request(mid::LOAD_ARENA, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The callback also runs on failure, so it must look at the error itself.
                // buyTicket, resetTimer and changeTeam call theirs on success alone.
                if (callback) callback(err, answer);
            });
}

void Arena::refreshEnemies() {
    request(mid::LOAD_ARENA_PLAYER_LIST, nlohmann::json::object(),
            [](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) engine::log("error in loading arena player list");
            });
}

void Arena::buyTicket(LoadCallback callback) {
    request(mid::ARENA_BUY_TICKET, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    engine::log("error in buying ticket");
                    return;
                }
                // The callback may cause this model to be destroyed. The weak pointer is taken
                // beforehand and checked afterwards, because context() must not be touched once
                // the model is gone.
                std::weak_ptr<bool> alive = lifetime();
                if (callback) callback(err, answer);
                if (alive.expired()) return;
                // The city's watch stopped itself when the challenges ran out.
                context().dispatcher().dispatchEvent(Event(event::ARENA_WATCH_START));
            });
}

void Arena::resetTimer(LoadCallback callback) {
    request(mid::ARENA_RESET_TIMER, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    engine::log("error in resetting timer");
                    return;
                }
                if (callback) callback(err, answer);
            });
}

void Arena::refreshDefenseTeam(const std::vector<long long>& heroIds, std::function<void(error)> callback) {
    nlohmann::json ids = nlohmann::json::array();
    for (long long id : heroIds) ids.push_back(id);
    // This goes through changeTeam, so after a refusal teamsInfo keeps its old value and the
    // callback does not run.
    changeTeam({{"formation", ids}}, [this, callback](error err, const nlohmann::json& answer) {
        const nlohmann::json& info = jsonField(answer, "base_info");
        teamsInfo = info.is_object() ? info : nlohmann::json::object();
        if (callback) callback(err);
    });
}

void Arena::changeTeam(const nlohmann::json& params, LoadCallback callback) {
    request(mid::SET_DEFENCE_FORMATION, {{"formation", jsonField(params, "formation")}},
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer) && callback) callback(err, answer);
            });
}

void Arena::startFight(const nlohmann::json& enemy) {
    // A refused start opens nothing: the connection shows the refusal.
    request(mid::ARENA_START_FIGHT, nlohmann::json::object(),
            [enemy](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The answer can arrive after the app has been taken down, and opening a window
                // needs an installed app. The enemy is captured by value, so it outlives the
                // caller's object.
                if (!succeeded(err, answer) || !hasApp()) return;
                openSelectTeamWindowAsync({{"type", wire(SelectTeamType::ARENA)},
                                           {"campaignType", wire(CampaignType::ARENA)},
                                           {"matchEnemy", enemy}},
                                          false);
            });
}

// The result refers to a member that the next call overwrites, so a caller that wants to keep it
// must copy it.
const Arena::DefenseFormation& Arena::getDefenseFormation() {
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ArenaDefender* stored = context().db() ? context().db()->arenaDefender() : nullptr;
    std::vector<long long> ids;
    if (defenseKnown_) {
        ids = defense;
    } else if (stored) {
        if (auto kept = stored->getArenaDefenderData(DEFENSE_SLOT); kept && !kept->empty()) {
            ids.assign(kept->begin(), kept->end());
            // The stored team is remembered, but defenseKnown_ stays false, so it does not pass
            // for the server's word.
            defense = ids;
        }
    }
    DefenseFormation out;
    if (self && !ids.empty()) {
        // Ids the player no longer has a hero for are skipped, so the team can be shorter than the
        // id list.
        for (long long id : ids)
            if (HeroPtr hero = self->getHero(id)) out.heros.push_back(hero);
    } else if (self && !self->getFormation().empty() && self->getHeros()) {
        std::vector<long long> team;
        // The formation is text with ids between bars: "12|7|30" gives 12, 7 and 30, and pieces
        // that are not whole numbers are dropped.
        for (const std::string& piece : splitByPattern(self->getFormation(), '|'))
            if (auto id = wholeNumber(nlohmann::json(piece))) team.push_back(*id);
        std::vector<int> kept;
        // Walking the player's heroes and not the ids means the team comes out in the order of the
        // hero list, whatever order the formation has.
        for (const HeroPtr& hero : *self->getHeros()) {
            if (!hero || std::find(team.begin(), team.end(), hero->getHeroID()) == team.end()) continue;
            out.heros.push_back(hero);
            kept.push_back(static_cast<int>(hero->getHeroID()));
        }
        if (stored) stored->setArenaDefenderData(DEFENSE_SLOT, kept);
    }
    // A pet id of 0 means no pet, so the field is left unset.
    if (petId != 0) out.petId = petId;
    defenseFormation = std::move(out);
    return defenseFormation;
}

void Arena::saveArenaDefenderData(const std::vector<HeroPtr>& defenseHeroes, std::optional<long long> pet) {
    std::vector<long long> ids;
    std::vector<int> kept;
    for (const HeroPtr& hero : defenseHeroes) {
        if (!hero) continue;
        // Null entries are skipped before the count, so they do not use up one of the five places.
        if (ids.size() == MOST_DEFENDERS) break;
        ids.push_back(hero->getHeroID());
        kept.push_back(static_cast<int>(hero->getHeroID()));
    }
    if (ArenaDefender* stored = context().db() ? context().db()->arenaDefender() : nullptr)
        stored->setArenaDefenderData(DEFENSE_SLOT, kept);
    // Memory and the local store are updated without waiting for the server, so
    // getDefenseFormation shows the new team at once. The request has no callback, and a refusal
    // does not undo this.
    defense = ids;
    defenseKnown_ = true;
    // No value keeps the pet chosen before, whose id is still sent below. An explicit 0 removes
    // it.
    if (pet) petId = *pet;
    nlohmann::json heroIDs = nlohmann::json::array();
    for (long long id : ids) heroIDs.push_back(id);
    request(mid::SAVE_ARENA_DEFENSE, {{"heroIDs", heroIDs}, {"pet_id", petId}});
}

void Arena::sealHeroByTableID(long long tableId, LoadCallback callback) {
    request(mid::SEAL_HERO, {{"table_id", tableId}},
            [this, tableId, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The sealed hero changes on success alone, but the callback runs in both cases.
                if (succeeded(err, answer)) sealHeroID = tableId;
                if (callback) callback(err, answer);
            });
}

void Arena::addRank(long long diff) {
    // An unknown rank stays unknown: the next load brings it.
    if (rank > 0 && diff > 0) rank += diff;
}

std::optional<int64_t> Arena::rangeID(const ArenaRewardTable& table, long long rank) {
    const std::vector<double>& bounds = table.getRangeTable();
    if (bounds.empty() || rank < 1 || static_cast<double>(rank) > bounds.back()) return std::nullopt;
    // The first bound not below the rank gives its band, counted from 1. With bounds 1, 5 and 10,
    // ranks 2 to 5 fall in band 2 and rank 6 in band 3, while rank 11 has no band.
    const auto at = std::lower_bound(bounds.begin(), bounds.end(), static_cast<double>(rank));
    return static_cast<int64_t>(at - bounds.begin()) + 1;
}

std::optional<int64_t> Arena::getRangeID(long long rank) const {
    return rangeID(*context().tables().arenaReward, rank);
}

// Sums, band by band, the places climbed times the band's rate. With bounds 1, 5 and 10, a climb
// from 8 to 3 covers 3 places in band 3 and 2 in band 2. At rates of 0.5 and 1.25 that makes 1.5 +
// 2.5 = 4.
long long Arena::rankReward(const ArenaRewardTable& table, long long oldBest, long long newBest) {
    const std::vector<double>& bounds = table.getRangeTable();
    if (bounds.empty() || newBest >= oldBest) return 0;
    // Ranks past the last band count as its bound; none is better than the first.
    oldBest = std::min(oldBest, static_cast<long long>(bounds.back()));
    newBest = std::max(newBest, 1LL);
    const std::optional<int64_t> o = rangeID(table, oldBest), n = rangeID(table, newBest);
    // A new best still past the last band has no band and earns nothing.
    if (!o || !n) return 0;
    auto bound = [&](int64_t i) { return i <= 0 ? 0.0 : bounds[static_cast<std::size_t>(i - 1)]; };
    // Band numbers start at 1 and index both the bounds and the ids, so the table must keep the
    // two lists in the same order.
    auto rate = [&](int64_t i) {
        return table.rankRewardCrystal(table.ids()[static_cast<std::size_t>(i - 1)]).value_or(0);
    };
    double sum = 0;
    for (int64_t i = *o; i >= *n; --i) {
        const double top = i == *o ? static_cast<double>(oldBest) : bound(i);
        const double bottom = i == *n ? static_cast<double>(newBest) : bound(i - 1);
        sum += (top - bottom) * rate(i);
    }
    // An improvement that reaches the bands pays at least 1. Climbing from 50 to 10 with a last
    // bound of 10 leaves no places to count, yet gives 1.
    if (sum <= 0) return 1;
    // The rates carry two decimals; a sum that is whole in them must not round up past itself.
    return static_cast<long long>(std::ceil(sum - 1e-9));
}

long long Arena::getRankReward(long long oldBest, long long newBest) const {
    return rankReward(*context().tables().arenaReward, oldBest, newBest);
}

}  // namespace ozu
