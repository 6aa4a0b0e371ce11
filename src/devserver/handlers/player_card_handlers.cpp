// Player cards: the owner's introduction, showcase, show types and hidden pages, the praises of a
// card, the comments on it and their praises, and the uploaded card picture.
//
// Tables:
//   player_cards      one row per player: introduction, showcase ids, show types, hidden pages,
//                     the picture's path and MD5, when the card began.
//   card_praises      who praised whose card, once each.
//   card_comments     the comments on a card, in the order written.
//   comment_praises   who praised which comment, once each.
//   card_pictures     the uploaded pictures under their MD5.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include "app/net/message_ids.h"
#include "devserver/dev_avatars.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guilds.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_mode_records.h"
#include "devserver/dev_numbers.h"
#include "devserver/dev_player.h"
#include "devserver/dev_ranks.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace player_card {

// Answers the player card requests: each handler reads its parameters through DevCall, refuses
// what breaks a rule, then reads or writes the store and returns the new state as JSON. The code
// after a refusal relies on refuse not returning. A card row is made on first use by loadCard,
// which the writers also go through, because their UPDATE would otherwise match no row. Showcase,
// show types and hidden pages are kept as JSON arrays of integers in text columns, while heroes,
// arena records and player fields are looked up afresh for each answer. Handlers that take another
// player's id check it with owner before they load that card, so no row is begun for an id without
// a player.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS player_cards(player_id INTEGER PRIMARY KEY, intro TEXT NOT NULL DEFAULT '',
    show_case TEXT NOT NULL DEFAULT '[]', show_types TEXT NOT NULL DEFAULT '[]',
    hide_types TEXT NOT NULL DEFAULT '[]', avatar_path TEXT NOT NULL DEFAULT '',
    avatar_md5 TEXT NOT NULL DEFAULT '', create_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS card_praises(player_id INTEGER NOT NULL, from_id INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(player_id, from_id));
CREATE TABLE IF NOT EXISTS card_comments(comment_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL, from_id INTEGER NOT NULL, content TEXT NOT NULL, time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS card_comments_by_card ON card_comments(player_id);
CREATE TABLE IF NOT EXISTS comment_praises(comment_id INTEGER NOT NULL, from_id INTEGER NOT NULL,
    PRIMARY KEY(comment_id, from_id));
CREATE TABLE IF NOT EXISTS card_pictures(md5 TEXT PRIMARY KEY, kind TEXT NOT NULL, hex TEXT NOT NULL);
)sql";

// Message codes of the player cards (rows of the message table).
constexpr long long NO_SUCH_PLAYER = 38501;
// Refused to visitors only; the owner still opens a page they have hidden.
constexpr long long PAGE_HIDDEN = 38502;
// Shared by card praises and comment praises.
constexpr long long ALREADY_PRAISED = 38503;
// Applies to praising a card; writing a comment on one's own card is allowed.
constexpr long long OWN_CARD = 38504;
constexpr long long TEXT_TOO_LONG = 38505;
// Two showcase heroes with the same table_id, even when their partner_id differs.
constexpr long long KIND_TWICE = 38507;
// Also the answer when the comment exists but stands on another card than the request names.
constexpr long long NO_SUCH_COMMENT = 38508;
// Deleting is open to the comment's writer and to the card's owner; anyone else gets this.
constexpr long long NOT_YOURS = 38509;
constexpr long long BLOCKED_BY_OWNER = 38510;
// Covers an empty upload, one over MOST_PICTURE and one that is neither PNG nor JPEG.
constexpr long long PICTURE_INVALID = 38511;

// The card pages (sub_type).
constexpr long long PAGE_MAIN = 1;
constexpr long long PAGE_HISTORY = 2;
constexpr long long PAGE_BATTLE_RECORD = 3;
constexpr long long PAGE_SPACE = 4;

// A saved showcase is padded with zeros to this length, and an answer has this many slots whatever
// is stored.
constexpr std::size_t SLOTS = 6;
constexpr std::size_t MOST_SHOW_TYPES = 2;
constexpr std::size_t MOST_TEXT = 100;
constexpr std::size_t MOST_BEST = 3;
// Used when the misc table gives no page size or one below 1.
constexpr long long DEFAULT_PAGE = 10;
// The upper bound of the page length a client may ask for in the praise and comment lists.
constexpr long long MOST_PAGE = 100;
// 1,048,576 bytes of picture. The table keeps it as hex, so the largest one takes 2,097,152
// characters there.
constexpr std::size_t MOST_PICTURE = 1u << 20;

