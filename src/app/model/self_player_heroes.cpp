// The hero roster of the player: lookups, additions and removals, the hero requests and the
// records a won campaign battle changes.
#include <algorithm>
#include <set>
#include <sstream>

#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/economy_config.h"
#include "app/model/equip_done_notice.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/player_table.h"
#include "app/tables/star_table.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// Accepts the two shapes a list of hero ids comes in: a JSON array, handed to heroIDList, or one
// string with the ids parted by '|'. Any other type gives an empty list. A piece wholeNumber can't
// read is dropped, so the result may hold fewer ids than the string has pieces. A trailing '|'
// adds no extra piece: "12|7|" is read as "12" and "7".
std::vector<long long> idsOf(const nlohmann::json& ids) {
    if (ids.is_array()) return heroIDList(ids);
    std::vector<long long> out;
    if (!ids.is_string()) return out;
    std::stringstream in(ids.get<std::string>());
    std::string piece;
    while (std::getline(in, piece, '|')) {
        if (auto id = wholeNumber(nlohmann::json(piece))) out.push_back(*id);
    }
    return out;
}

// Written over a removed hero's id in a team instead of erasing the entry, so the team keeps its
// length and the other heroes keep their positions.
constexpr long long INVALID_HERO = -1;

}  // namespace

// Several heroes may share a table id; the first in roster order wins. Null means either that no
// hero matches or that the roster isn't loaded yet, and the caller can't tell which.
HeroPtr SelfPlayer::getHeroByTableID(long long tableID) const {
    if (!heros_) return nullptr;
    for (const HeroPtr& hero : *heros_) {
        if (hero->getTableID() == tableID) return hero;
    }
    return nullptr;
}

// Finds a hero by its plain table id or by the id it has after awakening. Both are tested in the
// same pass, so the earlier hero in the roster wins whichever form it has. Without a hero table,
// or with no awakened form for this id, just the exact id matches.
HeroPtr SelfPlayer::getHeroIgnoreAwaken(long long tableID) const {
    if (!heros_) return nullptr;
    const HeroTable* table = context().tables().hero.get();
    const std::optional<int> awakened = table ? table->afterAwaken(static_cast<int>(tableID)) : std::nullopt;
    for (const HeroPtr& hero : *heros_)
        if (hero->getTableID() == tableID || (awakened && hero->getTableID() == *awakened)) return hero;
    return nullptr;
}

// The result follows the order of the ids given, not of the roster. Ids with no hero are left out,
// so positions in the result need not line up with positions in the input, and an id given twice
// returns its hero twice.
std::vector<HeroPtr> SelfPlayer::getHerosByHeroIDs(const nlohmann::json& ids) const {
    std::vector<HeroPtr> out;
    for (long long id : idsOf(ids)) {
        if (HeroPtr hero = getHeroByID(id)) out.push_back(std::move(hero));
    }
    return out;
}

// The roster without the heroes listed in usedPartners. That list is compared with hero ids, not
// table ids, so a second copy of the same kind of hero stays available.
std::vector<HeroPtr> SelfPlayer::getBattleHeros() const {
    std::vector<HeroPtr> out;
    if (!heros_) return out;
    for (const HeroPtr& hero : *heros_) {
        if (std::find(usedPartners.begin(), usedPartners.end(), hero->getHeroID()) == usedPartners.end())
            out.push_back(hero);
    }
    return out;
}

std::shared_ptr<Pet> SelfPlayer::getPetByTableID(long long tableID) const {
    for (const auto& pet : collectedPets) {
        if (pet->getTableID() == tableID) return pet;
    }
    return nullptr;
}

