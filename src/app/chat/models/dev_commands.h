#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

// The chat input as a developer console. A text after "@" is a game-master operation on the
// player's account (while the DEBUG switch is on); a text after "!" a local test hook.
// Neither is ever sent to a room.
struct GmCommand {
    enum class FollowUp { NONE, WORLD_MAP, BACKPACK, GIFT, EVERY_MISSING_HERO };
    int mid = 0;
    nlohmann::json fields;
    FollowUp followUp = FollowUp::NONE;
};

// The request a typed operation makes: the text lower-cased and split at every single blank (two
// blanks give an empty word, which counts); nothing when the word is unknown or the number of
// words does not fit its rule. Every request carries `player_id`; a word that is no number
// leaves its field out.
std::optional<GmCommand> parseGmCommand(std::string_view op, long long playerId);

// The command words, one per row of the table, in no particular order.
const std::vector<std::string>& gmCommandWords();

struct TestHook {
    enum class Kind { ATTRIBUTE_EXPORT, BATTLE, BATTLE_SELF_TEST, BATTLE_TEST_DUEL };
    Kind kind;
};
// The hook of a text split at blanks, its words as they stand; nothing for any other text.
std::optional<TestHook> parseTestHook(std::string_view op);

// The first and last hero table ids the every-missing-hero command walks.
inline constexpr long long FIRST_PARTNER = 10001001;
inline constexpr long long LAST_PARTNER = 10001047;

}  // namespace ozu
