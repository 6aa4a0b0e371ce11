// Mentor classes: a player has at most one teacher and one student. Players apply, the other side
// accepts or denies, either side ends the relation; each class mission pays its crystals once.
//
// Tables:
//   class_relations  one row per relation: the teacher, the student, when it began, its intimacy.
//   class_applies    an application from one player to another, naming who would teach.
//   class_broken     when a player last broke off his teacher (side 1) or student (side 2) relation.
//   class_awards     the missions a player was paid for.
#include <optional>
#include <string>
#include <vector>

#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace class_store {

// Two players become teacher and student through an application: applyRelation stores it, and
// acceptApply or denyApply takes it out again through takeApply, acceptance then writing the one
// row that stands for the relation of both. relationOf reads that row from either end by the side
// asked for. The UNIQUE columns hold a player to one row as teacher and one as student, and
// refuseUnlessFree looks first so that a conflict is answered with a message code. Applying,
// accepting and terminating send the other player his class information after the write. Missions
// are judged from the relations as they stand when asked, and only their payment is stored.
const char* CLASS_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS class_relations(teacher_id INTEGER NOT NULL UNIQUE, student_id INTEGER NOT NULL UNIQUE,
    accept_time INTEGER NOT NULL, intimacy INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS class_applies(from_id INTEGER NOT NULL, to_id INTEGER NOT NULL,
    teacher_id INTEGER NOT NULL, time INTEGER NOT NULL, PRIMARY KEY(from_id, to_id));
CREATE TABLE IF NOT EXISTS class_broken(player_id INTEGER NOT NULL, side INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(player_id, side));
CREATE TABLE IF NOT EXISTS class_awards(player_id INTEGER NOT NULL, table_id INTEGER NOT NULL,
    PRIMARY KEY(player_id, table_id));
)sql";

// Message codes of the class requests (rows of the message table).
constexpr long long CLASS_ONESELF = 33101;
constexpr long long HAS_TEACHER = 33102;
constexpr long long HAS_STUDENT = 33103;
// The OTHER_ codes are sent when it is the other player whose place is taken, not the one making
// the request.
constexpr long long OTHER_HAS_TEACHER = 33104;
constexpr long long OTHER_HAS_STUDENT = 33105;
constexpr long long CLASS_ASKED = 33106;
constexpr long long NO_CLASS_APPLY = 33107;
constexpr long long NO_RELATION = 33108;
constexpr long long ALREADY_IN_CLASS = 33109;

// The relation kinds, as seen by the player: 1 his teacher, 2 his student.
constexpr long long TEACHER_SIDE = 1;
constexpr long long STUDENT_SIDE = 2;
// Caps the list sent to the client, not the number of applications stored.
constexpr std::size_t APPLY_LIST_MOST = 50;

// One player's view of a relation row; `other` is the teacher or the student depending on the side
// that was asked for.
struct Relation {
    long long other = 0;
    long long acceptTime = 0;
    long long intimacy = 0;
};

// The player's relation of a side: with his teacher (side 1) or his student (side 2).
std::optional<Relation> relationOf(DevCall& call, long long id, long long side) {
    // The player is matched on the column opposite to the side: his teacher is found in the row
    // where he is the student. At most one row can match, as both columns are UNIQUE.
    auto st = call.store().prepare(side == TEACHER_SIDE
                                       ? "SELECT teacher_id, accept_time, intimacy FROM class_relations "
                                         "WHERE student_id = ?"
                                       : "SELECT student_id, accept_time, intimacy FROM class_relations "
                                         "WHERE teacher_id = ?");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    return Relation{st.integer(0), st.integer(1), st.integer(2)};
}

// The short card of a player used in relations, applications and the finding list. It is empty
// when the player cannot be loaded, and callers must handle that.
std::optional<nlohmann::json> brief(DevCall& call, long long id) {
    const std::optional<DevPlayer> p = DevPlayer::load(call.store(), id);
    if (!p) return std::nullopt;
    return nlohmann::json{{"player_id", id},
                          {"player_name", p->text("player_name")},
                          {"lev", p->get("lev", 1)},
                          {"avatar_id", p->get("avatar_id")},
                          {"avatar_frame_id", p->get("avatar_frame_id")}};
}

// 0 means that the player has no recorded break on this side.
long long brokeTime(DevCall& call, long long id, long long side) {
    auto st = call.store().prepare("SELECT time FROM class_broken WHERE player_id = ? AND side = ?");
    st.bind(1, id).bind(2, side);
    return st.step() ? st.integer(0) : 0;
}

bool awarded(DevCall& call, long long id, long long mission) {
    auto st = call.store().prepare("SELECT 1 FROM class_awards WHERE player_id = ? AND table_id = ?");
    st.bind(1, id).bind(2, mission);
    return st.step();
}

