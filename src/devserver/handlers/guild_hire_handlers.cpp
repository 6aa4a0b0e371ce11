// The heroes guild members post for hire: posting and recalling, the guild's hire list, and the
// hire itself, which the fight starts take (guildHire below).
//
// Tables:
//   guild_hire_posts  one row per posted hero: its owner, the owner's hero id, when it was posted and
//                     what hires of it have earned (`rent_award`, in mana). A robot member's hero
//                     keeps its record here; a player's comes from his heroes, so it is current.
//   guild_hires       each player's hires, one per owner and game day: the owner, the hero, the day.
//   fight_hires       the hired hero of a player's open fight, by the fight's start message, for the
//                     result to count.
//
// The posting earns by the whole hour (`award`), worked out when read; both incomes are paid in mana
// at the recall.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guild_hire.h"
#include "devserver/dev_guilds.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Lets a player offer his heroes for hire and lets guild mates take one into a fight for a mana
// fee. A post runs from rentHero until cancelRentHero or endGuildHirePosts, which pay out what it
// earned. For the hirer, guildHire turns the request into a checked GuildHire, checkHireTeam tests
// it against the team, and takeGuildHire charges the fee and books the hire. The fight hire
// functions keep a copy of the hired hero under player and kind. State lives in the three tables,
// and their primary keys carry the limits: one post per hero, one hire per owner and day, one held
// hero per kind.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS guild_hire_posts(owner_id INTEGER NOT NULL, partner_id INTEGER NOT NULL,
    rent_time INTEGER NOT NULL, rent_award INTEGER NOT NULL DEFAULT 0, record TEXT,
    PRIMARY KEY(owner_id, partner_id));
CREATE TABLE IF NOT EXISTS fight_hires(player_id INTEGER NOT NULL, kind INTEGER NOT NULL, record TEXT NOT NULL,
    PRIMARY KEY(player_id, kind));
CREATE TABLE IF NOT EXISTS guild_hires(player_id INTEGER NOT NULL, owner_id INTEGER NOT NULL,
    partner_id INTEGER NOT NULL, day INTEGER NOT NULL, time INTEGER NOT NULL,
    PRIMARY KEY(player_id, owner_id, day));
)sql";

// The march's campaign type, as the client sends it.
constexpr long long MARCH_RENT_TYPE = 7;
constexpr long long HERO_POSTED = 34018;
constexpr long long POST_LIMIT_REACHED = 34019;
constexpr long long RECALL_TOO_SOON = 34040;
constexpr long long NOT_POSTED = 34041;
constexpr long long ALREADY_HIRED_OWNER = 34042;
// The shared refusal for the player's own hero, an owner outside the guild, a hero not posted or
// no longer held, and a team that already has a hero of the same table id.
constexpr long long CANNOT_HIRE = 34043;

struct Post {
    long long ownerId = 0;
    long long partnerId = 0;
    long long rentTime = 0;
    long long rentAward = 0;
    nlohmann::json record;  // null for a player's hero
};

// Oldest post first, ties by partner id, so the lists built from it keep a stable order. A NULL
// record column becomes null and unreadable text a discarded value. Neither is an object, so
// heroOf falls back to the heroes table for both.
std::vector<Post> postsOf(DevStore& store, long long ownerId) {
    auto st = store.prepare(
        "SELECT owner_id, partner_id, rent_time, rent_award, record FROM guild_hire_posts WHERE owner_id = ? "
        "ORDER BY rent_time, partner_id");
    st.bind(1, ownerId);
    std::vector<Post> posts;
    while (st.step())
        posts.push_back(
            {st.integer(0), st.integer(1), st.integer(2), st.integer(3),
             st.isNull(4) ? nlohmann::json() : nlohmann::json::parse(st.text(4), nullptr, false)});
    return posts;
}

// Searches the owner's whole list and returns a copy, so the result stays usable after the row is
// deleted, as cancelRentHero needs.
std::optional<Post> postOf(DevStore& store, long long ownerId, long long partnerId) {
    for (Post& p : postsOf(store, ownerId))
        if (p.partnerId == partnerId) return p;
    return std::nullopt;
}

