/*
 * Holds the player's state in a ladder fought with three teams, sends its requests and keeps the
 * results of the rounds of a battle. Most state arrives through the load event's handler, which
 * also restarts the cool-down timer; the requests for buying, resetting, new opponents and team
 * changes adjust single parts when they are answered. The timer lowers coolTime once a second, so
 * whatever clears coolTime also has to stop it. Round results are kept separately by round number,
 * counted from 1, and decide after each round whether another one follows.
 */
#include "app/arena/models/peak_arena.h"

#include <algorithm>
#include <cstdio>

#include "app/arena/models/peak_screen_host.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/scene/scheduler.h"

namespace ozu {

namespace peak_model {
namespace {

// The result serves both as the key of a team's hero list and as a prefix, as in team2 and
// team2_total_defence.
std::string teamKey(int n) {
    return "team" + std::to_string(n);
}

// Floor of wins over defences, in percent; 0 without a defence fought.
long long defencePercent(const nlohmann::json& info, int n) {
    const std::string team = teamKey(n);
    const long long total = readWholeField(info, team + "_total_defence").value_or(0);
    // This guards the division below as well as covering a team that has not defended yet.
    if (total <= 0) return 0;
    const long long wins = readWholeField(info, team + "_defence_win_times").value_or(0);
    // Multiplying before dividing keeps the percentage in whole numbers: 7 wins of 9 give 700 / 9
    // = 77. The clamp holds the result within 0 to 100 even if the two counters disagree.
    return std::clamp<long long>(wins * 100 / total, 0, 100);
}

}  // namespace
}  // namespace peak_model

PeakArena::~PeakArena() {
    // A timer left running would outlive the account and tick on into the next one's screen.
    stopCoolTimer();
}

void PeakArena::onRegister() {
    // Loaded state enters the model through this handler; loadPeakArena only passes its answer on
    // to the caller.
    registerEvent(event::LOAD_PEAK_ARENA, &PeakArena::onLoadPeakArena_);
}

void PeakArena::onLoadPeakArena_(Event& event) {
    const nlohmann::json& answer = event.params;
    // A malformed or refused answer changes nothing, so the last good state stays in place.
    if (!answer.is_object() || isRefusal(answer)) return;
    const nlohmann::json& info = jsonField(answer, "self_info");
    std::array<nlohmann::json, TEAM_COUNT> rawTeams, rawPets;
    if (info.is_object()) {
        // A missing field keeps the value held so far. The same goes for the challenges, the
        // cool-down, the purchases and the rank, whereas the coin and the first-win flags fall
        // back to 0 and false.
        point = readWholeField(info, "score").value_or(point);
        for (int n = 1; n <= TEAM_COUNT; ++n) {
            defencePersent[n - 1] = peak_model::defencePercent(info, n);
            const nlohmann::json& team = jsonField(info, peak_model::teamKey(n));
            rawTeams[n - 1] = team.is_array() ? team : nlohmann::json::array();
            const nlohmann::json& pet = jsonField(info, "pet" + std::to_string(n));
            // The server sends one pet per team; it is wrapped in an array so that formatTeamPets
            // can loop over pets as formatTeamHeros does over heroes.
            rawPets[n - 1] = pet.is_object() ? nlohmann::json::array({pet}) : nlohmann::json::array();
        }
        leftTimes = readWholeField(info, "challenge_times").value_or(leftTimes);
        coolTime = std::max(0LL, readWholeField(info, "left_time").value_or(coolTime));
        buyTimes = readWholeField(info, "buy_times").value_or(buyTimes);
        const nlohmann::json& enemies = jsonField(answer, "enemies");
        // The enemies of the answer become the revenge list; the opponents on offer come from
        // matches further down.
        revengeList = enemies.is_array() ? enemies : nlohmann::json::array();
        myRank = readWholeField(answer, "rank").value_or(myRank);
        hourlyCoin = readWholeField(info, "hourly_coin").value_or(0);
        dailyFirstWin = readWholeField(info, "daily_first_win").value_or(0) == 1;
        firstWinAwarded = readWholeField(info, "first_win_awarded").value_or(0) == 1;
        // This must follow the assignment of coolTime, which decides whether a timer is started at
        // all.
        restartCoolTimer();
    }
    const nlohmann::json& offered = jsonField(answer, "matches");
    // The opponents are taken over even if the answer has no self_info; an answer without a list
    // leaves the present ones.
    if (offered.is_array()) matches = offered;
    // Without self_info the raw arrays were never filled, so going on would overwrite the known
    // teams and pets with empty ones.
    if (!info.is_object()) return;
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    teams = formatTeamHeros(rawTeams, self ? self->playerID.value_or(0) : 0);
    pets = formatTeamPets(rawPets);
    teamsKnown_ = true;
}

PeakArena::Teams PeakArena::formatTeamHeros(const std::array<nlohmann::json, TEAM_COUNT>& raw,
                                            long long) const {
    Teams out;
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    for (int n = 0; n < TEAM_COUNT; ++n) {
        if (!raw[n].is_array() || !self) continue;
        for (const nlohmann::json& entry : raw[n]) {
            const std::optional<long long> table = readWholeField(entry, "table_id");
            // Heroes are matched by table id against those the player owns, and entries without a
            // match are dropped. A team can therefore end up shorter than the server's list,
            // though in the same order.
            HeroPtr hero = table ? self->getHeroByTableID(*table) : nullptr;
            if (hero) out[n].push_back(std::move(hero));
        }
    }
    return out;
}

PeakArena::PetTeams PeakArena::formatTeamPets(const std::array<nlohmann::json, TEAM_COUNT>& raw) const {
    PetTeams out;
    const AppTables& t = context().tables();
    for (int n = 0; n < TEAM_COUNT; ++n) {
        if (!raw[n].is_array()) continue;
        for (const nlohmann::json& entry : raw[n]) {
            if (!entry.is_object()) continue;
            // New Pet objects are made on every load, so a pointer taken from an earlier load does
            // not see later values.
            auto pet = std::make_shared<Pet>(PetReaders{t.pet.get(), t.item.get(), t.attr.get()});
            pet->populate(entry);
            out[n].push_back(std::move(pet));
        }
    }
    return out;
}

// Each team becomes one string of hero ids joined by bars, such as 12|7|30. Null heroes are
// skipped without leaving an extra bar, and an empty team gives an empty string.
std::array<std::string, PeakArena::TEAM_COUNT> PeakArena::partnerIds(const Teams& teams) {
    std::array<std::string, TEAM_COUNT> ids;
    for (int n = 0; n < TEAM_COUNT; ++n)
        for (const HeroPtr& hero : teams[n])
            if (hero) ids[n] += (ids[n].empty() ? "" : "|") + std::to_string(hero->getHeroID());
    return ids;
}

std::optional<std::array<std::string, PeakArena::TEAM_COUNT>> PeakArena::generatePartnerIds(
    const Teams* teams) {
    // Nothing is returned when no teams are passed or all are empty. One filled team is enough to
    // get the array, with empty strings for the others.
    if (!teams || std::all_of(teams->begin(), teams->end(), [](const Team& t) { return t.empty(); }))
        return std::nullopt;
    return partnerIds(*teams);
}

const PeakArena::Team& PeakArena::getTeam(int n) const {
    // The empty team is static because a reference is returned and has to outlive the call.
    static const Team none;
    if (n < 1 || n > TEAM_COUNT) return none;
    return teams[n - 1];
}

// Both parts are copies, so a caller can rearrange them freely and hand the teams back through
// setTeams or refreshDefenseTeam.
std::pair<PeakArena::Teams, PeakArena::Percents> PeakArena::getTeams() const {
    return {teams, defencePersent};
}

void PeakArena::loadPeakArena(LoadCallback callback) {
    request(mid::LOAD_PEAK_ARENA, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void PeakArena::changeTeam(const nlohmann::json& fields, LoadCallback callback) {
    request(mid::PEAK_CHANGE_TEAMS, fields,
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void PeakArena::refreshEnemies(LoadCallback callback) {
    request(mid::CHANGE_PEAK_ENEMIES, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (err != error::OK) {
                    // No answer came: the map shows none and asks again when it is drawn next.
                    matches = nlohmann::json::array();
                } else if (!isRefusal(answer)) {
                    matches = answerList(answer, "matches");
                }
                if (callback) callback(err, answer);
            });
}

void PeakArena::getPeakInfo(LoadCallback callback, const nlohmann::json& fields) {
    request(mid::GET_PEAK_INFO, fields.is_object() ? fields : nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void PeakArena::buyChallengeTimes(LoadCallback callback) {
    request(mid::BUY_PEAK_TIMES, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The purchase count itself comes with the next loaded state.
                if (succeeded(err, answer)) {
                    // A purchase refills the challenges to the full number instead of adding to
                    // them, and ends the cool-down too.
                    leftTimes = FULL_CHALLENGES;
                    coolTime = 0;
                    // Left running, the timer would fire once more and count below 0 before
                    // stopping itself.
                    stopCoolTimer();
                }
                if (callback) callback(err, answer);
            });
}

void PeakArena::resetCoolTime(LoadCallback callback) {
    request(mid::RESET_PEAK_TIME, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    coolTime = 0;
                    stopCoolTimer();
                }
                if (callback) callback(err, answer);
            });
}

void PeakArena::getPeakRecords(LoadCallback callback) {
    request(mid::PEAK_RECORDS, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // After a failed request the records fetched before remain available.
                if (succeeded(err, answer)) {
                    records = answerList(answer, "records");
                }
                if (callback) callback(err, answer);
            });
}

void PeakArena::getPeakReports(const nlohmann::json& fields, LoadCallback callback) {
    request(mid::PEAK_REPORTS, fields,
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    const nlohmann::json& list = jsonField(answer, "reports");
                    // A successful answer without a list empties the reports, so those of an
                    // earlier query are not shown for this one.
                    reports = list.is_array() ? list : nlohmann::json::array();
                }
                if (callback) callback(err, answer);
            });
}

