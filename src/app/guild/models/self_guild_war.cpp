/*
 * Keeps the guild's war, tea talk, drink, log and rented pet state in step with the server. Most
 * calls hand send a message id, the fields and a function that copies the answer into SelfGuild's
 * members; the drink calls that need the raw error use request instead. Answers are read through
 * helpers that turn a missing or mistyped block into an empty one. The heavier reshaping sits in
 * builders such as buildFightLists and buildWarRanks, which work from the answer alone and touch
 * no member. Some calls lean on earlier ones: guildWarChangePath edits the troops already loaded,
 * and loadAllTeamPets compares with its last count and place.
 */
#include "app/guild/models/self_guild.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "app/core/enum_value.h"
#include "app/core/enums/guild_data_type.h"
#include "app/core/enums/path_win_type.h"
#include "app/core/enums/rank_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/guild/guild_fields.h"
#include "app/model/json_fields.h"
#include "app/model/model_context.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"

namespace ozu {

using guild_fields::text;
using guild_fields::whole;

namespace {

// Returns a copy, and an empty object in place of anything else, so fields can be read from the
// result without a check that the block was there.
nlohmann::json objectOr(const nlohmann::json& answer, std::string_view key) {
    const nlohmann::json& v = jsonField(answer, key);
    return v.is_object() ? v : nlohmann::json::object();
}

nlohmann::json listOr(const nlohmann::json& answer, std::string_view key) {
    const nlohmann::json& v = jsonField(answer, key);
    return v.is_array() ? v : nlohmann::json::array();
}

// A flag the server may send as a boolean or a number.
long long flag(const nlohmann::json& v) {
    // True gives 1 and false 0; a number passes through as it is, and whatever cannot be read as a
    // whole number gives 0.
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return wholeNumber(v).value_or(0);
}

// The fields the caller gives, as an object.
nlohmann::json fieldsOf(const nlohmann::json& params) {
    return params.is_object() ? params : nlohmann::json::object();
}

}  // namespace

void SelfGuild::guildWarRedPointInfo(const Event& event) {
    const nlohmann::json& block = event.params;
    // A refused or malformed notice changes nothing, so the last known enrolment and step stay.
    if (!block.is_object() || isRefusal(block)) return;
    const nlohmann::json& enrolled = jsonField(block, "is_enroll");
    // Whatever is neither null nor false counts as enrolled. A number 0 does too, because JSON
    // comparison treats a number and a boolean as different; flag, used for the requested answer,
    // would give 0 for it.
    isEnrollWar = !enrolled.is_null() && enrolled != false ? 1 : 0;
    warStep = whole(block, "step_id");
}

void SelfGuild::loadGuildWarRedPointInfo(Callback callback) {
    send(
        mid::GUILD_WAR_RED_POINT, nlohmann::json::object(),
        [this](const nlohmann::json& answer) {
            isEnrollWar = flag(jsonField(answer, "is_enroll"));
            warStep = whole(answer, "step_id");
        },
        std::move(callback));
}

// Sets teaTalkFinish when the own wish is filled: 5 of 5 is finished, 3 of 5 is not, and 0 of 0 is
// not either, because a current count of 0 is ruled out. It reads only teaTalkSelfWishInfo, so it
// has to run after each change to that member.
void SelfGuild::teaTalkCheckRed() {
    const std::optional<long long> current = readWholeField(teaTalkSelfWishInfo, "current_num");
    teaTalkFinish = current && *current != 0 && current == readWholeField(teaTalkSelfWishInfo, "need_num");
}

void SelfGuild::teaTalkInitRed(const Event& event) {
    const nlohmann::json& block = event.params;
    if (!block.is_object() || isRefusal(block)) return;
    teaTalkSelfWishInfo = objectOr(block, "self_wish_info");
    teaTalkCheckRed();
}

void SelfGuild::getTeaTalkInfo(Callback callback, const nlohmann::json& params) {
    const nlohmann::json fields = params.is_object() ? params : nlohmann::json::object();
    const nlohmann::json& self = jsonField(fields, "is_self");
    // Taken from the request, not the answer, and caught by the function below, which runs when
    // the caller's params may be gone.
    const bool onlyOwn = !self.is_null() && self != false;
    send(
        mid::GET_TEA_TALK_INFO, fields,
        [this, onlyOwn](const nlohmann::json& answer) {
            teaTalkSelfWishInfo = objectOr(answer, "self_wish_info");
            // For an own-wish request the gift list, wish list and guild flag keep their values.
            // Reading them from an answer that lacks them would empty both lists.
            if (!onlyOwn) {
                guildWishFlag = whole(answer, "guild_wish_flag");
                teaTalkGiftList = listOr(answer, "gift_list");
                teaTalkWishList = sortWishList(listOr(answer, "wish_list"));
            }
            teaTalkCheckRed();
        },
        std::move(callback));
}

void SelfGuild::takeTeaTalk(const nlohmann::json& answer) {
    guildWishFlag = whole(answer, "guild_wish_flag");
    teaTalkGiftList = listOr(answer, "gift_list");
    teaTalkSelfWishInfo = objectOr(answer, "self_wish_info");
    teaTalkWishList = sortWishList(listOr(answer, "wish_list"));
    teaTalkCheckRed();
}

void SelfGuild::teaTalkRequest(const nlohmann::json& params, Callback callback) {
    send(
        mid::TEA_TALK_QUEST, fieldsOf(params), [this](const nlohmann::json& answer) { takeTeaTalk(answer); },
        std::move(callback));
}

// Replaces the wish list alone. The own wish is not touched, so teaTalkFinish needs no new check.
void SelfGuild::teaTalkPresent(const nlohmann::json& params, Callback callback) {
    send(
        mid::TEA_TALK_PRESENT, fieldsOf(params),
        [this](const nlohmann::json& answer) { teaTalkWishList = sortWishList(listOr(answer, "wish_list")); },
        std::move(callback));
}

void SelfGuild::teaTalkConfirm(Callback callback) {
    send(
        mid::TEA_TALK_CONFIRM_GIFT, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { takeTeaTalk(answer); }, std::move(callback));
}

// Counts the paths won and lost, and decides the war only when none is still open. Two wins and a
// loss give 2 stars to 1 and result 1; one of each gives -1, a draw; more losses give 0. With a
// path not ended the stars so far are returned, but result keeps its initial value.
SelfGuild::PathScore SelfGuild::scorePaths(const nlohmann::json& pathWin) {
    PathScore score;
    if (!pathWin.is_array()) return score;
    bool open = false;
    for (const nlohmann::json& outcome : pathWin) {
        const std::optional<long long> v = wholeNumber(outcome);
        if (v == wire(PathWinType::WIN)) ++score.stars;
        if (v == wire(PathWinType::LOSE)) ++score.enemyStars;
        if (v == wire(PathWinType::NOT_END)) open = true;
    }
    if (open) return score;
    score.result = score.stars > score.enemyStars ? 1 : score.stars < score.enemyStars ? 0 : -1;
    return score;
}

// Moves finished wishes behind the unfinished ones and keeps the order within each group: 3 of 5,
// 5 of 5, 1 of 2 becomes 3 of 5, 1 of 2, 5 of 5. A wish with neither number readable compares
// equal and so goes with the finished ones.
nlohmann::json SelfGuild::sortWishList(const nlohmann::json& wishes) {
    std::vector<nlohmann::json> list;
    if (wishes.is_array()) list.assign(wishes.begin(), wishes.end());
    auto finished = [](const nlohmann::json& w) {
        const nlohmann::json& info = jsonField(w, "wish_info");
        return readWholeField(info, "current_num") == readWholeField(info, "need_num");
    };
    std::stable_partition(list.begin(), list.end(), [&](const nlohmann::json& w) { return !finished(w); });
    return nlohmann::json(list);
}

// Replaces all troops, so a team missing from the new list is dropped, and an answer without a
// list leaves none. When a team id comes twice, the later entry wins.
void SelfGuild::takeTroops(const nlohmann::json& troops) {
    troopInfo.clear();
    if (!troops.is_array()) return;
    for (const nlohmann::json& t : troops)
        troopInfo[whole(t, "team_id")] = {{"formation", jsonField(t, "formation")},
                                          {"playerId", whole(t, "player_id")},
                                          {"path", whole(t, "path")}};
}

void SelfGuild::loadGuildWarInfo(Callback callback) {
    send(
        mid::GUILD_WAR_INFO, nlohmann::json::object(),
        [this](const nlohmann::json& answer) {
            // A copy held for the whole function, because the references taken from it further
            // down, such as enemy, point into it.
            const nlohmann::json base = objectOr(answer, "base_info");
            isInWar = flag(jsonField(base, "is_in_war"));
            warEndTime = whole(base, "end_time");
            warStartTime = whole(base, "start_time");
            warStep = whole(base, "step_id");
            warIsFinishMatch = flag(jsonField(base, "is_finish_match"));
            warNextStartTime = whole(base, "next_enroll_start_time");
            warSide = whole(base, "location");
            isEnrollWar = flag(jsonField(base, "is_enroll"));
            guildWarNotice = text(base, "notice");
            roundWinInfo.clear();
            // Cleared together with roundWinInfo, or a second load would add its wins to those of
            // the first.
            roundWinNum = 0;
            for (const nlohmann::json& r : listOr(base, "round_win_info")) {
                const std::optional<long long> round = readWholeField(r, "round");
                if (!round) continue;
                roundWinInfo[*round] = {{"isWin", jsonField(r, "round_win")},
                                        {"name", text(r, "enemy_guild_name")}};
                if (whole(r, "round_win") == 1) ++roundWinNum;
            }
            const nlohmann::json& enemy = jsonField(base, "enemy_guild_info");
            // Emptied before the check, so the enemy of an earlier war does not linger when the
            // answer names none.
            warEnemy.reset();
            if (enemy.is_object())
                warEnemy = nlohmann::json{{"des", text(enemy, "des")},
                                          {"memberNum", whole(enemy, "member_num")},
                                          {"icon", whole(enemy, "icon")},
                                          {"guildId", whole(enemy, "guild_id")},
                                          {"leaderName", text(enemy, "leader_name")},
                                          {"name", text(enemy, "name")}};
            const nlohmann::json step = objectOr(answer, "step_info");
            takeTroops(jsonField(step, "troop"));
            const PathScore score = scorePaths(jsonField(step, "path_win"));
            guildWarWin = score.result;
            guildWarStar = score.stars;
            guildWarStarEn = score.enemyStars;
        },
        std::move(callback));
}

// The answer's content is not used: that the store function ran is enough to set the flag.
void SelfGuild::guildWarUpdateForce(const nlohmann::json& params, Callback callback) {
    send(
        mid::GUILD_WAR_UPDATE_FORCE, fieldsOf(params),
        [this](const nlohmann::json&) { hasUpdatedForce = true; }, std::move(callback));
}

// Pairs the two queues, entry by entry, within each fight state: type 1 is finished, 0 fighting
// and -1 waiting; other types are dropped. Where one queue is longer, the surplus pairs hold only
// "enemy" or only "mine". The teams left are the total minus the beaten ones: with 10 enemy teams,
// of which two are marked beaten, enemyLeft is 8.
SelfGuild::FightLists SelfGuild::buildFightLists(const nlohmann::json& answer) {
    FightLists out;
    // The pairs of each state by position.
    std::map<long long, std::map<long long, nlohmann::json>> pairs;
    std::map<long long, bool> enemyBeaten, selfBeaten;
    auto walk = [&pairs](const nlohmann::json& queue, bool enemy, std::map<long long, bool>& beaten) {
        long long position = 1;
        std::optional<long long> lastType;
        for (const nlohmann::json& entry : queue.is_array() ? queue : nlohmann::json::array()) {
            const long long type = whole(entry, "type");
            auto& list = pairs[type];
            // Positions restart at 1 for each state, so enemy types 1, 1, 0, -1, -1 get 1, 2, 1,
            // 1, 2. The enemy side restarts while its list has no first pair yet. The own side
            // cannot use that test, since the enemy's entries already fill the lists, and goes by
            // the change of type. This expects each queue to be grouped by type.
            if (enemy ? !list.count(1) : lastType != type) position = 1;
            lastType = type;
            const long long isWin = whole(entry, "is_win");
            bool place = true;
            if (type == 1) {
                // Keyed by team, so a team with several finished fights counts once and its last
                // entry decides. Everything but 1 counts as beaten; -1 does so too, although such
                // an entry gets no place in the pairs.
                beaten[whole(entry, "team_id")] = isWin != 1;
                place = isWin != -1;
            }
            if (place) list[position][enemy ? "enemy" : "mine"] = entry;
            ++position;
        }
    };
    // The enemy queue has to go first: its restart test looks for an empty first position, which
    // the own queue would already have filled.
    walk(jsonField(answer, "enemy_queue"), true, enemyBeaten);
    walk(jsonField(answer, "self_queue"), false, selfBeaten);
    for (auto& [type, byPosition] : pairs) {
        nlohmann::json& list = type == 1 ? out.finished : type == 0 ? out.fighting : out.waiting;
        if (type != 1 && type != 0 && type != -1) continue;
        // The map runs through the positions in rising order, so the list comes out in queue order
        // even where a number was skipped.
        for (auto& [position, pair] : byPosition) list.push_back(pair);
    }
    auto beatenCount = [](const std::map<long long, bool>& m) {
        long long n = 0;
        for (const auto& [team, beaten] : m) n += beaten ? 1 : 0;
        return n;
    };
    out.enemyTotal = whole(answer, "enemy_team_num");
    out.selfTotal = whole(answer, "self_team_num");
    out.enemyLeft = out.enemyTotal - beatenCount(enemyBeaten);
    out.selfLeft = out.selfTotal - beatenCount(selfBeaten);
    return out;
}

void SelfGuild::guildWarFightListUpdate(const nlohmann::json& params, Callback callback) {
    send(
        mid::GUILD_WAR_FIGHT_LIST, fieldsOf(params),
        [this](const nlohmann::json& answer) { guildWarLists = buildFightLists(answer); },
        std::move(callback));
}

// Marks the guild as enrolled without waiting for another load. The points change only if the
// answer carries them.
void SelfGuild::guildWarEnroll(Callback callback) {
    send(
        mid::GUILD_WAR_ENROLL, nlohmann::json::object(),
        [this](const nlohmann::json& answer) {
            isEnrollWar = 1;
            if (const std::optional<long long> points = readWholeField(answer, "guild_huoyue"))
                huoyue = *points;
        },
        std::move(callback));
}

void SelfGuild::guildWarAddTeam(const nlohmann::json& params, Callback callback) {
    send(
        mid::GUILD_WAR_ADD_TEAM, fieldsOf(params),
        [this](const nlohmann::json& answer) { takeTroops(jsonField(answer, "troop")); },
        std::move(callback));
}

void SelfGuild::guildWarLoadPath(const nlohmann::json& params, Callback callback) {
    send(
        mid::GUILD_WAR_LOAD_PATH, fieldsOf(params),
        [this](const nlohmann::json& answer) { guildWarOtherPlayer = listOr(answer, "other_player_info"); },
        std::move(callback));
}

void SelfGuild::guildWarChangePath(const nlohmann::json& params, Callback callback) {
    const nlohmann::json fields = {{"team_ids", jsonField(params, "team_ids")},
                                   {"path", jsonField(params, "path")}};
    // On success the model takes the path that was sent, not one from the answer. The fields are
    // caught by value because the caller's params may be gone by then.
    send(
        mid::GUILD_WAR_CHANGE_PATH, fields,
        [this, fields](const nlohmann::json&) {
            const nlohmann::json& ids = fields["team_ids"];
            if (!ids.is_array()) return;
            for (const nlohmann::json& id : ids) {
                const std::optional<long long> team = wholeNumber(id);
                // Teams the model does not hold are left out.
                if (auto it = team ? troopInfo.find(*team) : troopInfo.end(); it != troopInfo.end())
                    it->second["path"] = fields["path"];
            }
        },
        std::move(callback));
}

// The text sent becomes the stored notice once the server agrees; a notice that is not a string is
// stored as an empty one.
void SelfGuild::guildWarSaveNotice(const nlohmann::json& params, Callback callback) {
    const nlohmann::json notice = jsonField(params, "notice");
    send(
        mid::GUILD_WAR_NOTICE, {{"notice", notice}},
        [this, notice](const nlohmann::json&) {
            guildWarNotice = notice.is_string() ? notice.get<std::string>() : "";
        },
        std::move(callback));
}

void SelfGuild::guildWarReplay(const nlohmann::json& params, Callback callback) {
    send(mid::GUILD_WAR_REPLAY, fieldsOf(params), {}, std::move(callback));
}

// Gathers the rank blocks under their rank type and names the type to show first. hero_num_rank
// and force_rank share FIGHT_PREPARE, so an answer with both gives one entry with two lists,
// subType 1 and 2. A missing or empty block adds nothing, and myRank is set only when the player
// has a rank of their own.
std::pair<std::map<int, nlohmann::json>, int> SelfGuild::buildWarRanks(const nlohmann::json& answer) {
    struct Block {
        RankType type;
        const char* title;
        const char* block;
        const char* info;
        int subType;
        const char* subTitle;
        const char* score;  // nullptr: the own rank as sent
    };
    static const Block BLOCKS[] = {
        {RankType::FIGHT_PREPARE, "FIGHT_PREPARE", "hero_num_rank", "SEND_HERO_NUM_RANK", 1, "SEND_HERO_RANK",
         "hero_num"},
        {RankType::FIGHT_PREPARE, "FIGHT_PREPARE", "force_rank", "TOTAL_TEAM_POWER", 2, "TEAM_POWER",
         "force"},
        {RankType::BATTLE, "FIGHTING_SENCE", "battle_rank", "SELF_FIGHTING_RANK", 1, "SELF_FIGHTING",
         nullptr},
        {RankType::GUILD_WIN, "GUILD_RANK_TITLE", "guild_win_rank", "COMPETITION_SCORE_DES", 1,
         "COMPETITION_SCORE", nullptr},
    };
    std::map<int, nlohmann::json> ranks;
    for (const Block& b : BLOCKS) {
        const nlohmann::json& block = jsonField(answer, b.block);
        if (!block.is_object() || block.empty()) continue;
        nlohmann::json sub = {{"info", b.info},
                              {"subType", b.subType},
                              {"title", b.subTitle},
                              {"rank_list", listOr(block, "rank_list")}};
        const nlohmann::json& mine = jsonField(block, "my_rank");
        if (mine.is_object() && !mine.empty()) {
            sub["myRank"] = mine;
            if (b.score) sub["myScore"] = jsonField(mine, b.score);
        }
        nlohmann::json& entry = ranks[wire(b.type)];
        // The lookup above makes a null entry for a new type. Only then are the title and list set
        // up, so a second block of the same type is added to the first instead of replacing it.
        if (entry.is_null()) entry = {{"title", b.title}, {"list", nlohmann::json::array()}};
        entry["list"].push_back(std::move(sub));
    }
    // The first type with data in the order below wins; FIGHT_PREPARE remains when there are no
    // ranks at all, so the result then names a type the map lacks.
    int first = wire(RankType::FIGHT_PREPARE);
    for (RankType t : {RankType::FIGHT_PREPARE, RankType::BATTLE, RankType::GUILD_WIN})
        if (ranks.count(wire(t))) {
            first = wire(t);
            break;
        }
    return {ranks, first};
}

void SelfGuild::guildWarRank(const nlohmann::json& params, Callback callback) {
    send(
        mid::GUILD_WAR_RANK, fieldsOf(params),
        [this](const nlohmann::json& answer) { std::tie(rankData, rankType) = buildWarRanks(answer); },
        std::move(callback));
}

// Each count falls back to 1, so an answer with none of the three gives drink_times 3. The sum is
// taken last because it uses the three new values.
void SelfGuild::takeHaveDrinks(const nlohmann::json& info) {
    free_have_drink = whole(info, "free_have_drink", 1);
    normal_have_drink = whole(info, "normal_have_drink", 1);
    special_have_drink = whole(info, "special_have_drink", 1);
    drink_times = free_have_drink + normal_have_drink + special_have_drink;
}

void SelfGuild::loadDrinkInfo(DoneCallback callback) {
    request(mid::LOAD_DRINK_INFO, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    normal_drink_times = whole(answer, "normal_drink_times");
                    special_drink_times = whole(answer, "special_drink_times");
                    normal_time = whole(answer, "normal_time");
                    special_time = whole(answer, "special_time");
                    drink_status = whole(answer, "buy_drink_status");
                    daily_exchange = whole(answer, "daily_exchange");
                    takeHaveDrinks(answer);
                }
                // Passes on err as it came, not the outcome of succeeded, so OK here does not
                // prove that the counts were updated.
                if (callback) callback(err);
            });
}