// The hero a post offers: the robot's kept record, or the owner's hero as it stands now; null when
// the owner no longer holds it.
nlohmann::json heroOf(DevStore& store, const Post& post) {
    nlohmann::json record = post.record;
    if (!record.is_object()) {
        auto st = store.prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, post.ownerId).bind(2, post.partnerId);
        if (!st.step()) return nullptr;
        record = nlohmann::json::parse(st.text(0), nullptr, false);
        if (!record.is_object()) return nullptr;
    }
    // A robot's kept record is seeded without ids, so both are set from the post. hireList passes
    // them on, and loadAllTeamHeros compares them with the march's hire.
    record["partner_id"] = post.partnerId;
    record["player_id"] = post.ownerId;
    return record;
}

// The division comes before the rates, so a started hour earns nothing: 7,199 seconds count as 1
// hour, 7,200 as 2. The present level prices the whole time, not the level at posting. A hero no
// longer held counts as level 1, which keeps the post payable, and a post time later than now
// gives 0 instead of a negative award.
long long postAward(DevStore& store, const Post& post, long long now) {
    const nlohmann::json hero = heroOf(store, post);
    const long long lev = hero.is_object() ? hero.value("lev", 1LL) : 1;
    return std::max(0LL, now - post.rentTime) / 3600 * HIRE_AWARD_PER_LEV_HOUR * lev;
}

nlohmann::json sentList(DevCall& call) {
    nlohmann::json list = nlohmann::json::array();
    for (const Post& p : postsOf(call.store(), call.player().id()))
        list.push_back({{"partner_id", p.partnerId},
                        {"rent_time", p.rentTime},
                        {"award", postAward(call.store(), p, call.now())},
                        {"rent_award", p.rentAward}});
    return list;
}

// A vip level with no number in the table gives 0, and then rentHero refuses even the first post.
long long postLimit(DevCall& call) {
    return static_cast<long long>(
        call.tables().table("vip").number(call.player().get("vip"), "num_mercenary").value_or(0));
}

long long hiresToday(DevCall& call) {
    auto st = call.store().prepare("SELECT COUNT(*) FROM guild_hires WHERE player_id = ? AND day = ?");
    st.bind(1, call.player().id()).bind(2, DevRules::dayOf(call.now()));
    // COUNT(*) yields a row even when nothing matches, so the step needs no check.
    st.step();
    return st.integer(0);
}

// The hero plays no part in the test: hiring one of an owner's heroes closes his others to this
// player until the game day changes.
bool hiredFromToday(DevCall& call, long long ownerId) {
    auto st =
        call.store().prepare("SELECT 1 FROM guild_hires WHERE player_id = ? AND owner_id = ? AND day = ?");
    st.bind(1, call.player().id()).bind(2, ownerId).bind(3, DevRules::dayOf(call.now()));
    return st.step();
}

nlohmann::json loadSentHeros(DevCall& call) {
    requireGuildMember(call);
    return {{"list", sentList(call)}};
}

nlohmann::json rentHero(DevCall& call) {
    const long long partnerId = call.whole("partner_id", range::ID);
    requireGuildMember(call);
    ownHero(call, partnerId);
    // Comes before the limit so that a repeated post gets its own answer, and before the insert
    // because the key of owner and hero would reject a second row.
    if (postOf(call.store(), call.player().id(), partnerId)) call.refuse(HERO_POSTED);
    // The new post must still fit: with a limit of 3, two posts allow another and three do not.
    if (static_cast<long long>(postsOf(call.store(), call.player().id()).size()) >= postLimit(call))
        call.refuse(POST_LIMIT_REACHED);
    // The record column stays NULL, which makes heroOf read the owner's live hero for this post.
    auto add = call.store().prepare(
        "INSERT INTO guild_hire_posts(owner_id, partner_id, rent_time, rent_award) VALUES(?, ?, ?, 0)");
    add.bind(1, call.player().id()).bind(2, partnerId).bind(3, call.now());
    add.run();
    return {{"rent_info", sentList(call)}};
}

