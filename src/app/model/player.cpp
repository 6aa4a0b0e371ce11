/*
 * Keeps a player's basic record, hero list and formations in step with the server's answers.
 * Handlers tied to events in onRegister do most of the filling, while the load methods send the
 * requests and report the outcome to their callers. The userdata sent with a request says whose
 * data was asked for, and the hero and formation handlers read it before they store anything.
 * Defense formations are kept per owner, the other types once per type. A refusal leaves the
 * stored data as it was.
 */
#include "app/model/player.h"

#include "app/core/enum_value.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "engine/base/log.h"

namespace ozu {

// Keeps order and duplicates. An element that cannot be read as a whole number is dropped and the
// later ones move up, so a position in the result may differ from that in the input.
std::vector<long long> heroIDList(const nlohmann::json& list) {
    std::vector<long long> ids;
    if (!list.is_array()) return ids;
    for (const auto& v : list) {
        if (auto id = readWhole(v, "hero id")) ids.push_back(*id);
    }
    return ids;
}

void Player::onRegister() {
    BaseModel::onRegister();
    registerEvent(event::HEROS, &Player::herosEvent_);
    registerEvent(event::PLAYER_INFO, &Player::onPlayerInfo_);
    registerEvent(event::LOAD_BATTLE_FORMATION, &Player::onLoadBattleFormation_);
}

// A field that is missing or unreadable leaves the earlier value in place, so a partial record can
// be applied.
void Player::populate(const nlohmann::json& record) {
    if (auto id = readWholeField(record, "player_id")) playerID = *id;
    if (record.is_object() && record.contains("player_name") && record["player_name"].is_string())
        playerName = record["player_name"].get<std::string>();
    if (auto l = readWholeField(record, "lev")) lev = *l;
}

void Player::onPlayerInfo_(Event& event) {
    const nlohmann::json& record = event.params;
    if (isRefusal(record)) return;
    auto id = readWholeField(record, "player_id");
    // Once playerID is set, a record for another player is ignored, and so is one without an id.
    // Before that the first record is accepted and sets it.
    if (playerID && id != playerID) return;
    populate(record);
}

// Passes the raw answer on and stores nothing itself; onPlayerInfo_ is what applies a record.
void Player::load(AnswerCallback callback, long long id) {
    request(mid::LOAD_PLAYER_INFO, {{"player_id", id}},
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void Player::loadHeros(nlohmann::json params, ResultCallback callback) {
    if (herosLoaded_) {
        if (callback) callback(error::OK);
        return;
    }
    if (!params.is_object()) params = nlohmann::json::object();
    long long owner = ownID();
    if (auto id = readWholeField(params, "player_id")) owner = *id;
    // herosEvent_ checks this owner against ownID(), so it must travel with the request.
    nlohmann::json userdata = {{"player_id", owner}};
    request(mid::LOAD_HEROS, params,
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json& userdata) {
                if (succeeded(err, answer)) {
                    // A list already filled by the HEROS event is kept, so the Hero objects handed
                    // out from it stay the current ones.
                    if (!heros_) {
                        Event e(event::HEROS, answer);
                        e.userdata = userdata;
                        herosEvent_(e);
                    }
                    herosLoaded_ = true;
                }
                if (callback) callback(err);
            },
            {.userdata = userdata});
}

void Player::herosEvent_(Event& event) {
    auto owner = readWholeField(event.userdata, "player_id");
    // A missing owner counts as 0, so such an answer is dropped unless ownID() is 0 too.
    if (owner.value_or(0) != ownID()) return;
    const nlohmann::json& answer = event.params;
    if (isRefusal(answer)) return;
    std::vector<HeroPtr> list;
    sortType = static_cast<int>(readWholeField(answer, "sort_type").value_or(0));
    if (answer.is_object() && answer.contains("heros") && answer["heros"].is_array()) {
        const HeroTable* heroes = context().tables().hero.get();
        for (const auto& record : answer["heros"]) {
            // One record the table does not know (a newer server's hero) must not cost the list.
            auto table = readWholeField(record, "table_id");
            // Skips a record only when the table is there and the id is readable but unknown.
            if (heroes && table && !heroes->hasID(static_cast<int>(*table))) {
                engine::log("heros: skipped a record of unknown table id " +
                            jsonField(record, "table_id").dump());
                continue;
            }
            auto hero = std::make_shared<Hero>();
            hero->populate(record);
            hero->setPlayerID(ownID());
            list.push_back(std::move(hero));
        }
    }
    // Replaces the whole list at once. An accepted answer without a "heros" array leaves an empty
    // list, which differs from no list: loadHeros then sees heros_ as filled.
    heros_ = std::move(list);
}

HeroPtr Player::getHeroByID(long long heroID) const {
    if (!heros_) return nullptr;
    for (const HeroPtr& hero : *heros_) {
        if (hero->getHeroID() == heroID) return hero;
    }
    return nullptr;
}

// The result matches heroIDs by position, with nullptr for a hero not found: {4, 9} with only 4
// owned gives {hero 4, nullptr}. Before the heroes are loaded it is empty instead.
std::vector<HeroPtr> Player::getHerosByIDs(const std::vector<long long>& heroIDs) const {
    std::vector<HeroPtr> out;
    if (!heros_) return out;
    out.reserve(heroIDs.size());
    for (long long id : heroIDs) out.push_back(getHeroByID(id));
    return out;
}

// Null means nothing is stored, while an empty list is a stored formation without heroes. owner
// matters for DEFENSE alone.
const std::vector<long long>* Player::battleFormation(FormationType type,
                                                      std::optional<long long> owner) const {
    if (type == FormationType::DEFENSE) {
        auto it = defenseFormations_.find(owner.value_or(ownID()));
        return it == defenseFormations_.end() ? nullptr : &it->second;
    }
    auto it = battleFormation_.find(type);
    return it == battleFormation_.end() ? nullptr : &it->second;
}

void Player::setBattleFormation(FormationType type, std::vector<long long> heroIDs) {
    if (type == FormationType::DEFENSE)
        defenseFormations_[ownID()] = std::move(heroIDs);
    else
        battleFormation_[type] = std::move(heroIDs);
}

void Player::loadBattleFormation(FormationType type, int num, ResultCallback callback,
                                 std::optional<long long> owner) {
    long long id = owner.value_or(ownID());
    // Only the own formation is served from the cache; another player's always asks.
    if (id == ownID() && type == FormationType::DEFENSE && defenseFormations_.count(id)) {
        if (callback) callback(error::OK);
        return;
    }
    // The callback hears just the error; the list itself is stored by onLoadBattleFormation_,
    // which needs the type and owner from userdata.
    request(mid::LOAD_BATTLE_FORMATION, {{"type", wire(type)}, {"num", num}, {"player_id", id}},
            [callback](error err, const nlohmann::json&, const nlohmann::json&) {
                if (callback) callback(err);
            },
            {.userdata = {{"type", wire(type)}, {"player_id", id}}});
}

void Player::onLoadBattleFormation_(Event& event) {
    if (!event.userdata.is_object()) return;
    auto type = readWholeField(event.userdata, "type");
    if (type != wire(FormationType::DEFENSE)) return;
    // An answer that is a refusal leaves the cache as it was.
    if (!succeeded(error::OK, event.params)) return;
    auto owner = readWholeField(event.userdata, "player_id").value_or(0);
    nlohmann::json list = event.params.is_object() ? event.params.value("list", nlohmann::json::array())
                                                   : nlohmann::json::array();
    // A missing list is stored as an empty one, and for the own id that is enough for
    // loadBattleFormation to stop asking.
    defenseFormations_[owner] = heroIDList(list);
}

void Player::saveFormation(nlohmann::json params, FormationType type, int /*num*/, ResultCallback callback) {
    if (!params.is_object()) params = nlohmann::json::object();
    // Read before sending, so what is stored on success is the formation that was sent.
    std::vector<long long> ids = heroIDList(params.value("partner_ids", nlohmann::json::array()));
    std::weak_ptr<bool> alive = lifetime();
    request(
        mid::SET_FORMATION, params,
        [this, alive, callback, type, ids](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // Runs before the store below, so a callback that reads the formation still finds the
            // earlier one.
            if (callback) callback(err);
            // The caller's callback may have ended the account.
            if (alive.expired()) return;
            if (succeeded(err, answer)) battleFormation_[type] = ids;
        });
}

// Looks in the cache without asking the server, so the answer is false until the own defense
// formation is stored.
bool Player::isDefenceHero(long long heroID) const {
    const std::vector<long long>* own = battleFormation(FormationType::DEFENSE);
    if (!own) return false;
    for (long long id : *own) {
        if (id == heroID) return true;
    }
    return false;
}

}  // namespace ozu