// The show types whose values the store knows.
constexpr long long SHOW_AVATAR_FRAMES = 1002;
constexpr long long SHOW_AVATARS = 1003;
constexpr long long SHOW_ARENA_BEST = 1004;
constexpr long long SHOW_POWER_PLACE = 1005;
constexpr long long SHOW_CREATE_TIME = 1006;

// Parsing runs with exceptions off, so broken text comes back as a discarded value and yields the
// fallback. The fallback also sets the expected type: with an empty array as fallback, "[1,2]" is
// kept and "{}" becomes []. Only the outer type is checked, not the elements.
nlohmann::json parsedOr(const std::string& text, nlohmann::json fallback) {
    nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
    return v.is_discarded() || v.type() != fallback.type() ? fallback : v;
}

// One player_cards row in memory. The readers take the elements of the three lists as integers
// with get<long long>, so whatever writes these columns must store integers only.
struct Card {
    std::string intro;
    nlohmann::json showCase = nlohmann::json::array();
    nlohmann::json showTypes = nlohmann::json::array();
    nlohmann::json hideTypes = nlohmann::json::array();
    std::string avatarPath, avatarMd5;
    long long createTime = 0;
};

// A player's card, begun now when the player has none yet.
Card loadCard(DevCall& call, long long playerId) {
    {
        // An existing row is left as it is, so create_time stays at the moment the card was first
        // loaded, by its owner or by a visitor. The block ends this statement's lifetime before
        // the row is read back.
        auto st =
            call.store().prepare("INSERT OR IGNORE INTO player_cards(player_id, create_time) VALUES(?, ?)");
        st.bind(1, playerId).bind(2, call.now());
        st.run();
    }
    auto st = call.store().prepare(
        "SELECT intro, show_case, show_types, hide_types, avatar_path, avatar_md5, create_time FROM "
        "player_cards WHERE player_id = ?");
    st.bind(1, playerId);
    Card c;
    if (!st.step()) return c;
    c.intro = st.text(0);
    c.showCase = parsedOr(st.text(1), nlohmann::json::array());
    c.showTypes = parsedOr(st.text(2), nlohmann::json::array());
    c.hideTypes = parsedOr(st.text(3), nlohmann::json::array());
    c.avatarPath = st.text(4);
    c.avatarMd5 = st.text(5);
    c.createTime = st.integer(6);
    return c;
}

// The SQL must take the new value as its first parameter and the player id as its second. loadCard
// is called for its insert alone; its result is dropped.
void saveColumn(DevCall& call, long long playerId, const char* sql, const std::string& value) {
    loadCard(call, playerId);
    auto st = call.store().prepare(sql);
    st.bind(1, value).bind(2, playerId);
    st.run();
}

// The query must yield a number in its first column and have a second placeholder exactly when b
// is given. On tables keyed by both ids the result is 0 or 1, which is why some answers use it
// directly as a flag.
long long count(DevCall& call, const char* sql, long long a, std::optional<long long> b = std::nullopt) {
    auto st = call.store().prepare(sql);
    st.bind(1, a);
    if (b) st.bind(2, *b);
    return st.step() ? st.integer(0) : 0;
}

// Several handlers drop the result and call this only to refuse an unknown player.
DevPlayer owner(DevCall& call, long long playerId) {
    std::optional<DevPlayer> p = DevPlayer::load(call.store(), playerId);
    if (!p) call.refuse(NO_SUCH_PLAYER);
    return std::move(*p);
}

// The card asked for: the viewer's own without `to_player_id`.
long long cardOwnerId(DevCall& call) {
    return call.optionalWhole("to_player_id", range::ID).value_or(call.player().id());
}

// A player whose guild_id is set but for whom guildBadge returns no object is shown as guildless:
// id 0, empty name, icon 0. The three guild fields therefore change together.
nlohmann::json playerInfo(DevCall& call, const DevPlayer& p) {
    const long long guildId = p.get("guild_id");
    const nlohmann::json badge = guildId > 0 ? guildBadge(call.store(), guildId) : nlohmann::json();
    const bool inGuild = badge.is_object();
    return {{"player_id", p.id()},
            {"player_name", p.text("player_name")},
            {"lev", p.get("lev", 1)},
            {"exp", p.get("exp")},
            {"avatar_id", p.get("avatar_id")},
            {"avatar_frame_id", p.get("avatar_frame_id")},
            {"guild_id", inGuild ? guildId : 0},
            {"guild_name", inGuild ? badge.value("name", "") : ""},
            {"guild_icon", inGuild ? badge.value("icon", 0LL) : 0}};
}

