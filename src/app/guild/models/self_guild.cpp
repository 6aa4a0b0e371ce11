/*
 * Sends the guild requests and keeps what their answers bring. Most go through send, which stores
 * a successful answer before the callback runs, so a screen can read the model from its callback.
 * The own guild's record arrives in two shapes: onloadTeam_ takes the flat one with the members,
 * applyOwnBlock the nested one, and both pass the id through setGuildId and end in announceRoom.
 * The hire list is kept with the count it came with, which decides whether a later answer replaces
 * it.
 */
#include "app/guild/models/self_guild.h"

#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/guild/guild_fields.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

using guild_fields::text;
using guild_fields::whole;

namespace {

// What a callback that takes only the result code hears: a refusal counts as a failure, so that
// no screen acts on it.
error outcome(error err, const nlohmann::json& answer) {
    return succeeded(err, answer) ? error::OK : error::ERROR;
}

// A list field of an answer, empty when it holds none.
nlohmann::json arrayField(const nlohmann::json& answer, std::string_view key) {
    const nlohmann::json& list = jsonField(answer, key);
    return list.is_array() ? list : nlohmann::json::array();
}

}  // namespace

SelfGuild::SelfGuild(ModelContext& context) : BaseModel(context) {}

void SelfGuild::onRegister() {
    // self() gives null until this has run, which is why its users test the pointer.
    self_ = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    registerEvent(event::LOAD_SELF_GUILD, &SelfGuild::onloadTeam_);
    // A level-up (or a VIP rise) may change what the server offers for hire.
    registerEvent(event::PLAYER_LEVEL_UP, [this](Event&) { clearRentCount_(); });
}

SelfPlayer* SelfGuild::self() const {
    return self_;
}

void SelfGuild::setGuildId(long long id) {
    guild_id = id;
    if (SelfPlayer* p = self()) p->guildID = id;
}

void SelfGuild::dispatch(std::string_view eventName) {
    context().dispatcher().dispatchEvent(Event(eventName));
}

void SelfGuild::announceRoom() {
    // One LOAD_TEAM_BY_ID answer can come past here twice, through the event and through the
    // block; comparing with old_id keeps that to one ROOMID_UPDATE.
    if (guild_id == 0 || guild_id == old_id) return;
    // Set before the dispatch, so a listener that leads back here finds nothing left to announce.
    old_id = guild_id;
    context().dispatcher().dispatchEvent(Event(event::ROOMID_UPDATE, {{"roomID", guild_id}}));
}

void SelfGuild::applyOwnBlock(const nlohmann::json& block, bool startUp) {
    const nlohmann::json& info = jsonField(block, "guild_info");
    const long long id = whole(info, "guild_id");
    if (!info.is_object() || id == 0) {
        // Only the id is reset. Name, job and the other fields keep their former values and mean
        // nothing while inGuild() is false.
        setGuildId(0);
        return;
    }
    const nlohmann::json& mine = jsonField(block, "self_info");
    setGuildId(id);
    today_huoyue = whole(mine, "today_huoyue");
    self_all_huoyue = whole(mine, "huoyue_num");
    huoyue = whole(info, "huoyue");
    guild_icon = whole(info, "icon");
    guild_name = text(info, "name");
    guild_des = text(info, "des");
    apply_type = whole(info, "apply_type");
    member_nums = whole(block, "member_nums");
    guild_icon_frame = whole(info, "icon_frame");
    min_lev = whole(info, "min_allow_level");
    guild_leader_name = text(info, "guild_leader_name");
    job = whole(mine, "job");
    if (startUp) join_time = whole(mine, "join_time");
    // Comes last so that listeners of the room event find the whole record in place.
    announceRoom();
}

void SelfGuild::onloadTeam_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    // Here the record lies at the top of the answer, not under guild_info. An id of 0 is stored as
    // well, and the rest is then left alone.
    setGuildId(whole(answer, "guild_id"));
    if (guild_id == 0) return;
    guild_icon = whole(answer, "icon");
    guild_name = text(answer, "name");
    guild_des = text(answer, "des");
    apply_type = whole(answer, "apply_type");
    const nlohmann::json& list = jsonField(answer, "members");
    members = list.is_array() ? list : nlohmann::json::array();
    guild_icon_frame = whole(answer, "icon_frame");
    min_lev = whole(answer, "min_allow_level");
    huoyue = whole(answer, "huoyue");
    // selfMember() searches the list stored above, so members must be set first. When the player
    // is not in it the job stays, and the former job is also the fallback for a record without
    // one.
    if (const nlohmann::json& me = selfMember(); me.is_object()) job = whole(me, "job", job);
    announceRoom();
}

