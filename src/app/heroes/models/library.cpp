/*
 * Keeps the server's affinity records per hero as raw JSON, works out which talks are open and
 * which red points show, and forwards the library requests. updateLibraryInfos replaces the whole
 * store, while the other notices change the record of one hero, found through infoOf. Mission and
 * dialog changes end in changed(), which tells the red points and an open task window. The list of
 * open talks is derived from talkInfo_ and stays as it was until initTalkOPenList runs again.
 * Answers to requests go to the callback and leave the store untouched.
 */
#include "app/heroes/models/library.h"

#include <algorithm>

#include "app/core/enums/library_mission_state.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/hero.h"
#include "app/model/library_notices.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// A hero id written as a number or as the text of one; nothing for anything else.
std::optional<long long> libraryHeroKey(const nlohmann::json& id) {
    return wholeNumber(id);
}

}  // namespace

Library::Library(ModelContext& context) : BaseModel(context) {}

// The handlers test for an object first because value() throws on any other kind of JSON. An
// absent field arrives as null, which the methods called here turn away.
void Library::onRegister() {
    registerEvent(LIBRARY_INFOS_EVENT, [this](Event& e) { updateLibraryInfos(e.params); });
    registerEvent(LIBRARY_MISSION_EVENT, [this](Event& e) {
        if (!e.params.is_object()) return;
        freshSingleMission(e.params.value("mission_info", nlohmann::json()),
                           e.params.value("partner_id", nlohmann::json()));
    });
    registerEvent(LIBRARY_RANDOM_EVENT_EVENT, [this](Event& e) {
        if (!e.params.is_object()) return;
        const nlohmann::json id = e.params.value("partner_id", nlohmann::json());
        // The dialog goes into the stored record first; if the notice also brings a whole record,
        // that one then takes the place of the record just changed. For a hero not stored yet,
        // only the second step has an effect.
        freshSingleDialog(e.params.value("dialog_info", nlohmann::json()), id);
        if (e.params.contains("partner_library_info"))
            insertNewPartnerInfo(e.params["partner_library_info"], id);
    });
    registerEvent(LIBRARY_PARTNER_LOG_EVENT, [this](Event& e) {
        if (!e.params.is_object()) return;
        freshPartnerLog(e.params.value("log_info", nlohmann::json()),
                        e.params.value("partner_id", nlohmann::json()));
    });
}

// A block that is not an object changes nothing, but an object that lacks a section empties that
// section, since each map is cleared before its section is looked for.
void Library::updateLibraryInfos(const nlohmann::json& block) {
    if (!block.is_object()) return;
    libraryInfos_.clear();
    if (auto it = block.find("library_infos"); it != block.end() && it->is_object()) {
        // JSON object keys are text, so "1001" is stored under the number 1001; a key that is no
        // whole number is dropped.
        for (const auto& [key, record] : it->items())
            if (auto id = libraryHeroKey(key)) libraryInfos_[*id] = record;
    }
    talkInfo_.clear();
    if (auto it = block.find("library_talk_infos"); it != block.end() && it->is_object()) {
        for (const auto& [key, state] : it->items())
            if (auto v = readNumber(state, "library_talk_infos")) talkInfo_[key] = static_cast<long long>(*v);
    }
    if (auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER))) {
        // Copies the favour to the player's own hero objects, looking for the id as a table id
        // first and as a hero's own id second. A record without a numeric favour leaves the hero's
        // value as it is.
        for (const auto& [id, record] : libraryInfos_) {
            auto favor = readNumberField(record, "favor_degree");
            if (!favor) continue;
            HeroPtr hero = self->getHeroByTableID(id);
            if (!hero) hero = self->getHeroByID(id);
            if (hero) hero->favorDegree = *favor;
        }
    }
    // Has to come after talkInfo_ is filled, because the open list takes its keys from there.
    initTalkOPenList();
}

// The pointer leads into libraryInfos_, so it is good only until the record is erased, as
// updateLibraryInfos does with all of them. Null means an unusable id or a hero without a record.
nlohmann::json* Library::infoOf(const nlohmann::json& heroID) {
    auto key = libraryHeroKey(heroID);
    if (!key) return nullptr;
    auto it = libraryInfos_.find(*key);
    return it == libraryInfos_.end() ? nullptr : &it->second;
}

