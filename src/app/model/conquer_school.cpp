/*
 * Keeps the school conquest in step with the server. Requests go out through send, which runs the
 * apply step for an accepted answer only and then the after step whatever the outcome. takeIn
 * overwrites the record and the fields read from it, while the promotion fields sit beside it and
 * outlast new records until a reset clears them. That split lets getCurrentID go on naming the
 * stage just won once the record has moved on. The lambdas capture this plainly and rely on
 * BaseModel::request to drop answers that come after the model has gone.
 */
#include "app/model/conquer_school.h"

#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_model_tables.h"

namespace ozu {

namespace {

// A missing or unreadable field gives 0, so callers can't tell it from a real 0.
long long schoolField(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(0);
}

nlohmann::json schoolList(const nlohmann::json& record, const char* key) {
    return record.contains(key) && record[key].is_array() ? record[key] : nlohmann::json::array();
}

// The server sends its switches as true or as 1.
bool schoolSwitchOn(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) return false;
    const nlohmann::json& v = record[key];
    return v.is_boolean() ? v.get<bool>() : wholeNumber(v) == 1;
}

}  // namespace

ConquerSchool::ConquerSchool(ModelContext& context) : BaseModel(context) {}

// Replaces the held state as a whole: a field the record lacks falls back to 0 or an empty list
// instead of keeping its old value. Anything but an object is ignored and leaves isLoadInfo as it
// was.
void ConquerSchool::takeIn(const nlohmann::json& record) {
    if (!record.is_object()) return;
    info = record;
    currentID = schoolField(record, "current_id");
    passedID = schoolField(record, "passed_id");
    leftTimes = schoolField(record, "left_times");
    isBuffOn = schoolField(record, "is_buff_on");
    reportAwardTimes = schoolField(record, "report_award_times");
    teamStatus.clear();
    if (record.contains("team_status") && record["team_status"].is_object()) {
        for (const auto& [key, value] : record["team_status"].items()) {
            const auto team = readWhole(nlohmann::json(key), "team number");
            const auto status = readWhole(value, "team status");
            // A pair is kept only when both its key and its value read as whole numbers; one bad
            // entry doesn't spoil the rest.
            if (team && status) teamStatus[*team] = *status;
        }
    }
    usedHeroes = schoolList(record, "used_heroes");
    usedPets = schoolList(record, "used_pets");
    isLoadInfo = true;
}

void ConquerSchool::clearPromotion() {
    lastTeamID = 0;
    lastID = 0;
    lastLeftTimes = 0;
    awards = nlohmann::json::array();
    isPromote = false;
}

void ConquerSchool::send(int mid, const nlohmann::json& params,
                         std::function<void(const nlohmann::json&)> apply,
                         std::function<void(error, const nlohmann::json&)> after) {
    request(mid, params.is_object() ? params : nlohmann::json::object(),
            [apply = std::move(apply), after = std::move(after)](error err, const nlohmann::json& answer,
                                                                 const nlohmann::json&) {
                if (succeeded(err, answer) && apply) apply(answer);
                if (after) after(err, answer);
            });
}

// With a record held and no reload asked, the callback runs before this method returns. A failed
// request ends without a call, so the callback only ever receives true.
void ConquerSchool::loadConquerSchoolInfo(std::function<void(bool)> callback, bool reload) {
    if (isLoadInfo && !reload) {
        if (callback) callback(true);
        return;
    }
    send(mid::GET_CONQUER_SCHOOL_INFO, {}, {},
         [this, callback = std::move(callback)](error err, const nlohmann::json& a) {
             if (!succeeded(err, a)) return;
             takeIn(a.value("info", nlohmann::json()));
             if (callback) callback(true);
         });
}

// The count is lowered here once the server accepts the start; the next record taken in overwrites
// it.
void ConquerSchool::startFight(const nlohmann::json& params, Callback callback) {
    send(
        mid::START_CONQUER_SCHOOL_FIGHT, params, [this](const nlohmann::json&) { --leftTimes; },
        std::move(callback));
}