// Takes a hero into the roster. Before the server's list has arrived there is no roster to add to,
// so the hero waits in earlyHeros_ and herosEvent_ brings it in later; a waiting hero is not yet
// marked as new and causes no march request. Null is ignored.
void SelfPlayer::addHero(HeroPtr hero) {
    if (!hero) return;
    hero->setPlayerID(ownID());
    if (!heros_) {
        earlyHeros_.push_back(std::move(hero));
        return;
    }
    // There is no check for a hero id that is already present. Code that may hold a newer record
    // of a known hero goes through updateHero, which replaces it.
    heros_->push_back(hero);
    if (!newHeroIDs_) newHeroIDs_.emplace();
    if (isFuncOpen(wire(FunctionID::ID_MARCH))) {
        // Loading the march info runs code outside this class, during which the player may be
        // destroyed. The weak pointer shows that afterwards, and newHeroIDs_ is touched only if
        // the player is still there. Callers of addHero that go on using the player need the same
        // check.
        std::weak_ptr<bool> alive = lifetime();
        if (auto* march = dynamic_cast<MarchInfoLoader*>(context().models().loadModel(ModelType::MARCH)))
            march->loadMarchInfo(nlohmann::json::object(), [](error) {});
        if (alive.expired()) return;
    }
    newHeroIDs_->push_back(hero->getHeroID());
}

// The record is taken by value, so writing player_id into it leaves the caller's JSON unchanged.
// The returned hero may still be waiting in earlyHeros_ rather than stand in the roster. Anything
// but a JSON object gives null.
HeroPtr SelfPlayer::addHeroWithHeroInfo(nlohmann::json record) {
    if (!record.is_object()) return nullptr;
    record["player_id"] = ownID();
    auto hero = std::make_shared<Hero>();
    hero->populate(record);
    addHero(hero);
    return hero;
}

