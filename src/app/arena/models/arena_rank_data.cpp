/*
 * Turns the server's ranking answers into JSON groups, each holding the sub-lists of one kind of
 * board. The main builder walks the answer section by section: it opens a group, builds one entry
 * per usable board, adds the player's own place as myRank where there is one, and files the group
 * under its kind number. Entries and groups are copied when they are pushed or filed, so an entry
 * must be complete before the push and a group before the filing. The illusion board comes from a
 * separate answer and gets its own builder, which returns a bare group for the caller to file. No
 * state is kept between calls.
 */
#include "app/arena/models/arena_rank_data.h"

#include <algorithm>
#include <cmath>

#include "app/core/enum_value.h"
#include "app/core/enums/rank_type.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"

namespace ozu {

namespace arena_rank_data {
namespace {

constexpr long long FIRST_WORLD_BOSS = 10005;

// The sub_type given here is a number and must stay one, because the boss entries are later sorted
// by it.
nlohmann::json sub(const char* info, long long type, const std::string& title, const nlohmann::json& list) {
    return {{"info_text", info}, {"sub_type", type}, {"title", title}, {"rankList", list}};
}

// The subList starts as an empty array and not as null, so a group that is filed without entries
// still carries a list.
nlohmann::json group(const char* title, RankType kind) {
    return {{"title", title}, {"type", wire(kind)}, {"subList", nlohmann::json::array()}};
}

// A missing field and a stored 0 both come out as 0, which lets the callers treat either one as
// "not ranked" with a single test.
long long whole(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(0);
}

// The order of the tests matters: reading a missing key from a const JSON object is undefined, so
// contains has to pass first. A null value counts as absent, but an empty list counts as present.
bool present(const nlohmann::json& record, const char* key) {
    return record.is_object() && record.contains(key) && !record[key].is_null();
}

// A boss block's own place: its rank and the floor of its damage, while it is ranked.
void bossRank(nlohmann::json& entry, const nlohmann::json& block) {
    // Rank 0 or no rank leaves the entry without a myRank key at all, rather than with a zero in
    // it.
    if (whole(block, "my_rank") == 0) return;
    // Damage may arrive with a fraction; 1234.9 is shown as a score of 1234.
    const double hurt = readNumberField(block, "my_hurt").value_or(0);
    entry["myRank"] = {{"rank", whole(block, "my_rank")},
                       {"score", static_cast<long long>(std::floor(hurt))}};
}

// A type of 7 is filed under the text key "7". Filing a second group of the same type would
// replace the first.
void file(nlohmann::json& out, const nlohmann::json& g) {
    out[std::to_string(g["type"].get<int>())] = g;
}

}  // namespace
}  // namespace arena_rank_data

nlohmann::json buildRankData(const nlohmann::json& ranks, const RankDataSources& s) {
    using namespace arena_rank_data;
    nlohmann::json out = nlohmann::json::object();

    // The sub_type values of this group are fixed per board (1, 2, 3 and 5) and do not depend on
    // position, so a board that is absent leaves a gap instead of renumbering those after it.
    nlohmann::json pk = group("ARENA_TXT", RankType::PK);
    const nlohmann::json& arena = jsonField(ranks, "arena_rank");
    if (present(arena, "realtime")) {
        nlohmann::json entry = sub("ARENA_RANK_INFO", 1, "ARENA_RANK_REALTIME", arena["realtime"]);
        const nlohmann::json& mine = jsonField(arena, "my_realtime");
        if (mine.is_object()) {
            // The server's record is copied because ranks is const and a score has to be added. On
            // this ladder the score is the rank itself.
            nlohmann::json own = mine;
            own["score"] = jsonField(mine, "rank");
            entry["myRank"] = own;
        }
        pk["subList"].push_back(entry);
    }
    const nlohmann::json& top = jsonField(ranks, "top_rank");
    if (present(top, "infos")) {
        nlohmann::json entry = sub("PEAK_RANK_INFO", 2, "PEAK_RANK_REALTIME", top["infos"]);
        const nlohmann::json& mine = jsonField(top, "my_rank");
        // The non-zero test also guarantees that the rank key exists, which the plain lookup of
        // mine["rank"] below depends on.
        if (mine.is_object() && whole(mine, "rank") != 0) {
            nlohmann::json own = mine;
            own["score"] = mine["rank"];
            entry["myRank"] = own;
        }
        pk["subList"].push_back(entry);
    }
    const nlohmann::json& region = jsonField(ranks, "region_arena_rank_info");
    const nlohmann::json& regionList = jsonField(region, "rank_list");
    // Just the first element of the region list is used, so the list must be known to be non-empty
    // before it is indexed.
    if (regionList.is_array() && !regionList.empty()) {
        nlohmann::json entry = sub("REGION_ARENA_RANK", 3, "REGION_ARENA_RANK", regionList[0]);
        // Here my_rank is a bare value and not a record, so it is wrapped into an object to give
        // myRank the same shape as elsewhere.
        if (present(region, "my_rank")) entry["myRank"] = {{"rank", region["my_rank"]}};
        pk["subList"].push_back(entry);
    }
    const nlohmann::json& leisure = jsonField(ranks, "leisure_arena_rank");
    if (leisure.is_object()) {
        nlohmann::json entry =
            sub("REGION_CASUAL_RANK", 5, "REGION_CASUAL_TXT12", jsonField(leisure, "rank_list"));
        // The own place needs both a rank and points; with either at 0 the board is listed without
        // it. The points go out under the key damage.
        if (whole(leisure, "my_rank") != 0 && whole(leisure, "my_point") != 0)
            entry["myRank"] = {{"rank", leisure["my_rank"]}, {"damage", leisure["my_point"]}};
        pk["subList"].push_back(entry);
    }
    // This group is filed even when none of its boards were present, so its key is in every
    // result.
    file(out, pk);

    nlohmann::json power = group("FORCE_TXT", RankType::Power);
    nlohmann::json awake = group("AWAKEN_RANK_TITLE", RankType::Awake);
    const nlohmann::json& force = jsonField(ranks, "force_rank");
    const nlohmann::json& mine = jsonField(force, "my_rank");
    struct Board {
        const char* list;
        const char* own;
        const char* info;
        const char* title;
    };
    const Board boards[] = {{"total_list", "total", "TOTAL_FORCE_INFO", "TOTAL_FORCE_RANK"},
                            {"medium_list", "medium", "PEAK_FORCE_INFO", "PEAK_FORCE_RANK"},
                            {"small_list", "small", "TEAM_FORCE_INFO", "TEAM_FORCE_RANK"},
                            {"star_list", "star", "HERO_STAR_INFO", "HERO_STAR_RANK"}};
    // sub_type follows the row of the table above, not the number of boards found: with just
    // medium_list and star_list present, the entries get 2 and 4. Reordering the rows would change
    // these numbers.
    for (std::size_t k = 0; k < 4; ++k) {
        if (!present(force, boards[k].list)) continue;
        nlohmann::json entry =
            sub(boards[k].info, static_cast<long long>(k) + 1, boards[k].title, force[boards[k].list]);
        const nlohmann::json& own = jsonField(mine, boards[k].own);
        if (own.is_object() && !own.empty()) entry["myRank"] = own;
        power["subList"].push_back(entry);
    }
    const Board lasting[] = {{"awake_list", "awake", "AWAKEN_NUM", "AWAKEN_NUM_RANK"},
                             {"practice_list", "practice", "PRACTICE_NUM", "PRACTICE_RANK"}};
    for (std::size_t k = 0; k < 2; ++k) {
        const nlohmann::json& list = jsonField(force, lasting[k].list);
        // Unlike the force boards above, an empty list is skipped here, which is what can leave
        // the whole awake group empty.
        if (!list.is_array() || list.empty()) continue;
        nlohmann::json entry = sub(lasting[k].info, static_cast<long long>(k) + 1, lasting[k].title, list);
        const nlohmann::json& own = jsonField(mine, lasting[k].own);
        // The own record is rebuilt instead of copied, because its score has to appear under the
        // key point.
        if (own.is_object() && !own.empty())
            entry["myRank"] = {{"rank", jsonField(own, "rank")}, {"point", jsonField(own, "score")}};
        awake["subList"].push_back(entry);
    }
    file(out, power);
    // The force group is filed in every case, the awake group just when it gained an entry.
    if (!awake["subList"].empty()) file(out, awake);

    const nlohmann::json& guildList = jsonField(s.guildRank, "rank_list");
    if (guildList.is_array() && !guildList.empty()) {
        nlohmann::json guild = group("GUILD", RankType::Guild);
        nlohmann::json entry = sub("GUILD_RANK_INFO", 1, "GUILD_RANK", guildList);
        // For the guild board -1 means "no place", so a self_rank of 0 is still passed on, unlike
        // the other boards where 0 means unranked.
        const long long self = readWholeField(s.guildRank, "self_rank").value_or(-1);
        if (s.hasGuild && self != -1)
            entry["myRank"] = {{"rank", self},
                               {"score", jsonField(s.guildRank, "self_three_huoyue")},
                               {"name", s.guildName},
                               {"icon", s.guildIcon}};
        guild["subList"].push_back(entry);
        file(out, guild);
    }

    const nlohmann::json& bosses = jsonField(ranks, "boss_rank");
    if (bosses.is_array() && !bosses.empty()) {
        nlohmann::json wb = group("WORLD_BOSS", RankType::WB);
        for (const nlohmann::json& block : bosses) {
            const long long id = whole(block, "boss_id");
            // The bound itself is excluded: 10005 is skipped and 10006 is the first id that can
            // appear.
            if (id <= FIRST_WORLD_BOSS) continue;
            // Calling an empty std::function would throw, so a source without bossOrder is treated
            // as knowing no boss. Such blocks are dropped, since both sub_type and the title key
            // are made from the order: order 6 gives BOSS_RANK_TITLE_6.
            const std::optional<long long> order = s.bossOrder ? s.bossOrder(id) : std::nullopt;
            if (!order) continue;
            nlohmann::json entry = sub("BOSS_RANK_INFO", *order, "BOSS_RANK_TITLE_" + std::to_string(*order),
                                       jsonField(block, "infos"));
            entry["boss_id"] = id;
            bossRank(entry, block);
            wb["subList"].push_back(entry);
        }
        // The blocks come in the server's order, so they are sorted by order number once all are
        // gathered. Blocks with equal numbers keep the order they arrived in.
        std::stable_sort(
            wb["subList"].begin(), wb["subList"].end(),
            [](const nlohmann::json& a, const nlohmann::json& b) { return a["sub_type"] < b["sub_type"]; });
        file(out, wb);
    }
    const nlohmann::json& nian = jsonField(ranks, "newyear_boss_rank");
    if (nian.is_object()) {
        nlohmann::json nb = group("NIAN_BOSS", RankType::NB);
        // The record being there is enough to file the group; a boss_id of 0 or none leaves its
        // subList empty.
        if (whole(nian, "boss_id") != 0) {
            nlohmann::json entry = sub("NIAN_RANK_INFO", 1, "NIAN_RANK_TITLE_1", jsonField(nian, "infos"));
            entry["boss_id"] = nian["boss_id"];
            bossRank(entry, nian);
            nb["subList"].push_back(entry);
        }
        file(out, nb);
    }
    const nlohmann::json& pets = jsonField(ranks, "pet_rank_info");
    if (pets.is_array()) {
        nlohmann::json pet = group("PET_CAMPAIGN", RankType::PetCampaign);
        const char* titles[] = {"SKYCITY_SUB_RANK", "SKYCITY_SUB_RANK_2"};
        // Title and sub_type go by the position in the answer. If the first block has no infos,
        // the second still gets sub_type 2 and its own title. Blocks past the second are ignored.
        for (std::size_t k = 0; k < 2 && k < pets.size(); ++k) {
            const nlohmann::json& infos = jsonField(pets[k], "infos");
            if (!infos.is_array() || infos.empty()) continue;
            nlohmann::json entry = sub("PET_CAMPAIGN", static_cast<long long>(k) + 1, titles[k], infos);
            if (whole(pets[k], "my_rank") > 0)
                entry["myRank"] = {{"rank", pets[k]["my_rank"]}, {"score", jsonField(pets[k], "my_floor")}};
            pet["subList"].push_back(entry);
        }
        file(out, pet);
    }
    const nlohmann::json& achieve = jsonField(ranks, "achieve_rank_info");
    if (achieve.is_object()) {
        nlohmann::json a = group("PET_CAMPAIGN", RankType::Achievement);
        const nlohmann::json& list = jsonField(achieve, "rank_list");
        if (list.is_array() && !list.empty()) {
            nlohmann::json entry = sub("ACHIEVEMENT_POINT", 1, "ACHIEVEMENT_RANK_TEXT", list);
            const nlohmann::json& own = jsonField(achieve, "my_rank");
            // A rank above 0 is required, which also ensures that own["rank"] exists when it is
            // read.
            if (whole(own, "rank") > 0)
                entry["myRank"] = {{"rank", own["rank"]}, {"point", jsonField(own, "point")}};
            a["subList"].push_back(entry);
        }
        file(out, a);
    }
    return out;
}

// The result is not filed under a key; the caller takes the key from its type field.
nlohmann::json buildIllusionGroup(const nlohmann::json& answer) {
    using namespace arena_rank_data;
    nlohmann::json g = group("ILLUSION_TXT", RankType::Illusion);
    // Both player boards share this shape and differ in the block, the list key, the number and
    // the title. The lambda appends to g by reference, so the order of the calls is the order of
    // the sub-lists.
    auto player = [&](const char* block, const char* listKey, long long type, const char* title) {
        const nlohmann::json& b = jsonField(answer, block);
        nlohmann::json entry = sub("PARADISE_THE_MOST_ATTACK", type, title, jsonField(b, listKey));
        if (whole(b, "my_rank") > 0)
            entry["myRank"] = {{"rank", b["my_rank"]}, {"damage", jsonField(b, "my_hurt")}};
        g["subList"].push_back(entry);
    };
    player("player_ranks", "player_infos", 1, "PARADISE_PERSON_RANK");
    // The board within the guild is added when the server sent its block; the general player board
    // and the guild board are added regardless.
    if (jsonField(answer, "players_in_guild").is_object())
        player("players_in_guild", "players", 2, "PARADISE_PERSON_IN_COMMUNITY_RANK");
    const nlohmann::json& guilds = jsonField(answer, "guild_ranks");
    nlohmann::json entry =
        sub("PARADISE_GUILD_DAMAGE", 3, "PARADISE_COMMUNITY_RANK", jsonField(guilds, "guild_infos"));
    const nlohmann::json& own = jsonField(guilds, "my_guild_info");
    // The own guild's place depends on my_guild_info being sent, not on the rank's value. Rank and
    // damage come from the outer block, name and icon from the guild record.
    if (own.is_object())
        entry["myRank"] = {{"rank", jsonField(guilds, "my_rank")},
                           {"guildDamage", jsonField(guilds, "my_hurt")},
                           {"name", jsonField(own, "name")},
                           {"icon", jsonField(own, "icon")}};
    g["subList"].push_back(entry);
    return g;
}

}  // namespace ozu
