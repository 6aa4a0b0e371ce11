/*
 * Holds the treasure teams as raw server records keyed by team id, and turns the answers and
 * pushes about them into supply points, bag items, award lists and a red mark. Answers to requests
 * update the state before the caller's callback runs, so a callback reads the new values. Supply
 * points and the bag belong to the player model, which is looked up at each use and may be absent;
 * those updates are then skipped. Finished teams add up in one award list, while each battle
 * result starts another afresh.
 */
#include "app/model/treasure.h"

#include <utility>

#include "app/core/enum_value.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/treasure_award_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/treasure_awards.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

Treasure::Treasure(ModelContext& context) : BaseModel(context) {}

// Null when no player model exists or the one registered is of another type, so each caller tests
// the result.
SelfPlayer* Treasure::selfPlayer() const {
    return dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
}

// The pointer leads into `teams` and dies when takeTeams clears the map; use it at once and don't
// keep it.
const nlohmann::json* Treasure::team(long long location) const {
    auto it = teams.find(location);
    return it == teams.end() ? nullptr : &it->second;
}

std::vector<TreasureTeamState> Treasure::treasureTeams() const {
    std::vector<TreasureTeamState> out;
    for (const auto& [id, record] : teams)
        out.push_back({id, readWholeField(record, "start_time").value_or(0),
                       readWholeField(record, "need_time").value_or(0)});
    return out;
}

// Replaces the whole record rather than merging fields. A record without a whole-number team_id is
// dropped.
void Treasure::storeTeam(const nlohmann::json& record) {
    if (std::optional<long long> id = readWholeField(record, "team_id")) teams[*id] = record;
}

// Records are keyed by their own team_id: the list's order says nothing.
void Treasure::takeTeams(const nlohmann::json& answer) {
    // Cleared before the check, so an answer without a team list leaves no teams.
    teams.clear();
    if (!answer.contains("teams_info") || !answer["teams_info"].is_array()) return;
    for (const nlohmann::json& record : answer["teams_info"])
        if (record.is_object()) storeTeam(record);
}

void Treasure::takeSupply(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("sp_info") || !answer["sp_info"].is_object()) return;
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    // Once sp_info is there, a missing figure counts as 0; without sp_info the old figures stay.
    self->treasureSP = readWholeField(answer["sp_info"], "sp").value_or(0);
    self->lastTreasureSP = readWholeField(answer["sp_info"], "sp_last_refresh_time").value_or(0);
}

void Treasure::loadTreasureInfo(LoadCallback callback) {
    request(mid::TREASURE_LOAD_INFO, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    takeTeams(answer);
                    // The remembered line-ups are filled from the server on the first successful
                    // load only, so a later reload doesn't overwrite what savedMemoryTeams has
                    // stored since.
                    if (!firstLoad) {
                        for (const auto& [id, record] : teams) {
                            std::vector<long long> heros;
                            if (record.contains("partners") && record["partners"].is_array())
                                for (const nlohmann::json& h : record["partners"])
                                    if (std::optional<long long> v = wholeNumber(h)) heros.push_back(*v);
                            savedMemoryTeams(id, std::move(heros));
                            savedMemoryTreasureType(id, readWholeField(record, "treasure_type").value_or(0));
                        }
                    }
                    takeSupply(answer);
                    firstLoad = true;
                }
                // Called on failure too, so the caller must check the error and the answer itself.
                if (callback) callback(err, answer);
            });
}

void Treasure::setTreasurePartner(LoadCallback callback, const nlohmann::json& params) {
    // The supply cost is read now and kept by value, because `params` is only a reference and may
    // be gone when the answer arrives.
    request(mid::TREASURE_SET_PARTNER, params,
            [this, callback = std::move(callback), spNum = readWholeField(params, "sp_num").value_or(0)](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    // A copy, since sp_info has to be cut out: the rest of the answer is the
                    // team's record and is stored as such.
                    nlohmann::json record = answer;
                    // The server's own figure when it sent one: it charges less for skilled heroes.
                    if (record.contains("sp_info")) {
                        takeSupply(record);
                        record.erase("sp_info");
                    } else if (SelfPlayer* self = selfPlayer()) {
                        // The fallback charges the full cost sent: 100 points and an sp_num of 20
                        // leave 80. An unknown balance counts as 0.
                        self->treasureSP = self->treasureSP.value_or(0) - spNum;
                    }
                    storeTeam(record);
                    context().dispatcher().dispatchEvent(Event(event::TREASURE_UPDATE_WINDOW));
                }
                if (callback) callback(err, answer);
            });
}

