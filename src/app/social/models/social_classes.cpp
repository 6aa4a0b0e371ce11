// The mentor class part of the friends model: the two relations, the applications and the two
// mission lists as the server sends them, and the mark of a waiting mission award.
#include <algorithm>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/social/models/social_system.h"
#include "app/tables/app_tables.h"
#include "app/tables/social_tables.h"
#include "app/ui/social_window_host.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// A relation exists once its idInfo is an object with a non-null player_id. An empty side and a
// side whose idInfo is null both fail the object test, and contains must come first because the
// record is const and cannot be indexed by a key it lacks.
bool relationExists(const nlohmann::json& info) {
    const nlohmann::json& id = jsonField(info, "idInfo");
    return id.is_object() && id.contains("player_id") && !id["player_id"].is_null();
}

}  // namespace

// The callback runs on failure as well, and on success after the lists are replaced, so it can
// already read the new state from the model.
void SocialSystem::getClassInfo(LoadCallback callback) {
    request(mid::GET_CLASS_INFO, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) takeClassInfoAnew(answer);
                if (callback) callback(err, answer);
            });
}

// The answer goes to the callback alone; nothing of it is kept in the model.
void SocialSystem::getFindingList(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::GET_CLASS_FINDING_LIST, params, std::move(callback));
}

// Shared by the requests whose answer may carry new class data. Unlike getClassInfo it empties
// nothing first, so an answer with just base_info changes the two relations and leaves
// applications and missions as they were.
void SocialSystem::classRequest(int mid, const nlohmann::json& params, LoadCallback callback) {
    request(mid, params.is_object() ? params : nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                // An empty or non-object answer has nothing to take over, yet it still reaches the
                // callback.
                if (succeeded(err, answer) && answer.is_object() && !answer.empty()) freshClassInfo(answer);
                if (callback) callback(err, answer);
            });
}

void SocialSystem::ApplyRelation(const nlohmann::json& params, LoadCallback callback) {
    classRequest(mid::APPLY_RELATION, params, std::move(callback));
}

void SocialSystem::acceptTeachApply(const nlohmann::json& params, LoadCallback callback) {
    classRequest(mid::ACCEPT_TEACH_APPLY, params, std::move(callback));
}

// Goes through pass, so classApplyList keeps the denied application until later class data
// replaces the list.
void SocialSystem::denyTeachApply(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::DENY_TEACH_APPLY, params, std::move(callback));
}

void SocialSystem::terminateRelation(const nlohmann::json& params, LoadCallback callback) {
    classRequest(mid::TERMINATE_RELATION, params, std::move(callback));
}

// The mission is not marked as awarded here; the lists change when the server sends new mission
// data.
void SocialSystem::getClassAward(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::GET_CLASS_MISSION_AWARD, params, std::move(callback));
}

// The mere presence of error_msg rejects the push, whatever its value.
void SocialSystem::getStartTeacherInfo(const Event& event) {
    if (!event.params.is_object() || event.params.contains("error_msg")) return;
    takeClassInfoAnew(event.params);
}

// Full replacement: the lists are emptied first because freshClassInfo skips what the answer
// lacks, and old entries would otherwise survive. The two relations are not reset here and stay
// when base_info is absent.
void SocialSystem::takeClassInfoAnew(const nlohmann::json& info) {
    classApplyList = nlohmann::json::array();
    classMissionList = {nlohmann::json::array(), nlohmann::json::array()};
    freshClassInfo(info);
    // The sort runs first and its result becomes hasRed. No class type is given because both lists
    // were replaced.
    dispatchClassMissionRed(sortClassMissionList(), std::nullopt);
}

// Without a class type the key is left out of the event rather than sent as null.
void SocialSystem::dispatchClassMissionRed(bool hasRed, std::optional<int> classType) {
    Event e(event::REFRESH_CLASS_MISSION_RED);
    e.extra["hasRed"] = hasRed;
    if (classType) e.extra["classType"] = *classType;
    context().dispatcher().dispatchEvent(e);
}

// Each field of base is a pair, element 0 for the teacher and element 1 for the student. With
// relations [A, B], teacherInfo gets idInfo A and studentInfo gets idInfo B.
void SocialSystem::freshBaseInfo(const nlohmann::json& base) {
    teacherInfo = nlohmann::json::object();
    studentInfo = nlohmann::json::object();
    // Without a start the pairs mean nothing: both relations stay empty.
    if (!base.is_object() || !base.contains("accept_time")) return;
    auto side = [&](std::size_t k) {
        // A missing or too short pair yields null, so a side has the same six keys whatever came,
        // and readers must expect null values.
        auto at = [&](const char* key) {
            const nlohmann::json& v = jsonField(base, key);
            return v.is_array() && v.size() > k ? v[k] : nlohmann::json();
        };
        return nlohmann::json{
            {"acceptTime", at("accept_time")},       {"brokeTime", at("broke_time")},
            {"applyTimes", at("daily_apply_times")}, {"intimacyAdd", at("daily_intimacy_add")},
            {"intimacy", at("intimacies")},          {"idInfo", at("relations")}};
    };
    teacherInfo = side(0);
    studentInfo = side(1);
}

