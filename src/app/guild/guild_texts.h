#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu {

// The guild screens' rules for what they show and accept, apart from any node.
namespace guild_texts {

using Translate = std::function<std::string(std::string_view)>;

// The longest notice a row shows whole, in display length; a longer one is cut to CUT_TO.
inline constexpr double DESCRIPTION_WHOLE = 18.5;
inline constexpr double DESCRIPTION_CUT_TO = 18;

// A guild row's description: the default text for an empty notice, a notice of display length 19
// or more cut and followed by "…", any other whole.
std::string description(const std::string& des, const Translate& tr);
// The toast of the re-join wait for the seconds the server gave: minutes and seconds of one
// second less.
std::string rejoinWait(long long seconds, const Translate& tr);
// A guild name fits when its display length is at most the limit (Latin letters count half).
bool nameFits(std::string_view name, double limit);
// A searched guild id: digits only (none is fine) and at most `limit` of them.
bool idAccepted(std::string_view text, std::size_t limit);

// The member sorts of the guild home.
enum class MemberSort { POWER = 1, ACTIVITY = 2, LEVEL = 3, JOB = 4 };
// The members in the sort's order (a fresh copy).
nlohmann::json sortMembers(const nlohmann::json& members, MemberSort sort);
// President 0, vice president 1, ordinary member 2: the order of the member lists.
int jobRank(const nlohmann::json& member);
// The translation key of a job's label.
std::string_view jobKey(long long job);

}  // namespace guild_texts

}  // namespace ozu