// Both incomes go to the owner in mana; a hero he no longer holds may still be called back.
nlohmann::json cancelRentHero(DevCall& call) {
    const long long partnerId = call.whole("partner_id", range::ID);
    requireGuildMember(call);
    const std::optional<Post> post = postOf(call.store(), call.player().id(), partnerId);
    // The dereferences below depend on refuse not returning.
    if (!post) call.refuse(NOT_POSTED);
    // The lock ends exactly at RECALL_LOCK_SECONDS; one second less is still refused.
    if (call.now() - post->rentTime < RECALL_LOCK_SECONDS) call.refuse(RECALL_TOO_SOON);
    const long long award = postAward(call.store(), *post, call.now());
    call.player().add("mana", call.plus(award, post->rentAward));
    auto del = call.store().prepare("DELETE FROM guild_hire_posts WHERE owner_id = ? AND partner_id = ?");
    del.bind(1, call.player().id()).bind(2, partnerId);
    del.run();
    // The list is read after the delete, so it no longer holds the recalled hero. The two incomes
    // are reported apart although they were paid as one sum: an award of 120 and fees of 80 add
    // 200 mana.
    return {{"rent_list", sentList(call)},
            {"partner_id", partnerId},
            {"award", award},
            {"rent_award", post->rentAward}};
}

// The guild mates' posted heroes, each with its owner's card and fee; an owner the player hired
// from today is not for hire again.
nlohmann::json hireList(DevCall& call, long long guildId) {
    nlohmann::json list = nlohmann::json::array();
    for (long long owner : guildMemberIds(call.store(), guildId)) {
        if (owner == call.player().id()) continue;
        const std::vector<Post> posts = postsOf(call.store(), owner);
        if (posts.empty()) continue;
        const nlohmann::json card = guildMemberCard(call, owner);
        // Asked once per owner, because one hire today covers all his posts.
        const bool taken = hiredFromToday(call, owner);
        for (const Post& p : posts) {
            nlohmann::json hero = heroOf(call.store(), p);
            // A post whose owner no longer holds the hero is left out, though its row stays until
            // it is recalled or ended.
            if (!hero.is_object()) continue;
            hero["player_name"] = card.value("name", "");
            hero["player_lev"] = card.value("lev", 1);
            hero["player_avatar_id"] = card.value("avatar_id", 0);
            hero["player_avatar_frame_id"] = card.value("avatar_frame_id", 0);
            // The same function sets the charge in takeGuildHire, so the shown price and the paid
            // one follow one rule.
            hero["rent_need_mana"] = rentFee(hero);
            // A taken owner's heroes stay in the list and are only marked as not for hire.
            hero["can_rent"] = !taken;
            list.push_back(std::move(hero));
        }
    }
    return list;
}

nlohmann::json loadAllTeamHeros(DevCall& call) {
    call.optionalWhole("load_place", range::FLAG);
    const std::optional<long long> rentType =
        call.optionalWhole("rent_type", {MARCH_RENT_TYPE, MARCH_RENT_TYPE});
    call.optionalWhole("rent_count", {0, range::COUNT.hi});
    if (!DevRules(call.tables()).isFuncOpen(call.player(), GUILD_FUNCTION_ID))
        call.refuse(code::LEVEL_TOO_LOW);
    // A player in no guild is offered nobody; every stage asks, so it is no refusal.
    auto member = call.store().prepare("SELECT guild_id FROM guild_members WHERE player_id = ?");
    member.bind(1, call.player().id());
    nlohmann::json partners = member.step() ? hireList(call, member.integer(0)) : nlohmann::json::array();
    // The hero the running march has hired goes along again without a fee.
    if (rentType) {
        auto march = call.store().prepare(
            "SELECT json_extract(record, '$.rent.player_id'), json_extract(record, '$.rent.partner_id') FROM "
            "marches "
            "WHERE player_id = ?");
        march.bind(1, call.player().id());
        // A march without a hire yields NULL here. The step must come first, since the columns can
        // be read only once there is a row, and held guards the reads in the loop in the same way.
        const bool held = march.step() && !march.isNull(0);
        for (auto& hero : partners) {
            const bool mine = held && hero.value("player_id", 0LL) == march.integer(0) &&
                              hero.value("partner_id", 0LL) == march.integer(1);
            hero["have_rent"] = mine;
            // The booking of the march's hire makes hireList mark this hero as taken for the day,
            // so the mark is lifted for this one hero; the same owner's others keep theirs.
            if (mine) hero["can_rent"] = true;
        }
    }
    // The count comes from today's bookings; the rent_count sent with the request is not used.
    nlohmann::json answer = {{"partners", std::move(partners)}, {"rent_count", hiresToday(call)}};
    if (rentType) answer["rent_type"] = *rentType;
    return answer;
}