void Treasure::finishOneTeam(LoadCallback callback, long long teamId) {
    request(mid::TREASURE_FINISH_ONE_TEAM, {{"team_id", teamId}},
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    SelfPlayer* self = selfPlayer();
                    Backpack* bag = self ? self->getBackpack() : nullptr;
                    if (bag && answer.contains("award"))
                        for (const nlohmann::json& entry : treasureAwardEntries(answer["award"])) {
                            const long long id = readWholeField(entry, "item_id").value_or(0);
                            const long long num = readWholeField(entry, "item_num").value_or(0);
                            if (id > 0 && num > 0) bag->addItemsByID(id, num);
                        }
                    // The awards are already in the bag here, so a window that refreshes on the
                    // event shows both changes. Without a team record no event is sent.
                    if (answer.contains("team_info") && answer["team_info"].is_object()) {
                        storeTeam(answer["team_info"]);
                        context().dispatcher().dispatchEvent(Event(event::TREASURE_UPDATE_WINDOW));
                    }
                }
                if (callback) callback(err, answer);
            });
}

void Treasure::getTreasureDiary(LoadCallback callback) {
    request(mid::TREASURE_LOG, nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void Treasure::savedMemoryTeams(long long location, std::vector<long long> heros) {
    MemeoryTeams[location] = std::move(heros);
}

void Treasure::savedMemoryTreasureType(long long location, long long treasureType) {
    // A type of 0 means none was given, and the type remembered earlier stays.
    if (treasureType != 0) MemoryTreasureType[location] = treasureType;
}

// Teams go in before checkRed, which reads them. firstLoad is left alone, so the next
// loadTreasureInfo can still fill the remembered line-ups.
void Treasure::onLoadTreasureInfo(const nlohmann::json& answer) {
    if (!answer.is_object() || isRefusal(answer)) return;
    takeTeams(answer);
    takeSupply(answer);
    checkRed();
}

void Treasure::checkRed() {
    SelfPlayer* self = selfPlayer();
    if (!self || !self->isFuncOpen(wire(FunctionID::ID_TREASURE))) return;
    const std::optional<bool> before = has_red;
    // With no server time `now` is 0, and a started team with a normal duration doesn't count as
    // finished.
    const long long now = context().serverTime() ? context().serverTime()->getServerTime().value_or(0) : 0;
    bool red = false;
    for (const auto& [id, record] : teams) {
        const long long start = readWholeField(record, "start_time").value_or(0);
        const long long need = readWholeField(record, "need_time").value_or(0);
        // A start of 0 means the team is not out. The comparison is strict: started at 1000 with
        // 600 needed, it counts from 1601 on.
        if (start > 0 && start + need < now) red = true;
    }
    has_red = red;
    // The first check sends the event even when the mark is off; later ones send it only on a
    // change.
    if (!before || *before != red)
        context().dispatcher().dispatchEvent(
            Event(event::CHECK_MIDDLE_RED_MARK, wire(CheckMiddleRed::TREASURE)));
}

void Treasure::queryBattleRecord(LoadCallback callback) {
    request(mid::TREASURE_GET_BATTLE_RECORD, nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // Unlike the diary request, a failed request is dropped without a call. Only `err`
                // is tested, so the callback has to judge the answer's content.
                if (err == error::OK && callback) callback(err, answer);
            });
}

void Treasure::queryBattleReport(LoadCallback callback) {
    request(mid::TREASURE_GET_BATTLE_REPORT, nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (err == error::OK && callback) callback(err, answer);
            });
}