void SelfGuild::buyDrink(const nlohmann::json& params, Callback callback) {
    request(mid::BUY_DRINK, fieldsOf(params),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    const nlohmann::json info = objectOr(answer, "drink_info");
                    normal_have_drink = whole(info, "normal_have_drink", 1);
                    special_have_drink = whole(info, "special_have_drink", 1);
                    drink_status = whole(info, "buy_drink_status");
                }
                if (callback) callback(err, answer);
                // Sent whether the purchase worked or not, and after the callback; doDrink sends
                // the same event before its callback.
                dispatch(event::DRINK_NOTIF);
            });
}

void SelfGuild::doDrink(const nlohmann::json& params, Callback callback) {
    const std::optional<long long> type = readWholeField(params, "type");
    request(mid::DO_DRINK, {{"type", jsonField(params, "type")}},
            [this, type, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                         const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    treat_player = text(answer, "member_name");
                    if (treat_player.empty()) {
                        // An answer without a member name credits the guild itself, by the
                        // translated word or, when that table is not loaded, by the plain key.
                        const AppTables& tables = context().tables();
                        treat_player =
                            tables.translation ? tables.translation->translation("GUILD") : "GUILD";
                    }
                    // The remaining uses are counted down here, since takeHaveDrinks below reads
                    // only the have_drink counts. Type 2 uses up a normal drink and 3 a special
                    // one; other types leave both as they are.
                    if (type == 2) --normal_drink_times;
                    if (type == 3) --special_drink_times;
                    takeHaveDrinks(objectOr(answer, "drink_info"));
                }
                dispatch(event::DRINK_NOTIF);
                if (callback) callback(err, answer);
            });
}