void PeakArena::refreshDefenseTeam(const Teams& newTeams, std::function<void(error)> callback) {
    // The server is sent hero ids, while the comparison below goes by table ids.
    const std::array<std::string, TEAM_COUNT> ids = partnerIds(newTeams);
    bool changed = false;
    for (int n = 0; n < TEAM_COUNT && !changed; ++n) {
        const Team& now = teams[n];
        const Team& next = newTeams[n];
        // The sizes are compared first because the loop below indexes both teams by the same k.
        if (now.size() != next.size()) {
            changed = true;
            break;
        }
        for (std::size_t k = 0; k < next.size(); ++k) {
            // Position counts: the same heroes in a different order are a change. A null on either
            // side counts as one too.
            if (!now[k] || !next[k] || now[k]->getTableID() != next[k]->getTableID()) {
                changed = true;
                break;
            }
        }
    }
    nlohmann::json fields = {{"team1", ids[0]}, {"team2", ids[1]}, {"team3", ids[2]}};
    // The new teams are captured by copy and stored once the server accepts them. On failure the
    // old teams stay and the callback is not run.
    changeTeam(fields, [this, newTeams, changed, callback](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return;
        teams = newTeams;
        teamsKnown_ = true;
        // The percentages belong to the old line-up, so a change in one team resets all three.
        // Saving the same teams again keeps them.
        if (changed) defencePersent = {0, 0, 0};
        if (callback) callback(err);
    });
}

