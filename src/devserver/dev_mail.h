#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// How long a mail stays in the mailbox after it was sent: 20 days.
inline constexpr long long MAIL_LIFETIME = 1'728'000;
// The kinds of mail the store files (the lists "1" and "2" of the mail list).
inline constexpr long long MAIL_MESSAGE = 1;
inline constexpr long long MAIL_AWARD = 2;

// Stores a mail for the call's player as the operator writes it: a text mail ({title, content,
// from?}), or a system mail ({display_id, params}) of the mail table; with `attach`
// ([{item, num}], item "mana", "crystal", "energy" or an item id) it is an award mail. The mail
// goes into the player's list, the player's next answer carries `new_mail_flag_`, and an online
// player hears the new-mail notice. Refused (BAD_REQUEST) when any part is malformed. The new id.
// With `owner` the mail goes to that player instead.
long long postMail(DevCall& call, const nlohmann::json& mail, std::optional<long long> owner = std::nullopt);

}  // namespace ozu::dev