// The heroes the player may not post: those posted already.
nlohmann::json usedPartners(DevCall& call) {
    nlohmann::json ids = nlohmann::json::array();
    for (const Post& p : postsOf(call.store(), call.player().id())) ids.push_back(p.partnerId);
    return {{"used_partners", std::move(ids)}};
}

}  // namespace

// A missing level or one below 1 is charged as level 1, so the level factor cannot make a hire
// free or turn the fee negative. A level 30 hero costs 30 times HIRE_FEE_PER_LEV.
long long rentFee(const nlohmann::json& hero) {
    return HIRE_FEE_PER_LEV * std::max(1LL, hero.value("lev", 1LL));
}

// Only reads and checks: nothing is charged or booked until takeGuildHire. An empty result means
// that no hire was asked for, while a hire that cannot be had ends in a refusal.
std::optional<GuildHire> guildHire(DevCall& call) {
    const std::optional<long long> owner = call.optionalWhole("rent_player_id", range::ID_OR_NONE);
    const std::optional<long long> partner = call.optionalWhole("rent_formation", range::ID_OR_NONE);
    // Zero and absent mean the same. Both missing is a fight without a hire; one without the other
    // is a malformed request.
    if (owner.value_or(0) == 0 && partner.value_or(0) == 0) return std::nullopt;
    if (owner.value_or(0) == 0 || partner.value_or(0) == 0) call.refuse(code::BAD_REQUEST);
    const GuildMembership me = requireGuildMember(call);
    if (*owner == call.player().id()) call.refuse(CANNOT_HIRE);
    const std::vector<long long> mates = guildMemberIds(call.store(), me.guildId);
    if (std::find(mates.begin(), mates.end(), *owner) == mates.end()) call.refuse(CANNOT_HIRE);
    const std::optional<Post> post = postOf(call.store(), *owner, *partner);
    if (!post) call.refuse(CANNOT_HIRE);
    nlohmann::json hero = heroOf(call.store(), *post);
    if (!hero.is_object()) call.refuse(CANNOT_HIRE);
    // Needed before takeGuildHire, whose insert would break the key of player, owner and day on a
    // second hire.
    if (hiredFromToday(call, *owner)) call.refuse(ALREADY_HIRED_OWNER);
    return GuildHire{*owner, *partner, std::move(hero)};
}

