// The start-up data of the token answer, spread over the models in a fixed order.
#include <exception>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/activities.h"
#include "app/model/event_centre.h"
#include "app/model/global_timer.h"
#include "app/model/isolate_room.h"
#include "app/model/library_notices.h"
#include "app/model/mission.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/pet_campaign.h"
#include "app/model/self_player.h"
#include "app/model/treasure.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// Wraps an answer so that a start-up row can feed the same handlers that take events.
Event record(std::string_view name, const nlohmann::json& answer) {
    return Event(name, answer);
}

}  // namespace

// The order carries dependencies: the player record first (its id tags the pets and heroes), the
// heroes before the hero-affinity data, the guild before the shop list. Rows without an action wait
// for the issue that builds their receiver.
std::vector<SelfPlayer::StartUpRow> SelfPlayer::defaultStartUpRows() {
    // Each row holds the message id to look up, a name for the log and the action to run.
    // loadGameStartInfoEvent_ follows the order written here, whatever the order of the blocks in
    // the answer, so moving a row changes what the later ones can rely on.
    return {
        {mid::LOAD_PLAYER_INFO, "LOAD_PLAYER_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) {
             Event e = record(event::PLAYER_INFO, a);
             p.onPlayerInfo_(e);
         }},
        // Fills the pets without marking them loaded: the first loadCollectedPets asks again.
        {mid::PETS_GET, "PETS_GET", [](SelfPlayer& p, const nlohmann::json& a) { p.fillPets(a); }},
        {mid::LOAD_HEROS, "LOAD_HEROS",
         [](SelfPlayer& p, const nlohmann::json& a) {
             p.herosLoaded_ = true;
             Event e = record(event::HEROS, a);
             // Reads playerID, which the player record's row is there to fill first. Without an id
             // the heroes are tagged with 0.
             e.userdata = {{"player_id", p.playerID.value_or(0)}};
             p.herosEvent_(e);
         }},
        {mid::LOAD_BACKPACK, "LOAD_BACKPACK",
         [](SelfPlayer& p, const nlohmann::json& a) {
             Event e = record(event::LOAD_BACKPACK, a);
             p.onBackpackEvent_(e);
             // Marked loaded only if the handler really left a bag behind.
             p.backpackLoaded_ = p.backpack_ != nullptr;
             // Comes after the bag handler, so the check runs with the new contents in place.
             p.checkEquipableAndSummon();
         }},
        {mid::LOAD_WORLD_MAP, "LOAD_WORLD_MAP",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // Set before the handler runs, as with the heroes, so code reached from the handler
             // already finds the map marked as loaded.
             p.worldMapLoaded_ = true;
             Event e = record(event::WORLD_MAP, a);
             p.worldMapEvent_(e);
         }},
        {mid::LOAD_TRIAL_INFOS, "LOAD_TRIAL_INFOS",
         [](SelfPlayer& p, const nlohmann::json& a) {
             Event e = record(event::TRIAL_INFOS, a);
             p.trialInfosEvent_(e);
         }},
        // Fills the missions without marking them loaded: the mission window asks again.
        {mid::GET_MISSION_LIST, "GET_MISSION_LIST",
         [](SelfPlayer& p, const nlohmann::json& a) {
             auto* missions = p.context().models().load<Mission>(ModelType::MISSION);
             // Without the model there is nowhere to put the list, and the row ends quietly. The
             // other rows that reach into a model do the same.
             if (!missions) return;
             Event e = record(event::GET_MISSION_LIST, a);
             missions->onLoadMission_(e);
             // Follows onLoadMission_, so that the daily missions are worked out from the list
             // just received.
             missions->reloadDailyMissions();
         }},
        {mid::ACTIVITIES, "ACTIVITIES",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // The model is handed the bare answer here, while several other rows wrap theirs in
             // an event first.
             if (auto* list = p.context().models().load<ActivitiesModel>(ModelType::ACTIVITIES))
                 list->onLoadActivities_(a);
         }},
        {mid::LOAD_ARENA_FIGHT_RECORDS, "LOAD_ARENA_FIGHT_RECORDS",
         [](SelfPlayer& p, const nlohmann::json& a) { p.loadArenaRecordEvent_(a); }},
        {mid::LOAD_MARCH, "LOAD_MARCH",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // Made first, so that it is listening.
             if (!p.context().models().loadModel(ModelType::MARCH)) return;
             // Goes through the dispatcher instead of a direct call, so every listener for this
             // event hears it, not just the model made above.
             p.context().dispatcher().dispatchEvent(record(event::LOAD_MARCH, a));
         }},
        {mid::LOAD_SIGN_INFO, "LOAD_SIGN_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // The handler takes a non-const Event&, which a temporary cannot bind to, so the
             // event needs a name. Once it is accepted, loadSignInfo answers from the stored data.
             Event e = record("LOAD_SIGN_INFO", a);
             p.loadSignInfoEvent_(e);
         }},
        {mid::LOAD_INVITE_INFOS, "LOAD_INVITE_INFOS",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // Casts to the narrow interface that has the handler. A model that could not be made
             // and one without this interface both give null, and the block is then dropped.
             if (auto* invite = dynamic_cast<InviteInfosAccess*>(
                     p.context().models().loadModel(ModelType::INVITE_FRIENDS_INFOS)))
                 invite->onLoadInviteInfos_(record("LOAD_INVITE_INFOS", a));
         }},
        {mid::PEAK_RECORDS, "PEAK_RECORDS",
         [](SelfPlayer& p, const nlohmann::json& a) { p.peakRecordEvent(a); }},
        {mid::LOAD_ARENA_AT_BEGIN, "LOAD_ARENA_AT_BEGIN",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // The arena hears it as its load answer; made first, so it is listening.
             if (!p.context().models().loadModel(ModelType::ARENA)) return;
             p.context().dispatcher().dispatchEvent(record(event::LOAD_ARENA, a));
         }},
        {mid::LOAD_MAIL_LIST, "LOAD_MAIL_LIST",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // Same pattern as the invite row: make the model, ask for its interface, and skip the
             // block if either step yields nothing.
             if (auto* mail =
                     dynamic_cast<MailboxAccess*>(p.context().models().loadModel(ModelType::MAILBOX)))
                 mail->onMailList_(record("LOAD_MAIL_LIST", a));
         }},
        {mid::LOAD_SUMMON_INFO, "LOAD_SUMMON_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) { p.onLoadSummonInfo(a); }},
        {mid::WORLD_BOSS, "WORLD_BOSS",
         [](SelfPlayer& p, const nlohmann::json& a) {
             if (auto* boss = dynamic_cast<WorldBossStartUpAccess*>(
                     p.context().models().loadModel(ModelType::WORLD_BOSS))) {
                 Event e = record("WORLD_BOSS", a);
                 boss->onWorldBoss_(e);
             }
         }},
        {mid::GET_SELF_GUILD, "GET_SELF_GUILD",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // Uses the SELF_GUILD model, as do the guild war and tea talk rows below. This row
             // comes first, so the guild itself is handed over before its red-mark data.
             if (auto* guild =
                     dynamic_cast<GuildStartUpAccess*>(p.context().models().loadModel(ModelType::SELF_GUILD)))
                 guild->onLoadSelfGuild(record("GET_SELF_GUILD", a));
         }},
        {mid::PET_CAMPAIGN_RED_POINT, "PET_CAMPAIGN_RED_POINT",
         [](SelfPlayer& p, const nlohmann::json& a) {
             if (auto* pets = p.context().models().load<PetCampaign>(ModelType::PET_COMPAIGN))
                 pets->onLoadPetCampaignAwards(record("PET_CAMPAIGN_RED_POINT", a));
         }},
        {mid::TREASURE_LOAD_INFO, "TREASURE_LOAD_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // Takes the answer bare, without an event around it.
             if (auto* camp = p.context().models().load<Treasure>(ModelType::TREASURE))
                 camp->onLoadTreasureInfo(a);
         }},
        {mid::GET_BUILDING_LIST, "GET_BUILDING_LIST",
         [](SelfPlayer& p, const nlohmann::json& a) {
             if (auto* buildings = p.context().models().load<EventCentre>(ModelType::EVENTCENTRE))
                 buildings->onLoadBuildingInfo(record("GET_BUILDING_LIST", a));
         }},
        {mid::GUILD_WAR_RED_POINT, "GUILD_WAR_RED_POINT",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // Asks for the same model type as the GET_SELF_GUILD row, through the same interface
             // but with a different handler.
             if (auto* guild =
                     dynamic_cast<GuildStartUpAccess*>(p.context().models().loadModel(ModelType::SELF_GUILD)))
                 guild->guildWarRedPointInfo(record("GUILD_WAR_RED_POINT", a));
         }},
        {mid::GET_TEA_TALK_INFO, "GET_TEA_TALK_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) {
             if (auto* guild =
                     dynamic_cast<GuildStartUpAccess*>(p.context().models().loadModel(ModelType::SELF_GUILD)))
                 guild->teaTalkInitRed(record("GET_TEA_TALK_INFO", a));
         }},
        {mid::GET_OFFLINE_INFO, "GET_OFFLINE_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) { p.onOfflineInfo(a); }},
        {mid::GET_CLASS_INFO, "GET_CLASS_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) {
             if (auto* social =
                     dynamic_cast<TeacherAccess*>(p.context().models().loadModel(ModelType::SOCIAL_SYSTEM)))
                 social->getStartTeacherInfo(record("GET_CLASS_INFO", a));
         }},
        {mid::GET_LIBRARY_INFOS, "GET_LIBRARY_INFOS",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // The affinity model hears it as its start-up block; made first, so it is listening.
             if (!p.context().models().loadModel(ModelType::LIBRARY)) return;
             // Placed well after the LOAD_HEROS row, because the affinity data needs the roster to
             // be there already.
             p.context().dispatcher().dispatchEvent(record(LIBRARY_INFOS_EVENT, a));
         }},
        {mid::LOAD_SHOP_LIST, "LOAD_SHOP_LIST",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // The shops' model hears it as the list answer; made first, so it is listening.
             if (!p.context().models().loadModel(ModelType::SHOP)) return;
             // Placed after the GET_SELF_GUILD row for the same reason: the shop list depends on
             // the guild.
             p.context().dispatcher().dispatchEvent(record(event::LOAD_SHOP_LIST, a));
         }},
        {mid::ISOLATE_ROOM_INFO, "ISOLATE_ROOM_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) {
             // The block is put under "params", so populateInfo receives an object with that
             // single key instead of the bare answer.
             if (auto* room = p.context().models().load<IsolateRoom>(ModelType::ISOLATE_ROOM))
                 room->populateInfo({{"params", a}});
         }},
        {mid::ZOMBIE_INFO, "ZOMBIE_INFO",
         [](SelfPlayer& p, const nlohmann::json& a) { p.onLoadZombieInfo(a); }},
    };
}