// A hero of the player's as a showcase slot; empty when the player no longer has it.
nlohmann::json slotOf(DevCall& call, long long playerId, long long partnerId) {
    // Zero marks an empty slot. The empty object is also the answer for a hero that is gone, and
    // callers test for it with empty().
    if (partnerId <= 0) return nlohmann::json::object();
    auto st =
        call.store().prepare("SELECT table_id, record FROM heroes WHERE player_id = ? AND partner_id = ?");
    st.bind(1, playerId).bind(2, partnerId);
    if (!st.step()) return nlohmann::json::object();
    // Fields absent from the hero's record, or a record that is not a JSON object, read as level,
    // star and color 1. The table_id comes from its own column, not from the record.
    const nlohmann::json hero = parsedOr(st.text(1), nlohmann::json::object());
    return {{"partner_id", partnerId},
            {"table_id", st.integer(0)},
            {"lev", hero.value("lev", 1LL)},
            {"star", hero.value("star", 1LL)},
            {"color", hero.value("color", 1LL)}};
}

// Positions are kept. A stored [7,0,9] gives hero 7 in the first slot and hero 9 in the third,
// with empty objects in the other four; a new card with [] gives six empty objects.
nlohmann::json showCaseOf(DevCall& call, long long playerId, const Card& card) {
    nlohmann::json slots = nlohmann::json::array();
    for (std::size_t i = 0; i < SLOTS; ++i) {
        const long long id = i < card.showCase.size() ? card.showCase[i].get<long long>() : 0;
        slots.push_back(slotOf(call, playerId, id));
    }
    return slots;
}

// The card must be the one of playerId, since the creation time is taken from it while the other
// values are looked up by the id. A type without a case here is still valid and reads as 0.
long long showTypeValue(DevCall& call, long long playerId, const Card& card, long long type) {
    switch (type) {
        case SHOW_CREATE_TIME:
            return card.createTime;
        case SHOW_POWER_PLACE:
            return powerPlace(call, playerId);
        case SHOW_ARENA_BEST:
            // A player without an arena record, or with a record that has no best rank, gets 0.
            if (std::optional<nlohmann::json> arena = loadModeRecord(call.store(), "arena_players", playerId))
                return arena->value("best_rank", 0LL);
            return 0;
        case SHOW_AVATARS:
        case SHOW_AVATAR_FRAMES: {
            std::optional<DevPlayer> p = DevPlayer::load(call.store(), playerId);
            if (!p) return 0;
            return type == SHOW_AVATARS ? ownedAvatarCount(call, *p) : ownedFrameCount(call, *p);
        }
        default:
            return 0;
    }
}

// JSON keys are text, and nlohmann's default object sorts them, so the order in which the types
// were chosen is not carried over: [1006,1003] comes out with "1003" before "1006".
nlohmann::json showTypesOf(DevCall& call, long long playerId, const Card& card) {
    nlohmann::json map = nlohmann::json::object();
    for (const nlohmann::json& t : card.showTypes)
        map[std::to_string(t.get<long long>())] = showTypeValue(call, playerId, card, t.get<long long>());
    return map;
}

// The direction matters: true when `who` has put `whom` on their list, not the other way round.
// Callers pass the card's owner first and the viewer or writer second.
bool blocks(DevCall& call, long long who, long long whom) {
    return count(call, "SELECT COUNT(*) FROM black_lists WHERE player_id = ? AND blocked_id = ?", who, whom) >
           0;
}

// Heroes of the arena defence in formation order. Entries that are not integers, empty places and
// heroes the player no longer has are dropped, so the list can be shorter than the formation.
nlohmann::json defenceInfo(DevCall& call, long long playerId) {
    nlohmann::json out = nlohmann::json::array();
    std::optional<nlohmann::json> arena = loadModeRecord(call.store(), "arena_players", playerId);
    if (!arena) return out;
    for (const nlohmann::json& id : arena->value("defence_formation", nlohmann::json::array())) {
        if (!id.is_number_integer()) continue;
        const nlohmann::json slot = slotOf(call, playerId, id.get<long long>());
        if (slot.empty()) continue;
        out.push_back({{"table_id", slot["table_id"]}, {"star", slot["star"]}, {"color", slot["color"]}});
    }
    return out;
}

// The table value is a double and is cut down to a whole number: 12.7 gives 12, while 0.5 gives
// DEFAULT_PAGE. The result is therefore at least 1.
long long pageSize(DevCall& call) {
    const double size = call.tables().misc("personCommentEveryPageMsgNum").value_or(DEFAULT_PAGE);
    return size >= 1 ? static_cast<long long>(size) : DEFAULT_PAGE;
}