const nlohmann::json* Library::info(const nlohmann::json& heroID) const {
    // Casting const away is sound here because infoOf only looks up, and the result is handed out
    // as const again.
    return const_cast<Library*>(this)->infoOf(heroID);
}

// Null when there is no window manager, the window is not open or it does not implement
// LibraryWindowHost. The pointer is borrowed: callers use it at once and do not keep it.
LibraryWindowHost* Library::openWindow(const char* name) const {
    WindowManager* windows = context().windows();
    return windows ? dynamic_cast<LibraryWindowHost*>(windows->getWindow(name).get()) : nullptr;
}

// The event goes out whether or not the task window is open. A relayout is asked for when a dialog
// was added, a plain reload when a mission was replaced in place.
void Library::changed(bool relayout) {
    context().dispatcher().dispatchEvent(Event(event::REFRESH_HERO_VISIT_REDPOINT));
    if (LibraryWindowHost* tasks = openWindow("hero_task_main")) {
        if (relayout)
            tasks->layoutTaskList();
        else
            tasks->reloadTaskList();
    }
}

// Replaces the stored mission of the same id and never adds one; an unknown id leaves the list
// alone, though the refresh still runs.
void Library::freshSingleMission(const nlohmann::json& mission, const nlohmann::json& heroID) {
    nlohmann::json* record = infoOf(heroID);
    if (!record || !mission.is_object() || !record->contains("partner_missions") ||
        !(*record)["partner_missions"].is_array())
        return;
    const auto id = readWholeField(mission, "mission_id");
    // The test of `id` matters: two empty optionals compare equal, so without it a mission lacking
    // an id would overwrite every stored one that lacks an id.
    for (auto& m : (*record)["partner_missions"])
        if (id && readWholeField(m, "mission_id") == id) m = mission;
    changed(false);
}

void Library::freshSingleDialog(const nlohmann::json& dialog, const nlohmann::json& heroID) {
    nlohmann::json* record = infoOf(heroID);
    if (!record || !dialog.is_object() || !record->contains("partner_dialogs") ||
        !(*record)["partner_dialogs"].is_array())
        return;
    nlohmann::json& list = (*record)["partner_dialogs"];
    // A dialog without an id counts as 0 and so lands behind all those with positive ids.
    const long long id = readWholeField(dialog, "dialog_id").value_or(0);
    // Before the first id not greater: descending order, the newest of equal ids first.
    auto at = std::find_if(list.begin(), list.end(), [id](const nlohmann::json& d) {
        return readWholeField(d, "dialog_id").value_or(0) <= id;
    });
    // Relies on the list being in descending order already. Into 9, 7, 7, 4 a new 7 goes before
    // the first 7; a new 2 finds no place and goes to the end.
    list.insert(at, dialog);
    changed(true);
}

// Creates or replaces the hero's record and sends no refresh of its own.
void Library::insertNewPartnerInfo(const nlohmann::json& record, const nlohmann::json& heroID) {
    auto key = libraryHeroKey(heroID);
    if (!key || record.is_null()) return;
    libraryInfos_[*key] = record;
}

void Library::freshPartnerLog(const nlohmann::json& logs, const nlohmann::json& heroID) {
    nlohmann::json* record = infoOf(heroID);
    // The record must be an object because writing by key throws on arrays, numbers and text.
    if (!record || logs.is_null() || !record->is_object()) return;
    (*record)["partner_logs"] = logs;
    for (const char* name : {"tujian_herodetail", "favor_wnd"})
        if (LibraryWindowHost* window = openWindow(name)) window->update();
}

// Every condition has to hold, so a talk without conditions is open. Without installed tables all
// talks count as open.
bool Library::isTalkOpen(long long talkID) const {
    if (!tables_) return true;
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    for (const TalkCondition& c : tables_->talkConditions(talkID)) {
        // Stays null when the condition names no hero, when there is no player or when the hero is
        // not held.
        HeroPtr hero = self && c.hero > 0 ? self->getHeroByTableID(c.hero) : nullptr;
        switch (c.kind) {
            case SchoolStoryUnlockConditionTypes::ownHero: {
                // The hero's awakened form counts as the hero.
                const std::optional<long long> awakened =
                    c.hero > 0 ? tables_->awakenedForm(c.hero) : std::nullopt;
                // A condition that names no hero passes. Otherwise either the hero or its awakened
                // form has to be held.
                if (c.hero > 0 && !hero && !(self && awakened && self->getHeroByTableID(*awakened)))
                    return false;
                break;
            }
            case SchoolStoryUnlockConditionTypes::heroLev:
                // Unlike the ownership case, this looks only at the named hero; holding just the
                // awakened form does not satisfy it.
                if (!hero || hero->getLevel() < c.param) return false;
                break;
            case SchoolStoryUnlockConditionTypes::playerLev:
                if (!self || self->lev < c.param) return false;
                break;
            case SchoolStoryUnlockConditionTypes::nomalChapter: {
                const long long chapter = self ? wholeNumber(self->normal_chapter_id).value_or(0) : 0;
                // The chapter must be past the parameter, not equal to it: with 3 the talk opens
                // from chapter 4 on. A missing player or chapter id counts as 0.
                if (chapter <= c.param) return false;
                break;
            }
        }
    }
    return true;
}

