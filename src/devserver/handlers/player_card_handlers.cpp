// Player cards: the owner's introduction, showcase, show types and hidden pages, the praises of a
// card, the comments on it and their praises, and the uploaded card picture.
//
// Tables:
//   player_cards      one row per player: introduction, showcase ids, show types, hidden pages,
//                     the picture's path and MD5, when the card began.
//   card_praises      who praised whose card, once each.
//   card_comments     the comments on a card, in the order written.
//   comment_praises   who praised which comment, once each.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guilds.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_mode_records.h"
#include "devserver/dev_numbers.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace player_card {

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
)sql";

// Message codes of the player cards (rows of the message table).
constexpr long long NO_SUCH_PLAYER = 38501;
constexpr long long PAGE_HIDDEN = 38502;
constexpr long long ALREADY_PRAISED = 38503;
constexpr long long OWN_CARD = 38504;
constexpr long long TEXT_TOO_LONG = 38505;
constexpr long long TEXT_INVALID = 38506;
constexpr long long KIND_TWICE = 38507;
constexpr long long NO_SUCH_COMMENT = 38508;
constexpr long long NOT_YOURS = 38509;
constexpr long long BLOCKED_BY_OWNER = 38510;
constexpr long long PICTURE_INVALID = 38511;

// The card pages (sub_type).
constexpr long long PAGE_MAIN = 1;
constexpr long long PAGE_HISTORY = 2;
constexpr long long PAGE_BATTLE_RECORD = 3;
constexpr long long PAGE_SPACE = 4;

constexpr std::size_t SLOTS = 6;
constexpr std::size_t MOST_SHOW_TYPES = 2;
constexpr std::size_t MOST_TEXT = 100;
constexpr std::size_t MOST_BEST = 3;
constexpr long long DEFAULT_PAGE = 10;
constexpr long long MOST_PAGE = 100;
constexpr std::size_t MOST_PICTURE = 1u << 20;

// The show types whose values the store knows.
constexpr long long SHOW_AVATAR_FRAMES = 1002;
constexpr long long SHOW_AVATARS = 1003;
constexpr long long SHOW_ARENA_BEST = 1004;
constexpr long long SHOW_CREATE_TIME = 1006;

nlohmann::json parsedOr(const std::string& text, nlohmann::json fallback) {
    nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
    return v.is_discarded() || v.type() != fallback.type() ? fallback : v;
}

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

void saveColumn(DevCall& call, long long playerId, const char* sql, const std::string& value) {
    loadCard(call, playerId);
    auto st = call.store().prepare(sql);
    st.bind(1, value).bind(2, playerId);
    st.run();
}

long long count(DevCall& call, const char* sql, long long a, std::optional<long long> b = std::nullopt) {
    auto st = call.store().prepare(sql);
    st.bind(1, a);
    if (b) st.bind(2, *b);
    return st.step() ? st.integer(0) : 0;
}

DevPlayer owner(DevCall& call, long long playerId) {
    std::optional<DevPlayer> p = DevPlayer::load(call.store(), playerId);
    if (!p) call.refuse(NO_SUCH_PLAYER);
    return std::move(*p);
}

// The card asked for: the viewer's own without `to_player_id`.
long long cardOwnerId(DevCall& call) {
    return call.optionalWhole("to_player_id", range::ID).value_or(call.player().id());
}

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
    if (partnerId <= 0) return nlohmann::json::object();
    auto st =
        call.store().prepare("SELECT table_id, record FROM heroes WHERE player_id = ? AND partner_id = ?");
    st.bind(1, playerId).bind(2, partnerId);
    if (!st.step()) return nlohmann::json::object();
    const nlohmann::json hero = parsedOr(st.text(1), nlohmann::json::object());
    return {{"partner_id", partnerId},
            {"table_id", st.integer(0)},
            {"lev", hero.value("lev", 1LL)},
            {"star", hero.value("star", 1LL)},
            {"color", hero.value("color", 1LL)}};
}