// Takes teams whose rearranging is already done and lets the percentages follow: with first 1 and
// second 3, {50, 20, 80} becomes {80, 20, 50}. If either number is out of range the teams are
// still stored, but the percentages stay where they are.
void PeakArena::setTeams(const Teams& newTeams, int first, int second) {
    teams = newTeams;
    teamsKnown_ = true;
    if (first < 1 || first > TEAM_COUNT || second < 1 || second > TEAM_COUNT) return;
    std::swap(defencePersent[first - 1], defencePersent[second - 1]);
}

std::string PeakArena::coolTimeText(long long seconds) {
    seconds = std::max(0LL, seconds);
    char text[32];
    // Minutes are not carried into hours: 125 seconds give 02:05 and 3725 give 62:05. Negative
    // input has been raised to 0 above, so no minus sign can appear.
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

void PeakArena::restartCoolTimer() {
    // The old timer goes first; otherwise each load would add another one and coolTime would fall
    // by several a second.
    stopCoolTimer();
    if (coolTime <= 0) return;
    std::weak_ptr<bool> alive = lifetime();
    coolTimer_ = context().backend().scheduler().scheduleGlobal(
        [this, alive](float) {
            // The scheduler keeps the closure, so the model's lifetime is tested before this is
            // used.
            if (!alive.expired()) coolTick();
        },
        1.0f);
}

void PeakArena::stopCoolTimer() {
    if (!coolTimer_) return;
    context().backend().scheduler().unscheduleGlobal(*coolTimer_);
    // Clearing the handle makes a second call harmless and marks that no timer is running.
    coolTimer_.reset();
}

void PeakArena::coolTick() {
    --coolTime;
    if (coolTime > 0) return;
    coolTime = 0;
    // The timer is stopped before the screen is told, so the button text is worked out with the
    // cool-down already over. Earlier ticks do not notify the screen.
    stopCoolTimer();
    WindowManager* windows = context().windows();
    if (!windows || !windows->isWindowOpen(SCREEN)) return;
    // The window is reached through an interface, so the model does not depend on the screen's
    // class; a window without it is ignored.
    if (auto* screen = dynamic_cast<PeakScreenHost*>(windows->getWindow(SCREEN).get()))
        screen->updateChallengeBtnTxt();
}

std::vector<int> PeakArena::storedResults() const {
    std::vector<int> out;
    // Reading stops at the first missing round: with rounds 1 and 3 stored, just the result of
    // round 1 is returned.
    for (int round = 1;; ++round) {
        auto it = results_.find(round);
        if (it == results_.end()) break;
        out.push_back(it->second);
    }
    return out;
}

// Decides a best of three by recounting all stored rounds, so storing a round again replaces its
// result instead of adding one. Results 1, 0 leave it open at one each and return true; a third
// result of 1 makes two wins, sets the total to 1 and returns false.
bool PeakArena::setBattleResult(int round, int result) {
    results_[round] = result;
    int wins = 0, losses = 0;
    for (int r : storedResults()) (r >= 1 ? wins : losses) += 1;
    if (wins >= 2) {
        totalResult_ = 1;
        hasNextRound_ = false;
    } else if (losses >= 2) {
        totalResult_ = 0;
        hasNextRound_ = false;
    } else {
        // An undecided battle has no total, so one left from an earlier count is removed.
        totalResult_.reset();
        hasNextRound_ = true;
    }
    return hasNextRound_;
}

std::optional<int> PeakArena::getBattleResult(int round) const {
    auto it = results_.find(round);
    if (it == results_.end()) return std::nullopt;
    return it->second;
}

// Report and invalid value are stored under the same round number; a second report for that round
// replaces both.
void PeakArena::setBattleReport(int round, const nlohmann::json& report, int invalid) {
    battleReports_[round] = report;
    invalid_[round] = invalid;
}

std::optional<nlohmann::json> PeakArena::getBattleReport(int round) const {
    auto it = battleReports_.find(round);
    if (it == battleReports_.end()) return std::nullopt;
    return it->second;
}

int PeakArena::getWinScore() const {
    // Counting goes through storedResults, so a round after a gap is not included in the score.
    const std::vector<int> stored = storedResults();
    return static_cast<int>(std::count_if(stored.begin(), stored.end(), [](int r) { return r > 0; }));
}

int PeakArena::getLoseScore() const {
    const std::vector<int> stored = storedResults();
    return static_cast<int>(std::count(stored.begin(), stored.end(), 0));
}

void PeakArena::clear() {
    currentRound_ = 0;
    // Old results have to go before a new battle: a leftover round 2 would be counted together
    // with the new round 1 and could decide the battle too early.
    results_.clear();
    battleReports_.clear();
    invalid_.clear();
}

}  // namespace ozu
