/*
 * Fetches the battle reports of a cross-region fight and turns an answer into the parameters of
 * one battle. startBattle keeps the stage and record and begins at round 1;
 * getBattleReportFromBack then asks for the kept round and learns the number of battles, from
 * which setBattleResult tells whether another follows. fightBattleParams uses none of that state
 * and builds both sides from the answer, a battle number and the player's id.
 */
#include "app/arena/models/region_fight.h"

#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/helpers/region_standard.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"

namespace ozu {

namespace region_fight {
namespace {

// A number is turned into its text, so a team of the single id 12 reads as "12" whether it came as
// text or as a number. Other kinds give an empty text.
std::string fightText(const nlohmann::json& record, const char* key) {
    const nlohmann::json& v = jsonField(record, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    return {};
}

// The pieces of a text between the separator, as whole numbers (pieces that are none left out).
std::vector<long long> idsIn(const std::string& text, char separator) {
    std::vector<long long> ids;
    for (const std::string& piece : splitByPattern(text, separator))
        if (auto id = wholeNumber(nlohmann::json(piece))) ids.push_back(*id);
    return ids;
}

std::vector<std::string> sides(const nlohmann::json& record, const std::string& key) {
    std::vector<std::string> parts = splitByPattern(fightText(record, key.c_str()), '|');
    // Callers index 0 for side A and 1 for side B without a check, so there must be exactly two
    // parts: "1:2|3:4" gives "1:2" and "3:4", a lone "1:2" gets an empty partner, and a third part
    // is dropped.
    parts.resize(2);
    return parts;
}

}  // namespace
}  // namespace region_fight

void RegionFightModel::send(int mid, nlohmann::json fields, Callback callback,
                            std::function<void(const nlohmann::json&)> onSuccess) {
    request(mid, std::move(fields),
            [callback, onSuccess](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // A failure ends here: neither the success step nor the callback hears of it.
                if (!succeeded(err, answer)) return;
                // Runs before the callback so that the callback reads the updated model.
                if (onSuccess) onSuccess(answer);
                if (callback) callback(err, answer);
            });
}

long long RegionFightModel::ownID() const {
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // 0 stands for an unknown player, either no player model or no id yet.
    return self ? self->playerID.value_or(0) : 0;
}

void RegionFightModel::startBattle(const nlohmann::json& stage, const nlohmann::json& recordId,
                                   AnswerCallback callback) {
    // The round, stage and record must be set before the request at the end, which reads them to
    // build its fields.
    currentRound_ = 1;
    stage_ = stage;
    recordId_ = recordId;
    isSelfChallenger_ = false;
    // Called before the request goes out, so what a subclass does here, such as ending its
    // matching, holds even if the request fails.
    onStartBattle();
    getBattleReportFromBack(std::move(callback));
}

void RegionFightModel::getBattleReportFromBack(AnswerCallback callback,
                                               const std::optional<nlohmann::json>& stage,
                                               const nlohmann::json& recordId, const nlohmann::json& index) {
    // No stage means the kept fight at its current round; with a stage, the record id and index
    // come from the arguments instead.
    const bool kept = !stage.has_value();
    const nlohmann::json fields =
        kept ? nlohmann::json{{"stage", stage_}, {"record_id", recordId_}, {"index", currentRound_}}
             : nlohmann::json{{"stage", *stage}, {"record_id", recordId}, {"index", index}};
    request(fightMessage(), fields,
            [this, kept, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // Without a callback the answer is dropped whole, including the round count and
                // the challenger flag.
                if (!succeeded(err, answer) || !callback) return;
                const nlohmann::json& info = jsonField(answer, "record_info");
                // Looking up another record must not change the number of battles of the kept
                // fight.
                if (kept) totalRound_ = static_cast<int>(readWholeField(info, "battle_count").value_or(0));
                isSelfChallenger_ = readWholeField(info, "A_player_id") == std::optional<long long>(ownID());
                callback(answer);
            });
}

bool RegionFightModel::setBattleResult(int n) {
    // With 3 battles, n = 1 and n = 2 give true and n = 3 gives false. While the count is still 0,
    // no n from 1 up has a next battle.
    hasNext_ = totalRound_ > n;
    return hasNext_;
}

// Resets only the progress; the stage and record id stay until startBattle sets new ones, and the
// reports are not touched.
void RegionFightModel::clear() {
    currentRound_ = 0;
    hasNext_ = false;
    totalRound_ = 0;
}

std::optional<nlohmann::json> RegionFightModel::getBattleReport(int n) const {
    auto it = reports_.find(n);
    if (it == reports_.end()) return std::nullopt;
    return it->second;
}

RegionBattleParams RegionFightModel::setBattleParams(const nlohmann::json& answer, int n) const {
    // The last argument brings heroes and pets to the region standard. The casual flag is added
    // afterwards because the free function does not know the model.
    RegionBattleParams out = fightBattleParams(context(), answer, n, ownID(), true);
    out.isCasual = casual();
    return out;
}

RegionBattleParams fightBattleParams(ModelContext& context, const nlohmann::json& answer, int n,
                                     long long ownID, bool atStandard) {
    RegionBattleParams out;
    const nlohmann::json& info = jsonField(answer, "record_info");
    const long long aId = readWholeField(info, "A_player_id").value_or(0);
    const long long bId = readWholeField(info, "B_player_id").value_or(0);
    // Whoever is not A is treated as B, so a record in which the player takes no part shows side B
    // as the own side.
    const bool selfIsA = aId == ownID;
    const char* own = selfIsA ? "A" : "B";
    const char* other = selfIsA ? "B" : "A";
    // Joins side and name into the answer's key: "A" and "player_info" read "A_player_info".
    auto block = [&answer](const char* side, const char* what) -> const nlohmann::json& {
        return jsonField(answer, std::string(side) + "_" + what);
    };

    const nlohmann::json& enemy = block(other, "player_info");
    out.enemyID = selfIsA ? bId : aId;
    out.enemyName = region_fight::fightText(enemy, "player_name");
    out.enemyServerName = region_fight::fightText(enemy, "region_name");
    out.enemyGuildName = region_fight::fightText(enemy, "guild_name");
    out.enemyRegion = readWholeField(enemy, "region").value_or(0);
    const nlohmann::json& mine = block(own, "player_info");
    out.selfPlayerID = selfIsA ? aId : bId;
    auto* self = context.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The own name comes from the player model, while the guild and region come from the record.
    out.selfPlayerName = self ? self->playerName : std::string();
    out.selfGuildName = region_fight::fightText(mine, "guild_name");
    out.selfRegion = readWholeField(mine, "region").value_or(0);
    out.selfRegionName = region_fight::fightText(mine, "region_name");

    // Battle 2 reads "team_2" and "pet_id_2", each holding both sides as "A|B".
    const std::string battle = std::to_string(n);
    const std::vector<std::string> teams = region_fight::sides(info, "team_" + battle);
    const std::vector<std::string> petIds = region_fight::sides(info, "pet_id_" + battle);
    const AppTables& tables = context.tables();
    for (int s = 0; s < 2; ++s) {
        const char* side = s == 0 ? "A" : "B";
        // s = 0 is side A. If the player is B, s = 0 compares true with false and fills the enemy,
        // and s = 1 compares false with false and fills the own side.
        const bool isSelf = (s == 0) == selfIsA;
        std::vector<HeroPtr>& heroes = isSelf ? out.selfHeros : out.enemyHeros;
        const nlohmann::json& partners = block(side, "partners_info");
        // The team text sets the order of the heroes; partners_info is only looked up by id.
        for (long long id : region_fight::idsIn(teams[static_cast<std::size_t>(s)], ':')) {
            const nlohmann::json& entry = jsonField(partners, std::to_string(id));
            auto hero = std::make_shared<Hero>();
            // Values the entry lacks fall back to table id 0, star 1 and color 1.
            hero->initUnCollected(readWholeField(entry, "table_id").value_or(0), id,
                                  {{"star", readWholeField(entry, "star").value_or(1)},
                                   {"color", readWholeField(entry, "color").value_or(1)}});
            hero->setSkinInfo(readWholeField(entry, "is_skin_on").value_or(0) != 0,
                              readWholeField(entry, "has_skin").value_or(0) != 0,
                              readWholeField(entry, "skin_id").value_or(0));
            heroes.push_back(std::move(hero));
        }
        const long long petId = wholeNumber(nlohmann::json(petIds[static_cast<std::size_t>(s)])).value_or(0);
        // No pet, or an unreadable id, leaves this side's pet unset; its heroes are already added
        // by now.
        if (petId == 0) continue;
        const nlohmann::json& entry = jsonField(block(side, "pet_info"), std::to_string(petId));
        auto pet = std::make_shared<Pet>(PetReaders{tables.pet.get(), tables.item.get(), tables.attr.get()});
        pet->initUnCollected(readWholeField(entry, "table_id").value_or(0), petId,
                             {{"color", readWholeField(entry, "color").value_or(1)},
                              {"star", readWholeField(entry, "star").value_or(1)}});
        // The formatter works on a list, so the single pet travels in one and is read back from
        // its front.
        std::vector<std::shared_ptr<Pet>> one{pet};
        if (atStandard) formatRegionArenaPetsAwake(one);
        (isSelf ? out.selfPet : out.enemyPet) = one.front();
    }
    // Waits until the loop has filled both hero lists; the pets were adjusted one by one inside
    // it.
    if (atStandard) {
        formatRegionArenaHerosAwake(out.selfHeros);
        formatRegionArenaHerosAwake(out.enemyHeros);
    }

    const nlohmann::json& report = jsonField(answer, "report");
    // Only the first report's content is used; the emptiness test must come before the access to
    // element 0.
    if (report.is_array() && !report.empty())
        out.battleReport = region_fight::fightText(report[0], "content");
    return out;
}

}  // namespace ozu
