/*
 * Turns text typed into the chat into a game-master request or a local test hook, without sending
 * either. parseGmCommand lower-cases the text, splits it at blanks and looks the first word up in
 * a table built once; the row's rule then decides how the remaining words become request fields,
 * and the row also names the follow-up handed back with them. parseTestHook uses the same splitter
 * but compares the words with their case kept. Both return an empty optional when the text does
 * not match.
 */
#include "app/chat/models/dev_commands.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "app/net/message_ids.h"

namespace ozu {

namespace {

// How the words after the command word fill the request.
enum class Rule {
    FIELDS,       // exactly `words` words, filling `fields` in order
    OPEN,         // any number: `ids` (and `force` after an "f")
    FROM_SECOND,  // any number: the one field from word 2 when there is one
    NONE,         // any number, no fields
};

// `words` counts the command word itself and is checked under FIELDS only, so the 0 in the other
// rows is no limit. In a FIELDS row it must be one more than the number of `fields`, because
// parseGmCommand reads words[k + 1] for field k.
struct Row {
    int mid;
    Rule rule;
    std::size_t words;
    std::vector<const char*> fields;
    GmCommand::FollowUp followUp = GmCommand::FollowUp::NONE;
};

using F = GmCommand::FollowUp;

// Filled on the first call and constant afterwards, so references and iterators into it stay
// valid. Keys must be lower-case: the typed text is lower-cased before the lookup, and a key with
// a capital would never match.
const std::map<std::string, Row, std::less<>>& commandTable() {
    static const std::map<std::string, Row, std::less<>> table = [] {
        std::map<std::string, Row, std::less<>> t;
        auto delta = [&](std::initializer_list<const char*> words, int mid) {
            // Each alias gets a full row of its own. Assigning through t[w] means that a word
            // listed twice would silently keep the later row.
            for (const char* w : words) t[w] = {mid, Rule::FIELDS, 2, {"delta"}};
        };
        delta({"mana", "tongqian"}, mid::GM_MANA);
        delta({"crystal", "yuanbao"}, mid::GM_CRYSTAL);
        delta({"glory"}, mid::GM_GLORY);
        delta({"exp"}, mid::GM_EXP);
        delta({"tili"}, mid::GM_TILI);
        delta({"invitation"}, mid::GM_INVITATION);
        delta({"social"}, mid::GM_SOCIAL);
        delta({"charge"}, mid::GM_CHARGE);
        delta({"chapter"}, mid::GM_CHAPTER);
        delta({"king_coin"}, mid::GM_KING_COIN);
        delta({"friendship_coin"}, mid::GM_FRIENDSHIP_COIN);
        delta({"lvbu_coin"}, mid::GM_LVBU_COIN);
        delta({"friend_medal"}, mid::GM_FRIEND_MEDAL);
        t["essense"] = {mid::GM_ESSENSE, Rule::FIELDS, 3, {"table_id", "num"}};
        t["open"] = {mid::GM_OPEN, Rule::OPEN, 0, {}};
        for (const char* w : {"gift", "liwu"}) t[w] = {mid::GM_GIFT, Rule::FIELDS, 2, {"table_id"}, F::GIFT};
        t["mapopen"] = {mid::GM_MAPOPEN, Rule::FIELDS, 2, {"table_id"}, F::WORLD_MAP};
        for (const char* w : {"hero", "moling"})
            t[w] = {mid::GM_HERO, Rule::FIELDS, 2, {"table_id"}, F::WORLD_MAP};
        t["compose"] = {mid::GM_COMPOSE, Rule::FIELDS, 2, {"table_id"}, F::WORLD_MAP};
        for (const char* w : {"fuwen", "rune"})
            t[w] = {mid::GM_RUNE, Rule::FIELDS, 4, {"table_id", "star", "rarity"}};
        t["item"] = {mid::GM_ITEM, Rule::FIELDS, 3, {"table_id", "num"}, F::BACKPACK};
        // Shorthand for a command with one number: "dust 50" gives the field `num` the value 50.
        auto one = [&](const char* word, int mid, const char* field) {
            t[word] = {mid, Rule::FIELDS, 2, {field}};
        };
        one("guild_huoyue", mid::GM_GUILD_HUOYUE, "guild_huoyue");
        one("guild_coin", mid::GM_GUILD_COIN, "guild_coin");
        t["partner"] = {mid::GM_PARTNER, Rule::FIELDS, 2, {"table_id"}};
        one("top_coin", mid::GM_TOP_COIN, "top_coin");
        one("awake_partner", mid::GM_AWAKE_PARTNER, "table_id");
        one("region_coin", mid::GM_REGION_COIN, "region_coin");
        one("bless", mid::GM_BLESS, "bless_value");
        one("drink", mid::GM_DRINK, "num");
        one("dust", mid::GM_DUST, "num");
        one("liquid", mid::GM_LIQUID, "num");
        one("energy", mid::GM_ENERGY, "num");
        one("magic_exp", mid::GM_MAGIC_EXP, "num");
        one("buy", mid::GM_BUY, "charge_id");
        one("honor_coin", mid::GM_HONOR_COIN, "honor_coin");
        t["region_arena"] = {mid::GM_REGION_ARENA, Rule::FIELDS, 3, {"star", "point"}};
        t["sky_floor"] = {mid::GM_SKY_FLOOR, Rule::FIELDS, 3, {"floor", "floor_type"}};
        one("spirit_stone", mid::GM_SPIRIT_STONE, "spirit_stone");
        one("skill_point", mid::GM_SKILL_POINT, "skill_point");
        t["degree_cer"] = {mid::GM_DEGREE_CER, Rule::FROM_SECOND, 0, {"degree_cer"}};
        t["graduate_cer"] = {mid::GM_GRADUATE_CER, Rule::FROM_SECOND, 0, {"graduate_cer"}};
        t["patent_cer"] = {mid::GM_PATENT_CER, Rule::FROM_SECOND, 0, {"patent_cer"}};
        one("conquer_chapter", mid::GM_CONQUER_CHAPTER, "campaign_id");
        one("conquer_team", mid::GM_CONQUER_TEAM, "team_id");
        one("conquer_times", mid::GM_CONQUER_TIMES, "left_times");
        t["conquer_report"] = {mid::GM_CONQUER_REPORT, Rule::FIELDS, 3, {"campaign_id", "team_id"}};
        t["map_clear"] = {mid::GM_MAP_CLEAR, Rule::FIELDS, 3, {"xpos", "ypos"}};
        t["twice_awake"] = {mid::GM_TWICE_AWAKE, Rule::FROM_SECOND, 0, {"table_id"}};
        t["skillpoint"] = {mid::GM_SKILLPOINT, Rule::NONE, 0, {}};
        t["clear_backpack"] = {mid::GM_CLEAR_BACKPACK, Rule::NONE, 0, {}};
        t["guide"] = {mid::SAVE_STORY, Rule::NONE, 0, {}};
        return t;
    }();
    return table;
}

// The result has at least one word, since the text after the last blank is added even when empty;
// callers rely on this when they read the first word unchecked. "exp 5 " gives "exp", "5" and "",
// three words, which fails that row's count of 2.
std::vector<std::string> splitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', from)) {
        words.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    words.emplace_back(text.substr(from));
    return words;
}

// A whole decimal number, or nothing.
std::optional<long long> commandNumber(const std::string& word) {
    long long v = 0;
    const char* end = word.data() + word.size();
    // from_chars accepts a leading minus but no plus sign or blank. "-1" gives -1; "+5", "12a" (p
    // stops before the end) and a number too large for long long (ec is set) give nothing.
    auto [p, ec] = std::from_chars(word.data(), end, v);
    if (word.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

}  // namespace

// Collected from the table once. Aliases count as words of their own, so "gift" and "liwu" are
// both listed.
const std::vector<std::string>& gmCommandWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (const auto& [word, row] : commandTable()) w.push_back(word);
        return w;
    }();
    return words;
}