// Type 1 missions follow the level of the player's student, type 2 the intimacy of his closest
// relation.
bool missionComplete(DevCall& call, long long id, long long mission) {
    // A missing condition counts as 0. A mission of any other type is never complete.
    const DevTable& table = call.tables().table("teacher_mission");
    const long long type = static_cast<long long>(table.number(mission, "type").value_or(0));
    const double condition = table.number(mission, "condition").value_or(0);
    if (type == 1) {
        const std::optional<Relation> student = relationOf(call, id, STUDENT_SIDE);
        // Without a student a level mission is incomplete whatever its condition, even 0.
        if (!student) return false;
        const std::optional<DevPlayer> p = DevPlayer::load(call.store(), student->other);
        return p && static_cast<double>(p->get("lev", 1)) >= condition;
    }
    if (type == 2) {
        // The two sides are compared, not added: intimacies of 120 and 300 meet a condition of 300
        // but not one of 400. With no relation the value is 0.
        long long most = 0;
        for (long long side : {TEACHER_SIDE, STUDENT_SIDE})
            if (const std::optional<Relation> r = relationOf(call, id, side))
                most = std::max(most, r->intimacy);
        return static_cast<double>(most) >= condition;
    }
    return false;
}

// Builds the whole class state of any player, not just the caller, so that the same answer can be
// returned to one side and pushed to the other.
nlohmann::json classInfoOf(DevCall& call, long long id) {
    nlohmann::json base = {
        {"accept_time", nlohmann::json::array()},       {"broke_time", nlohmann::json::array()},
        {"daily_apply_times", nlohmann::json::array()}, {"daily_intimacy_add", nlohmann::json::array()},
        {"intimacies", nlohmann::json::array()},        {"relations", nlohmann::json::array()}};
    // The order of this loop fixes the layout: in each array of the base information index 0 is
    // the teacher's side and index 1 the student's. Each pass must push exactly one value to each
    // array, or the positions no longer agree.
    for (long long side : {TEACHER_SIDE, STUDENT_SIDE}) {
        const std::optional<Relation> r = relationOf(call, id, side);
        base["accept_time"].push_back(r ? r->acceptTime : 0);
        base["broke_time"].push_back(brokeTime(call, id, side));
        base["daily_apply_times"].push_back(0);
        base["daily_intimacy_add"].push_back(0);
        base["intimacies"].push_back(r ? r->intimacy : 0);
        // A side without a relation, or whose player cannot be loaded, is sent as null so that the
        // other side keeps its index.
        const std::optional<nlohmann::json> other = r ? brief(call, r->other) : std::nullopt;
        base["relations"].push_back(other ? *other : nlohmann::json());
    }
    nlohmann::json applies = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT from_id, teacher_id, time FROM class_applies WHERE to_id = ? ORDER BY time DESC, from_id");
    st.bind(1, id);
    // The cap counts entries already built, so an applicant skipped for not loading does not use
    // up one of the 50 places. The newest applications come first, and equal times are ordered by
    // the applicant's id.
    while (st.step() && applies.size() < APPLY_LIST_MOST) {
        std::optional<nlohmann::json> entry = brief(call, st.integer(0));
        if (!entry) continue;
        // 1: the applicant would be the player's teacher.
        (*entry)["relation_type"] = st.integer(1) == st.integer(0) ? TEACHER_SIDE : STUDENT_SIDE;
        (*entry)["apply_time"] = st.integer(2);
        applies.push_back(std::move(*entry));
    }
    // One list per mission type, type 1 at index 0 and type 2 at index 1. Other types are skipped
    // below, which also keeps the index within the two lists.
    nlohmann::json missions = {nlohmann::json::array(), nlohmann::json::array()};
    const DevTable& table = call.tables().table("teacher_mission");
    for (const std::string& key : table.ids()) {
        const long long mission = std::stoll(key);
        const long long type = static_cast<long long>(table.number(mission, "type").value_or(0));
        if (type != 1 && type != 2) continue;
        missions[static_cast<std::size_t>(type - 1)].push_back(
            {{"table_id", mission},
             {"is_complete", missionComplete(call, id, mission) ? 1 : 0},
             {"is_awarded", awarded(call, id, mission) ? 1 : 0}});
    }
    return {{"base_info", base}, {"apply_list", applies}, {"mission_list", missions}};
}

// The other player's class information changed: his client takes it in from the notice.
void tellOther(DevCall& call, long long other) {
    // The information is built for the receiver at the moment of the call, so callers write their
    // change to the store first; called earlier, this would send the old state.
    call.push(
        other, mid::PLAYER_NOTICE,
        {{"notice_type", static_cast<int>(NoticeType::MASTER_FRESH)}, {"params", classInfoOf(call, other)}});
}