void SelfGuild::setExchangeDrink(const nlohmann::json& params, Callback callback) {
    send(
        mid::EXCHANGE_DRINK, fieldsOf(params),
        [this](const nlohmann::json& answer) {
            const nlohmann::json info = objectOr(answer, "drink_info");
            normal_drink_times = whole(info, "normal_drink_times");
            daily_exchange = whole(info, "daily_exchange");
            const nlohmann::json& time = jsonField(info, "normal_time");
            // A fractional time loses its fraction: 1200.7 is stored as 1200.
            normal_time =
                time.is_number() ? static_cast<long long>(time.get<double>()) : whole(info, "normal_time");
            huoyue = whole(answer, "guild_huoyue");
        },
        std::move(callback));
}

// Leaves out the Treat entries and puts the newest first; entries with equal times keep the
// server's order. Times 10, 30, 20 come out as 30, 20, 10. An entry whose type cannot be read is
// kept, since no value differs from Treat.
nlohmann::json SelfGuild::buildGuildLog(const nlohmann::json& entries) {
    std::vector<nlohmann::json> kept;
    if (entries.is_array())
        for (const nlohmann::json& e : entries)
            if (readWholeField(e, "type") != wire(GuildDataType::Treat)) kept.push_back(e);
    std::stable_sort(kept.begin(), kept.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return whole(a, "time") > whole(b, "time");
    });
    return nlohmann::json(kept);
}