// Partial update: a key that is absent leaves its part alone. A mission_list that is an array sets
// both lists, so [[m1]] gives [m1] for the first and an empty array for the second.
void SocialSystem::freshClassInfo(const nlohmann::json& info) {
    if (!info.is_object()) return;
    if (info.contains("base_info")) freshBaseInfo(info["base_info"]);
    if (info.contains("apply_list")) classApplyList = info["apply_list"];
    const nlohmann::json& missions = jsonField(info, "mission_list");
    if (missions.is_array())
        for (std::size_t k = 0; k < 2; ++k)
            classMissionList[k] = k < missions.size() ? missions[k] : nlohmann::json::array();
}

// Drops hidden and awarded missions and puts completed ones in front, keeping the order inside
// both groups. For a open, b complete, c awarded, d complete the list becomes b, d, a, the finish
// count is 2 and the result is true. Sorting the result again changes nothing.
bool SocialSystem::sortClassMissionList() {
    bool award = false;
    const TeacherMissionTable* table = context().tables().teacherMission.get();
    for (std::size_t k = 0; k < 2; ++k) {
        nlohmann::json& list = classMissionList[k];
        // Reset before the type check, so a list that is no array counts as 0 instead of keeping
        // its former number.
        classMissionFinishNum[k] = 0;
        if (!list.is_array()) continue;
        nlohmann::json waiting = nlohmann::json::array();
        nlohmann::json open = nlohmann::json::array();
        for (const nlohmann::json& m : list) {
            const std::optional<long long> id = readWholeField(m, "table_id");
            // Without the table or a readable table_id a mission is never treated as hidden.
            if (table && id && table->isHide(*id) != 0) continue;
            if (readWholeField(m, "is_awarded") == 1) continue;
            // Awarded missions have already been skipped, so a complete one here still waits for
            // its award.
            if (readWholeField(m, "is_complete") == 1) {
                ++classMissionFinishNum[k];
                award = true;
                waiting.push_back(m);
            } else {
                open.push_back(m);
            }
        }
        for (nlohmann::json& m : open) waiting.push_back(std::move(m));
        list = std::move(waiting);
    }
    return award;
}

// The id test in the loop condition matters: two empty optionals compare equal, so a push without
// table_id would otherwise overwrite every mission that lacks one. When nothing matches, the event
// still goes out with class type 1.
void SocialSystem::onUpdateMasterMission_(Event& event) {
    const std::optional<long long> id = readWholeField(event.params, "table_id");
    int classType = 1;
    for (std::size_t k = 0; k < 2 && id; ++k) {
        nlohmann::json& list = classMissionList[k];
        if (!list.is_array()) continue;
        for (nlohmann::json& m : list)
            if (readWholeField(m, "table_id") == id) {
                // The whole entry is replaced, so fields that the push leaves out are gone from
                // the mission.
                m = event.params;
                classType = static_cast<int>(k) + 1;
            }
    }
    dispatchClassMissionRed(sortClassMissionList(), classType);
}

void SocialSystem::onRefreshMaster_(Event& event) {
    // The model is updated before the window reloads, so the window finds the new data.
    freshClassInfo(event.params);
    WindowManager* windows = context().windows();
    if (auto window =
            windows ? std::dynamic_pointer_cast<SocialWindowHost>(windows->getWindow("teacher")) : nullptr)
        window->reloadEvent();
}

// The mark shows while the side the first application asks for is still free: relation_type 1
// looks at teacherInfo, anything else at studentInfo.
bool SocialSystem::checkHasTeacherApplyRed() const {
    if (!classApplyList.is_array() || classApplyList.empty()) return false;
    // Only the first application decides, whatever the later ones ask.
    const bool teacherSide = readWholeField(classApplyList[0], "relation_type") == 1;
    return !relationExists(teacherSide ? teacherInfo : studentInfo);
}

// The id here is the whole idInfo object, not a bare number; without a teacher the result is null.
nlohmann::json SocialSystem::teacherRecord() const {
    if (!relationExists(teacherInfo)) return nlohmann::json();
    return {{"id", teacherInfo["idInfo"]}, {"intimacy", jsonField(teacherInfo, "intimacy")}};
}

// Copies the rows in table order; without the table the result is empty.
std::vector<TeacherExpRow> SocialSystem::teacherExpRows() const {
    std::vector<TeacherExpRow> rows;
    if (const TeacherExpTable* table = context().tables().teacherExp.get())
        for (const TeacherExpTable::Row& row : table->rows()) rows.push_back({row.relation, row.exp});
    return rows;
}

}  // namespace ozu