nlohmann::json showCaseOf(DevCall& call, long long playerId, const Card& card) {
    nlohmann::json slots = nlohmann::json::array();
    for (std::size_t i = 0; i < SLOTS; ++i) {
        const long long id = i < card.showCase.size() ? card.showCase[i].get<long long>() : 0;
        slots.push_back(slotOf(call, playerId, id));
    }
    return slots;
}

long long showTypeValue(DevCall& call, long long playerId, const Card& card, long long type) {
    switch (type) {
        case SHOW_CREATE_TIME:
            return card.createTime;
        case SHOW_ARENA_BEST:
            if (std::optional<nlohmann::json> arena = loadModeRecord(call.store(), "arena_players", playerId))
                return arena->value("best_rank", 0LL);
            return 0;
        case SHOW_AVATARS:
        case SHOW_AVATAR_FRAMES: {
            std::optional<DevPlayer> p = DevPlayer::load(call.store(), playerId);
            const char* key = type == SHOW_AVATARS ? "avatar_list" : "avatar_frame_list";
            if (p && p->has(key) && p->at(key).is_array()) return static_cast<long long>(p->at(key).size());
            return 0;
        }
        default:
            return 0;
    }
}

nlohmann::json showTypesOf(DevCall& call, long long playerId, const Card& card) {
    nlohmann::json map = nlohmann::json::object();
    for (const nlohmann::json& t : card.showTypes)
        map[std::to_string(t.get<long long>())] = showTypeValue(call, playerId, card, t.get<long long>());
    return map;
}

bool blocks(DevCall& call, long long who, long long whom) {
    return count(call, "SELECT COUNT(*) FROM black_lists WHERE player_id = ? AND blocked_id = ?", who, whom) >
           0;
}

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

long long pageSize(DevCall& call) {
    const double size = call.tables().misc("personCommentEveryPageMsgNum").value_or(DEFAULT_PAGE);
    return size >= 1 ? static_cast<long long>(size) : DEFAULT_PAGE;
}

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

const char* COMMENT_COLUMNS =
    "SELECT c.comment_id, c.from_id, c.content, c.time, (SELECT COUNT(*) FROM comment_praises p WHERE "
    "p.comment_id = c.comment_id) AS praises FROM card_comments c ";

// The most praised comments (at least one praise), the earlier first among equals.
nlohmann::json bestComments(DevCall& call, long long cardId) {
    nlohmann::json out = nlohmann::json::array();
    auto st =
        call.store().prepare(std::string(COMMENT_COLUMNS) +
                             "WHERE c.player_id = ? AND praises > 0 ORDER BY praises DESC, c.comment_id "
                             "LIMIT ?");
    st.bind(1, cardId).bind(2, static_cast<long long>(MOST_BEST));
    while (st.step()) out.push_back(commentRecord(call, st));
    return out;
}

std::set<long long> idsOf(const nlohmann::json& comments) {
    std::set<long long> ids;
    for (const nlohmann::json& c : comments) ids.insert(c["comment_id"].get<long long>());
    return ids;
}

// The ordinary comments (the best ones left out), newest first, from `start`.
nlohmann::json commentPage(DevCall& call, long long cardId, long long start, long long offset) {
    const std::set<long long> best = idsOf(bestComments(call, cardId));
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(std::string(COMMENT_COLUMNS) +
                                   "WHERE c.player_id = ? ORDER BY c.comment_id DESC");
    st.bind(1, cardId);
    long long at = 0;
    while (st.step() && static_cast<long long>(out.size()) < offset) {
        if (best.count(st.integer(0))) continue;
        if (at++ < start) continue;
        out.push_back(commentRecord(call, st));
    }
    return out;
}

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
        default:
            break;
    }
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
    if (!card.avatarPath.empty()) {
        answer["avatar_file_path"] = card.avatarPath;
        answer["avatar_md5_code"] = card.avatarMd5;
    }
    return answer;
}

}  // namespace player_card

void registerPlayerCardHandlers(DevRegistry& r) {
    r.schema(player_card::SCHEMA);
    r.handle(mid::GET_PLAYER_CARD_INFO, player_card::cardInfo);
}

}  // namespace ozu::dev