void SelfPlayer::herosEvent_(Event& event) {
    // Must be read before the base class handles the event, since that call may fill heros_. Early
    // heroes are merged just when the roster goes from absent to present; later lists skip the
    // merge.
    bool hadRoster = heros_.has_value();
    Player::herosEvent_(event);
    if (hadRoster || !heros_ || earlyHeros_.empty()) return;
    // The server's list normally holds them already; one it lacks is still the player's.
    std::vector<HeroPtr> early = std::move(earlyHeros_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    earlyHeros_.clear();
    for (HeroPtr& hero : early) {
        // The id check keeps a hero the server already listed from appearing twice. One that is
        // missing goes through addHero, now with a roster in place, and so is also marked as new.
        if (!getHeroByID(hero->getHeroID())) addHero(std::move(hero));
    }
}

// Replaces the hero with the same hero id at its place in the roster, without marking it as new.
// The shared pointer is swapped, not the object's content, so code that kept the old pointer goes
// on seeing the old state and should look the hero up again. With no match, or no roster yet, the
// hero is passed to addHero.
void SelfPlayer::updateHero(HeroPtr hero) {
    if (!hero) return;
    hero->setPlayerID(ownID());
    if (heros_) {
        for (HeroPtr& old : *heros_) {
            if (old->getHeroID() != hero->getHeroID()) continue;
            old = std::move(hero);
            return;
        }
    }
    addHero(std::move(hero));
}

// Sets the flag on the matching hero and clears it on the others in one pass, which keeps at most
// one hero id flagged. An id that matches no hero leaves none flagged.
void SelfPlayer::updateRepHero(long long heroID) {
    if (!heros_) return;
    for (const HeroPtr& hero : *heros_) hero->setIsRep(hero->getHeroID() == heroID);
}

// Takes a hero out of the instance, dungeon and arena teams, both in the copy held in memory and
// in the one in the database. The two are handled separately because either may be missing:
// without a database or its formation store, just the memory copy changes.
void SelfPlayer::dropFromSavedTeams(long long heroID) {
    Database* db = context().db();
    Formation* saved = db ? db->formation() : nullptr;
    for (FormationType kind : {FormationType::INSTANCE, FormationType::DUNGEON, FormationType::ARENA}) {
        auto cached = battleFormation_.find(kind);
        if (cached != battleFormation_.end())
            std::replace(cached->second.begin(), cached->second.end(), heroID, INVALID_HERO);
        if (!saved) continue;
        auto teams = saved->getFormationData(static_cast<int>(kind));
        if (!teams) continue;
        bool replaced = false;
        for (auto& team : *teams) {
            auto at = std::find(team.begin(), team.end(), heroID);
            if (at == team.end()) continue;
            *at = INVALID_HERO;
            replaced = true;
            // The saved teams are searched in order, and the search stops at the first team
            // holding the hero.
            break;
        }
        // Nothing is written back for a kind of team the hero wasn't in.
        if (!replaced) continue;
        // Builds the stored text: '|' follows each id, including the last of a team, and ','
        // stands between teams. Removing hero 7 from the teams (5, 7) and (9) gives "5|-1|,9|".
        std::string text;
        for (std::size_t t = 0; t < teams->size(); ++t) {
            if (t > 0) text += ",";
            for (auto id : (*teams)[t]) text += std::to_string(id) + "|";
        }
        saved->setFormationData(static_cast<int>(kind), text);
    }
}

// An id not in the roster returns early, so the saved teams are touched just for a hero that is
// really there. Erasing shifts the heroes behind it, so indexes and iterators into the roster must
// not be kept across this call.
void SelfPlayer::deleteHero(long long heroID) {
    if (!heros_) return;
    auto at = std::find_if(heros_->begin(), heros_->end(),
                           [heroID](const HeroPtr& h) { return h->getHeroID() == heroID; });
    if (at == heros_->end()) return;
    dropFromSavedTeams(heroID);
    heros_->erase(at);
}

// The list of new heroes doesn't exist until addHero puts a hero into a loaded roster; until then
// the answer is false for any id.
bool SelfPlayer::isNewHero(long long heroID) const {
    return newHeroIDs_ && std::find(newHeroIDs_->begin(), newHeroIDs_->end(), heroID) != newHeroIDs_->end();
}

void SelfPlayer::deleteNewHero(long long heroID) {
    if (!newHeroIDs_) return;
    auto at = std::find(newHeroIDs_->begin(), newHeroIDs_->end(), heroID);
    if (at != newHeroIDs_->end()) newHeroIDs_->erase(at);
}

// A null pet is dropped here, which lets getPetByTableID dereference the entries without a check.
void SelfPlayer::addPet(std::shared_ptr<Pet> pet) {
    if (pet) collectedPets.push_back(std::move(pet));
}

// Looks up by the id of the friend who owns the hero, not by a hero id.
std::shared_ptr<RepHero> SelfPlayer::getFriendRepHeroByID(long long playerID) const {
    for (const auto& hero : friendRepHeros_)
        if (hero->getPlayerID() == playerID) return hero;
    return nullptr;
}

void SelfPlayer::removeFriendRepHero(long long playerID) {
    std::erase_if(friendRepHeros_, [playerID](const auto& hero) { return hero->getPlayerID() == playerID; });
}

void SelfPlayer::friendRepHerosEvent_(const nlohmann::json& answer) {
    // The answer replaces the old list rather than adding to it. Entries that aren't objects are
    // skipped.
    friendRepHeros_.clear();
    for (const nlohmann::json& entry : answerList(answer)) {
        if (!entry.is_object()) continue;
        auto hero = std::make_shared<RepHero>();
        hero->populate(entry);
        friendRepHeros_.push_back(std::move(hero));
    }
}

// Asks the server until one load succeeds; after that the callback is called at once, before this
// method returns, and the list is served from memory. Calls made before the first answer arrives
// each send their own request. The callback gets plain OK or ERROR, not the error code of the
// transport.
void SelfPlayer::loadFriendRepHeros(ResultCallback callback) {
    if (friendRepHeroLoaded_) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid::LOAD_FRIEND_REP_HEROS, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // A refusal is no list: the next use asks again.
                const bool taken = succeeded(err, answer);
                if (taken) {
                    friendRepHerosEvent_(answer);
                    friendRepHeroLoaded_ = true;
                }
                if (callback) callback(taken ? error::OK : error::ERROR);
            });
}

// The highest level a hero may reach at the player's current level. Without a player table the cap
// is 0.
int SelfPlayer::heroLevelCap() const {
    const AppTables& tables = context().tables();
    double cap = tables.player ? tables.player->heroMaxLev(lev) : 0;
    return static_cast<int>(cap);
}