// Refuses unless `teacher` may take `student` now.
void refuseUnlessFree(DevCall& call, long long me, long long teacher, long long student) {
    // Looks for an existing relation between these two in either direction, so a student cannot
    // also become the teacher of his own teacher. It comes before the checks for a taken place,
    // which would otherwise answer some of these cases with a less exact code.
    for (long long side : {TEACHER_SIDE, STUDENT_SIDE})
        if (const std::optional<Relation> r = relationOf(call, teacher, side); r && r->other == student)
            call.refuse(ALREADY_IN_CLASS);
    if (relationOf(call, student, TEACHER_SIDE)) call.refuse(student == me ? HAS_TEACHER : OTHER_HAS_TEACHER);
    // Only the place this relation would fill counts: a teacher may have a teacher of his own, and
    // a student may have a student.
    if (relationOf(call, teacher, STUDENT_SIDE)) call.refuse(teacher == me ? HAS_STUDENT : OTHER_HAS_STUDENT);
}

// Reads the other player of a request and makes sure that he is not the caller and can be loaded,
// so the handlers can use the id without checking it again.
long long knownOther(DevCall& call) {
    const long long me = call.player().id();
    const long long other = call.whole("player_id", range::ID);
    if (other == me) call.refuse(CLASS_ONESELF);
    if (!DevPlayer::load(call.store(), other)) call.refuse(code::BAD_REQUEST);
    return other;
}

nlohmann::json classInfo(DevCall& call) {
    return classInfoOf(call, call.player().id());
}

nlohmann::json findingList(DevCall& call) {
    const long long me = call.player().id();
    // The range admits 1 and 2 only, so the choice of query below has no third case.
    const long long side = call.whole("relation_type", {TEACHER_SIDE, STUDENT_SIDE});
    // Players who could fill that side: without a student when a teacher is sought, else without one.
    auto st = call.store().prepare(
        side == TEACHER_SIDE ? "SELECT player_id FROM players WHERE player_id != ?1 AND player_id NOT "
                               "IN (SELECT teacher_id FROM class_relations) ORDER BY player_id LIMIT 20"
                             : "SELECT player_id FROM players WHERE player_id != ?1 AND player_id NOT "
                               "IN (SELECT student_id FROM class_relations) ORDER BY player_id LIMIT 20");
    // The query takes the 20 lowest matching ids, not a random choice. The player himself is left
    // out, but someone he already has a relation with on the opposite side may still appear.
    st.bind(1, me);
    nlohmann::json list = nlohmann::json::array();
    std::vector<long long> found;
    while (st.step()) found.push_back(st.integer(0));
    // A player who cannot be loaded is dropped without a replacement, so the list may be shorter
    // than 20.
    for (long long id : found)
        if (std::optional<nlohmann::json> b = brief(call, id)) list.push_back(std::move(*b));
    return {{"list", list}};
}

nlohmann::json applyRelation(DevCall& call) {
    const long long me = call.player().id();
    const long long other = knownOther(call);
    // 1: the player asks the other to teach him; 2: he offers to teach the other.
    const long long side = call.whole("relation_type", {TEACHER_SIDE, STUDENT_SIDE});
    // Both roles are settled here once; from here on the teacher's id alone tells who would teach.
    // If player 7 asks player 3 with side 1, the teacher is 3 and the student 7.
    const long long teacher = side == TEACHER_SIDE ? other : me;
    const long long student = side == TEACHER_SIDE ? me : other;
    refuseUnlessFree(call, me, teacher, student);
    // One application may be open per direction between two players, whatever its role: after
    // asking to be taught, a player cannot also offer to teach the same one until the first is
    // answered. An application the other way is a separate row and does not block this one.
    auto asked = call.store().prepare("SELECT 1 FROM class_applies WHERE from_id = ? AND to_id = ?");
    asked.bind(1, me).bind(2, other);
    if (asked.step()) call.refuse(CLASS_ASKED);
    auto st = call.store().prepare(
        "INSERT INTO class_applies(from_id, to_id, teacher_id, time) VALUES(?, ?, ?, ?)");
    st.bind(1, me).bind(2, other).bind(3, teacher).bind(4, call.now());
    st.run();
    tellOther(call, other);
    return classInfoOf(call, me);
}

// The application from `other` to the player, who would teach; refused when there is none.
long long takeApply(DevCall& call, long long other) {
    const long long me = call.player().id();
    auto st = call.store().prepare("SELECT teacher_id FROM class_applies WHERE from_id = ? AND to_id = ?");
    st.bind(1, other).bind(2, me);
    // The read below needs a row, so this relies on refuse not returning.
    if (!st.step()) call.refuse(NO_CLASS_APPLY);
    const long long teacher = st.integer(0);
    // An application is used up by the answer to it, whether it is accepted or denied.
    auto del = call.store().prepare("DELETE FROM class_applies WHERE from_id = ? AND to_id = ?");
    del.bind(1, other).bind(2, me);
    del.run();
    return teacher;
}