// Books items into the bag while it builds the list, so call it once per award or the items are
// added twice. Currencies are only listed, not booked. An award of a type outside the cases gives
// an empty list.
nlohmann::json Treasure::summarise(const nlohmann::json& award) {
    nlohmann::json out = nlohmann::json::array();
    if (!award.is_object()) return out;
    SelfPlayer* self = selfPlayer();
    Backpack* bag = self ? self->getBackpack() : nullptr;
    auto item = [&](const nlohmann::json& entry) {
        const long long id = readWholeField(entry, "item_id").value_or(0);
        const long long num = readWholeField(entry, "item_num").value_or(0);
        // Listed even when the id or number is not positive; only the booking below requires both.
        out.push_back({{"table_id", id}, {"item_num", num}});
        if (bag && id > 0 && num > 0) bag->addItemsByID(id, num);
    };
    auto currency = [&](const char* name, const char* field) {
        const long long num = readWholeField(award, field).value_or(0);
        // A table_id of -1 marks a currency, and its amount appears twice: a magic_dust of 30
        // gives dust 30 and item_num 30.
        out.push_back({{"table_id", -1}, {name, num}, {"item_num", num}});
    };
    switch (static_cast<TreasureAwardType>(readWholeField(award, "type").value_or(0))) {
        case TreasureAwardType::Gold:
            currency("mana", "mana");
            break;
        case TreasureAwardType::Drink:
            // For this type the award object itself carries item_id and item_num.
            item(award);
            break;
        case TreasureAwardType::Stone:
            if (award.contains("items") && award["items"].is_array())
                for (const nlohmann::json& stone : award["items"]) item(stone);
            break;
        case TreasureAwardType::Dust:
            currency("dust", "magic_dust");
            break;
        case TreasureAwardType::Liquid:
            currency("liquid", "magic_liquid");
            break;
    }
    return out;
}

void Treasure::onFinishOneTeam(const nlohmann::json& params) {
    if (!params.is_object()) return;
    // A missing award becomes null, for which summarise returns an empty list, so crystals alone
    // still count.
    nlohmann::json entries = summarise(params.value("award", nlohmann::json()));
    if (params.contains("crystal_num")) {
        const long long num = readWholeField(params, "crystal_num").value_or(0);
        entries.push_back({{"table_id", -1}, {"crystal", num}, {"item_num", num}});
    }
    for (nlohmann::json& entry : entries) {
        // One entry per currency and one per item id.
        std::string key = std::to_string(readWholeField(entry, "table_id").value_or(0));
        // Currencies all share table_id -1, so their name becomes the key; otherwise mana and dust
        // would merge into one entry.
        for (const char* name : {"mana", "dust", "liquid", "crystal"})
            if (entry.contains(name)) key = name;
        auto it = tempAwards.find(key);
        if (it == tempAwards.end()) {
            tempAwards[key] = entry;
            continue;
        }
        // Both the total and the currency's own field grow: mana of 100 and then 50 ends as mana
        // 150 and item_num 150. Item entries carry only item_num.
        for (const char* field : {"item_num", "mana", "dust", "liquid", "crystal"})
            if (entry.contains(field))
                it->second[field] =
                    readWholeField(it->second, field).value_or(0) + readWholeField(entry, field).value_or(0);
    }
}

void Treasure::onSaveBattleResult(const nlohmann::json& params) {
    if (!params.is_object()) return;
    // This figure is the new balance, not a difference, so it replaces the old one.
    if (params.contains("sp"))
        if (SelfPlayer* self = selfPlayer()) self->treasureSP = readWholeField(params, "sp").value_or(0);
    // Emptied before the award is looked at, so a result without one doesn't show the last
    // battle's awards.
    currentAwards = nlohmann::json::array();
    if (!params.contains("award")) return;
    for (const nlohmann::json& entry : summarise(params["award"])) currentAwards.push_back(entry);
    if (params.contains("crystal_award")) {
        const long long num = readWholeField(params, "crystal_award").value_or(0);
        currentAwards.push_back({{"table_id", -1}, {"crystal", num}, {"item_num", num}});
    }
}

void Treasure::updateHeroStatus(const nlohmann::json& status, bool isSelf) {
    // Without match data, or without an object for the chosen side, there is nothing to update and
    // the status is ignored.
    if (matchInfo.empty() || !status.is_array()) return;
    const char* side = isSelf ? "herosStatus" : "enymyStatus";
    if (!matchInfo.contains(side) || !matchInfo[side].is_object()) return;
    for (const nlohmann::json& hero : status) {
        if (!hero.is_object()) continue;
        const std::string id = std::to_string(readWholeField(hero, "hero_id").value_or(0));
        // A reference into matchInfo, created if the hero has no entry yet. Ids become text
        // because JSON object keys are strings. Heroes not in the list keep their earlier values.
        nlohmann::json& entry = matchInfo[side][id];
        entry["health"] = 1;
        entry["hp"] = hero.value("hp", nlohmann::json(0));
        entry["mp"] = hero.value("mp", nlohmann::json(0));
    }
}

}  // namespace ozu