// Gives the stage after the last one passed on the map, if the campaign table knows it, and
// otherwise the passed stage itself. With stage 12 passed and 13 following it, the result is 13;
// if the table names no successor, or one it has no row for, it stays 12. A map without a record,
// or world maps not loaded, gives 0.
long long SelfPlayer::getLastOpenStage(long long mapID) const {
    auto record = mapPassedStages_.find(mapID);
    if (!worldMaps_ || record == mapPassedStages_.end()) return 0;
    const long long passed = record->second;
    const CampaignTable* stages = context().tables().campaign.get();
    const auto next = stages ? static_cast<long long>(stages->nextCampaign(passed)) : 0;
    return next > 0 && stages->has(next) ? next : passed;
}

void SelfPlayer::battleEndedEvent_(Event& event) {
    const nlohmann::json& answer = event.params;
    // A refused battle result returns before anything is changed.
    if (!answer.is_object() || isRefusal(answer)) return;
    if (const nlohmann::json& campaigns = jsonField(answer, "campaigns"); campaigns.is_array()) {
        // getLastOpenStage returns 0 as long as worldMaps_ is empty, so it is created here when a
        // battle result arrives first.
        if (!worldMaps_) worldMaps_.emplace();
        applyStageEntries(campaigns);
    }
    applyMapRecords(jsonField(answer, "maps"));
    applyChapterInfo(jsonField(answer, "chapter_info"));
    // Each entry is the hero's new total; the cap of the player's level holds whatever it says.
    const PartnerExpTable* levels = context().tables().partnerExp.get();
    const nlohmann::json& exps = jsonField(answer, "exps");
    if (!levels || !exps.is_array()) return;
    for (const auto& entry : exps) {
        auto id = readWholeField(entry, "partner_id");
        auto total = readWholeField(entry, "exp");
        HeroPtr hero = id ? getHeroByID(*id) : nullptr;
        // An entry is skipped if its id or total can't be read or the hero isn't in the roster.
        // The total replaces the old experience and must not be treated as a gain.
        if (hero && total) hero->setExp(*total, heroLevelCap(), *levels);
    }
}

// Takes a hero record in either of two shapes: the parameters themselves when they carry
// partner_id, or the object under "partner". The record becomes a new Hero that updateHero puts in
// place of the old one. Without a record the roster stays as it is, but the completion event still
// goes out unless stopNotify is set.
void SelfPlayer::heroUpdateEvent_(const nlohmann::json& params, bool stopNotify) {
    const nlohmann::json* record = nullptr;
    if (params.is_object() && params.contains("partner_id"))
        record = &params;
    else if (const nlohmann::json& partner = jsonField(params, "partner"); partner.is_object())
        record = &partner;
    std::weak_ptr<bool> alive = lifetime();
    if (record) {
        auto hero = std::make_shared<Hero>();
        hero->populate(*record);
        updateHero(hero);
        // updateHero can end in addHero, which runs outside code, so the player has to be checked
        // before its dispatcher is used.
        if (alive.expired()) return;
    }
    if (!stopNotify) context().dispatcher().dispatchEvent(Event(event::HERO_UPDATE_COMPLETE));
}

// Shared by the loaded summon info and the answer to a summon. A summon counts as free when its
// time is missing or below 1: a crystal_free_time of 0 sets crystalFreeSummon to 1, while 5000
// sets it to 0. The time is not compared with any clock.
void SelfPlayer::applySummonState(const nlohmann::json& state) {
    lastManaFreeSummon = readWholeField(state, "mana_free_time");
    lastCrystalFreeSummon = readWholeField(state, "crystal_free_time");
    crystalFreeSummon = lastCrystalFreeSummon.value_or(0) < 1 ? 1 : 0;
    manaFreeSummon = lastManaFreeSummon.value_or(0) < 1 ? 1 : 0;
    manaFreeNum_ = readWholeField(state, "mana_free_num").value_or(0);
}