nlohmann::json acceptApply(DevCall& call) {
    const long long me = call.player().id();
    const long long other = knownOther(call);
    // The role comes from the stored application, not from the request, so the player accepts
    // exactly what was asked of him.
    const long long teacher = takeApply(call, other);
    const long long student = teacher == me ? other : me;
    // Either side may have found another class since the application.
    refuseUnlessFree(call, me, teacher, student);
    auto st = call.store().prepare(
        "INSERT INTO class_relations(teacher_id, student_id, accept_time, intimacy) VALUES(?, ?, ?, 0)");
    st.bind(1, teacher).bind(2, student).bind(3, call.now());
    st.run();
    tellOther(call, other);
    return classInfoOf(call, me);
}

nlohmann::json denyApply(DevCall& call) {
    // Removing the application is all that a denial does. The applicant gets no notice from here,
    // and a missing application is refused inside takeApply.
    takeApply(call, knownOther(call));
    return nlohmann::json::object();
}

nlohmann::json terminateRelation(DevCall& call) {
    const long long me = call.player().id();
    const long long side = call.whole("relation_type", {TEACHER_SIDE, STUDENT_SIDE});
    // Read before the delete, because the other player's id is needed afterwards for his break
    // time and his notice.
    const std::optional<Relation> r = relationOf(call, me, side);
    if (!r) call.refuse(NO_RELATION);
    // The player's own id is enough to pick the row, since he can stand in each column only once.
    auto del =
        call.store().prepare(side == TEACHER_SIDE ? "DELETE FROM class_relations WHERE student_id = ?"
                                                  : "DELETE FROM class_relations WHERE teacher_id = ?");
    del.bind(1, me);
    del.run();
    // The other side loses the opposite relation.
    const long long otherSide = side == TEACHER_SIDE ? STUDENT_SIDE : TEACHER_SIDE;
    // Each player gets the break under his own view of it: when student 7 leaves teacher 3, the
    // rows are player 7 with side 1 and player 3 with side 2. Replacing keeps only the latest
    // break per player and side.
    for (auto [who, s] : {std::pair{me, side}, std::pair{r->other, otherSide}}) {
        auto st = call.store().prepare(
            "INSERT OR REPLACE INTO class_broken(player_id, side, time) VALUES(?, ?, ?)");
        st.bind(1, who).bind(2, s).bind(3, call.now());
        st.run();
    }
    tellOther(call, r->other);
    return classInfoOf(call, me);
}

nlohmann::json missionAward(DevCall& call) {
    const long long me = call.player().id();
    const long long mission = call.whole("table_id", range::ID);
    const DevTable& table = call.tables().table("teacher_mission");
    // A hidden mission cannot be claimed, even when its condition is met.
    if (!table.has(mission) || table.number(mission, "isHide").value_or(0) != 0)
        call.refuse(code::BAD_REQUEST);
    // Asked before completeness, so a mission already paid answers as claimed even if the relation
    // that completed it has since ended.
    if (awarded(call, me, mission)) call.refuse(code::ALREADY_CLAIMED);
    if (!missionComplete(call, me, mission)) call.refuse(code::NOT_REACHED);
    const auto crystal = static_cast<long long>(table.number(mission, "crystal").value_or(0));
    call.player().add("crystal", crystal);
    // This row is what stops a second payment; its primary key allows a mission once per player,
    // with no regard to which teacher or student it was earned with.
    auto st = call.store().prepare("INSERT INTO class_awards(player_id, table_id) VALUES(?, ?)");
    st.bind(1, me).bind(2, mission);
    st.run();
    // The client keeps its lists by mission notices.
    call.push(
        me, mid::PLAYER_NOTICE,
        {{"notice_type", static_cast<int>(NoticeType::MASTER_MISSION)},
         {"params", {{"mission_info", {{"table_id", mission}, {"is_complete", 1}, {"is_awarded", 1}}}}}});
    return {{"awards", {{"crystal", crystal}}}};
}

}  // namespace class_store

void registerClassHandlers(DevRegistry& r) {
    r.schema(class_store::CLASS_SCHEMA);
    r.handle(mid::GET_CLASS_INFO, class_store::classInfo);
    r.startUp(mid::GET_CLASS_INFO);
    r.handle(mid::GET_CLASS_FINDING_LIST, class_store::findingList);
    r.handle(mid::APPLY_RELATION, class_store::applyRelation);
    r.handle(mid::ACCEPT_TEACH_APPLY, class_store::acceptApply);
    r.handle(mid::DENY_TEACH_APPLY, class_store::denyApply);
    r.handle(mid::TERMINATE_RELATION, class_store::terminateRelation);
    r.handle(mid::GET_CLASS_MISSION_AWARD, class_store::missionAward);
}

}  // namespace ozu::dev