void SelfGuild::getData(Callback callback) {
    send(
        mid::GET_DATA_TEAM, nlohmann::json::object(),
        [this](const nlohmann::json& answer) {
            const nlohmann::json& list = jsonField(answer, "list");
            // The entries may come under either key; guild_data is read only when list is not an
            // array.
            guild_data = buildGuildLog(list.is_array() ? list : jsonField(answer, "guild_data"));
        },
        std::move(callback));
}

void SelfGuild::loadRentPets(Callback callback) {
    send(
        mid::LOAD_RENT_PET, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { rentPets_ = answerList(answer); }, std::move(callback));
}

// Like loadRentPets and getRentPetBack this replaces rentPets_ as a whole, but each of the three
// answers carries the list in a different place.
void SelfGuild::rentPet(const nlohmann::json& params, Callback callback) {
    send(
        mid::RENT_PET, fieldsOf(params),
        [this](const nlohmann::json& answer) { rentPets_ = listOr(answer, "rent_info"); },
        std::move(callback));
}

void SelfGuild::getRentPetBack(const nlohmann::json& params, Callback callback) {
    send(
        mid::CANCEL_RENT_PET, fieldsOf(params),
        [this](const nlohmann::json& answer) { rentPets_ = listOr(answer, "rent_list"); },
        std::move(callback));
}