// The result refers into `members` and holds only until that list is next replaced, so copy what
// must last longer. The static null gives the failing cases something to refer to after the
// return.
const nlohmann::json& SelfGuild::selfMember() const {
    static const nlohmann::json none;
    const SelfPlayer* p = self();
    if (!p || !p->playerID || !members.is_array()) return none;
    for (const nlohmann::json& m : members)
        if (readWholeField(m, "player_id") == *p->playerID) return m;
    return none;
}

void SelfGuild::send(int mid, nlohmann::json params, std::function<void(const nlohmann::json&)> store,
                     Callback callback) {
    request(mid, std::move(params),
            [store = std::move(store), callback = std::move(callback)](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                // Storing comes before the callback, so the callback sees the new state. A refusal
                // skips the store but reaches the callback with err unchanged; callers must
                // therefore test with succeeded() and not by err alone.
                if (store && succeeded(err, answer)) store(answer);
                if (callback) callback(err, answer);
            });
}

// The answer is taken in two steps: onloadTeam_ reads the flat fields and the members, then the
// self_guild_info block overwrites what both carry. A block without a guild id ends with guild_id
// 0, whatever the event had set.
void SelfGuild::loadTeam(Callback callback) {
    // The mapped event has handled the answer before this runs; the block has the last word.
    send(
        mid::LOAD_TEAM_BY_ID, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { applyOwnBlock(jsonField(answer, "self_guild_info"), false); },
        std::move(callback));
}

void SelfGuild::loadSelfGuild(Callback callback) {
    const SelfPlayer* p = self();
    if (!p || !p->isFuncOpen(wire(FunctionID::ID_GUILD))) return;
    // For this message the whole answer is the block, while LOAD_TEAM_BY_ID nests it one level
    // down.
    send(
        mid::GET_SELF_GUILD, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { applyOwnBlock(answer, false); }, std::move(callback));
}

void SelfGuild::onLoadSelfGuild(const Event& event) {
    // This block arrives as an event and not through send, so the refusal test has to be made
    // here.
    if (!event.params.is_object() || isRefusal(event.params)) return;
    applyOwnBlock(event.params, true);
}

void SelfGuild::loadOtherGuild(Callback callback, const nlohmann::json& params) {
    nlohmann::json fields = nlohmann::json::object();
    // The message is the same one that loadSelfGuild sends; the guild_id field is what asks for
    // another guild. A null id is left out, not sent as null.
    if (params.is_object() && params.contains("guild_id") && !params["guild_id"].is_null())
        fields["guild_id"] = params["guild_id"];
    send(
        mid::GET_SELF_GUILD, fields,
        [this](const nlohmann::json& answer) {
            // The presence of member_nums tells a found guild from none. When none is found only
            // the id is cleared, so the remaining other_ fields still describe the lookup before
            // it.
            if (!answer.contains("member_nums")) {
                other_guild_id = 0;
                return;
            }
            const nlohmann::json& info = jsonField(answer, "guild_info");
            other_guild_id = whole(info, "guild_id");
            other_guild_name = text(info, "name");
            other_guild_icon = whole(info, "icon");
            other_guild_icon_frame = whole(info, "icon_frame");
            other_apply_type = whole(info, "apply_type");
            other_min_lev = whole(info, "min_allow_level");
            other_guild_des = text(info, "des");
            other_member_nums = whole(answer, "member_nums");
            other_huoyue = whole(info, "huoyue");
            other_guild_leader = whole(info, "guild_leader");
            other_guild_leader_name = text(info, "guild_leader_name");
        },
        std::move(callback));
}

void SelfGuild::loadAllTeam(Callback callback) {
    send(
        mid::LOAD_ALL_TEAMS, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { allTeams = answerList(answer); }, std::move(callback));
}

void SelfGuild::loadApplyList(Callback callback) {
    send(
        mid::PLAYER_LOAD_APPLY_LIST_TEAM, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { applyTeams = answerList(answer); }, std::move(callback));
}

void SelfGuild::applyTeam(const nlohmann::json& params, Callback callback) {
    // A refusal may be the re-join wait (CantJoinGuild with `time`): the screen reads it.
    send(mid::APPLY_TEAM, {{"guild_id", jsonField(params, "guild_id")}}, {}, std::move(callback));
}

void SelfGuild::cancelApply(const nlohmann::json& params, Callback callback) {
    send(mid::CANCEL_APPLY_TEAM, {{"guild_id", jsonField(params, "guild_id")}}, {}, std::move(callback));
}