// The statement must already stand on a row selected with COMMENT_COLUMNS, whose column order the
// indexes 0 to 4 follow; change both together. The player_id in the answer is the writer's, not
// the card owner's. A comment whose writer cannot be loaded is still shown, with an empty name and
// level 1.
nlohmann::json commentRecord(DevCall& call, DevStatement& st) {
    const long long id = st.integer(0), from = st.integer(1);
    std::optional<DevPlayer> writer = DevPlayer::load(call.store(), from);
    return {{"comment_id", id},
            {"player_id", from},
            {"player_name", writer ? writer->text("player_name") : ""},
            {"lev", writer ? writer->get("lev", 1) : 1},
            {"avatar_id", writer ? writer->get("avatar_id") : 0},
            {"avatar_frame_id", writer ? writer->get("avatar_frame_id") : 0},
            {"content", st.text(2)},
            {"time", st.integer(3)},
            {"praise_num", st.integer(4)},
            {"is_has_praise",
             count(call, "SELECT COUNT(*) FROM comment_praises WHERE comment_id = ? AND from_id = ?", id,
                   call.player().id())}};
}

// The start of a query that the users complete with a WHERE clause, hence the space at the end.
// The praises are counted by the subquery on each read, so no stored counter has to be kept in
// step. SQLite lets the alias be used in WHERE, which bestComments relies on.
const char* COMMENT_COLUMNS =
    "SELECT c.comment_id, c.from_id, c.content, c.time, (SELECT COUNT(*) FROM comment_praises p WHERE "
    "p.comment_id = c.comment_id) AS praises FROM card_comments c ";

// The most praised comments (at least one praise), the earlier first among equals.
nlohmann::json bestComments(DevCall& call, long long cardId) {
    nlohmann::json out = nlohmann::json::array();
    // With praises 3, 5, 3, 0 and 1 on comments 1 to 5, the result is 2, 1, 3: comment 4 has none,
    // and comment 5 falls to the limit.
    auto st =
        call.store().prepare(std::string(COMMENT_COLUMNS) +
                             "WHERE c.player_id = ? AND praises > 0 ORDER BY praises DESC, c.comment_id "
                             "LIMIT ?");
    st.bind(1, cardId).bind(2, static_cast<long long>(MOST_BEST));
    while (st.step()) out.push_back(commentRecord(call, st));
    return out;
}

// Lets commentPage leave out the comments already shown as best.
std::set<long long> idsOf(const nlohmann::json& comments) {
    std::set<long long> ids;
    for (const nlohmann::json& c : comments) ids.insert(c["comment_id"].get<long long>());
    return ids;
}

// The ordinary comments (the best ones left out), newest first, from `start`.
nlohmann::json commentPage(DevCall& call, long long cardId, long long start, long long offset) {
    // The best comments are worked out again for each page, so `start` counts ordinary comments
    // only and the caller need not allow for the best ones.
    const std::set<long long> best = idsOf(bestComments(call, cardId));
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(std::string(COMMENT_COLUMNS) +
                                   "WHERE c.player_id = ? ORDER BY c.comment_id DESC");
    st.bind(1, cardId);
    long long at = 0;
    // Here `offset` is the page length, not a position; reading stops once that many records are
    // collected.
    while (st.step() && static_cast<long long>(out.size()) < offset) {
        // The best ones are passed over before the position is counted. With comments 9 down to 1,
        // best 8 and 5, start 2 and offset 3, the ordinary ones are 9, 7, 6, 4, 3, 2, 1; 9 and 7
        // are skipped and 6, 4, 3 returned.
        if (best.count(st.integer(0))) continue;
        if (at++ < start) continue;
        out.push_back(commentRecord(call, st));
    }
    return out;
}

// The first page of comments together with the best ones. comment_num counts both kinds: a card
// with 12 comments, 3 of them best, and a page size of 10 lists 9 ordinary comments and reports
// 12.
nlohmann::json spacePage(DevCall& call, long long cardId) {
    return {{"best_comments", bestComments(call, cardId)},
            {"comment_list", commentPage(call, cardId, 0, pageSize(call))},
            {"comment_num", count(call, "SELECT COUNT(*) FROM card_comments WHERE player_id = ?", cardId)}};
}

bool hidden(const Card& card, long long page) {
    return std::any_of(card.hideTypes.begin(), card.hideTypes.end(),
                       [page](const nlohmann::json& p) { return p.get<long long>() == page; });
}

