/*
 * Loads, creates and updates the session player's heroes, each a JSON record in a row of the
 * heroes table, and works out levels and chapter progress. A change takes three steps: ownHero
 * loads the record, gainHeroExp or a caller edits it in memory, and storeHero writes it back
 * whole. The level rules share one source, the running totals that completed reads, bounded by
 * heroCap. A failed lookup of a hero ends in call.refuse, and the code after it counts on not
 * being reached.
 */
#include "devserver/dev_heroes.h"

#include <algorithm>

#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// The running total at which a level is finished, not the experience of that level alone. A level
// the table lacks reads 0, which gainHeroExp takes as the end of the climb.
long long completed(DevCall& call, long long lev) {
    return static_cast<long long>(call.tables().table("partner_exp").number(lev, "total_exp").value_or(0));
}

}  // namespace

std::vector<long long> robotHeroes(DevCall& call) {
    std::vector<long long> ids;
    const DevTable& partners = call.tables().table("partner");
    const DevTable& battle = call.tables().table("battle_partner");
    for (const std::string& id : partners.ids())
        if (partners.number(id, "is_call").value_or(0) == 1 && battle.has(id)) ids.push_back(std::stoll(id));
    return ids;
}

nlohmann::json ownHero(DevCall& call, long long partnerId) {
    auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
    st.bind(1, call.player().id()).bind(2, partnerId);
    if (!st.step()) call.refuse(code::NO_SUCH_HERO);
    // With exceptions switched off, unreadable text gives a discarded value, which the object test
    // below refuses too.
    nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
    if (!record.is_object()) call.refuse(code::UNKNOWN);
    // Set again at each load from the row's own keys, so the copies storeHero writes into the JSON
    // do not matter.
    record["partner_id"] = partnerId;
    record["player_id"] = call.player().id();
    return record;
}

void storeHero(DevCall& call, long long partnerId, const nlohmann::json& record) {
    auto up = call.store().prepare("UPDATE heroes SET record = ? WHERE player_id = ? AND partner_id = ?");
    up.bind(1, record.dump()).bind(2, call.player().id()).bind(3, partnerId);
    up.run();
}

nlohmann::json createHero(DevCall& call, long long tableId) {
    const DevTable& heroes = call.tables().table("battle_partner");
    if (!heroes.has(tableId)) call.refuse(code::NO_SUCH_HERO);
    nlohmann::json record = {{"table_id", tableId},
                             {"star", static_cast<long long>(heroes.number(tableId, "star").value_or(1))},
                             {"lev", 1},
                             {"color", 1},
                             {"exp", 0},
                             {"equips", nlohmann::json::array()},
                             {"skills", NEW_HERO_SKILLS}};
    auto st = call.store().prepare("INSERT INTO heroes(player_id, table_id, record) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, tableId).bind(3, record.dump());
    st.run();
    // Read straight after the insert, before another insert can replace it. The stored text was
    // dumped earlier and lacks both ids.
    record["partner_id"] = call.store().lastInsertId();
    record["player_id"] = call.player().id();
    return record;
}

bool ownsHeroOf(DevCall& call, long long tableId) {
    auto st = call.store().prepare("SELECT 1 FROM heroes WHERE player_id = ? AND table_id = ?");
    st.bind(1, call.player().id()).bind(2, tableId);
    return st.step();
}

long long heroExpFloor(DevCall& call, long long lev) {
    return lev > 1 ? completed(call, lev - 1) : 0;
}

long long heroLevelCap(DevCall& call) {
    const long long playerLev = call.player().get("lev", 1);
    return static_cast<long long>(call.tables().table("player").number(playerLev, "hero_lev").value_or(0));
}

namespace {

// A hero already above the player's cap keeps its own level as the bound: level 12 under a cap of
// 10 gives 12, so gainHeroExp does not pull it down.
long long heroCap(DevCall& call, const nlohmann::json& record) {
    return std::max(heroLevelCap(call), record.value("lev", 1LL));
}

}  // namespace

long long heroExpRoom(DevCall& call, const nlohmann::json& record) {
    return std::max(0LL, completed(call, heroCap(call, record)) - record.value("exp", 0LL));
}

bool heroAtCap(DevCall& call, const nlohmann::json& record) {
    return heroExpRoom(call, record) == 0;
}

// Changes the record in memory; the caller stores it. With totals of 100, 250 and 450 for levels 1
// to 3 and a cap of 3, a level 1 hero holding 80 that gains 200 reaches 280: it passes 100 and
// 250, stops before 450 and ends at level 3.
void gainHeroExp(DevCall& call, nlohmann::json& record, long long gain) {
    long long lev = record.value("lev", 1LL);
    const long long cap = heroCap(call, record);
    const long long total =
        std::clamp(record.value("exp", 0LL) + std::max(0LL, gain), 0LL, completed(call, cap));
    for (long long n = lev; n <= cap; ++n) {
        const long long need = completed(call, n);
        if (need <= 0 || need > total) break;
        // At the cap, min holds the level there even when the total has completed it.
        lev = std::min(n + 1, cap);
    }
    record["lev"] = lev;
    record["exp"] = total;
}

namespace {

// The stars the player holds on the stages of a chapter's list ("normal" or "super").
long long chapterStars(DevCall& call, long long chapter, std::string_view list) {
    const auto stages =
        splitNumbers(call.tables().table("chapter").text(std::to_string(chapter), list).value_or(""));
    long long stars = 0;
    for (long long stage : stages) {
        auto st = call.store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
        st.bind(1, call.player().id()).bind(2, stage);
        if (st.step()) stars += st.integer(0);
    }
    return stars;
}

}  // namespace

nlohmann::json chapterInfo(DevCall& call) {
    const DevPlayer& p = call.player();
    const long long normalChapter = p.get("normal_chapter_id", 1);
    // 0 stands for no chapter of this kind yet; the star count below then skips its lookup.
    const long long superChapter = p.get("super_chapter_id", 0);
    return {{"normal_chapter_id", normalChapter},
            {"normal_campaign_id", p.get("normal_campaign_id", FIRST_STAGE)},
            {"super_chapter_id", superChapter},
            {"super_campaign_id", p.get("super_campaign_id", 0)},
            {"normal_stars", chapterStars(call, normalChapter, "normal")},
            {"normal_bonus_id", p.get("normal_bonus_id", 0)},
            {"super_stars", superChapter > 0 ? chapterStars(call, superChapter, "super") : 0},
            {"super_bonus_id", p.get("super_bonus_id", 0)}};
}

}  // namespace ozu::dev