// Example: a promotion won on stage 3 with awards sets lastID to 3, then takeIn may move currentID
// to 4, and getCurrentID still gives 3. The team is read before sending and stored in lastTeamID
// even when the request fails.
void ConquerSchool::fightResult(const nlohmann::json& params, Callback callback) {
    const long long team = schoolField(params, "team_id");
    send(
        mid::CONQUER_SCHOOL_FIGHT_RESULT, params,
        [this](const nlohmann::json& a) {
            if (schoolSwitchOn(a, "is_promote")) isPromote = true;
            auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
            if (self && a.contains("conquer_lev")) self->updateConquerLev(readWholeField(a, "conquer_lev"));
            if (self && a.contains("conquer_region"))
                self->conquerRegion = readWholeField(a, "conquer_region").value_or(self->conquerRegion);
            // Must come before takeIn: when the answer also brings a record, the record's own
            // value wins.
            if (a.contains("is_buff_on")) isBuffOn = schoolField(a, "is_buff_on");
            // What the promotion won is kept against the stage it was won on, before the new record.
            if (isPromote && a.contains("awards")) {
                awards = a["awards"];
                lastID = currentID;
                lastLeftTimes = leftTimes;
            }
            if (a.contains("info")) takeIn(a["info"]);
        },
        [this, team, callback = std::move(callback)](error err, const nlohmann::json& a) {
            lastTeamID = team;
            if (callback) callback(err, a);
        });
}

// Unlike fightResult, a request without a readable team number leaves lastTeamID as it was.
void ConquerSchool::getReportList(const nlohmann::json& params, Callback callback) {
    const auto team = readWholeField(params, "team_id");
    send(
        mid::GET_CONQUER_SCHOOL_REPORT_LIST, params,
        [this](const nlohmann::json& a) { reportList = schoolList(a, "reports"); },
        [this, team, callback = std::move(callback)](error err, const nlohmann::json& a) {
            if (team) lastTeamID = *team;
            if (callback) callback(err, a);
        });
}

void ConquerSchool::getReport(const nlohmann::json& params, Callback callback) {
    send(mid::GET_CONQUER_SCHOOL_REPORT, params, {}, std::move(callback));
}

// Clearing lastID makes getCurrentID follow the record's current stage again.
void ConquerSchool::reset(const nlohmann::json& params, Callback callback) {
    send(
        mid::RESET_CONQUER_SCHOOL, params,
        [this](const nlohmann::json& a) {
            if (a.contains("info")) takeIn(a["info"]);
            clearPromotion();
        },
        std::move(callback));
}

// Only status 1 bars a team; one the record doesn't mention may fight.
bool ConquerSchool::checkTeamCanFight(long long teamID) const {
    auto it = teamStatus.find(teamID);
    return it == teamStatus.end() || it->second != 1;
}

// Before a record is taken in both ids are 0, so this is true. Without the campaign table only the
// comparison of ids decides.
bool ConquerSchool::checkEnd() const {
    if (currentID == passedID) return true;
    const AppTables& t = context().tables();
    return t.conquerSchoolCampaign && !t.conquerSchoolCampaign->isOpen(currentID);
}

// Counts the slots that hold something: {101, 102}, {0} and {7} give 2, as a lone 0 or an empty
// list marks an unused slot. After a promotion it counts for the stage won.
long long ConquerSchool::getMaxTeamNum() const {
    const AppTables& t = context().tables();
    if (!t.conquerSchoolCampaign) return 0;
    long long n = 0;
    for (const std::vector<double>& slot : t.conquerSchoolCampaign->teams(getCurrentID()))
        if (slot.size() > 1 || (slot.size() == 1 && slot.front() != 0)) ++n;
    return n;
}

}  // namespace ozu