nlohmann::json cardInfo(DevCall& call) {
    const long long viewer = call.player().id();
    const long long id = cardOwnerId(call);
    const long long page = call.optionalWhole("sub_type", range::ID).value_or(PAGE_MAIN);
    const DevPlayer p = owner(call, id);
    const Card card = loadCard(call, id);
    // The owner sees every page of their own card, and the main page is open to all.
    if (id != viewer && page != PAGE_MAIN && hidden(card, page)) call.refuse(PAGE_HIDDEN);
    switch (page) {
        case PAGE_HISTORY:
            // No arena keeps a history the card could show yet.
            return {{"arena_performance", nlohmann::json::object()},
                    {"region_arena_performance", nlohmann::json::object()},
                    {"super_arena_performance", nlohmann::json::object()}};
        case PAGE_BATTLE_RECORD:
            return {{"arena_records", nlohmann::json::array()},
                    {"region_arena_records", {{"records", nlohmann::json::array()}}},
                    {"super_arena_records", nlohmann::json::array()}};
        case PAGE_SPACE:
            return spacePage(call, id);
        // PAGE_MAIN and any number without a page of its own both get the main answer below.
        default:
            break;
    }
    // is_has_praise is 0 or 1, because a viewer can have only one praise row per card.
    // is_in_blacklist tells whether the owner has blocked the viewer, the same test that makes
    // addComment refuse.
    nlohmann::json answer = {
        {"player_info", playerInfo(call, p)},
        {"intro", card.intro},
        {"praise_num", count(call, "SELECT COUNT(*) FROM card_praises WHERE player_id = ?", id)},
        {"is_has_praise",
         count(call, "SELECT COUNT(*) FROM card_praises WHERE player_id = ? AND from_id = ?", id, viewer)},
        {"share_switch", 0},
        {"show_case", showCaseOf(call, id, card)},
        {"show_types", showTypesOf(call, id, card)},
        {"hide_types", card.hideTypes},
        {"is_first_time", 0},
        {"is_in_blacklist", blocks(call, id, viewer)},
        {"arena_defence_info", defenceInfo(call, id)}};
    // The picture fields are left out until something is uploaded. The upload writes path and MD5
    // in one UPDATE, so testing the path is enough for both.
    if (!card.avatarPath.empty()) {
        answer["avatar_file_path"] = card.avatarPath;
        answer["avatar_md5_code"] = card.avatarMd5;
    }
    return answer;
}

// Plain text of at most MOST_TEXT characters: well-formed, no control characters or line breaks.
std::string plainText(DevCall& call, const char* key, bool mayBeEmpty) {
    // A missing or non-string parameter is a bad request; text that is there but not acceptable
    // gets a code of its own.
    const auto it = call.params().find(key);
    if (it == call.params().end() || !it->is_string()) call.refuse(code::BAD_REQUEST);
    const std::string text = it->get<std::string>();
    const std::optional<std::size_t> length = plainLength(text);
    // This check must stay ahead of the next one, which reads the length without testing that
    // there is one. Empty text passes only where the caller allows it.
    if (!length || (*length == 0 && !mayBeEmpty)) call.refuse(code::TEXT_INVALID);
    if (*length > MOST_TEXT) call.refuse(TEXT_TOO_LONG);
    return text;
}

// Replaces the whole showcase. All checks run before the write, so a refused request leaves the
// old one in place.
nlohmann::json modifyShowCase(DevCall& call) {
    const long long me = call.player().id();
    const nlohmann::json& sent = call.list("ids", SLOTS);
    nlohmann::json ids = nlohmann::json::array();
    std::set<long long> kinds;
    for (const nlohmann::json& entry : sent) {
        const long long id = call.wholeOf(entry, range::ID_OR_NONE);
        // Zeros are kept as gaps and may repeat; only real heroes are looked up and compared.
        if (id > 0) {
            auto st =
                call.store().prepare("SELECT table_id FROM heroes WHERE player_id = ? AND partner_id = ?");
            st.bind(1, me).bind(2, id);
            if (!st.step()) call.refuse(code::NO_SUCH_HERO);
            // insert reports false when the table_id was already in the set. Sending the same hero
            // twice is caught here too, since both entries have the same table_id.
            if (!kinds.insert(st.integer(0)).second) call.refuse(KIND_TWICE);
        }
        ids.push_back(id);
    }
    while (ids.size() < SLOTS) ids.push_back(0);
    // The ids are padded by now: a sent [7,0,9] is stored as [7,0,9,0,0,0].
    saveColumn(call, me, "UPDATE player_cards SET show_case = ? WHERE player_id = ?", ids.dump());
    // The card is loaded again so that the answer is built from what was stored.
    return {{"show_case", showCaseOf(call, me, loadCard(call, me))}};
}

nlohmann::json modifyShowTypes(DevCall& call) {
    const long long me = call.player().id();
    const nlohmann::json& sent = call.list("show_types", MOST_SHOW_TYPES);
    const DevTable& words = call.tables().table("person_display_words");
    nlohmann::json types = nlohmann::json::array();
    for (const nlohmann::json& entry : sent) {
        const long long id = call.wholeOf(entry, range::ID);
        // A type must be a row of the display words table and may be chosen only once.
        if (!words.has(id) || std::find(types.begin(), types.end(), id) != types.end())
            call.refuse(code::BAD_REQUEST);
        types.push_back(id);
    }
    saveColumn(call, me, "UPDATE player_cards SET show_types = ? WHERE player_id = ?", types.dump());
    return {{"show_types", showTypesOf(call, me, loadCard(call, me))}};
}