// The result is a snapshot: a hero gained or a level reached afterwards shows only when this runs
// again. Talk keys that are not whole numbers are left out.
void Library::initTalkOPenList() {
    talkOpenList_.clear();
    for (const auto& [key, state] : talkInfo_)
        if (auto id = libraryHeroKey(key)) talkOpenList_[*id] = isTalkOpen(*id);
}

bool Library::isDialogRedPointShow(const nlohmann::json& heroID) const {
    const nlohmann::json* record = info(heroID);
    if (!record || !record->contains("partner_dialogs")) return false;
    // A dialog without a readable is_read counts as unread and lights the red point.
    for (const auto& d : (*record)["partner_dialogs"])
        if (readWholeField(d, "is_read").value_or(0) == 0) return true;
    return false;
}

bool Library::isMissionRedPointShow(const nlohmann::json& heroID) const {
    const nlohmann::json* record = info(heroID);
    if (!record || !record->contains("partner_missions")) return false;
    // A mission without a readable state does not count, because an empty optional never equals a
    // number.
    for (const auto& m : (*record)["partner_missions"])
        if (readWholeField(m, "mission_state") == static_cast<long long>(LibraryMissionState::SUCCESS))
            return true;
    return false;
}

// Parameters that are not an object are replaced by an empty one, so a caller may pass null for a
// request without parameters. The callback may be empty.
void Library::pass(int mid, nlohmann::json params, LoadCallback callback) {
    if (!params.is_object()) params = nlohmann::json::object();
    request(mid, std::move(params),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

// Defines a method that forwards to pass() with its message id. The two names need not match, as
// getTalkAward shows, and a new request also needs its declaration in the class.
#define OZU_LIBRARY_REQUEST(name, message)                             \
    void Library::name(nlohmann::json params, LoadCallback callback) { \
        pass(mid::message, std::move(params), std::move(callback));    \
    }
OZU_LIBRARY_REQUEST(queryForumByPage, QUERY_FORUM_BY_PAGE)
OZU_LIBRARY_REQUEST(addForumLike, ADD_FORUM_LIKE)
OZU_LIBRARY_REQUEST(addForumComment, ADD_FORUM_COMMENT)
OZU_LIBRARY_REQUEST(setBoardHero, SET_BOARD_HERO)
OZU_LIBRARY_REQUEST(readDialog, READ_DIALOG)
OZU_LIBRARY_REQUEST(getHeroDialog, GET_HERO_DIALOG)
OZU_LIBRARY_REQUEST(buyGift, BUY_GIFT)
OZU_LIBRARY_REQUEST(addFavor, ADD_FAVOR)
OZU_LIBRARY_REQUEST(getPartnerMission, GET_PARTNER_MISSION)
OZU_LIBRARY_REQUEST(getTalkAward, GET_HERO_TALK_AWARD)
OZU_LIBRARY_REQUEST(getActAward, GET_HERO_ACT_AWARD)
OZU_LIBRARY_REQUEST(getPartnerAct, GET_HERO_ACT)
OZU_LIBRARY_REQUEST(getMissionAward, GET_HERO_MISSION_AWARD)
OZU_LIBRARY_REQUEST(acceptHeroMission, ACCEPT_HERO_MISSION)
OZU_LIBRARY_REQUEST(abandonMission, ABANDON_MISSION)
OZU_LIBRARY_REQUEST(getSchoolStoryReward, GET_SCHOOL_STORY_REWARD)
#undef OZU_LIBRARY_REQUEST

}  // namespace ozu