void SelfGuild::createTeam(const nlohmann::json& params, DoneCallback callback) {
    nlohmann::json fields = {
        {"name", jsonField(params, "name")}, {"icon", jsonField(params, "icon")}, {"icon_frame", 0}};
    request(mid::CREATE_TEAM, std::move(fields),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                // Goes out on a failure too. The new guild's id is not taken from this answer; it
                // comes in through applyOwnBlock or onloadTeam_.
                dispatch(event::DRINK_NOTIF);
                if (callback) callback(outcome(err, answer));
            });
}

void SelfGuild::quitTeam(DoneCallback callback) {
    request(mid::LEAVE_TEAM, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    // The id is cleared before the events, so their listeners already see a player
                    // without a guild. The callback runs after them, and on a failure it runs
                    // alone.
                    setGuildId(0);
                    dispatch(event::DRINK_NOTIF);
                    dispatch(event::LEAVE_GUILD);
                }
                if (callback) callback(outcome(err, answer));
            });
}

void SelfGuild::dissolutionTeam(DoneCallback callback) {
    request(mid::DISSOLUTION_TEAM, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    setGuildId(0);
                    dispatch(event::DRINK_NOTIF);
                    // The one step more than in quitTeam, placed before LEAVE_GUILD.
                    dispatch(event::CLOSE_GUILD_CHAT);
                    dispatch(event::LEAVE_GUILD);
                }
                if (callback) callback(outcome(err, answer));
            });
}

void SelfGuild::kickTeam(const nlohmann::json& params, Callback callback) {
    send(
        mid::KICK_TEAM, {{"member_id", jsonField(params, "member_id")}},
        [this](const nlohmann::json& answer) {
            // The answer brings the new list but its count is not read, so member_nums is lowered
            // by hand: 30 becomes 29.
            members = answerList(answer);
            member_nums -= 1;
        },
        std::move(callback));
}

void SelfGuild::setJob(const nlohmann::json& params, Callback callback) {
    // Read now because params belongs to the caller and may be gone when the answer comes. Without
    // a usable job this is empty, which never equals 1, and the own job stays.
    const std::optional<long long> given = readWholeField(params, "job");
    send(
        mid::APPOINT_JOB_TEAM,
        {{"job", jsonField(params, "job")}, {"member_id", jsonField(params, "member_id")}},
        [this, given](const nlohmann::json&) {
            // Handing the presidency over leaves the player an ordinary member.
            if (given == 1) job = 0;
        },
        std::move(callback));
}

// A transport failure brings no list: the applicants shown stay.
void SelfGuild::loadAllApply(Callback callback) {
    send(
        mid::LOAD_APPLY_LIST_TEAM, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { apply_players = answerList(answer); }, std::move(callback));
}

void SelfGuild::acceptApply(const nlohmann::json& params, Callback callback) {
    // The list in the answer replaces apply_players whole, so the accepted player is not removed
    // by hand; refuseApply works the same way.
    send(
        mid::ACCEPT_APPLY_TEAM, {{"apply_player_id", jsonField(params, "apply_player_id")}},
        [this](const nlohmann::json& answer) { apply_players = answerList(answer); }, std::move(callback));
}

void SelfGuild::refuseApply(const nlohmann::json& params, Callback callback) {
    send(
        mid::REFUSE_APPLY_TEAM, {{"apply_player_id", jsonField(params, "apply_player_id")}},
        [this](const nlohmann::json& answer) { apply_players = answerList(answer); }, std::move(callback));
}

void SelfGuild::settingTeam(const nlohmann::json& params, DoneCallback callback) {
    // All five fields are sent and, on success, all five are stored from this copy and not from
    // the answer. A caller who changes one setting must therefore pass the current values of the
    // other four.
    nlohmann::json fields = nlohmann::json::object();
    for (const char* key : {"icon", "icon_frame", "min_allow_level", "apply_type", "name"})
        fields[key] = jsonField(params, key);
    request(mid::SETTING_TEAM, fields,
            [this, fields, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                           const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                guild_icon = whole(fields, "icon");
                guild_icon_frame = whole(fields, "icon_frame");
                min_lev = whole(fields, "min_allow_level");
                apply_type = whole(fields, "apply_type");
                guild_name = text(fields, "name");
                if (callback) callback(err);
            });
}

void SelfGuild::updateDes(const nlohmann::json& params, DoneCallback callback) {
    // A copy, not a reference, since it is used again when the answer arrives.
    const nlohmann::json des = jsonField(params, "des");
    request(mid::UPDATE_DES_TEAM, {{"des", des}},
            [this, des, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                        const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // The model takes over the notice that was sent; one that is not a string is kept
                // as empty text.
                guild_des = des.is_string() ? des.get<std::string>() : std::string();
                if (callback) callback(err);
            });
}

void SelfGuild::sendMessage(const nlohmann::json& params, DoneCallback callback) {
    request(mid::MESSAGE_TEAM,
            {{"title", jsonField(params, "title")}, {"content", jsonField(params, "content")}},
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(outcome(err, answer));
            });
}