// Gives the player's own value for each row of the display words table, chosen or not, so the
// client can offer them all. The row ids serve as JSON keys unchanged and must be numeric text,
// because std::stoll throws on anything else.
nlohmann::json allShowTypes(DevCall& call) {
    const long long me = call.player().id();
    const Card card = loadCard(call, me);
    nlohmann::json map = nlohmann::json::object();
    for (const std::string& id : call.tables().table("person_display_words").ids())
        map[id] = showTypeValue(call, me, card, std::stoll(id));
    return {{"all_show_types", map}};
}

nlohmann::json addPraise(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("to_player_id", range::ID);
    owner(call, id);
    if (id == me) call.refuse(OWN_CARD);
    // Checked first so that a second praise gets its own code instead of running into the table's
    // primary key.
    if (count(call, "SELECT COUNT(*) FROM card_praises WHERE player_id = ? AND from_id = ?", id, me) > 0)
        call.refuse(ALREADY_PRAISED);
    auto st = call.store().prepare("INSERT INTO card_praises(player_id, from_id, time) VALUES(?, ?, ?)");
    st.bind(1, id).bind(2, me).bind(3, call.now());
    st.run();
    // Counted after the insert, so the number includes the new praise.
    return {{"praise_num", count(call, "SELECT COUNT(*) FROM card_praises WHERE player_id = ?", id)},
            {"is_has_praise", 1}};
}

// The praises on the caller's own card; no other card can be named.
nlohmann::json praiseList(DevCall& call) {
    const long long me = call.player().id();
    const long long start = call.whole("start", range::INDEX);
    const long long offset = call.whole("offset", {1, MOST_PAGE});
    nlohmann::json list = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT from_id, time FROM card_praises WHERE player_id = ? ORDER BY time DESC, from_id LIMIT ? "
        "OFFSET ?");
    // `offset` is the page length and goes to LIMIT, while `start` is the position and goes to
    // OFFSET. start 20 with offset 10 gives the 21st to 30th praise. The from_id in the ordering
    // keeps praises of equal time in a fixed order from page to page.
    st.bind(1, me).bind(2, offset).bind(3, start);
    while (st.step()) {
        std::optional<DevPlayer> p = DevPlayer::load(call.store(), st.integer(0));
        // Someone who can no longer be loaded is left out but still counted in total_num, so a
        // page may hold fewer entries than asked for.
        if (!p) continue;
        nlohmann::json info = playerInfo(call, *p);
        info["time"] = st.integer(1);
        list.push_back(std::move(info));
    }
    return {{"praise_list", list},
            {"total_num", count(call, "SELECT COUNT(*) FROM card_praises WHERE player_id = ?", me)}};
}

nlohmann::json addComment(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("to_player_id", range::ID);
    owner(call, id);
    const std::string content = plainText(call, "content", false);
    // Only the owner's block counts here; a writer who has blocked the owner can still comment.
    if (blocks(call, id, me)) call.refuse(BLOCKED_BY_OWNER);
    auto st = call.store().prepare(
        "INSERT INTO card_comments(player_id, from_id, content, time) VALUES(?, ?, ?, ?)");
    st.bind(1, id).bind(2, me).bind(3, content).bind(4, call.now());
    st.run();
    // The new comment has no praise and the highest id, so it heads the ordinary comments in this
    // answer.
    return spacePage(call, id);
}

// `card` is the player id of the card's owner, as a card has no id besides its player's.
struct Comment {
    long long id = 0, card = 0, writer = 0;
};

Comment commentOf(DevCall& call, long long id) {
    auto st = call.store().prepare("SELECT player_id, from_id FROM card_comments WHERE comment_id = ?");
    st.bind(1, id);
    if (!st.step()) call.refuse(NO_SUCH_COMMENT);
    return {id, st.integer(0), st.integer(1)};
}

nlohmann::json delComment(DevCall& call) {
    const long long me = call.player().id();
    const Comment c = commentOf(call, call.whole("comment_id", range::ID));
    // One may delete what one wrote anywhere, and anything on one's own card.
    if (c.writer != me && c.card != me) call.refuse(NOT_YOURS);
    // The tables have no foreign keys, so the praises must be deleted explicitly or they would
    // stay behind without a comment.
    for (const char* sql : {"DELETE FROM card_comments WHERE comment_id = ?",
                            "DELETE FROM comment_praises WHERE comment_id = ?"}) {
        auto st = call.store().prepare(sql);
        st.bind(1, c.id);
        st.run();
    }
    return {{"comment_id", c.id}};
}