void SelfPlayer::onLoadSummonInfo(const nlohmann::json& params) {
    if (!params.is_object() || isRefusal(params)) return;
    applySummonState(params);
    second_ids = jsonField(params, "second_ids");
    main_ids = jsonField(params, "main_ids");
    mana_id = readWholeField(params, "mana_id").value_or(0);
    pet_id = readWholeField(params, "pet_id").value_or(0);
    crystal_id = readWholeField(params, "crystal_id").value_or(0);
    // Sent last, so that listeners find the new summon state and ids in place. Listeners run
    // outside code, which is why loadSummonInfo checks that the player still exists after this
    // method.
    context().dispatcher().dispatchEvent(Event(event::CHECK_MIDDLE_RED_MARK, wire(CheckMiddleRed::SUMMON)));
}

void SelfPlayer::onLoadZombieInfo(const nlohmann::json& params) {
    if (!params.is_object()) return;
    // The flag is set when both daily fields are present and isn't cleared here by a later answer
    // lacking them. The values below, in contrast, fall back to 0 whenever their field is missing.
    if (params.contains("daily_crystal_zombie") && params.contains("daily_mana_zombie"))
        zombieInfoLoaded = true;
    last_refresh_time = readWholeField(params, "last_refresh_time").value_or(0);
    daily_crystal_zombie = readWholeField(params, "daily_crystal_zombie").value_or(0);
    daily_mana_zombie = readWholeField(params, "daily_mana_zombie").value_or(0);
    zombie_num = readWholeField(params, "zombie_num").value_or(0);
}

// Sends just the type and index, dropping other fields of params. Both are kept for the callback,
// so the caller learns which summon the answer belongs to. An answer that isn't an object brings
// nulls in their place.
void SelfPlayer::summonHero(nlohmann::json params, SummonCallback callback) {
    nlohmann::json type = jsonField(params, "summon_type"), index = jsonField(params, "summon_index");
    request(mid::SUMMON_HERO, {{"summon_type", type}, {"summon_index", index}},
            [this, callback, type, index](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!answer.is_object()) {
                    if (callback) callback(err, answer, nullptr, nullptr);
                    return;
                }
                std::weak_ptr<bool> alive = lifetime();
                if (succeeded(err, answer)) {
                    for (const auto& entry : jsonField(answer, "result")) {
                        // The result list mixes heroes and items. An entry is a hero only if
                        // is_partner is the JSON value true; the number 1 doesn't equal it, and
                        // such an entry is treated as an item.
                        if (jsonField(entry, "is_partner") == true) {
                            addHeroWithHeroInfo(entry);
                            if (alive.expired()) return;
                        } else if (backpack_) {
                            auto id = readWholeField(entry, "table_id");
                            auto num = readWholeField(entry, "item_num");
                            if (id && num) backpack_->addItemsByID(*id, *num);
                        }
                    }
                    // The reward is a single item beside the result list and is added on top of
                    // it.
                    const nlohmann::json& reward = jsonField(answer, "reward");
                    auto id = readWholeField(reward, "item_id");
                    auto num = readWholeField(reward, "item_num");
                    if (backpack_ && id && num) backpack_->addItemsByID(*id, *num);
                    if (const nlohmann::json& state = jsonField(answer, "summon_info"); state.is_object())
                        applySummonState(state);
                }
                if (callback) callback(err, answer, type, index);
            });
}

void SelfPlayer::stoneSummonHero(nlohmann::json params, AnswerCallback callback) {
    // Kept as sent, because the stones are taken from the backpack by what was asked for, not by
    // what the answer says.
    nlohmann::json sent = {{"table_id", jsonField(params, "table_id")},
                           {"stone", jsonField(params, "stone")},
                           {"stone_num", jsonField(params, "stone_num")}};
    request(mid::STONE_SUMMON_HERO, sent,
            [this, callback, sent](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The answer itself is the new hero's record, and partner_id is what identifies it
                // as one.
                if (succeeded(err, answer) && answer.is_object() && answer.contains("partner_id")) {
                    std::weak_ptr<bool> alive = lifetime();
                    addHeroWithHeroInfo(answer);
                    if (alive.expired()) return;
                    auto stone = readWholeField(sent, "stone");
                    auto num = readWholeField(sent, "stone_num");
                    if (backpack_ && stone && num) backpack_->removeItem(*stone, *num);
                }
                if (callback) callback(err, answer);
            });
}