void SelfGuild::getGuildRank(Callback callback) {
    // Nothing is kept in the model, so the ranking has to be read in the callback.
    send(mid::GUILD_RANK, nlohmann::json::object(), {}, std::move(callback));
}

void SelfGuild::loadSentHeros(Callback callback) {
    send(
        mid::LOAD_SENT_HEROS, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { sentHeros_ = answerList(answer); }, std::move(callback));
}

void SelfGuild::rentHero(const nlohmann::json& params, Callback callback) {
    // The posted heroes come under a different key per message: "list" when loaded, "rent_info"
    // after posting and "rent_list" after a recall. Here and in getRentBack an answer without an
    // array under its key empties sentHeros_.
    send(
        mid::RENT_HERO, {{"partner_id", jsonField(params, "partner_id")}},
        [this](const nlohmann::json& answer) { sentHeros_ = arrayField(answer, "rent_info"); },
        std::move(callback));
}

void SelfGuild::getRentBack(const nlohmann::json& params, Callback callback) {
    send(
        mid::CANCEL_RENT_HERO, {{"partner_id", jsonField(params, "partner_id")}},
        [this](const nlohmann::json& answer) { sentHeros_ = arrayField(answer, "rent_list"); },
        std::move(callback));
}

namespace {

// After a hire, nothing more of the same owner can be hired in that fight.
void markOwnerHired(nlohmann::json& list, long long ownerId) {
    // An owner id of 0 marks nothing, so records carrying a player_id of 0 are not touched by it.
    if (ownerId == 0 || !list.is_array()) return;
    for (nlohmann::json& record : list)
        if (record.is_object() && readWholeField(record, "player_id") == ownerId) record["can_rent"] = false;
}

}  // namespace

void SelfGuild::setUseRent(long long ownerId) {
    // The marks sit in the held list itself and are lost when loadAllTeamHeros replaces it, which
    // an unchanged rent_count prevents.
    markOwnerHired(allTeamHeros_, ownerId);
}

void SelfGuild::setUseRentPet(long long ownerId) {
    markOwnerHired(allTeamPets_, ownerId);
}

void SelfGuild::clearRentCount_() {
    // Without a held count the next load adds no rent_count of its own, and its answer replaces
    // the list whatever count it carries.
    rentCount_.reset();
}

void SelfGuild::loadAllTeamHeros(const nlohmann::json& params, LoadCallback callback) {
    const SelfPlayer* p = self();
    if (!p || !p->isFuncOpen(wire(FunctionID::ID_GUILD))) {
        // Runs before this method returns, so a caller must be ready for its callback during the
        // call itself.
        if (callback) callback(error::ERROR, nlohmann::json());
        return;
    }
    nlohmann::json fields = params.is_object() ? params : nlohmann::json::object();
    if (!fields.contains("load_place")) fields["load_place"] = 0;
    const long long place = wholeNumber(fields["load_place"]).value_or(0);
    // Names the count of the held list. A request with a rent_type goes without it, unless the
    // caller put one in.
    if (rentCount_ && !fields.contains("rent_type")) fields["rent_count"] = *rentCount_;
    // Counts of two places are not comparable: with 12 held from place 0, a 12 from place 1 would
    // pass for the same list. Dropping the count, also from the request, makes the answer's list
    // be taken.
    if (loadPlace_ && *loadPlace_ != place) {
        fields.erase("rent_count");
        rentCount_.reset();
    }
    request(mid::LOAD_ALL_TEAM_HEROS, fields,
            [this, place, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    // Every failure is passed on as ERROR, and the held lists stay as they were.
                    if (callback) callback(error::ERROR, answer);
                    return;
                }
                auto partners = [&answer] { return arrayField(answer, "partners"); };
                const std::optional<long long> type = readWholeField(answer, "rent_type");
                // The march list is replaced whatever the count says; the count test below is
                // still made for such an answer.
                if (type == wire(CampaignType::MARCH)) allMarchTeamHeros_ = partners();
                const std::optional<long long> count = readWholeField(answer, "rent_count");
                // With 12 held, an answer of 12 keeps the list together with its can_rent marks,
                // while 13 replaces it. An answer without a count replaces it too and leaves none
                // held, so the next one is taken as well.
                if (!rentCount_ || rentCount_ != count) {
                    allTeamHeros_ = partners();
                    rentCount_ = count;
                }
                // Set only on success, so after a failed load the next request is still compared
                // with the place of the last good one.
                loadPlace_ = place == 1 ? 1 : 0;
                if (callback) callback(err, answer);
            });
}

}  // namespace ozu