// The login answer brings the uid and may also carry the start-up data. A refusal stops both.
void SelfPlayer::loginEvent_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    // An answer without a uid leaves the current one in place.
    if (answer.contains("uid")) uid = answer["uid"];
    // The same event is passed on; if it has no "detail" object, the next method returns without
    // doing anything.
    loadGameStartInfoEvent_(event);
}

// Hands each block of "detail" to its row. Missing blocks, blocks with an error, rows without an
// action and rows that throw are passed over one by one, so the rest still get filled.
void SelfPlayer::loadGameStartInfoEvent_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || !answer.contains("detail") || !answer["detail"].is_object()) return;
    const nlohmann::json& detail = answer["detail"];
    // A row can reach windows, models and listeners, and any of these may end the player while the
    // loop is still running.
    std::weak_ptr<bool> alive = lifetime();
    // A copy: a row may not change the table it runs from.
    std::vector<StartUpRow> rows = startUpRows_;
    for (const StartUpRow& row : rows) {
        // The blocks are keyed by message id written as text: a row with id 12 would look for
        // "12".
        auto it = detail.find(std::to_string(row.mid));
        // An absent block is normal and is not logged, unlike the other reasons for skipping a
        // row.
        if (it == detail.end()) continue;
        const nlohmann::json& part = *it;
        // An answer that carries an error (its text, even an empty one, or a code) fills nothing.
        if (part.is_object() && (part.contains("error_msg") || !succeeded(error::OK, part))) {
            // The error test looks at objects only; a block of another JSON type goes on to its
            // action, which has to cope with it.
            engine::log("start-up data: " + std::string(row.name) + " skipped: the answer carries an error");
            continue;
        }
        if (!row.action) {
            engine::log("start-up data: " + std::string(row.name) +
                        " skipped: its receiver is not built yet");
            continue;
        }
        // One broken row costs that row only.
        try {
            // The row works on a reference into the event's data, so a receiver that needs the
            // block later must keep its own copy.
            row.action(*this, part);
        } catch (const std::exception& e) {
            // Catches what derives from std::exception; anything else would leave the loop.
            // Changes the row made before it threw are not undone.
            engine::log("start-up data: " + std::string(row.name) + " failed: " + e.what());
        }
        // Stands after the catch, so it covers a row that threw as well. The local copy of the
        // rows is still valid, but the members used below would not be.
        if (alive.expired()) return;
    }
    // Pets still hatching at login count from now, not from a first summon.
    for (const auto& pet : collectedPets) {
        // A flag other than 0 means this pet is not hatching. The loop needs the pets row to have
        // run, since that is what fills the list.
        if (pet->isShowFlag() != 0) continue;
        if (auto* timer = context().models().load<GlobalTimer>(ModelType::GLOBAL_TIMER))
            timer->checkIsMakingChild();
        // One hatching pet is enough: the timer is told once, not once per pet.
        break;
    }
}

// Sent without a handler, loading display or retry prompt, so the player notices neither the
// request nor its failure.
void SelfPlayer::sendOperationLog(long long operationId) {
    request(mid::SEND_OPERATION_LOG, {{"operation_id", operationId}}, {},
            {.skipRetryPromptOnFailure = true, .showLoading = false});
}

}  // namespace ozu