void SelfPlayer::loadSummonInfo(nlohmann::json params, AnswerCallback callback, bool showLoading) {
    if (!params.is_object()) params = nlohmann::json::object();
    request(mid::LOAD_SUMMON_INFO, params,
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // A successful call without an object carries no state to apply, so the callback
                // is the sole effect and no red mark event is sent.
                if (err == error::OK && !answer.is_object()) {
                    if (callback) callback(err, answer);
                    return;
                }
                std::weak_ptr<bool> alive = lifetime();
                if (succeeded(err, answer)) {
                    onLoadSummonInfo(answer);
                } else {
                    // On success onLoadSummonInfo sends this event itself. It is sent here too so
                    // that listeners check the mark again after a failed load.
                    context().dispatcher().dispatchEvent(
                        Event(event::CHECK_MIDDLE_RED_MARK, wire(CheckMiddleRed::SUMMON)));
                }
                if (alive.expired()) return;
                if (callback) callback(err, answer);
            },
            {.showLoading = showLoading});
}

// Just passes the answer on. No hero, item or mana is changed here, so applying the result is up
// to the callback.
void SelfPlayer::powerupHero(nlohmann::json params, AnswerCallback callback) {
    request(mid::POWERUP_HERO, std::move(params),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void SelfPlayer::awakeHero(nlohmann::json params, AnswerCallback callback) {
    // Must be read before params is moved into the request.
    const std::optional<long long> heroID = readWholeField(params, "partner_id");
    std::weak_ptr<bool> alive = lifetime();
    request(
        mid::AWAKE_HERO, std::move(params),
        [this, alive, heroID, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // The weak pointer was taken when the request was sent, so an answer arriving after
            // the player is gone is dropped, and the callback isn't called either.
            if (alive.expired()) return;
            if (succeeded(err, answer)) {
                // The hero table ships no rarity, so the cost is that of the hero's own id.
                const HeroPtr hero = heroID ? getHeroByID(*heroID) : nullptr;
                const HeroTable* table = context().tables().hero.get();
                // The cost has to be taken before heroUpdateEvent_, which may replace the hero
                // with the answer's record and its table id. With 12 of an essence and a cost of
                // 10, 2 remain; with 10 the entry is erased, so no entry stays at zero or below.
                // An essence the player has no entry for is skipped.
                if (hero && table && essences_)
                    for (const auto& [essence, num] : table->essences(static_cast<int>(hero->getTableID()))) {
                        auto it = essences_->find(essence);
                        if (it == essences_->end()) continue;
                        it->second -= num;
                        if (it->second <= 0) essences_->erase(it);
                    }
                heroUpdateEvent_(answer, true);
            }
            if (callback) callback(err, answer);
        });
}

void SelfPlayer::searchPlayer(nlohmann::json params, AnswerCallback callback) {
    request(mid::SEARCH_PLAYER, std::move(params),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

// The callback learns whether the sale went through; the player's own data isn't changed here.
void SelfPlayer::sellRunes(const std::vector<long long>& runeIDs, ResultCallback callback) {
    request(mid::SELL_RUNES, {{"rune_ids", runeIDs}},
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(succeeded(err, answer) ? error::OK : error::ERROR);
            });
}

// Avoids charging twice. With 500 mana and a cost of 120, an answer without economy_.mana leaves
// 380; an answer that has the field leaves mana untouched here.
void SelfPlayer::takeMana(long long cost, const nlohmann::json& answer) {
    // A server that reports the player's mana has set it already.
    if (jsonField(jsonField(answer, "economy_"), "mana").is_null()) mana -= cost;
}

// The requests below change the hero as the server did: their answers carry no record of it.
void SelfPlayer::oneKeyPowerUp(nlohmann::json params, AnswerCallback callback) {
    const long long heroID = readWholeField(params, "partner_id").value_or(0);
    request(mid::ONE_CLICK_JINJIE, {{"partner_id", jsonField(params, "partner_id")}},
            [this, heroID, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                const AppTables& tables = context().tables();
                // The hero is looked up when the answer arrives instead of being captured, since
                // updateHero may have swapped the object or deleteHero removed it meanwhile.
                HeroPtr hero = getHeroByID(heroID);
                if (succeeded(err, answer) && hero && tables.hero && tables.item)
                    hero->advanceColor(static_cast<int>(maxHeroColor.value_or(Hero::MAX_HERO_COLOR)),
                                       *tables.hero, *tables.item, backpack_.get());
                if (callback) callback(err, answer);
            });
}

void SelfPlayer::oneKeyEquip(nlohmann::json params, std::vector<int> slots, AnswerCallback callback) {
    const long long heroID = readWholeField(params, "partner_id").value_or(0);
    request(
        mid::ONE_CLICK_EQUIP, {{"partner_id", jsonField(params, "partner_id")}},
        [this, heroID, slots, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
            std::weak_ptr<bool> alive = lifetime();
            const AppTables& tables = context().tables();
            HeroPtr hero = getHeroByID(heroID);
            if (succeeded(err, answer) && hero && tables.hero && tables.item) {
                // The slots are filled together before the first event, so a listener to any one
                // slot sees the finished equipment. The player is checked after each event because
                // a listener may end it.
                hero->wearSlots(slots, *tables.hero, *tables.item, backpack_.get());
                for (int slot : slots) {
                    context().dispatcher().dispatchEvent(Event(event::HERO_EQUIP_CHANGED, {{"index", slot}}));
                    if (alive.expired()) return;
                }
            }
            if (callback) callback(err, answer);
        });
}

void SelfPlayer::equipItems(long long heroID, int slot, AnswerCallback callback) {
    HeroPtr hero = getHeroByID(heroID);
    const AppTables& tables = context().tables();
    Item* item = hero && tables.hero && tables.item
                     ? hero->getEquipByIndex(slot, *tables.hero, *tables.item, backpack_.get())
                     : nullptr;
    // Checked locally before asking the server: without a hero, tables or a piece for the slot, or
    // with a piece that isn't in the backpack, the callback gets ERROR at once and no request is
    // sent.
    if (!item || heroID == 0 || !item->isInBackpack()) {
        if (callback) callback(error::ERROR, nullptr);
        return;
    }
    // The table id is kept, not the pointer, because the item may no longer exist when the answer
    // comes.
    const long long piece = item->getTableID();
    request(mid::SET_HERO_EQUIP, {{"partner_id", heroID}, {"equip_index", slot}},
            [this, callback, heroID, slot, piece](error err, const nlohmann::json& answer,
                                                  const nlohmann::json&) {
                // The request counts as done if either equipDoneNotice or the usual check says so,
                // so err alone doesn't decide the outcome below.
                const bool done = equipDoneNotice(context(), err, answer) || succeeded(err, answer);
                std::weak_ptr<bool> alive = lifetime();
                if (done && !answer.is_object()) {
                    engine::log("call SET_HERO_EQUIP ====== response: nil");
                } else if (done) {
                    const AppTables& tables = context().tables();
                    if (HeroPtr h = getHeroByID(heroID); h && tables.hero && tables.item)
                        h->wearSlots({slot}, *tables.hero, *tables.item, backpack_.get());
                    context().dispatcher().dispatchEvent(Event(event::HERO_EQUIP_CHANGED, {{"index", slot}}));
                    if (alive.expired()) return;
                    if (backpack_) backpack_->removeItem(piece, 1);
                }
                // A refusal can arrive with err still OK; it is turned into ERROR so that the
                // caller doesn't take it for success. A real transport error is passed on
                // unchanged.
                if (callback) callback(done ? error::OK : (err == error::OK ? error::ERROR : err), answer);
            });
}

void SelfPlayer::evolveHero(nlohmann::json params, AnswerCallback callback) {
    const long long heroID = readWholeField(params, "partner_id").value_or(0);
    request(mid::EVOLVE_HERO, {{"partner_id", jsonField(params, "partner_id")}},
            [this, heroID, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                HeroPtr hero = getHeroByID(heroID);
                if (succeeded(err, answer) && hero) {
                    // The star before the upgrade. A hero at star 3 pays the count listed for star
                    // 4 and is then set to 4. The star rises even when the backpack or hero table
                    // is missing and no stones can be taken.
                    const int star = hero->getStar();
                    if (backpack_ && context().tables().hero) {
                        auto stone = static_cast<long long>(
                            context().tables().hero->stoneID(static_cast<int>(hero->getTableID())));
                        // The number the server spends: the star table's, the fixed list without one.
                        const StarTable* stars = context().tables().star.get();
                        std::optional<int> count = starLevelSuipian(star + 1);
                        if (stars) count = static_cast<int>(stars->evolveNum(star + 1));
                        if (stone > 0 && count && *count > 0) backpack_->removeItem(stone, *count);
                    }
                    hero->setStar(star + 1);
                }
                if (callback) callback(err, answer);
            });
}

// The common course of the requests below: on success onTaken makes the local change, then
// heroUpdateEvent_ applies any hero record in the answer, and the callback comes last. With this
// order, code reached by the update already sees the local change. After a refusal neither step
// runs, so onTaken may assume the server agreed.
void SelfPlayer::heroRequest(int mid, nlohmann::json sent, std::function<void()> onTaken,
                             ResultCallback callback) {
    request(mid, std::move(sent),
            [this, onTaken, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                const bool taken = succeeded(err, answer);
                if (taken) {
                    std::weak_ptr<bool> alive = lifetime();
                    if (onTaken) onTaken();
                    heroUpdateEvent_(answer);
                    if (alive.expired()) return;
                }
                if (callback) callback(taken ? error::OK : error::ERROR);
            });
}

void SelfPlayer::expandHeroSlots(nlohmann::json params, ResultCallback callback) {
    heroRequest(
        mid::EXPAND_HERO_SLOTS, std::move(params),
        [this] {
            const MiscTable* misc = context().tables().misc.get();
            auto step = misc ? misc->getNumber("expandHeroSlotNum") : std::nullopt;
            // The limit grows by the table's step, cut to a whole number, or by the built-in
            // constant when the table or its entry is missing.
            maxHeroNumLimit_ += step ? static_cast<long long>(*step) : economy::HERO_SLOT_EXPANSION;
        },
        std::move(callback));
}

void SelfPlayer::setRepHero(nlohmann::json params, ResultCallback callback) {
    auto id = readWholeField(params, "partner_id");
    heroRequest(
        mid::SET_REP_HERO, {{"partner_id", jsonField(params, "partner_id")}},
        [this, id] {
            if (id) updateRepHero(*id);
        },
        std::move(callback));
}

void SelfPlayer::setLockHero(nlohmann::json params, ResultCallback callback) {
    auto id = readWholeField(params, "partner_id");
    // Any whole number other than 0 means lock, and the request carries it as 1. A missing or
    // unreadable value means unlock.
    bool lock = readWholeField(params, "is_lock").value_or(0) != 0;
    HeroPtr hero = id ? getHeroByID(*id) : nullptr;
    // A hero already in the wanted state needs no request and reports OK at once. A hero not in
    // the roster still goes to the server, which decides.
    if (hero && hero->isLock() == lock) {
        if (callback) callback(error::OK);
        return;
    }
    heroRequest(
        mid::SET_LOCK_HERO, {{"partner_id", jsonField(params, "partner_id")}, {"is_lock", lock ? 1 : 0}},
        [this, id, lock] {
            if (HeroPtr h = id ? getHeroByID(*id) : nullptr) h->setIsLock(lock);
        },
        std::move(callback));
}

void SelfPlayer::dismissHero(nlohmann::json params, ResultCallback callback) {
    auto id = readWholeField(params, "partner_id");
    heroRequest(
        mid::DISMISS_HERO, {{"partner_id", jsonField(params, "partner_id")}},
        [this, id] {
            // Runs only once the server has accepted, so a refused dismissal leaves both the
            // roster and the saved teams intact.
            if (id) deleteHero(*id);
        },
        std::move(callback));
}

}  // namespace ozu