// Sends the last known rent count along and swaps the list only when the answer's count differs.
// With 7 stored, an answer of 7 keeps allTeamPets_ and one of 8 replaces it.
void SelfGuild::loadAllTeamPets(const nlohmann::json& params, Callback callback) {
    nlohmann::json fields = fieldsOf(params);
    if (!fields.contains("load_place")) fields["load_place"] = 0;
    const long long place = wholeNumber(fields["load_place"]).value_or(0);
    if (rentPetCount_) fields["rent_count"] = *rentPetCount_;
    // A count belongs to one place. On a change it is neither sent nor kept, so the next stored
    // answer fills the list even if its count happens to match the old one.
    if (loadPetPlace_ && *loadPetPlace_ != place) {
        fields.erase("rent_count");
        rentPetCount_.reset();
    }
    send(
        mid::LOAD_CAN_RENT_PET_LIST, fields,
        [this, place](const nlohmann::json& answer) {
            const std::optional<long long> count = readWholeField(answer, "rent_count");
            if (!rentPetCount_ || rentPetCount_ != count) {
                allTeamPets_ = listOr(answer, "pets");
                rentPetCount_ = count;
            }
            // Set only once an answer is stored, so after a failed change of place the old place
            // stands, with no count, and the next stored answer fills the list again.
            loadPetPlace_ = place;
        },
        std::move(callback));
}

}  // namespace ozu