std::optional<GmCommand> parseGmCommand(std::string_view op, long long playerId) {
    std::string lower(op);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::vector<std::string> words = splitAtBlanks(lower);
    const auto it = commandTable().find(words.front());
    if (it == commandTable().end()) return std::nullopt;
    const Row& row = it->second;
    GmCommand command{row.mid, {{"player_id", playerId}}, row.followUp};
    switch (row.rule) {
        case Rule::FIELDS:
            // A wrong count refuses the whole command, while a word that is no number costs only
            // its own field: "item x 5" still gives a request with `num` 5.
            if (words.size() != row.words) return std::nullopt;
            for (std::size_t k = 0; k < row.fields.size(); ++k)
                if (const auto n = commandNumber(words[k + 1])) command.fields[row.fields[k]] = *n;
            break;
        // "open f 3 x 5" gives `force` true and `ids` [3, 5]. The "f" counts only as the second
        // word, and `ids` is present even when empty.
        case Rule::OPEN: {
            std::size_t from = 1;
            if (words.size() > 1 && words[1] == "f") {
                command.fields["force"] = true;
                from = 2;
            }
            nlohmann::json ids = nlohmann::json::array();
            for (std::size_t k = from; k < words.size(); ++k)
                if (const auto n = commandNumber(words[k])) ids.push_back(*n);
            command.fields["ids"] = std::move(ids);
            break;
        }
        case Rule::FROM_SECOND:
            if (words.size() > 1)
                if (const auto n = commandNumber(words[1])) command.fields[row.fields.front()] = *n;
            break;
        case Rule::NONE:
            break;
    }
    // The default 0 covers a `table_id` left out because its word was no number. "partner -1"
    // keeps -1 in the request and changes only the follow-up.
    if (row.mid == mid::GM_PARTNER && command.fields.value("table_id", 0LL) == -1)
        command.followUp = F::EVERY_MISSING_HERO;
    return command;
}

// Words past the deciding one are not looked at: "attr x" is still the export and "battle 0 9" the
// self test, while "battle 1" is no hook.
std::optional<TestHook> parseTestHook(std::string_view op) {
    const std::vector<std::string> words = splitAtBlanks(op);
    if (words[0] == "attr") return TestHook{TestHook::Kind::ATTRIBUTE_EXPORT};
    if (words[0] != "battle") return std::nullopt;
    if (words.size() == 1) return TestHook{TestHook::Kind::BATTLE};
    if (words[1] == "0") return TestHook{TestHook::Kind::BATTLE_SELF_TEST};
    if (words[1] == "-2") return TestHook{TestHook::Kind::BATTLE_TEST_DUEL};
    return std::nullopt;
}

}  // namespace ozu