void checkHireTeam(DevCall& call, const std::vector<long long>& team, const GuildHire& hire) {
    // The hired hero takes a seat too, so a team already at TEAM_SIZE has no room for him.
    if (team.size() + 1 > TEAM_SIZE) call.refuse(code::BAD_REQUEST);
    const long long kind = hire.hero.value("table_id", 0LL);
    for (long long id : team) {
        auto st = call.store().prepare("SELECT table_id FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, call.player().id()).bind(2, id);
        // Compares the kind of hero, not the id, because ids are counted per owner. An id the
        // player holds no hero for is passed over here.
        if (st.step() && st.integer(0) == kind) call.refuse(CANNOT_HIRE);
    }
}

// Expects a hire that guildHire has passed, since it checks only the mana, and does so before the
// first write.
void takeGuildHire(DevCall& call, const GuildHire& hire) {
    const long long fee = rentFee(hire.hero);
    DevPlayer& p = call.player();
    if (p.get("mana") < fee) call.refuse(code::NOT_ENOUGH_MANA);
    p.add("mana", -fee);
    // The fee goes onto the post, not to the owner's mana; he receives it when the post is
    // recalled or ended.
    auto book = call.store().prepare(
        "UPDATE guild_hire_posts SET rent_award = rent_award + ? WHERE owner_id = ? AND partner_id = ?");
    book.bind(1, fee).bind(2, hire.ownerId).bind(3, hire.partnerId);
    book.run();
    auto add = call.store().prepare(
        "INSERT INTO guild_hires(player_id, owner_id, partner_id, day, time) VALUES(?, ?, ?, ?, ?)");
    add.bind(1, p.id()).bind(2, hire.ownerId).bind(3, hire.partnerId).bind(4, DevRules::dayOf(call.now()));
    add.bind(5, call.now());
    add.run();
}

void holdFightHire(DevCall& call, int kind, const std::optional<GuildHire>& hire) {
    // Clears the last fight's hero even when no hire follows, so that it cannot count for this
    // fight. It also frees the key of player and kind for the insert.
    dropFightHire(call, kind);
    if (!hire) return;
    auto st = call.store().prepare("INSERT INTO fight_hires(player_id, kind, record) VALUES(?, ?, ?)");
    // The hero is stored as he stands now, so later changes by his owner or a recall of the post
    // do not reach the open fight.
    st.bind(1, call.player().id()).bind(2, static_cast<long long>(kind)).bind(3, hire->hero.dump());
    st.run();
}

// Null stands both for no held hero and for a record that cannot be read as an object.
nlohmann::json heldFightHire(DevCall& call, int kind) {
    auto st = call.store().prepare("SELECT record FROM fight_hires WHERE player_id = ? AND kind = ?");
    st.bind(1, call.player().id()).bind(2, static_cast<long long>(kind));
    if (!st.step()) return nullptr;
    nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
    return record.is_object() ? record : nlohmann::json();
}

void dropFightHire(DevCall& call, int kind) {
    auto st = call.store().prepare("DELETE FROM fight_hires WHERE player_id = ? AND kind = ?");
    st.bind(1, call.player().id()).bind(2, static_cast<long long>(kind));
    st.run();
}

// Pays out without the recall lock that cancelRentHero applies. The sum is taken before the rows
// go, because it needs each post's time and fees.
void endGuildHirePosts(DevCall& call, long long ownerId) {
    const std::vector<Post> posts = postsOf(call.store(), ownerId);
    if (posts.empty()) return;
    long long earned = 0;
    for (const Post& post : posts)
        earned = call.plus(earned, call.plus(postAward(call.store(), post, call.now()), post.rentAward));
    auto del = call.store().prepare("DELETE FROM guild_hire_posts WHERE owner_id = ?");
    del.bind(1, ownerId);
    del.run();
    // The calling player is credited through the call's own object. Another owner is loaded and
    // saved here; if he has no player record, his posts still go and nothing is paid.
    if (ownerId == call.player().id()) {
        call.player().add("mana", earned);
    } else if (std::optional<DevPlayer> owner = DevPlayer::load(call.store(), ownerId)) {
        owner->add("mana", earned);
        owner->save(call.store());
    }
}

void seedGuildHire(DevCall& call, long long ownerId, std::size_t seeded) {
    const std::vector<long long> heroes = robotHeroes(call);
    // Also keeps the modulo below from dividing by zero.
    if (heroes.empty()) return;
    const DevTable& table = call.tables().table("battle_partner");
    for (std::size_t k = 0; k < 2; ++k) {
        // Spreads the picks by the seed number: with 20 heroes and seeded 2, the indexes are 24 %
        // 20 = 4 and 27 % 20 = 7, at levels 32 and 36. A very short list can give the same hero
        // twice, which the separate partner ids 1 and 2 allow.
        const long long tableId = heroes[(seeded * 7 + k * 3 + 10) % heroes.size()];
        const nlohmann::json record = {
            {"table_id", tableId},
            {"star", static_cast<long long>(table.number(tableId, "star").value_or(1))},
            {"lev", 30 + static_cast<long long>(k * 4 + seeded)},
            {"color", 3 + static_cast<long long>(k)},
            {"exp", 0},
            {"equips", nlohmann::json::array()},
            {"skills", NEW_HERO_SKILLS}};
        // An existing post is left as it is, so seeding the same owner again does not reset its
        // time or fees.
        auto add = call.store().prepare(
            "INSERT OR IGNORE INTO guild_hire_posts(owner_id, partner_id, rent_time, rent_award, record) "
            "VALUES(?, ?, ?, 0, ?)");
        // The posts start 3 hours and 3 hours 10 minutes back, so both have 3 whole hours earned
        // at once, and the second, being older, is listed first.
        add.bind(1, ownerId)
            .bind(2, static_cast<long long>(k + 1))
            .bind(3, call.now() - 3 * 3600 - static_cast<long long>(k) * 600)
            .bind(4, record.dump());
        add.run();
    }
}

void registerGuildHireHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_SENT_HEROS, loadSentHeros);
    r.handle(mid::RENT_HERO, rentHero);
    r.handle(mid::CANCEL_RENT_HERO, cancelRentHero);
    r.handle(mid::LOAD_ALL_TEAM_HEROS, loadAllTeamHeros);
    r.handle(mid::LOAD_USED_PARTNER, usedPartners);
}

}  // namespace ozu::dev