nlohmann::json addCommentPraise(DevCall& call) {
    const long long me = call.player().id();
    const Comment c = commentOf(call, call.whole("comment_id", range::ID));
    // The card named in the request must be the one the comment stands on.
    if (c.card != call.whole("to_player_id", range::ID)) call.refuse(NO_SUCH_COMMENT);
    if (count(call, "SELECT COUNT(*) FROM comment_praises WHERE comment_id = ? AND from_id = ?", c.id, me) >
        0)
        call.refuse(ALREADY_PRAISED);
    auto st = call.store().prepare("INSERT INTO comment_praises(comment_id, from_id) VALUES(?, ?)");
    st.bind(1, c.id).bind(2, me);
    st.run();
    // The comment is read again after the insert so that its praise count and the caller's flag
    // include the new praise.
    auto one = call.store().prepare(std::string(COMMENT_COLUMNS) + "WHERE c.comment_id = ?");
    one.bind(1, c.id);
    // commentRecord reads the current row, so the statement has to be stepped first. The row is
    // there, as commentOf has just found the comment.
    one.step();
    return {{"best_comments", bestComments(call, c.card)}, {"comment_info", commentRecord(call, one)}};
}

nlohmann::json commentList(DevCall& call) {
    const long long id = call.whole("to_player_id", range::ID);
    owner(call, id);
    // The same rule as in cardInfo, repeated because this request reaches the comments without
    // passing through it.
    if (id != call.player().id() && hidden(loadCard(call, id), PAGE_SPACE)) call.refuse(PAGE_HIDDEN);
    const long long start = call.whole("start", range::INDEX);
    const long long offset = call.whole("offset", {1, MOST_PAGE});
    call.optionalWhole("comment_num", range::INDEX);
    return {{"comment_list", commentPage(call, id, start, offset)},
            {"comment_num", count(call, "SELECT COUNT(*) FROM card_comments WHERE player_id = ?", id)}};
}

// Empty text is allowed and clears the introduction.
nlohmann::json modifyIntro(DevCall& call) {
    const long long me = call.player().id();
    const std::string intro = plainText(call, "content", true);
    saveColumn(call, me, "UPDATE player_cards SET intro = ? WHERE player_id = ?", intro);
    return {{"intro", intro}};
}

nlohmann::json hideSubType(DevCall& call) {
    const long long me = call.player().id();
    nlohmann::json pages = nlohmann::json::array();
    // At most three entries, one for each page that can be hidden: 2, 3 and 4.
    for (const nlohmann::json& entry : call.list("sub_types", 3)) {
        // The main record is always shown.
        const long long page = call.wholeOf(entry, {PAGE_HISTORY, PAGE_SPACE});
        // The accepted range relies on the page numbers being consecutive. [2,4] passes, while
        // [2,2] is refused as a repeat.
        if (std::find(pages.begin(), pages.end(), page) != pages.end()) call.refuse(code::BAD_REQUEST);
        pages.push_back(page);
    }
    // The sent list replaces the old one, so a page left out of it becomes visible again.
    saveColumn(call, me, "UPDATE player_cards SET hide_types = ? WHERE player_id = ?", pages.dump());
    return {{"hide_types", pages}};
}

nlohmann::json showcaseDetail(DevCall& call) {
    const long long index = call.whole("index", {1, static_cast<long long>(SLOTS)});
    const long long id = call.whole("to_player_id", range::ID);
    owner(call, id);
    const Card card = loadCard(call, id);
    // The index counts from 1, so index 3 reads element 2. A card whose stored list is shorter
    // gives 0, which slotOf treats as an empty slot.
    const long long partner = static_cast<std::size_t>(index) <= card.showCase.size()
                                  ? card.showCase[static_cast<std::size_t>(index - 1)].get<long long>()
                                  : 0;
    const nlohmann::json slot = slotOf(call, id, partner);
    // An empty slot and a hero the owner no longer has are refused alike.
    if (slot.empty()) call.refuse(code::NO_SUCH_HERO);
    // slotOf carries only a few fields, so the full record is read here.
    auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
    st.bind(1, id).bind(2, partner);
    nlohmann::json hero =
        st.step() ? parsedOr(st.text(0), nlohmann::json::object()) : nlohmann::json::object();
    // The ids are set last, so the looked-up values win over any the record itself holds.
    hero["partner_id"] = partner;
    hero["table_id"] = slot["table_id"];
    return {{"index", index}, {"partner_info", hero}};
}

// Returns a reference to a shared null when the key or the object is absent, so lookups can be
// chained through missing levels without a test at each. The reference is valid only as long as
// the record is.
const nlohmann::json& jsonAt(const nlohmann::json& record, const char* key) {
    static const nlohmann::json none;
    if (!record.is_object()) return none;
    auto it = record.find(key);
    return it == record.end() ? none : *it;
}

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: byte 0x89 gives indexes 8 and 9, whereas a signed char could be
    // negative and index outside the digits.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string md5Hex(const std::string& bytes) {
    // The buffer fits the largest digest OpenSSL makes; `size` then tells how much was filled. MD5
    // fills 16 bytes, which become 32 hex digits.
    unsigned char sum[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), sum, &size, EVP_md5(), nullptr);
    return hexOf(std::string(reinterpret_cast<const char*>(sum), size));
}

// A PNG or a JPEG by its first bytes; its file extension, or nothing.
std::optional<std::string> pictureKind(const std::string& bytes) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return "png";
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0) return "jpg";
    return std::nullopt;
}

nlohmann::json uploadAvatar(DevCall& call) {
    const long long me = call.player().id();
    // Each level may be missing; jsonAt then hands on null, and the type checks below refuse the
    // request.
    const nlohmann::json& upload = jsonAt(call.params(), "_upload");
    const nlohmann::json& field = jsonAt(upload, "field");
    const nlohmann::json& data = jsonAt(upload, "bytes");
    // The string test comes first because get<std::string>() throws on another type. The form
    // field that carried the bytes must be the one the request names.
    if (!field.is_string() || field.get<std::string>() != call.text("form_name") || !data.is_binary())
        call.refuse(code::BAD_REQUEST);
    const std::string bytes(data.get_binary().begin(), data.get_binary().end());
    if (bytes.empty() || bytes.size() > MOST_PICTURE) call.refuse(PICTURE_INVALID);
    const std::optional<std::string> kind = pictureKind(bytes);
    if (!kind) call.refuse(PICTURE_INVALID);
    // The client's sum only checks the transfer: the stored name is the server's own.
    const std::string md5 = md5Hex(bytes);
    // The comparison is exact, and md5Hex writes lower-case digits, so an upper-case sum from the
    // client is refused.
    if (md5 != call.text("md5_code")) call.refuse(code::BAD_REQUEST);
    const std::string path = "card_pictures/" + md5 + "." + *kind;
    {
        // Pictures are kept by content: when the same bytes are uploaded again, by whichever
        // player, the existing row stays and the cards share it.
        auto keep =
            call.store().prepare("INSERT OR IGNORE INTO card_pictures(md5, kind, hex) VALUES(?, ?, ?)");
        keep.bind(1, md5).bind(2, *kind).bind(3, hexOf(bytes));
        keep.run();
    }
    // Makes sure the row exists before the UPDATE. saveColumn sets a single value, and here path
    // and MD5 must change together.
    loadCard(call, me);
    auto st =
        call.store().prepare("UPDATE player_cards SET avatar_path = ?, avatar_md5 = ? WHERE player_id = ?");
    st.bind(1, path).bind(2, md5).bind(3, me);
    st.run();
    return {{"avatar_file_path", path}, {"avatar_md5_code", md5}};
}

}  // namespace player_card

// Cards are served on request only; none of these messages is added to the start-up answers.
void registerPlayerCardHandlers(DevRegistry& r) {
    r.schema(player_card::SCHEMA);
    r.handle(mid::GET_PLAYER_CARD_INFO, player_card::cardInfo);
    r.handle(mid::MODIFY_SHOW_CASE, player_card::modifyShowCase);
    r.handle(mid::MODIFY_SHOW_TYPES, player_card::modifyShowTypes);
    r.handle(mid::GET_ALL_SHOW_TYPE_INFOS, player_card::allShowTypes);
    r.handle(mid::PLAYER_CARD_ADD_PRAISE, player_card::addPraise);
    r.handle(mid::GET_PRAISE_LIST, player_card::praiseList);
    r.handle(mid::ADD_COMMENT, player_card::addComment);
    r.handle(mid::DEL_COMMENT, player_card::delComment);
    r.handle(mid::ADD_COMMENT_PRAISE, player_card::addCommentPraise);
    r.handle(mid::GET_COMMENT_LIST, player_card::commentList);
    r.handle(mid::MODIFY_INTRO, player_card::modifyIntro);
    r.handle(mid::HIDE_SUB_TYPE, player_card::hideSubType);
    r.handle(mid::GET_SHOWCASE_DETAIL, player_card::showcaseDetail);
    r.handle(mid::UPLOAD_SPACE_AVATAR, player_card::uploadAvatar);
}

}  // namespace ozu::dev
